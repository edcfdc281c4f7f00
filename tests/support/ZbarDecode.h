#pragma once
#include "objects/TwoDCodeLib.h"
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// Makes the QR Code library of the build tree the one QR-code objects generate with, as
// start-up does with the program's "System Files".
inline void UseBuiltQrLibrary()
{
    if (!g_h2DCodeLib)
        g_h2DCodeLib = std::make_shared<const Dovik2dcLibrary>(
            Dovik2dcLibrary::PathIn(QStringLiteral(TOVANE2_PROGRAM_DIR "/System Files")));
}

// What zbarimg reads from a picture file, one entry per symbol found.
inline QStringList DecodeWithZbar(const QString& strPath)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), strPath});
    zbar.waitForFinished(60000);
    QStringList found;
    for (const QString& line : QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.isEmpty())
            found << line;
    return found;
}
