/*
 * Checks the stock-sentence store against real files in a temporary folder: most tests write
 * bytes, read them into the store, and compare its lists, its message or the bytes of a later
 * save. The records are lines of TAB-separated fields, C for a category and S for a sentence,
 * whose fifth and later fields are the lines of its text. Reading replaces the content and
 * remembers the path only when it succeeds, and SaveDataFile writes to that path, so the order of
 * reads, edits and saves within a test matters.
 */
#include "dialogs/CModelSentence.h"
#include "platform/AnsiCodePage.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A stock-sentence file in a folder of the test's own; lines are joined with CR LF.
class CModelSentenceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a usable
    // folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString Path(const QString& strName = QStringLiteral("MS.TXT")) const { return folder.filePath(strName); }

    void WriteBytes(const QByteArray& bytes, const QString& strName = QStringLiteral("MS.TXT")) const
    {
        // The file is closed when this local object goes out of scope, so the bytes are flushed
        // before the test hands the path to the store. A failed ASSERT here leaves only this
        // helper, not the calling test.
        QFile file(Path(strName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void WriteLines(const QStringList& lines, const QString& strName = QStringLiteral("MS.TXT")) const
    {
        // The last line gets a CR LF as well, and the text is converted to the ANSI code page, the
        // encoding the store reads. Tests that need an unfinished last line or broken bytes call
        // WriteBytes instead.
        WriteBytes(ToAnsi(lines.join(kCrLf) + kCrLf), strName);
    }
    QByteArray ReadBytes(const QString& strName = QStringLiteral("MS.TXT")) const
    {
        QFile file(Path(strName));
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder;
    CModelSentence store;
    // Starts with a text the store does not produce, so a comparison with "" shows that a
    // successful read really cleared the message.
    QString strErrMsg = QStringLiteral("<unset>");
};

QStringList Texts(const std::vector<CPlaxMSData>& list)
{
    QStringList texts;
    for (const CPlaxMSData& data : list)
        texts << data.Text;
    return texts;
}

QList<std::int32_t> Codes(const std::vector<CPlaxMSCategory>& list)
{
    QList<std::int32_t> codes;
    for (const CPlaxMSCategory& cat : list)
        codes << cat.CatCode;
    return codes;
}

// Every category, then the texts of its sentences in order: what a save writes.
QStringList Content(const CModelSentence& store)
{
    QStringList content;
    for (const CPlaxMSCategory& cat : store.GetCategoryList()) {
        content << QString::number(cat.CatCode) << cat.Name;
        // Asking for sentences by listed category leaves out those whose code no category
        // declares, just as a save does.
        for (const CPlaxMSData& data : store.GetSentenceList(cat.CatCode))
            content << data.Text;
    }
    return content;
}

} // namespace

TEST_F(CModelSentenceTest, ReadsInterleavedRecordsSkippingCommentsAndUnknownRecords)
{
    // The records are out of order on purpose: a sentence of 7 stands before the category 7
    // itself, and sentences of 7 surround the one of 2. Code 02 has blanks before its C and after
    // its name; both are trimmed, and the code reads as 2.
    WriteLines({
        QStringLiteral("# 文例"),
        QStringLiteral("   # an indented comment"),
        QStringLiteral(""),
        QStringLiteral("   "),
        QStringLiteral("S\t7\t\t\t至急"),
        QStringLiteral("C\t7\t郵便\textra fields\tare ignored"),
        QStringLiteral("c\t9\tlower case is no category"),
        QStringLiteral("X\twhatever"),
        QStringLiteral("  C\t02\t荷扱い  "),
        QStringLiteral("S\t2\t\t\t要冷蔵\t10℃以下で保存"),
        QStringLiteral("S\t7\t\t\t親展"),
        QStringLiteral("S\t8\t\t\tno category declares 8"),
    });

    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    EXPECT_EQ(strErrMsg, "");

    // The list is sorted by code, so 2 comes first although 7 is declared earlier in the file.
    const std::vector<CPlaxMSCategory> cats = store.GetCategoryList();
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_EQ(cats[0].CatCode, 2);
    EXPECT_EQ(cats[0].Name, "荷扱い");
    EXPECT_EQ(cats[1].CatCode, 7);
    EXPECT_EQ(cats[1].Name, "郵便");

    EXPECT_EQ(Texts(store.GetSentenceList(7)), QStringList({"至急", "親展"}));
    EXPECT_EQ(Texts(store.GetSentenceList(2)), QStringList({"要冷蔵\r\n10℃以下で保存"}));
    // A sentence with an undeclared code is no error: it can be fetched by that code, while the
    // category list does not show it.
    EXPECT_EQ(Texts(store.GetSentenceList(8)), QStringList({"no category declares 8"}));
    EXPECT_TRUE(store.GetSentenceList(9).empty());

    // Sentences are numbered in file order, each list entry carrying its category.
    const std::vector<CPlaxMSData> post = store.GetSentenceList(7);
    EXPECT_EQ(post[0].CatCode, 7);
    // Numbers run across categories: the first sentence of 7, then the one of 2, then the second
    // of 7.
    EXPECT_LT(post[0].Seq, store.GetSentenceList(2)[0].Seq);
    EXPECT_LT(store.GetSentenceList(2)[0].Seq, post[1].Seq);
}

TEST_F(CModelSentenceTest, ReadsTheTextsOfSentenceFieldsAsTheyStand)
{
    struct Row {
        const char* line;
        QString text;
    } rows[] = {
        {"S\t1\t\t\t", ""},                            // five fields, the last empty
        {"S\t1\t\t\tone\t", "one\r\n"},                // a trailing TAB is an empty last line
        {"S\t1\t\t\tone\t\ttwo", "one\r\n\r\ntwo"},    // an empty line inside
        {"S\t1\t\t\t  lead and trail  ", "  lead and trail"}, // the line's end is trimmed
        {"S\t1\t\t\t\xe3\x80\x80全角\xe3\x80\x80", "\u3000全角\u3000"}, // ideographic blanks stay
    };
    // Every row rewrites the same file and reads it into the same store, so the single expected
    // text also shows that a read replaces the earlier content instead of adding to it.
    for (const Row& row : rows) {
        WriteLines({QStringLiteral("C\t1\tA"), QString::fromUtf8(row.line)});
        ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg)) << row.line;
        EXPECT_EQ(Texts(store.GetSentenceList(1)), QStringList({row.text})) << row.line;
    }
}

