// Reads any bytes as a stock-sentence file. Reading must either succeed or fail with one of
// the store's messages and leave the store as it was. A file that reads is saved and read
// again: the categories and their sentences come back as they were, but for what the file
// form does not keep (blanks at the end of a line, text the code page cannot hold).
#include "FuzzSupport.h"
#include "dialogs/CModelSentence.h"
#include "docmodel/Conversions.h"
#include "platform/AnsiCodePage.h"
#include <cstdint>

namespace {

// The store's content as one text: every category, and the sentences of each in order, one
// line each with its lines joined by TABs, as the file holds them.
QString Content(const CModelSentence& store, bool bAsFileKeepsIt)
{
    QString text;
    const auto addLine = [&text, bAsFileKeepsIt](const QString& strLine) {
        text += (bAsFileKeepsIt ? TrimBlanks(FromAnsi(ToAnsi(strLine))) : strLine) + QLatin1Char('\n');
    };
    for (const CPlaxMSCategory& cat : store.GetCategoryList()) {
        addLine(QString::number(cat.CatCode) + QLatin1Char('\t') + cat.Name);
        for (const CPlaxMSData& data : store.GetSentenceList(cat.CatCode))
            addLine(QLatin1Char('\t') + QString(data.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\t")));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString in = WriteFuzzFile(QStringLiteral("MS.TXT"), FuzzBytes(data, size));
    CModelSentence store;
    store.AddCategory(1, QStringLiteral("before"), true);
    const QString before = Content(store, false);

    QString strErrMsg;
    if (!store.ReadDataFile(in, true, strErrMsg)) {
        FuzzCheck(!strErrMsg.isEmpty() && Content(store, false) == before);
        return 0;
    }
    FuzzCheck(strErrMsg.isEmpty());
    const QString out = FuzzPath(QStringLiteral("MS-saved.TXT"));
    FuzzCheck(store.SaveDataFileAs(out, strErrMsg));
    CModelSentence again;
    FuzzCheck(again.ReadDataFile(out, true, strErrMsg) && Content(again, false) == Content(store, true));
    return 0;
}
