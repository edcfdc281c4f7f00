#pragma once
#include "docmodel/CPlaxDocument.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include <QImage>
#include <array>

// The editor's zoom steps.
inline constexpr std::array<double, 10> kZoomSteps = {0.1, 0.25, 0.33, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

// The canvas as the editor paints it: a window onto the label's centre at dZoom, on a view whose
// largest zoom is the last step.
inline void PaintCanvas(const CPlaxDocument& doc, QImage& window, double dZoom)
{
    Dc dc(window);
    const int cx = window.width(), cy = window.height();
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(rnd(cx * 2540.0 / (dc.LogPixelsX() * dZoom)), rnd(cy * 2540.0 / (dc.LogPixelsY() * dZoom)));
    dc.SetViewportExt(cx, -cy);
    dc.SetLargestZoom(kZoomSteps.back());
    const QPoint extent = dc.DPtoLP(cx, -cy);
    const CRect2 rcPaper{-extent.x() / 2, extent.y() / 2, extent.x() - extent.x() / 2,
                         -(extent.y() - extent.y() / 2)};
    doc.Draw(dc, CSize{cx, cy}, rcPaper, 0);
}