// A file whose lines end with LF alone, or CR alone, holds the same records as one whose
// lines end with CR LF; none of its records runs into the next.
TEST_F(CModelSentenceTest, LinesMayEndWithLfOrCrAlone)
{
    const QString text = QStringLiteral("C\t101\tユーザー登録  \nS\t101\t\t\t一行目\t二行目\n\n# note\nS\t101\t\t\tsecond\n");
    for (const QString& strEnd : {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n")}) {
        // replace() changes its string in place, so it works on a copy and leaves text whole for
        // the next line end. The two blanks after the category name must be trimmed before each
        // kind of end, or the name comparison below fails.
        WriteBytes(ToAnsi(QString(text).replace(QLatin1Char('\n'), strEnd)));
        ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
        const std::vector<CPlaxMSCategory> cats = store.GetCategoryList();
        ASSERT_EQ(cats.size(), 1u);
        EXPECT_EQ(cats[0].Name, "ユーザー登録");
        EXPECT_EQ(Texts(store.GetSentenceList(101)), QStringList({"一行目\r\n二行目", "second"}));
    }
    // A mixed file reads by each line's own end.
    WriteBytes("C\t1\tA\r\nS\t1\t\t\tone\nS\t1\t\t\ttwo\rS\t1\t\t\tthree");
    // The last record has no line end at all and still counts.
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    EXPECT_EQ(Texts(store.GetSentenceList(1)), QStringList({"one", "two", "three"}));
}

// Many categories, written in falling code order, read back in rising order; a code given
// twice is found however far apart the two records lie.
TEST_F(CModelSentenceTest, ReadsManyCategoriesInCodeOrder)
{
    // The records run from 100000 down to 1, the reverse of the order in which the store lists
    // them, and the size makes slow insertion or searching noticeable.
    const int n = 100000;
    QByteArray bytes;
    for (int i = n; i > 0; --i)
        bytes += "C\t" + QByteArray::number(i) + "\tN" + QByteArray::number(i) + "\r\n";
    WriteBytes(bytes);
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    const std::vector<CPlaxMSCategory> cats = store.GetCategoryList();
    ASSERT_EQ(cats.size(), std::size_t(n));
    // One flag collects the result of all comparisons, so a wrong order gives one failure instead
    // of up to 100000.
    bool bInOrder = true;
    for (int i = 0; i < n; ++i)
        bInOrder = bInOrder && cats[i].CatCode == i + 1 && cats[i].Name == QStringLiteral("N%1").arg(i + 1);
    EXPECT_TRUE(bInOrder);

    // Code 100000 is the very first record, and its repetition here is the very last, so the two
    // lie as far apart as the file allows.
    WriteBytes(bytes + "C\t" + QByteArray::number(n) + "\tagain\r\n");
    EXPECT_FALSE(store.ReadDataFile(Path(), true, strErrMsg));
    EXPECT_EQ(strErrMsg, "分類コードが重複しているものがあります。");
    // The refused read leaves the categories of the successful one in place.
    EXPECT_EQ(store.GetCategoryList().size(), std::size_t(n));
}

TEST_F(CModelSentenceTest, RefusesDamagedFilesAndKeepsWhatItHeld)
{
    const QString kDamaged = QStringLiteral("文例データファイルが壊れています。");
    const QString kDuplicate = QStringLiteral("分類コードが重複しているものがあります。");
    const QString kReadError = QStringLiteral("文例データ読み込み中にエラーが発生しました。");
    // The rows separate three outcomes. A record of the wrong form is damaged; codes are compared
    // as numbers, so 01 and 1 are duplicates; a code of digits only that exceeds 32 signed bits,
    // such as 2147483648, one above the largest value, is a read error.
    struct Row {
        const char* name;
        QStringList lines;
        QString message;
    } rows[] = {
        {"category without name", {"C\t1\t"}, kDamaged},
        {"category of two fields", {"C\t1"}, kDamaged},
        {"category with empty code", {"C\t\tA"}, kDamaged},
        {"category code with sign", {"C\t+1\tA"}, kDamaged},
        {"category code negative", {"C\t-1\tA"}, kDamaged},
        {"category code with point", {"C\t1.0\tA"}, kDamaged},
        {"category code with blank", {"C\t 1\tA"}, kDamaged},
        {"category code full-width", {"C\t１\tA"}, kDamaged},
        {"sentence of four fields", {"C\t1\tA", "S\t1\t\t"}, kDamaged},
        {"sentence with text in field 2", {"C\t1\tA", "S\t1\tx\t\ttext"}, kDamaged},
        {"sentence with text in field 3", {"C\t1\tA", "S\t1\t\tx\ttext"}, kDamaged},
        {"sentence code not digits", {"C\t1\tA", "S\tA\t\t\ttext"}, kDamaged},
        {"codes 01 and 1", {"C\t01\tA", "C\t1\tB"}, kDuplicate},
        {"code beyond 32 bits", {"C\t2147483648\tA"}, kReadError},
        {"sentence code beyond 32 bits", {"S\t99999999999\t\t\ttext"}, kReadError},
        {"fault after good records", {"C\t1\tA", "S\t1\t\t\tgood", "C\t2"}, kDamaged},
    };
    // This file supplies the content and the remembered path that every refused read below must
    // leave alone.
    const QString previous = Path(QStringLiteral("PREVIOUS.TXT"));
    WriteLines({"C\t5\tPrevious", "S\t5\t\t\tkept"}, QStringLiteral("PREVIOUS.TXT"));
    ASSERT_TRUE(store.ReadDataFile(previous, true, strErrMsg));

    for (const Row& row : rows) {
        WriteLines(row.lines);
        EXPECT_FALSE(store.ReadDataFile(Path(), true, strErrMsg)) << row.name;
        EXPECT_EQ(strErrMsg, row.message) << row.name;
        // Codes and texts are checked after each row because a read must take effect as a whole.
        // In the last row category 1 and its sentence are sound and only the following C record
        // lacks a name, yet nothing of category 1 may appear.
        EXPECT_EQ(Codes(store.GetCategoryList()), QList<std::int32_t>({5})) << row.name;
        EXPECT_EQ(Texts(store.GetSentenceList(5)), QStringList({"kept"})) << row.name;
    }
    // The remembered file is still the one that was read.
    store.AddSentence(5, QStringLiteral("added"));
    ASSERT_TRUE(store.SaveDataFile(strErrMsg));
    // The double CR LF at the end is the sentence's own line end and the empty line that closes
    // each category's block.
    EXPECT_EQ(ReadBytes(QStringLiteral("PREVIOUS.TXT")), ToAnsi("C\t5\tPrevious\r\nS\t5\t\t\tkept\r\nS\t5\t\t\tadded\r\n\r\n"));
}

TEST_F(CModelSentenceTest, TakesTheLargestCodeAndLeadingZeros)
{
    // The value decides, not the number of digits: 2147483647 is the largest signed 32-bit number
    // and is accepted, and the long row of zeros before the 3 does no harm.
    WriteLines({"C\t2147483647\tLast", "C\t0000000000003\tThree"});
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    EXPECT_EQ(Codes(store.GetCategoryList()), QList<std::int32_t>({3, 2147483647}));
}

TEST_F(CModelSentenceTest, EmptyOrCommentOnlyFilesHoldNoCategory)
{
    // The second file also holds a line with nothing but a TAB, which counts as blank and not as a
    // record with empty fields.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n  \r\n# note\r\n\t\r\n")}) {
        WriteBytes(bytes);
        ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
        EXPECT_EQ(strErrMsg, "");
        EXPECT_TRUE(store.GetCategoryList().empty());
    }
}

