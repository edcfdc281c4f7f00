#pragma once
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxImageObject.h"
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

// A photograph-like picture: smooth colour changes with fine grain, which JPEG cannot squeeze
// to nothing; grainBits sets how coarse the grain is.
inline QImage Photograph(int w, int h, int grainBits = 4)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::uint32_t state = 2026;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> (32 - grainBits));
            line[x] = qRgb((x / 24 + grain) & 0xFF, (y / 16 + grain) & 0xFF, ((x + y) / 40) & 0xFF);
        }
    }
    return image;
}

// An empty label of 60 x 60 mm.
inline CPlaxDocument& SixtyMillimetreLabel(CPlaxDocument& doc)
{
    doc.ResetContent();
    doc.SetCellWidth(6000);
    doc.SetCellHeight(6000);
    return doc;
}

// Puts the picture on a visible, printable 50 x 50 mm box at the cell's centre.
inline void CentreInFiftyMillimetres(CPlaxImageObject& image)
{
    image.SetLeft(-2500);
    image.SetTop(2500);
    image.SetWidth(5000);
    image.SetHeight(5000);
    image.SetVisible(true);
    image.SetPrintable(true);
}

// A visible, printable picture object from the picture file strPicture in a box of lWidth x lHeight
// with its top-left corner at (lLeft, lTop); null when the file holds no picture.
inline std::shared_ptr<CPlaxImageObject> PlacedPicture(const QString& strPicture, std::int32_t lLeft, std::int32_t lTop,
                                                       std::int32_t lWidth, std::int32_t lHeight)
{
    auto image = std::make_shared<CPlaxImageObject>();
    if (!image->ReplaceImage(strPicture))
        return nullptr;
    image->SetLeft(lLeft);
    image->SetTop(lTop);
    image->SetWidth(lWidth);
    image->SetHeight(lHeight);
    image->SetVisible(true);
    image->SetPrintable(true);
    return image;
}

// A label of 200 x 100 mm holding ten photographs in two rows of five boxes of 36 x 24 mm, each
// from the picture file strPhoto (a 6000 x 4000 JPEG of a camera's size), saved at strDocument.
inline bool SaveTenPhotoLabel(const QString& strPhoto, const QString& strDocument)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetCellWidth(20000);
    doc.SetCellHeight(10000);
    for (int i = 0; i < 10; ++i) {
        auto image = PlacedPicture(strPhoto, -9500 + i % 5 * 3800, 4500 - i / 5 * 4500, 3600, 2400);
        if (!image || !doc.AddObject(image))
            return false;
    }
    return doc.SaveDocument(strDocument);
}

// The photograph those labels hold, written at strPhoto as a JPEG of ordinary quality.
inline bool SaveCameraPhoto(const QString& strPhoto)
{
    return Photograph(6000, 4000, 2).save(strPhoto, "JPEG", 85);
}
