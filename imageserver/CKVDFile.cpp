#include "imageserver/CKVDFile.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CRect2.h"
#include "docmodel/CSize.h"
#include "docmodel/FontCheck.h"
#include "docmodel/FontTable.h"
#include "imageserver/ServerMain.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/RuntimeError.h"
#include <cmath>

namespace {

// 3 mm on every side of the cell, in hundredths of a millimetre.
constexpr std::int32_t kMargin = 600;
// The largest side a bitmap may have; anything larger is refused rather than attempted.
constexpr std::int32_t kMaxSide = 32767;

bool IsDrawableSide(std::int32_t lPixels) { return lPixels >= 1 && lPixels <= kMaxSide; }

// Pixels that lLength hundredths of a millimetre cover at lResolution dots per inch; a result
// far beyond any drawable side comes back as 0.
std::int32_t PixelsAt(std::int32_t lLength, std::int32_t lResolution)
{
    const double pixels = double(lLength) * lResolution / 2540;
    return std::fabs(pixels) < 2.0 * kMaxSide ? rnd(pixels) : 0;
}

} // namespace

std::unique_ptr<QImage> CKVDFile::GetImage(const QString& strFilename, std::int32_t lFlags, std::int32_t lResolution,
                                           std::int32_t lWidth, std::int32_t lHeight) const
{
    if (!EnterApartment())
        return nullptr;
    CPlaxDocument doc;
    if (!doc.OpenDocument(strFilename))
        return nullptr;
    ReplaceUnknownFaces(doc, [](const QString& strFontName) { return FindFontEntry(strFontName) != nullptr; });
    return RenderDocToBitmap(doc, lFlags, lResolution, lWidth, lHeight);
}

std::unique_ptr<QImage> CKVDFile::RenderDocToBitmap(const CPlaxDocument& doc, std::int32_t lFlags,
                                                    std::int32_t lResolution, std::int32_t lWidth,
                                                    std::int32_t lHeight)
{
    const std::int32_t W = ckAdd(doc.CellWidth(), kMargin);
    const std::int32_t H = ckAdd(doc.CellHeight(), kMargin);
    const bool bExplicit = lWidth != 0 && lHeight != 0;
    const std::int32_t PW = bExplicit ? lWidth : PixelsAt(W, lResolution);
    const std::int32_t PH = bExplicit ? lHeight : PixelsAt(H, lResolution);
    if (!IsDrawableSide(PW) || !IsDrawableSide(PH))
        return nullptr;
    auto image = std::make_unique<QImage>(PW, PH, QImage::Format_RGB32);
    if (image->isNull())
        return nullptr;
    // A new bitmap holds whatever memory held; direct drawing (flag 0x10) relies on it being
    // white already.
    image->fill(Qt::white);

    Dc dc(*image);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(W, H);
    dc.SetViewportExt(PW, -PH);
    // The cell's centre, the origin of the document, lands on the bitmap's centre.
    const QPoint centre = dc.DPtoLP(rnd(PW / 2.0), rnd(PH / 2.0));
    CRect2 rcDrawRgn;
    rcDrawRgn.Left = -centre.x();
    rcDrawRgn.Top = -centre.y();
    // A document that fails part-way still gives the bitmap with what was drawn.
    try {
        doc.Draw(dc, CSize{PW, PH}, rcDrawRgn, lFlags);
    } catch (const RuntimeError&) {
    }
    return image;
}
