#pragma once
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

// What a Python script using Pillow writes to its standard output, run with args; null, with a
// failure reported, when it fails.
inline QByteArray RunPillow(const QString& script, const QStringList& args)
{
    // Debian's own Python, which the install script gives Pillow, whatever else is on the path.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "Pillow fails: " << python.readAllStandardError().toStdString();
        return {};
    }
    return python.readAllStandardOutput();
}

// The pictures a Pillow script writes one after another, each as its size ("w h\n") and its
// RGB bytes; none, with a failure reported, when the output is not that.
inline std::vector<QImage> PillowPictures(const QByteArray& out)
{
    std::vector<QImage> pictures;
    for (qsizetype at = 0; at < out.size();) {
        const qsizetype eol = out.indexOf('\n', at);
        const QList<QByteArray> size = out.mid(at, eol - at).split(' ');
        const int w = size.value(0).toInt(), h = size.value(1).toInt();
        if (eol < 0 || w <= 0 || h <= 0 || out.size() - eol - 1 < qsizetype(w) * h * 3) {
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
        pictures.push_back(std::move(image));
        at = eol + 1 + qsizetype(w) * h * 3;
    }
    return pictures;
}

// The Python that writes the RGB picture `out` as PillowPictures reads it.
inline constexpr char kWritePicture[] = R"(
def write_picture(out):
    sys.stdout.buffer.write(b'%d %d\n' % out.size)
    sys.stdout.buffer.write(out.tobytes())
)";

// Pillow's area reduction of its own whole decode of the picture file at strPath to each of the
// sizes. BOX is the reduction Pillow has for any ratio (reduce takes whole factors only): each
// output pixel the mean of the source pixels whose centres its area holds. Pillow places a centre
// that lies on a border in floats, and so drops it or counts it twice; with bCentresOnBorders
// its spans are moved right by a ten-thousandth of a pixel, less than any centre off a border is
// from one in a reduction to fewer than 5000 pixels, so such a centre goes to the output pixel
// before the border. None, with a failure reported, when Pillow cannot read the file.
inline std::vector<QImage> PillowAreaReductions(const QString& strPath, const std::vector<QSize>& sizes,
                                                bool bCentresOnBorders = false)
{
    const QString script = QStringLiteral(R"(
import sys
from PIL import Image
%1
im = Image.open(sys.argv[1]).convert('RGB')
shift = float(sys.argv[2])
sizes = [int(v) for v in sys.argv[3:]]
for w, h in zip(sizes[0::2], sizes[1::2]):
    write_picture(im.resize((w, h), Image.Resampling.BOX, box=(shift, shift, im.width, im.height)))
)").arg(QString::fromLatin1(kWritePicture));
    QStringList args{strPath, bCentresOnBorders ? QStringLiteral("1e-4") : QStringLiteral("0")};
    for (const QSize& siz : sizes)
        args << QString::number(siz.width()) << QString::number(siz.height());
    return PillowPictures(RunPillow(script, args));
}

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
%2
path = sys.argv[1]
im = Image.open(path)
%1
im.load()
im = im.convert('RGBA')
white = Image.new('RGBA', im.size, (255, 255, 255, 255))
write_picture(Image.alpha_composite(white, im).convert('RGB'))
)").arg(QString::fromUtf8(frame), QString::fromLatin1(kWritePicture));
    const std::vector<QImage> pictures = PillowPictures(RunPillow(script, {file.fileName()}));
    return pictures.size() == 1 ? pictures.front() : QImage();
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