TEST_F(CModelSentenceTest, AMissingFileIsAnEmptyStoreThatASaveCreates)
{
    WriteLines({"C\t5\tPrevious"}, QStringLiteral("PREVIOUS.TXT"));
    ASSERT_TRUE(store.ReadDataFile(Path(QStringLiteral("PREVIOUS.TXT")), true, strErrMsg));

    // With true as the second argument a missing file is an error, and the category read before
    // stays.
    EXPECT_FALSE(store.ReadDataFile(Path(), true, strErrMsg));
    EXPECT_EQ(strErrMsg, "文例データファイルがありません。");
    EXPECT_EQ(store.GetCategoryList().size(), 1u);

    // With false the same missing file succeeds as an empty store and its path is remembered; that
    // is what lets SaveDataFile create it below.
    ASSERT_TRUE(store.ReadDataFile(Path(), false, strErrMsg));
    EXPECT_EQ(strErrMsg, "");
    EXPECT_TRUE(store.GetCategoryList().empty());
    ASSERT_TRUE(store.AddCategory(101, QStringLiteral("ユーザー登録"), false));
    ASSERT_NE(store.AddSentence(101, QStringLiteral("一行目\r\n二行目")), -1);
    ASSERT_TRUE(store.SaveDataFile(strErrMsg));
    EXPECT_EQ(strErrMsg, "");
    // The CR LF inside the text is written as a TAB, since a line end in the file would end the
    // record.
    EXPECT_EQ(ReadBytes(), ToAnsi("C\t101\tユーザー登録\r\nS\t101\t\t\t一行目\t二行目\r\n\r\n"));
}

