#include "TestDocuments.h"
#include "docmodel/CPlaxDocument.h"
#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxRectObject.h"
#include "support/PillowDecode.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// A logo of 1200 x 800 on its key colour (given as rrggbb): a red disc, "AB" in DejaVu Sans Bold
// and a yellow bar, saved as an RGB PNG, a 24-bit BMP, or with 64 colours as a GIF or an 8-bit
// BMP whose table holds the key exactly.
constexpr char kLogo[] = R"(
import sys
from PIL import Image, ImageChops, ImageDraw, ImageFont
fmt, key, path = sys.argv[1], sys.argv[2], sys.argv[3]
key = tuple(int(key[i:i + 2], 16) for i in (0, 2, 4))
im = Image.new('RGB', (1200, 800), key)
d = ImageDraw.Draw(im)
d.ellipse((80, 80, 620, 620), fill=(220, 20, 30))
d.text((660, 180), 'AB', font=ImageFont.truetype('/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf', 300),
       fill=(0, 0, 0))
d.rectangle((80, 680, 1120, 760), fill=(250, 210, 0))
if fmt in ('GIF', 'BMP8'):
    q = im.quantize(63)
    q.putpalette(q.getpalette()[:63 * 3] + list(key))
    r, g, b = ImageChops.difference(im, Image.new('RGB', im.size, key)).split()
    q.paste(63, None, ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v == 0 else 0))
    im = q
im.save(path, {'PNG': 'PNG', 'BMP24': 'BMP', 'BMP8': 'BMP', 'GIF': 'GIF'}[fmt])
)";

bool Within(QRgb p, QRgb q, int nMost)
{
    return std::abs(qRed(p) - qRed(q)) <= nMost && std::abs(qGreen(p) - qGreen(q)) <= nMost
           && std::abs(qBlue(p) - qBlue(q)) <= nMost;
}

// The pixels of area within 40 of key in every channel.
int NearKey(const QImage& area, QRgb key)
{
    int n = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            n += Within(area.pixel(x, y), key, 40);
    return n;
}

// Where the label's blue rectangle lies.
QRect BlueBounds(const QImage& label)
{
    QRect bounds;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            if (label.pixel(x, y) == qRgb(0, 0, 255))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// A logo drawn without its key colour over a blue rectangle shows blue where the key was and no
// rim of the key around its shapes, at every resolution that shrinks it: the key takes no part
// in the averages. What is left near the key's colour is the logo's own soft text edges.
TEST(TransparentColour, ShrunkLogosShowNoHaloOfTheirKey)
{
    ASSERT_TRUE(EnterApartment());
    const struct {
        const char* name;
        const char* format;
        const char* file;
        QRgb key;
    } forms[] = {
        {"RGB PNG, white key", "PNG", "logo.jpg", qRgb(255, 255, 255)},
        {"24-bit BMP, magenta key", "BMP24", "logo.bmp", qRgb(255, 0, 255)},
        {"64-colour GIF, white key", "GIF", "logo.gif", qRgb(255, 255, 255)},
        {"64-colour 8-bit BMP, magenta key", "BMP8", "logo8.bmp", qRgb(255, 0, 255)},
    };
    const struct {
        std::int32_t dpi;
        int nMost;
    } resolutions[] = {{300, 110}, {350, 120}, {600, 380}};
    constexpr std::int32_t lWidth = 4000, lHeight = 2667, lCell = 5000;
    QTemporaryDir dir;
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const QString picture = dir.filePath(QString::fromLatin1(form.file));
        RunPillow(QString::fromLatin1(kLogo),
                  {form.format, QString::asprintf("%06x", form.key & 0xFFFFFF), picture});
        auto blue = std::make_shared<CPlaxRectObject>();
        Centre(*blue, lCell, lCell);
        blue->SetBackColor(0xFF0000);
        blue->SetEdgeColor(0xFF0000);
        auto logo = std::make_shared<CPlaxImageObject>();
        ASSERT_TRUE(logo->ReplaceImage(picture));
        Centre(*logo, lWidth, lHeight);
        logo->SetTrans(true);
        logo->SetTransColor(std::int32_t(qRed(form.key) | qGreen(form.key) << 8 | qBlue(form.key) << 16));
        const QString document = picture + QStringLiteral(".kvd");
        ASSERT_TRUE(SaveDocumentWith(document, lCell, lCell, {blue, logo}));
        for (const auto& r : resolutions) {
            const std::unique_ptr<QImage> label = CKVDFile().GetImage(document, 0x6F, r.dpi, 0, 0);
            ASSERT_TRUE(label && !label->isNull());
            const QImage cell = label->copy(BlueBounds(*label));
            const int n = NearKey(cell, form.key);
            std::cout << form.name << ", " << r.dpi << " dpi: " << n << " pixels near the key\n";
            EXPECT_LE(n, r.nMost) << r.dpi;
            // The key's place above the disc shows the rectangle; the disc is drawn.
            const int side = cell.width();
            EXPECT_EQ(cell.pixel(side / 2, int(side * 0.27)), qRgb(0, 0, 255)) << r.dpi;
            EXPECT_TRUE(Within(cell.pixel(int(side * 0.22), int(side * 0.35)), qRgb(220, 20, 30), 8)) << r.dpi;
        }
    }
}
