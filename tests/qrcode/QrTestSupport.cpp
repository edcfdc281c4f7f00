#include "QrTestSupport.h"
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

const Dovik2dcLibrary& BuiltLibrary()
{
    static const Dovik2dcLibrary library(
        Dovik2dcLibrary::PathIn(QStringLiteral(TOVANE2_PROGRAM_DIR "/System Files")));
    return library;
}

std::optional<QByteArray> DecodeWithZbar(const SymbolBlock& symbol)
{
    constexpr int kPixelsPerModule = 4;
    const int pixels = symbol.lSide * kPixelsPerModule;
    QImage image(pixels, pixels, QImage::Format_Grayscale8);
    for (int y = 0; y < pixels; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < pixels; ++x)
            line[x] = symbol.IsDark(x / kPixelsPerModule, y / kPixelsPerModule) ? 0 : 255;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    if (!image.save(path))
        return std::nullopt;

    // Binary mode gives the symbol's bytes as they are, without guessing a character set. Only QR
    // Code is looked for: the rows of a symbol can pass for a linear barcode now and then.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                QStringLiteral("-Sqrcode.enable"), QStringLiteral("-Sbinary"), path});
    if (!zbar.waitForFinished(30000) || zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0)
        return std::nullopt;
    QByteArray out = zbar.readAllStandardOutput();
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}