TEST_F(CModelSentenceTest, AMissingFolderCannotBeCreatedInto)
{
    const QString path = folder.filePath(QStringLiteral("TextData/MS.TXT"));
    // The read succeeds because a missing file is allowed here, whatever the reason it is missing.
    // The absent folder shows only when saving, which does not create it.
    ASSERT_TRUE(store.ReadDataFile(path, false, strErrMsg));
    store.AddCategory(1, QStringLiteral("A"), false);
    EXPECT_FALSE(store.SaveDataFile(strErrMsg));
    EXPECT_EQ(strErrMsg, "文例データファイルを作成できませんでした。");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CModelSentenceTest, WhatIsNoReadableFileCannotBeOpened)
{
    // Both paths exist, so false, which excuses only a missing file, does not help them. A plain
    // blocking open of a FIFO for reading waits until a writer appears; the store must refuse it
    // without waiting, or this test would hang.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("DIR.TXT")));
    const QString fifo = Path(QStringLiteral("FIFO.TXT"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {Path(QStringLiteral("DIR.TXT")), fifo}) {
        EXPECT_FALSE(store.ReadDataFile(path, false, strErrMsg)) << path.toStdString();
        EXPECT_EQ(strErrMsg, "文例データファイルを開けませんでした。");
    }
}

TEST_F(CModelSentenceTest, WritesCategoriesInCodeOrderWithTheirSentencesOnly)
{
    // The input differs from the saved form in several ways at once: a comment, falling category
    // order, a sentence of undeclared code 99, the code 010 and blanks at a line's end. The output
    // below has lost the comment and sentence 99, writes 10 for 010 and keeps the empty line
    // inside "of B" as two TABs.
    WriteLines({
        "# dropped on saving",
        "C\t20\tB",
        "S\t10\t\t\tfirst of A",
        "S\t99\t\t\tof no category",
        "C\t010\tA",
        "S\t20\t\t\tof B\t\tthree lines  ",
        "S\t10\t\t\tsecond of A",
    });
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    ASSERT_TRUE(store.SaveDataFileAs(Path(QStringLiteral("OUT.TXT")), strErrMsg));
    EXPECT_EQ(ReadBytes(QStringLiteral("OUT.TXT")), ToAnsi(
        "C\t10\tA\r\n"
        "S\t10\t\t\tfirst of A\r\n"
        "S\t10\t\t\tsecond of A\r\n"
        "\r\n"
        "C\t20\tB\r\n"
        "S\t20\t\t\tof B\t\tthree lines\r\n"
        "\r\n"));
    // Saving under another name keeps the remembered file.
    ASSERT_TRUE(store.AddSentence(20, QStringLiteral("new")) >= 0);
    ASSERT_TRUE(store.SaveDataFile(strErrMsg));
    // The file began with a comment before, so starting with category 10 proves that this save
    // went to it and not to OUT.TXT.
    EXPECT_TRUE(ReadBytes().startsWith(ToAnsi("C\t10\tA\r\n")));
    EXPECT_FALSE(ReadBytes(QStringLiteral("OUT.TXT")).contains("new"));
}

TEST_F(CModelSentenceTest, EditsReachTheFileOnlyWhenSaved)
{
    // The empty strings put a blank line after each category, the layout a save writes, so the
    // file differs afterwards only through the edits.
    WriteLines({"C\t1\tA", "S\t1\t\t\tone", "S\t1\t\t\ttwo", "S\t1\t\t\tthree", "", "C\t2\tB", "S\t2\t\t\tb", ""});
    const QByteArray before = ReadBytes();
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    // This list is a copy, so its Seq values still identify the sentences while the store changes
    // underneath.
    const std::vector<CPlaxMSData> list = store.GetSentenceList(1);

    EXPECT_TRUE(store.ModifySentence(1, list[0].Seq, QStringLiteral("ONE\r\nline two")));
    EXPECT_TRUE(store.DeleteSentence(1, list[1].Seq));
    const std::int32_t lSeq = store.AddSentence(1, QStringLiteral("four\twith a TAB"));
    // The new number lies above the last sentence's, even after a deletion in between.
    EXPECT_GT(lSeq, list[2].Seq);
    EXPECT_TRUE(store.AddCategory(0, QStringLiteral("Zero"), true));
    // An empty text is a valid sentence and 0 a valid category code; -1 is what reports failure.
    EXPECT_NE(store.AddSentence(0, QString()), -1);
    EXPECT_EQ(ReadBytes(), before);

    ASSERT_TRUE(store.SaveDataFile(strErrMsg));
    // Category 0 was added last but is written first. The sentence keeps its position after
    // ModifySentence, and the added one follows at the end of its category.
    EXPECT_EQ(ReadBytes(), ToAnsi(
        "C\t0\tZero\r\n"
        "S\t0\t\t\t\r\n"
        "\r\n"
        "C\t1\tA\r\n"
        "S\t1\t\t\tONE\tline two\r\n"
        "S\t1\t\t\tthree\r\n"
        "S\t1\t\t\tfour\twith a TAB\r\n"
        "\r\n"
        "C\t2\tB\r\n"
        "S\t2\t\t\tb\r\n"
        "\r\n"));

    // Read back, the TAB has become a line break and the empty text stays empty.
    ASSERT_TRUE(store.ReloadDataFile(true, strErrMsg));
    EXPECT_EQ(Texts(store.GetSentenceList(1)), QStringList({"ONE\r\nline two", "three", "four\r\nwith a TAB"}));
    EXPECT_EQ(Texts(store.GetSentenceList(0)), QStringList({""}));
}

TEST_F(CModelSentenceTest, RefusesEditsOfWhatIsNotThere)
{
    // Edits need no file: this store has never read one.
    ASSERT_TRUE(store.AddCategory(1, QStringLiteral("A"), false));
    const std::int32_t lSeq = store.AddSentence(1, QStringLiteral("one"));

    EXPECT_EQ(store.AddSentence(2, QStringLiteral("x")), -1);
    EXPECT_TRUE(store.GetSentenceList(2).empty());
    // lSeq is the latest number given, so lSeq + 1 belongs to no sentence. In the next call the
    // number exists but under category 1, so both category and number have to match.
    EXPECT_FALSE(store.ModifySentence(1, lSeq + 1, QStringLiteral("x")));
    EXPECT_FALSE(store.ModifySentence(2, lSeq, QStringLiteral("x")));
    EXPECT_FALSE(store.DeleteSentence(1, lSeq + 1));
    EXPECT_FALSE(store.DeleteSentence(2, lSeq));
    EXPECT_EQ(Texts(store.GetSentenceList(1)), QStringList({"one"}));
    EXPECT_TRUE(store.DeleteSentence(1, lSeq));
    EXPECT_FALSE(store.DeleteSentence(1, lSeq));
}

TEST_F(CModelSentenceTest, AddCategoryRenamesOrRefusesAnExistingCode)
{
    store.AddCategory(30, QStringLiteral("C"), false);
    store.AddCategory(10, QStringLiteral("A"), false);
    store.AddCategory(20, QStringLiteral("B"), false);
    // The last argument decides about an existing code: true refuses and leaves the name as it
    // was, false renames the category and returns true.
    EXPECT_FALSE(store.AddCategory(20, QStringLiteral("refused"), true));
    EXPECT_TRUE(store.AddCategory(10, QStringLiteral("renamed"), false));

    const std::vector<CPlaxMSCategory> cats = store.GetCategoryList();
    EXPECT_EQ(Codes(cats), QList<std::int32_t>({10, 20, 30}));
    EXPECT_EQ(cats[0].Name, "renamed");
    EXPECT_EQ(cats[1].Name, "B");
}

TEST_F(CModelSentenceTest, SeqNumbersAreNeverGivenTwice)
{
    WriteLines({"C\t1\tA", "S\t1\t\t\tone"});
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    // Three numbers are taken for comparison: after a read, after reloading the same file, and
    // after ResetContent. None of these steps starts the count again, so a Seq kept from earlier
    // content cannot match a later sentence.
    const std::int32_t first = store.GetSentenceList(1)[0].Seq;
    ASSERT_TRUE(store.ReloadDataFile(true, strErrMsg));
    const std::int32_t second = store.GetSentenceList(1)[0].Seq;
    store.ResetContent();
    store.AddCategory(1, QStringLiteral("A"), false);
    const std::int32_t third = store.AddSentence(1, QStringLiteral("x"));
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST_F(CModelSentenceTest, SavesNothingWithoutAFileRead)
{
    // The store has content, but no read has given it a path, so the save has nowhere to write.
    store.AddCategory(1, QStringLiteral("A"), false);
    EXPECT_FALSE(store.SaveDataFile(strErrMsg));
    EXPECT_EQ(strErrMsg, "文例データファイルを作成できませんでした。");

    // A damaged file whose first read failed is not overwritten.
    WriteLines({"C\t1"});
    const QByteArray damaged = ReadBytes();
    // Passing false does not excuse a damaged file. The failed read leaves no path remembered, and
    // so the save below fails and the user's damaged file keeps its bytes.
    EXPECT_FALSE(store.ReadDataFile(Path(), false, strErrMsg));
    EXPECT_FALSE(store.SaveDataFile(strErrMsg));
    EXPECT_EQ(strErrMsg, "文例データファイルを作成できませんでした。");
    EXPECT_EQ(ReadBytes(), damaged);

    // ResetContent forgets the file.
    WriteLines({"C\t1\tA"});
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    store.ResetContent();
    EXPECT_FALSE(store.SaveDataFile(strErrMsg));
}

TEST_F(CModelSentenceTest, AFailedSaveKeepsTheOldFile)
{
    WriteLines({"C\t1\tA", "S\t1\t\t\told"});
    const QByteArray before = ReadBytes();
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    store.AddSentence(1, QStringLiteral("new"));
    // The file becomes read-only while its folder stays writable, so the save has to respect the
    // file's own mode.
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0444), 0);

    EXPECT_FALSE(store.SaveDataFile(strErrMsg));
    EXPECT_EQ(strErrMsg, "文例データファイルを作成できませんでした。");
    EXPECT_EQ(ReadBytes(), before);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"MS.TXT"}));
    // The unsaved edit stays in memory, so the user's work is not lost with the failed save.
    EXPECT_EQ(Texts(store.GetSentenceList(1)), QStringList({"old", "new"}));
}

