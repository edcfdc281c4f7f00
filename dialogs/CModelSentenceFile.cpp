#include "dialogs/CModelSentence.h"
#include "docmodel/Conversions.h"
#include "platform/AnsiCodePage.h"
#include "platform/FileReplace.h"
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <limits>
#include <unordered_set>
#include <utility>

namespace {

const QString kMsgNotFound = QStringLiteral("文例データファイルがありません。");
const QString kMsgCannotOpen = QStringLiteral("文例データファイルを開けませんでした。");
const QString kMsgDuplicate = QStringLiteral("分類コードが重複しているものがあります。");
const QString kMsgDamaged = QStringLiteral("文例データファイルが壊れています。");
const QString kMsgReadError = QStringLiteral("文例データ読み込み中にエラーが発生しました。");
const QString kMsgCannotCreate = QStringLiteral("文例データファイルを作成できませんでした。");
const QString kMsgWriteError = QStringLiteral("文例データファイル保存中にエラーが発生しました。");

const QChar kTab = QLatin1Char('\t');
const QString kCrLf = QStringLiteral("\r\n");

// What a file's content turned into: the lists, or the message of the first fault.
struct Parsed {
    std::vector<CPlaxMSCategory> colCategory;
    std::vector<CPlaxMSData> colData;
    QString strErrMsg;
};

// A code field: decimal digits only (a code written 01 is code 1). A text that is no code
// is a damaged record; a code beyond 32 bits is a reading error.
bool ParseCode(const QString& strField, std::int32_t& lCode, QString& strErrMsg)
{
    if (!IsDigitsOnly(strField, true)) {
        strErrMsg = kMsgDamaged;
        return false;
    }
    std::int64_t value = 0;
    for (const QChar c : strField) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            strErrMsg = kMsgReadError;
            return false;
        }
    }
    lCode = static_cast<std::int32_t>(value);
    return true;
}

// lCodes holds the codes read so far, so that a file of many categories is checked in one
// pass rather than against every earlier one.
bool ParseCategory(const QStringList& fields, std::unordered_set<std::int32_t>& lCodes, Parsed& parsed)
{
    std::int32_t lCode = 0;
    if (fields.size() < 3 || fields[2].isEmpty()) {
        parsed.strErrMsg = kMsgDamaged;
        return false;
    }
    if (!ParseCode(fields[1], lCode, parsed.strErrMsg))
        return false;
    if (!lCodes.insert(lCode).second) {
        parsed.strErrMsg = kMsgDuplicate;
        return false;
    }
    parsed.colCategory.push_back({lCode, fields[2]});
    return true;
}

bool ParseSentence(const QStringList& fields, CSeq& seq, Parsed& parsed)
{
    std::int32_t lCode = 0;
    if (fields.size() < 5 || !fields[2].isEmpty() || !fields[3].isEmpty()) {
        parsed.strErrMsg = kMsgDamaged;
        return false;
    }
    if (!ParseCode(fields[1], lCode, parsed.strErrMsg))
        return false;
    parsed.colData.push_back({lCode, seq.GetNext(), fields.mid(4).join(kCrLf)});
    return true;
}

// Lines end with CR LF, a lone CR or a lone LF: a file saved by a text editor of this
// system, which ends its lines with LF, reads as the same lines.
bool ParseContent(const QByteArray& bytes, CSeq& seq, Parsed& parsed)
{
    QString text = FromAnsi(bytes);
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::unordered_set<std::int32_t> lCodes;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        // Only blanks go: a sentence may begin with an ideographic space on purpose, and a
        // trailing TAB is an empty last line.
        const QString line = TrimBlanks(rawLine);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(kTab);
        if (fields[0] == QLatin1String("C")) {
            if (!ParseCategory(fields, lCodes, parsed))
                return false;
        } else if (fields[0] == QLatin1String("S")) {
            if (!ParseSentence(fields, seq, parsed))
                return false;
        }
    }
    return true;
}

// Reading takes the blanks off a line's ends, which would take them off a name that ends in
// blanks too, or leave a name of blanks alone no name at all; a TAB after such a name keeps
// them, as the reader ignores the fields after the name.
QString CategoryLine(const CPlaxMSCategory& cat)
{
    QString strLine = QStringLiteral("C\t") + QString::number(cat.CatCode) + kTab + cat.Name;
    if (TrimBlanks(strLine) != strLine)
        strLine += kTab;
    return strLine;
}

// The errors of writing the content out, as against those of making the file at all.
bool IsWriteFailure(int err)
{
    return err == ENOSPC || err == EIO || err == EDQUOT || err == EFBIG;
}

} // namespace

bool CModelSentence::ReadDataFile(const QString& strFilename, bool bErrIfNotFound, QString& strErrMsg)
{
    const QFileInfo info(strFilename);
    if (!info.exists()) {
        if (bErrIfNotFound) {
            strErrMsg = kMsgNotFound;
            return false;
        }
        ResetContent();
        m_strFilename = strFilename;
        strErrMsg.clear();
        return true;
    }
    // Only a regular file is opened: a named pipe would wait for a writer.
    QFile file(strFilename);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        strErrMsg = kMsgCannotOpen;
        return false;
    }
    strErrMsg.clear();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        strErrMsg = kMsgReadError;
        return false;
    }
    Parsed parsed;
    if (!ParseContent(bytes, m_seq, parsed)) {
        strErrMsg = parsed.strErrMsg;
        return false;
    }
    ResetContent();
    m_colCategory = std::move(parsed.colCategory);
    m_colData = std::move(parsed.colData);
    m_strFilename = strFilename;
    SortCategories();
    return true;
}

bool CModelSentence::SaveDataFileAs(const QString& strFilename, QString& strErrMsg)
{
    strErrMsg.clear();
    if (strFilename.isEmpty()) {
        strErrMsg = kMsgCannotCreate;
        return false;
    }
    QString text;
    for (const CPlaxMSCategory& cat : m_colCategory) {
        text += CategoryLine(cat) + kCrLf;
        for (const CPlaxMSData& data : m_colData) {
            if (data.CatCode != cat.CatCode)
                continue;
            QString strLine = data.Text;
            strLine.replace(kCrLf, QString(kTab));
            text += QStringLiteral("S\t") + QString::number(data.CatCode) + QStringLiteral("\t\t\t") + strLine + kCrLf;
        }
        text += kCrLf;
    }
    const int err = WriteFileReplacing(strFilename, ToAnsi(text));
    if (err != 0) {
        strErrMsg = IsWriteFailure(err) ? kMsgWriteError : kMsgCannotCreate;
        return false;
    }
    return true;
}
