#include "objects/ImageScaling.h"
#include "platform/Arith.h"
#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::int32_t, 10> kSizeLadder = {0, 2560, 2400, 2048, 1920, 1600, 1280, 1024, 800, 640};

} // namespace

bool ScaledBitmapSize(std::int32_t pw, std::int32_t ph, std::int32_t lWidth, std::int32_t lHeight, const QSize& sizOut,
                      std::int32_t lLimit, CSize& siz)
{
    if (pw <= 0 || ph <= 0 || lWidth <= 0 || lHeight <= 0 || sizOut.width() <= 0 || sizOut.height() <= 0)
        return false;
    const double rW = double(lWidth) / pw;
    const double rH = double(lHeight) / ph;
    double tw = pw, th = ph;
    // The box's proportions without going beyond the picture's own resolution.
    if (rW > rH)
        th = rndD(ph * rH / rW);
    else
        tw = rndD(pw * rW / rH);
    // More pixels than the output shows would only cost memory and time. A box the output shows
    // keeps a pixel each way, however thin.
    const auto bringDown = [&](double s) {
        tw = std::max(1.0, rndD(tw / s));
        th = std::max(1.0, rndD(th / s));
    };
    if (tw > sizOut.width() || th > sizOut.height())
        bringDown(std::max(tw / sizOut.width(), th / sizOut.height()));
    if (lLimit != 0 && (tw > lLimit || th > lLimit))
        bringDown(std::max(tw / lLimit, th / lLimit));
    if (tw < 1 || th < 1)
        return false;
    siz = CSize{std::int32_t(tw), std::int32_t(th)};
    return true;
}

QImage WalkSizeLadder(std::int32_t pw, std::int32_t ph, const std::function<QImage(std::int32_t lLimit)>& tryStep)
{
    for (const std::int32_t lStep : kSizeLadder) {
        if (lStep != 0 && pw <= lStep && ph <= lStep)
            continue;
        QImage bitmap = tryStep(lStep);
        if (!bitmap.isNull())
            return bitmap;
    }
    return {};
}
