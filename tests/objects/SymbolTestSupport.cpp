/*
 * Draws one object in the middle of a white square bitmap, sized so that turning the object does
 * not cut it off.
 */
#include "SymbolTestSupport.h"
#include "docmodel/CPlaxObject.h"
#include "platform/Dc.h"
#include <algorithm>
#include <cmath>

QImage RenderAt350Dpi(CPlaxObject& obj, std::int32_t lFlags, bool bPrint)
{
    constexpr int kDpi = 350;
    constexpr int kMargin = 300;
    // The turned box fits in a square of its diagonal.
    const double diagonal = std::hypot(double(obj.Width()), double(obj.Height()));
    const int side = int(std::ceil((diagonal + 2 * kMargin) * kDpi / 2540.0));
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    Dc dc(image, kDpi, kDpi);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(2540, 2540);
    dc.SetViewportExt(kDpi, -kDpi);
    dc.SetViewportOrg(side / 2, side / 2);
    // Top is the upper edge, so the centre lies half a height below it. Left -3000 and width 2000
    // put the centre at -2000, giving an offset of 2000.
    const CPoint off{-(obj.Left() + obj.Width() / 2), -(obj.Top() - obj.Height() / 2)};
    obj.Draw(dc, off, nullptr, bPrint, false, lFlags);
    return image;
}
