#pragma once
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

// Pillow's decode of a picture file, the independent reader our decoders are compared with:
// the picture Pillow opens (for a GIF its first frame), its transparent parts put on white, as
// a screen bitmap. `frame`, when given, is a statement run on the opened picture `im` before it
// is read (for an icon of several pictures, the one to compare). Null, with a failure reported,
// when Pillow cannot read the file.
inline QImage PillowDecode(const QByteArray& bytes, const char* frame = "")
{
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        ADD_FAILURE() << "cannot write the picture for Pillow";
        return {};
    }
    const QString script = QStringLiteral(R"(
import sys
from PIL import Image
path = sys.argv[1]
im = Image.open(path)
%1
im.load()
im = im.convert('RGBA')
white = Image.new('RGBA', im.size, (255, 255, 255, 255))
out = Image.alpha_composite(white, im).convert('RGB')
sys.stdout.buffer.write(b'%d %d\n' % out.size)
sys.stdout.buffer.write(out.tobytes())
)").arg(QString::fromUtf8(frame));
    // Debian's own Python, which the install script gives Pillow, whatever else is on the path.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file.fileName()});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "Pillow cannot read the picture: " << python.readAllStandardError().toStdString();
        return {};
    }
    const QByteArray out = python.readAllStandardOutput();
    const qsizetype eol = out.indexOf('\n');
    const QList<QByteArray> size = out.left(eol).split(' ');
    const int w = size.value(0).toInt(), h = size.value(1).toInt();
    if (eol < 0 || w <= 0 || h <= 0 || out.size() - eol - 1 != qsizetype(w) * h * 3) {
        ADD_FAILURE() << "Pillow's answer is not a picture";
        return {};
    }
    QImage image(w, h, QImage::Format_RGB32);
    const auto* rgb = reinterpret_cast<const unsigned char*>(out.constData() + eol + 1);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x, rgb += 3)
            line[x] = qRgb(rgb[0], rgb[1], rgb[2]);
    }
    return image;
}

// The largest difference of any colour channel between two bitmaps of one size; -1 when their
// sizes differ.
inline int LargestChannelDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage ra = a.convertToFormat(QImage::Format_RGB32), rb = b.convertToFormat(QImage::Format_RGB32);
    int most = 0;
    for (int y = 0; y < ra.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(ra.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(rb.constScanLine(y));
        for (int x = 0; x < ra.width(); ++x) {
            most = std::max({most, std::abs(qRed(la[x]) - qRed(lb[x])), std::abs(qGreen(la[x]) - qGreen(lb[x])),
                             std::abs(qBlue(la[x]) - qBlue(lb[x]))});
        }
    }
    return most;
}
