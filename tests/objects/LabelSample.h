#pragma once
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/FontTable.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include "objects/DigitPictures.h"
#include "objects/TwoDCodeLib.h"
#include <QImage>
#include <QTemporaryDir>
#include <memory>

// A 50 x 30 mm label holding every kind of object, built through the API, for the label
// image's tests and benchmark. Document coordinates: the cell spans -2500 to 2500 and
// -1500 to 1500.

inline constexpr std::int32_t kSampleCellWidth = 5000;
inline constexpr std::int32_t kSampleCellHeight = 3000;
inline constexpr const char* kSampleJan = "4901234567894";
inline constexpr const char* kSampleQrText = "Tovane2 0042";

// The process-wide state a label needs to draw: fonts, digit glyphs, the QR Code library
// of the build tree.
inline void PrepareLabelSample()
{
    FillFontTable();
    LoadDigitPictures();
    if (!g_h2DCodeLib)
        g_h2DCodeLib = std::make_shared<const Dovik2dcLibrary>(
            Dovik2dcLibrary::PathIn(QStringLiteral(TOVANE2_PROGRAM_DIR "/System Files")));
}

namespace label_sample {

template <class T>
std::shared_ptr<T> Placed(std::shared_ptr<T> obj, std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h)
{
    obj->SetLeft(l);
    obj->SetTop(t);
    obj->SetWidth(w);
    obj->SetHeight(h);
    obj->SetVisible(true);
    obj->SetPrintable(true);
    return obj;
}

// A blue picture file of 60 x 40 pixels in dir.
inline QString BluePicture(const QTemporaryDir& dir)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    const QString path = dir.filePath(QStringLiteral("blue.bmp"));
    image.save(path, "BMP");
    return path;
}

inline std::shared_ptr<CPlaxImageObject> PictureAt(const QString& path, std::int32_t l, std::int32_t t)
{
    auto picture = std::make_shared<CPlaxImageObject>();
    picture->ReplaceImage(path);
    return Placed(picture, l, t, 500, 400);
}

inline std::shared_ptr<CPlaxLineObject> Line(CPoint p0, CPoint p1)
{
    auto line = std::make_shared<CPlaxLineObject>();
    line->SetPoints({p0, p1});
    line->SetLineWidth(50);
    line->SetVisible(true);
    line->SetPrintable(true);
    return line;
}

inline std::shared_ptr<CPlaxTextObject> Text(const QString& text, std::int32_t l, std::int32_t t)
{
    auto obj = Placed(std::make_shared<CPlaxTextObject>(), l, t, 1400, 600);
    obj->SetText(text);
    obj->SetFontSize(120);
    return obj;
}

inline std::shared_ptr<CPlaxRectObject> Rect(std::int32_t l, std::int32_t t, std::uint32_t crFill)
{
    auto rect = Placed(std::make_shared<CPlaxRectObject>(), l, t, 500, 400);
    rect->SetBackColor(std::int32_t(crFill));
    return rect;
}

inline std::shared_ptr<CPlaxEllipseObject> Ellipse(std::int32_t l, std::int32_t t, std::uint32_t crFill)
{
    auto ellipse = Placed(std::make_shared<CPlaxEllipseObject>(), l, t, 500, 400);
    ellipse->SetBackColor(std::int32_t(crFill));
    return ellipse;
}

// The object of kind T in layer v: the document's own, or a new one added to it.
template <class T>
std::shared_ptr<T> OwnSymbol(CPlaxDocument& doc, std::int32_t v)
{
    if (auto obj = std::dynamic_pointer_cast<T>(doc.GetLayer(v)->PlaxGetFirstObject(0)))
        return obj;
    auto obj = std::make_shared<T>();
    doc.AddObject(obj);
    return obj;
}

// The document's barcode and QR code, filled and placed.
inline void FillSymbols(CPlaxDocument& doc)
{
    auto barcode = OwnSymbol<CPlaxBarcodeObject>(doc, 0);
    barcode->SetJANCode(QString::fromLatin1(kSampleJan));
    barcode->SetBarWidth(80);
    barcode->SetLeft(-700);
    barcode->SetTop(1400);
    barcode->SetVisible(true);
    barcode->SetPrintable(true);
    auto qr = OwnSymbol<CPlax2DCodeObject>(doc, 1);
    qr->SetModuleSize(40);
    qr->SetText(QString::fromLatin1(kSampleQrText));
    qr->SetLeft(-2400);
    qr->SetTop(1400);
    qr->SetVisible(true);
    qr->SetPrintable(true);
}

inline void NewLabel(CPlaxDocument& doc)
{
    doc.ResetContent();
    doc.SetCellWidth(kSampleCellWidth);
    doc.SetCellHeight(kSampleCellHeight);
    doc.SetCellCountH(1);
    doc.SetCellCountV(1);
}

} // namespace label_sample

// One object of each kind, apart: QR code top left, text below it, rectangle (red),
// ellipse (green) and picture (blue) in a row below that, a black line at the bottom, the
// barcode on the right. dir receives the picture file.
inline void AddLabelObjects(CPlaxDocument& doc, const QTemporaryDir& dir)
{
    using namespace label_sample;
    FillSymbols(doc);
    doc.AddObject(Text(QStringLiteral("ABC"), -2400, 350));
    doc.AddObject(Rect(-2400, -500, 0x0000FF));
    doc.AddObject(Ellipse(-1800, -500, 0x00FF00));
    doc.AddObject(PictureAt(BluePicture(dir), -1250, -500));
    doc.AddObject(Line({-2400, -1300}, {-1000, -1300}));
}

// A new 50 x 30 mm label with the objects above.
inline void FillLabelSample(CPlaxDocument& doc, const QTemporaryDir& dir)
{
    label_sample::NewLabel(doc);
    AddLabelObjects(doc, dir);
}

// Fifty objects of every kind over the whole label, overlapping as a busy label does: the
// barcode, the QR code, eight texts, rectangles, ellipses and pictures (some turned, some
// transparent) and sixteen lines.
inline void FillBusyLabel(CPlaxDocument& doc, const QTemporaryDir& dir)
{
    using namespace label_sample;
    NewLabel(doc);
    FillSymbols(doc);
    const QString picture = BluePicture(dir);
    for (std::int32_t i = 0; i < 8; ++i) {
        const std::int32_t x = -2400 + i * 550;
        const std::int32_t y = 1200 - (i % 4) * 700;
        doc.AddObject(Text(QStringLiteral("ラベル %1").arg(i), x, y));
        doc.AddObject(Rect(x, y - 100, 0x00FFFF));
        doc.AddObject(Ellipse(x + 100, y - 200, 0xFF00FF));
        auto image = PictureAt(picture, x + 200, y - 300);
        image->SetRotation(i * 1500);
        image->SetTrans(i % 2 == 1);
        doc.AddObject(image);
        doc.AddObject(Line({x, y}, {x + 500, y - 600}));
        doc.AddObject(Line({x, y - 600}, {x + 500, y}));
    }
}
