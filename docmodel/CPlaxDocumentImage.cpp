#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "objects/Bounds.h"
#include "platform/Arith.h"
#include "platform/Bitmap.h"
#include "platform/Dc.h"
#include <cmath>

namespace {

// 3 mm on every side of the cell.
constexpr std::int32_t kImageMargin = 600;
// The layers in the order their bounds join: QR code, barcode, text, shapes and pictures.
constexpr std::int32_t kMBRLayers[] = {1, 0, 2, 3};
constexpr std::int32_t kShapeImageLayer = 3;

} // namespace

void CPlaxDocument::GetMBR(CRect2& rcMBR) const
{
    if (IsEmpty()) {
        rcMBR = CRect2{};
        return;
    }
    const std::int32_t lLeft = rnd(-(m_sheet.lCellWidth / 2.0));
    const std::int32_t lTop = rnd(m_sheet.lCellHeight / 2.0);
    rcMBR = CRect2{lLeft, lTop, ckAdd(lLeft, m_sheet.lCellWidth), ckSub(lTop, m_sheet.lCellHeight)};
    for (const std::int32_t i : kMBRLayers) {
        CRect2 rc;
        if (const auto layer = GetLayer(i); layer && GetLayerMBR(*layer, rc))
            WidenBounds(rcMBR, rc);
    }
}

std::optional<std::vector<CImgObjInfo>> CPlaxDocument::GetImgObjList() const
{
    const auto layer = GetLayer(kShapeImageLayer);
    return layer ? layer->GetImgObjList() : std::nullopt;
}

QImage CPlaxDocument::GetDocImage(std::int32_t lFlags, std::int32_t lResolution, std::int32_t lWidth,
                                  std::int32_t lHeight) const
{
    const double W = double(m_sheet.lCellWidth) + kImageMargin;
    const double H = double(m_sheet.lCellHeight) + kImageMargin;
    double CX = rndD(lResolution * W / 2540);
    double CY = rndD(lResolution * H / 2540);
    if (lWidth != 0 && lHeight != 0) {
        CX = lWidth;
        CY = lHeight;
    }
    // A damaged or absurd cell gets no bitmap rather than one of gigabytes.
    if (!(CX >= 1 && CY >= 1 && CX <= kMaxBitmapSide && CY <= kMaxBitmapSide) || W < 1 || H < 1 || W > INT32_MAX
        || H > INT32_MAX)
        return {};
    QImage image = CreateBitmap(static_cast<std::int64_t>(CX), static_cast<std::int64_t>(CY));
    // With a pixel size given, any resolution is allowed; one the bitmap cannot record is
    // left out rather than overflowing.
    const double dDotsPerMetre = rndD(lResolution * 100.0 / 2.54);
    if (dDotsPerMetre >= 1 && dDotsPerMetre <= INT32_MAX) {
        image.setDotsPerMeterX(static_cast<int>(dDotsPerMetre));
        image.setDotsPerMeterY(static_cast<int>(dDotsPerMetre));
    }
    {
        Dc dc(image);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(static_cast<std::int32_t>(W), static_cast<std::int32_t>(H));
        dc.SetWindowOrg(0, 0);
        dc.SetViewportExt(image.width(), -image.height());
        dc.SetViewportOrg(0, 0);
        // The cell's centre, the document's origin, lands on the bitmap's centre.
        const QPoint h = dc.DPtoLP(rnd(image.width() / 2.0), rnd(image.height() / 2.0));
        const CRect2 rcDrawRgn{-h.x(), -h.y(), h.x(), h.y()};
        Draw(dc, CSize{image.width(), image.height()}, rcDrawRgn, lFlags | pdfDirect);
    }
    return image;
}
