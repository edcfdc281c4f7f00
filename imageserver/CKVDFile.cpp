#include "imageserver/CKVDFile.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CRect2.h"
#include "docmodel/CSize.h"
#include "docmodel/FontCheck.h"
#include "docmodel/FontTable.h"
#include "imageserver/ServerMain.h"
#include "platform/Arith.h"
#include "platform/Bitmap.h"
#include "platform/Dc.h"
#include "platform/RuntimeError.h"
#include <cmath>

namespace {

// 3 mm on every side of the cell, in hundredths of a millimetre.
constexpr std::int32_t kMargin = 600;
bool IsDrawableSide(std::int32_t lPixels) { return lPixels >= 1 && lPixels <= kMaxBitmapSide; }

// Pixels that lLength hundredths of a millimetre cover at lResolution dots per inch; a result
// far beyond any drawable side comes back as 0.
std::int32_t PixelsAt(std::int32_t lLength, std::int32_t lResolution)
{
    const double pixels = double(lLength) * lResolution / 2540;
    return std::fabs(pixels) < 2.0 * kMaxBitmapSide ? rnd(pixels) : 0;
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
    // A document that fails part-way still gives the bitmap with what was drawn; one that
    // needs more memory than can be had, for the label or for an object's own bitmap, gives
    // none, as a label with parts left out would pass for whole.
    try {
        auto image = std::make_unique<QImage>(CreateBitmap(PW, PH));
        Dc dc(*image);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(W, H);
        dc.SetViewportExt(PW, -PH);
        // The cell's centre, the origin of the document, lands on the bitmap's centre.
        const QPoint centre = dc.DPtoLP(rnd(PW / 2.0), rnd(PH / 2.0));
        CRect2 rcDrawRgn;
        rcDrawRgn.Left = -centre.x();
        rcDrawRgn.Top = -centre.y();
        try {
            // Straight into the bitmap whatever the flags ask, white first: a back buffer would
            // hold the label a second time, and its copy gives the same pixels.
            doc.Draw(dc, CSize{PW, PH}, rcDrawRgn, lFlags | pdfDirect);
        } catch (const RuntimeError& e) {
            if (e.Number() == errOutOfMemory)
                return nullptr;
        }
        return image;
    } catch (const RuntimeError&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
