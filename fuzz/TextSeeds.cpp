// Seeds of the stock-sentence file reader: a file as the store saves it, and one written by
// hand with comments, LF line ends, codes with leading zeros and unknown records.
#include "Seeds.h"
#include "dialogs/CModelSentence.h"
#include "platform/AnsiCodePage.h"
#include <QFile>
#include <QTemporaryDir>

bool WriteSentenceFileSeeds(const QString& strFolder)
{
    CModelSentence store;
    store.AddCategory(1, QStringLiteral("あいさつ"), true);
    store.AddCategory(12, QStringLiteral("荷扱い"), true);
    store.AddSentence(1, QStringLiteral("ありがとうございました"));
    store.AddSentence(1, QStringLiteral("謹賀新年\r\n本年もよろしくお願い申し上げます"));
    store.AddSentence(12, QStringLiteral("ﾜﾚﾓﾉ注意"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MS.TXT"));
    QString strErrMsg;
    QFile saved(path);
    bool ok = store.SaveDataFileAs(path, strErrMsg) && saved.open(QIODevice::ReadOnly) &&
              WriteSeed(strFolder, QStringLiteral("saved.txt"), saved.readAll());
    ok &= WriteSeed(strFolder, QStringLiteral("by-hand.txt"),
                    ToAnsi(QStringLiteral("# 文例\n  C\t007\t郵便\textra\nS\t7\t\t\t　親展\t\n"
                                          "X\tother\n\rS\t7\t\t\t至急\r")));
    return ok;
}