TEST_F(CModelSentenceTest, TheShippedSentencesReadAndWriteBackUnchanged)
{
    // The macro has to be a string literal, because it is joined to the rest of the path at
    // compile time.
    const QString shipped = QStringLiteral(TOVANE2_SOURCE_DIR "/data/TextData/MSSYS.TXT");
    ASSERT_TRUE(store.ReadDataFile(shipped, true, strErrMsg)) << strErrMsg.toStdString();
    EXPECT_GE(store.GetCategoryList().size(), 5u);
    for (const CPlaxMSCategory& cat : store.GetCategoryList()) {
        // Code 101 has to stay free in the shipped file, since the user's own category takes it.
        EXPECT_NE(cat.CatCode, 101) << "the user category's code";
        EXPECT_FALSE(store.GetSentenceList(cat.CatCode).empty()) << cat.Name.toStdString();
    }
    ASSERT_TRUE(store.SaveDataFileAs(Path(), strErrMsg));
    QFile file(shipped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes must match exactly, so whoever edits the shipped file must keep the form a save
    // writes: no comments, codes rising without leading zeros, and an empty line after each
    // category.
    EXPECT_EQ(ReadBytes(), file.readAll());
}

TEST_F(CModelSentenceTest, BrokenCharactersDoNotSwallowSeparators)
{
    // A lead byte with no trail byte before a TAB or a line end, and a NUL inside a text.
    const char bytes[] = "C\t1\tA\x81\r\nS\t1\t\t\t\x81\tx\0y\x82\r\n";
    // sizeof counts the literal's terminator, hence the - 1; passing the length keeps the NUL
    // inside the text, where a plain C string would end.
    WriteBytes(QByteArray(bytes, sizeof bytes - 1));
    ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg));
    ASSERT_EQ(store.GetCategoryList().size(), 1u);
    // The lead byte alone becomes "?", and the CR LF behind it still ends the record.
    EXPECT_EQ(store.GetCategoryList()[0].Name, "A?");
    EXPECT_EQ(Texts(store.GetSentenceList(1)), QStringList({QStringLiteral("?\r\nx") + QChar(0) + QStringLiteral("y?")}));
}

