#include "SymbolTestSupport.h"
#include "docmodel/CPlaxObject.h"
#include "objects/TwoDCodeLib.h"
#include "platform/Dc.h"
#include <QProcess>
#include <algorithm>
#include <cmath>

void UseBuiltQrLibrary()
{
    if (!g_h2DCodeLib)
        g_h2DCodeLib = std::make_shared<const Dovik2dcLibrary>(
            Dovik2dcLibrary::PathIn(QStringLiteral(TOVANE2_PROGRAM_DIR "/System Files")));
}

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
    const CPoint off{-(obj.Left() + obj.Width() / 2), -(obj.Top() - obj.Height() / 2)};
    obj.Draw(dc, off, nullptr, bPrint, false, lFlags);
    return image;
}

QStringList DecodeWithZbar(const QString& strPath)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), strPath});
    zbar.waitForFinished(60000);
    QStringList found;
    for (const QString& line : QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.isEmpty())
            found << line;
    return found;
}
