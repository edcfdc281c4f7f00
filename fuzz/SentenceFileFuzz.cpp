// Reads any bytes as a stock-sentence file. Reading must either succeed or fail with one of
// the store's messages and leave the store as it was. A file that reads is saved and read
// again: the categories and their sentences come back exactly as they were read.
#include "FuzzSupport.h"
#include "dialogs/CModelSentence.h"
#include <QStringList>
#include <cstdint>

namespace {

// The store's content: every category, then the texts of its sentences in order.
QStringList Content(const CModelSentence& store)
{
    QStringList content;
    for (const CPlaxMSCategory& cat : store.GetCategoryList()) {
        content << QStringLiteral("C") + QString::number(cat.CatCode) << cat.Name;
        for (const CPlaxMSData& data : store.GetSentenceList(cat.CatCode))
            content << QStringLiteral("S") + data.Text;
    }
    return content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString in = WriteFuzzFile(QStringLiteral("MS.TXT"), FuzzBytes(data, size));
    CModelSentence store;
    store.AddCategory(1, QStringLiteral("before"), true);
    const QStringList before = Content(store);

    QString strErrMsg;
    if (!store.ReadDataFile(in, true, strErrMsg)) {
        FuzzCheck(!strErrMsg.isEmpty() && Content(store) == before);
        return 0;
    }
    FuzzCheck(strErrMsg.isEmpty());
    const QString out = FuzzPath(QStringLiteral("MS-saved.TXT"));
    FuzzCheck(store.SaveDataFileAs(out, strErrMsg));
    CModelSentence again;
    FuzzCheck(again.ReadDataFile(out, true, strErrMsg));
    FuzzCheck(Content(again) == Content(store));
    return 0;
}