// Whatever reads is written so that it reads back the same: blanks the reader takes off a
// line's ends must not take a category's name, or part of it, with them.
TEST_F(CModelSentenceTest, WhatReadsIsWrittenBackTheSame)
{
    // The saved form closes a name that ends in a blank with a TAB: "name  " becomes "name  " plus
    // TAB, and trimming the line's end stops there. The name "A" needs none. The last row gives
    // its length because of the NUL: 8 bytes for the first line and 11 for the second make 19.
    const struct {
        const char* note;
        QByteArray bytes;
        const char* categoryLine; // as saved, when it matters
    } rows[] = {
        {"a name of a blank, then a TAB", "C\t1\t \t", "C\t1\t \t"},
        {"blanks ending a name, more fields", "C\t1\tname  \textra\r\nS\t1\t\t\tx", "C\t1\tname  \t"},
        {"blanks before a name", "C\t1\t  name", "C\t1\t  name"},
        {"blanks around the line, code 01", "  C\t01\tA  \r\n", "C\t1\tA"},
        {"an ideographic blank for a name", "C\t1\t\xe3\x80\x80\t", nullptr},
        {"a name like a comment", "C\t1\t# x", nullptr},
        {"an empty text", "C\t1\tA\r\nS\t1\t\t\t", nullptr},
        {"texts of empty lines", "C\t1\tA\r\nS\t1\t\t\t\t\t\r\nS\t1\t\t\t \t ", nullptr},
        {"blanks ending an inner line", "C\t1\tA\r\nS\t1\t\t\ta  \tb\r\nS\t1\t\t\ta \t", nullptr},
        {"a text like records", "C\t1\tA\r\nS\t1\t\t\tC\t2\tB\r\nS\t1\t\t\t# not a comment", nullptr},
        {"lone CR and LF, CR CR LF", "C\t1\tA \tz\rS\t1\t\t\tx \t\nS\t1\t\t\ty\r\r\nC\t2\tB", "C\t1\tA \t"},
        {"broken characters and a NUL", QByteArray("C\t1\t\x81\t\r\nS\t1\t\t\tx\0\x82 \t", 19), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        WriteBytes(row.bytes);
        ASSERT_TRUE(store.ReadDataFile(Path(), true, strErrMsg)) << strErrMsg.toStdString();
        // Content is compared and not bytes, because a save may change the form, such as 01 to 1
        // or dropped extra fields.
        const QStringList read = Content(store);
        ASSERT_TRUE(store.SaveDataFileAs(Path(QStringLiteral("OUT.TXT")), strErrMsg));
        // Adding the CR LF pins the whole first line, so a surplus or missing closing TAB is
        // caught.
        if (row.categoryLine)
            EXPECT_TRUE(ReadBytes(QStringLiteral("OUT.TXT")).startsWith(QByteArray(row.categoryLine) + "\r\n"))
                << ReadBytes(QStringLiteral("OUT.TXT")).toStdString();
        // A fresh store holds nothing from the first read that could make the comparison pass.
        CModelSentence again;
        ASSERT_TRUE(again.ReadDataFile(Path(QStringLiteral("OUT.TXT")), true, strErrMsg)) << strErrMsg.toStdString();
        EXPECT_EQ(Content(again), read);
    }
}
