/*
 * Checks that text boxes with unusable font faces are switched to MS UI Gothic and that the user
 * is told about it. Each test adds text objects to a document, runs the check and looks at the
 * objects and the recorded message boxes. Faces are judged twice: against the font table, filled
 * before each test, and against a list of names passed in by the caller. Further tests cover the
 * saved file and the Latin and Japanese names of the installed IPA families under several locales.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/FontCheck.h"
#include "docmodel/FontTable.h"
#include "objects/CPlaxTextObject.h"
#include "support/InLocale.h"
#include "support/MessageBoxRecorder.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class FontCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before FontList and FindFontEntry are used, since the tests take their known
        // faces from this table.
        FillFontTable();
        doc.ResetContent();
    }

    // The document and the test share the object, so a replaced face can be seen through the
    // returned pointer.
    std::shared_ptr<CPlaxTextObject> AddText(const QString& strFace)
    {
        auto text = std::make_shared<CPlaxTextObject>();
        text->SetFontName(strFace);
        EXPECT_TRUE(doc.AddObject(text));
        return text;
    }

    // Returns a copy, so a test can take a name off the list while the table still knows the face.
    static QStringList FontList()
    {
        QStringList names;
        for (const FontEntry& e : g_Fonts)
            names.append(e.FontName);
        return names;
    }

    CPlaxDocument doc;
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(FontCheckTest, KnownFacesPassSilently)
{
    const auto text = AddText(QStringLiteral("MS UI Gothic"));
    CheckDocumentFonts(doc, FontList());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(text->FontName(), QStringLiteral("MS UI Gothic"));
}

TEST_F(FontCheckTest, MissingFacesAreReplacedAndNamedOnce)
{
    const auto a = AddText(QStringLiteral("Missing Face Bold"));
    const auto b = AddText(QStringLiteral("Missing Face"));
    const auto c = AddText(QStringLiteral("Missing Face Bold"));
    const auto kept = AddText(QStringLiteral("MS UI Gothic"));
    // Cleared after the texts are added, so that the later look at Dirty concerns the replacement
    // alone: it must not mark the document as changed.
    doc.SetDirty(false);

    CheckDocumentFonts(doc, FontList());

    for (const auto& t : {a, b, c})
        EXPECT_EQ(t->FontName(), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(kept->FontName(), QStringLiteral("MS UI Gothic"));
    EXPECT_FALSE(doc.Dirty());
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
    // The newest text box stands first in its layer. "Missing Face", a part of the longer name,
    // is a face of its own and is named too; a repeated face is named once.
    EXPECT_EQ(boxes.Boxes[0].strText,
              QStringLiteral("このデータファイルには、システムに存在しないフォントが使用されています。\r\n"
                             "システムに存在しないフォントは以下のとおりです。\r\n\r\n"
                             "Missing Face Bold\r\nMissing Face\r\n\r\n\r\n上記のフォントは「MS UI Gothic」に置き換えます。"));
}

// A face the table knows but the list lacks is replaced as well, with a box of its own that gives
// no names. It comes after the box for faces missing from the table, which "No Such Face" brings
// up here.
TEST_F(FontCheckTest, InstalledButUnlistedFacesGetTheSecondWarningWithoutNames)
{
    QStringList list = FontList();
    // Stops the test if the face was not listed to begin with, as nothing would then set it apart
    // from a missing one.
    ASSERT_TRUE(list.removeAll(QStringLiteral("IPAGothic")) > 0);
    const auto text = AddText(QStringLiteral("IPAGothic"));
    AddText(QStringLiteral("No Such Face"));

    CheckDocumentFonts(doc, list);

    EXPECT_EQ(text->FontName(), QStringLiteral("MS UI Gothic"));
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_TRUE(boxes.Boxes[0].strText.contains(QStringLiteral("No Such Face")));
    EXPECT_EQ(boxes.Boxes[1].strText, QStringLiteral("ペルカ２では対応していないフォントが使用されています。MS UI Goth"
                                                      "icに置き換えます。"));
    EXPECT_EQ(boxes.Boxes[1].lStyle, 48);
}

TEST_F(FontCheckTest, SavedFileKeepsTheFacesItWasMadeWith)
{
    AddText(QStringLiteral("No Such Face"));
    // The process id keeps test runs going on at the same time from sharing a file.
    const QString path = QDir::temp().filePath(QStringLiteral("fontcheck-%1.kvd").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(doc.SaveDocument(path));
    CPlaxDocument reopened;
    ASSERT_TRUE(reopened.OpenDocument(path));
    // The replacement happens in the reopened document only, and no save follows, so the file must
    // still hold the old face.
    const QStringList replaced = ReplaceUnknownFaces(reopened, [](const QString& f) { return FindFontEntry(f) != nullptr; });
    EXPECT_EQ(replaced, QStringList{QStringLiteral("No Such Face")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Looks for "No Such" in two-byte characters, low byte first. The length of 13 is needed
    // because the text contains zero bytes; without it the array would end after the N.
    EXPECT_TRUE(file.readAll().contains(QByteArray("N\0o\0 \0S\0u\0c\0h", 13)));
    file.remove();
}

// The installed IPA families by every name they have, Latin and Japanese: under each locale
// the system lists them by half of these.
TEST_F(FontCheckTest, EveryNameOfAnInstalledFamilyPasses)
{
    ExpectTheLocalesListing();
    const QStringList names = {QStringLiteral("IPAGothic"),  QStringLiteral("IPAゴシック"),   QStringLiteral("IPAMincho"),
                               QStringLiteral("IPA明朝"),    QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                               QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝")};
    // Kept in the order of names, so that the loop at the end can compare face and name by index.
    std::vector<std::shared_ptr<CPlaxTextObject>> texts;
    for (const QString& strName : names)
        texts.push_back(AddText(strName));

    // The image library's check, then the editor's; a name that differs in case is no name of
    // the family.
    AddText(QStringLiteral("ipagothic"));
    // This call already replaces "ipagothic", which is why the editor's check below reports only
    // "ipa明朝".
    EXPECT_EQ(ReplaceUnknownFaces(doc, [](const QString& f) { return FindFontEntry(f) != nullptr; }),
              QStringList{QStringLiteral("ipagothic")});
    AddText(QStringLiteral("ipa明朝"));
    CheckDocumentFonts(doc, FontList());
    ASSERT_EQ(boxes.Boxes.size(), 1);
    // The blank lines on both sides are part of the search, so it matches only if this is the
    // single name in the list.
    EXPECT_TRUE(boxes.Boxes[0].strText.contains(QStringLiteral("\r\n\r\nipa明朝\r\n\r\n\r\n")));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->FontName(), names[qsizetype(i)]);
}

TEST_F(FontCheckTest, EveryNameOfAnInstalledFamilyPassesUnderEachLocale)
{
    // The test above is given by its full name as text, so renaming it means changing this string
    // too.
    for (const TestLocale& locale : kTestLocales)
        ExpectPassesUnderLocale(QStringLiteral("FontCheckTest.EveryNameOfAnInstalledFamilyPasses"), locale);
}
