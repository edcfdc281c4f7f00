#include "pictures/FirstDecode.h"
#include "pictures/BoxPixels.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureLoader.h"
#include <cmath>

namespace {

// Labels are laid out on sheets of A4 at most, in hundredths of a millimetre. A full-sheet
// background is as large as a picture gets, so a first decode larger than that sheet at the first
// draw's resolution is no longer worth keeping.
constexpr std::int32_t kLargestSheetWidth = 21000;
constexpr std::int32_t kLargestSheetHeight = 29700;
// Large enough for a picture on a label printed or exported at a printer's resolution, small
// enough that a document of many large pictures holds little more than its bytes until drawn.
constexpr int kFirstDecodeSide = 1600;
// A JPEG's decoder scales by eighths, and at an eighth reads all of the file for the least work;
// a larger scale costs several times that for a photograph.
constexpr int kJpegLeastScale = 8;

// siz brought down at its proportions to no more than lMost pixels.
QSize AtMostPixels(const QSize& siz, qint64 lMost)
{
    const qint64 lPixels = qint64(siz.width()) * siz.height();
    if (lPixels <= lMost)
        return siz;
    const double s = std::sqrt(double(lMost) / double(lPixels));
    return QSize(std::max(1, int(siz.width() * s)), std::max(1, int(siz.height() * s)));
}

} // namespace

SizeAsked FirstDecodeSize(PictureKind kind, const QSize& sizDrawn, const KeyColour& key)
{
    return SizeAsked([kind, sizDrawn](const QSize& sizPicture) {
        const QSize sizLeast = kind == PictureKind::Jpeg
                                   ? QSize((sizPicture.width() + kJpegLeastScale - 1) / kJpegLeastScale,
                                           (sizPicture.height() + kJpegLeastScale - 1) / kJpegLeastScale)
                                   : FittingSize(sizPicture, QSize(kFirstDecodeSide, kFirstDecodeSide));
        if (!sizDrawn.isValid())
            return sizLeast;
        const QSize sizSheet = FirstDrawPixels(kLargestSheetWidth, kLargestSheetHeight);
        const qint64 lSheetPixels = qint64(sizSheet.width()) * sizSheet.height();
        return AtMostPixels(CoveringSize(sizPicture, sizDrawn), lSheetPixels).expandedTo(sizLeast);
    }, key);
}
