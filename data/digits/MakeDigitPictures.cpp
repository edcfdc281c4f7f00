// Draws the ten barcode digit glyphs "digit0.pbm" to "digit9.pbm" into the folder given as the
// only argument: one-bit pictures of 94 x 130 pixels, a black digit on white, from the outlines
// of the OCR-B face, whose figures are the ones printed under EAN symbols (its zero is plain,
// not slashed, and no two digits are alike in outline). Outlines are filled without hinting or
// antialiasing, so the same font file always gives the same pixels. The face is needed only to
// run this generator (Debian: fonts-ocr-b); the build uses the committed pictures.
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

constexpr int kGlyphWidth = 94;
constexpr int kGlyphHeight = 130;
// The digits' common ink height; what is left above and below is equal.
constexpr double kInkHeight = 112;

QPainterPath DigitOutline(const QFont& font, int digit)
{
    QPainterPath path;
    path.addText(0, 0, font, QString::number(digit));
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: MakeDigitPictures FOLDER\n";
        return 2;
    }
    const QString strFamily = QStringLiteral("OCR B"), strStyle = QStringLiteral("Regular");
    QFont font(strFamily);
    font.setStyleName(strStyle);
    font.setPixelSize(1000);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontInfo info(font);
    if (info.family() != strFamily || info.styleName() != strStyle) {
        QTextStream(stderr) << "the OCR-B face is not installed (Debian: fonts-ocr-b)\n";
        return 1;
    }

    // One scale and one baseline for all ten, so the digits line up as text does.
    QRectF ink;
    for (int d = 0; d <= 9; ++d)
        ink = ink.united(DigitOutline(font, d).boundingRect());
    const double scale = kInkHeight / ink.height();
    const double baseline = (kGlyphHeight - kInkHeight) / 2 - ink.top() * scale;

    for (int d = 0; d <= 9; ++d) {
        const QPainterPath outline = DigitOutline(font, d);
        QImage glyph(kGlyphWidth, kGlyphHeight, QImage::Format_RGB32);
        glyph.fill(Qt::white);
        QPainter painter(&glyph);
        painter.translate(kGlyphWidth / 2.0 - outline.boundingRect().center().x() * scale, baseline);
        painter.scale(scale, scale);
        painter.fillPath(outline, Qt::black);
        painter.end();
        const QImage mono = glyph.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        const QString path = QStringLiteral("%1/digit%2.pbm").arg(QString::fromLocal8Bit(argv[1])).arg(d);
        QImageWriter writer(path, "pbm");
        if (!writer.write(mono)) {
            QTextStream(stderr) << path << ": " << writer.errorString() << "\n";
            return 1;
        }
    }
    return 0;
}
