#include "pictures/GifReader.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureScaler.h"
#include <gif_lib.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Each clear code costs giflib a pass over its whole code table: a quarter of a megabyte of
// nothing but clear codes costs a tenth of a second and codes no pixel. Encoders spend at most
// a byte and a half a pixel (twelve-bit codes of a pixel each, the clear codes among them
// included) and far less than a kilobyte besides; a frame whose data goes past twice that
// before giving the row being read holds codes that draw nothing, and is refused.
constexpr qint64 kFrameBaseBytes = 1024;
constexpr qint64 kMaxFrameBytesPerPixel = 3;

// Qt drew indexes past the colour table, and a background or transparent index past it, as
// transparent.
constexpr QRgb kTransparent = 0x00FFFFFF;

// The file's bytes as giflib reads them.
struct Source {
    const QByteArray& bytes;
    qsizetype pos = 0;
    // Once the frame's data begins: where, and how far it may have gone by the row being read.
    qsizetype frameAt = -1;
    qint64 lFrameAllowed = 0;
    // Whether the frame's data went past what it may hold: the frame is refused, where one whose
    // data merely ends early or is damaged keeps the rows it gave.
    bool bPastAllowance = false;
    // Whether giflib's next read in the frame's data is a block's size byte (each is read alone,
    // then the block it sizes in one read).
    bool bSizeNext = true;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int length)
{
    auto& source = *static_cast<Source*>(gif->UserData);
    const qsizetype left = source.bytes.size() - source.pos;
    if (length <= 0)
        return 0;
    if (source.frameAt >= 0) {
        if (source.pos + length - source.frameAt > source.lFrameAllowed) {
            source.bPastAllowance = true;
            return 0;
        }
        if (source.bSizeNext && length == 1) {
            // A frame whose data runs to the end of the file is closed by it: the end reads as
            // the empty block that ends its data, so a file cut after its last pixels draws whole
            // (as Qt drew it). A block cut by the end of the file is as long as what is left of
            // it, so that giflib decodes every whole code the file holds before it stops.
            GifByteType size = 0;
            if (left > 0)
                size = GifByteType(std::min<qsizetype>(std::uint8_t(source.bytes[source.pos++]), left - 1));
            source.bSizeNext = size == 0;
            out[0] = size;
            return 1;
        }
        source.bSizeNext = true;
    }
    const int n = int(std::min<qsizetype>(length, left));
    std::memcpy(out, source.bytes.constData() + source.pos, std::size_t(n));
    source.pos += n;
    return n;
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// The transparent index of the graphic control extensions before the first frame (the last of
// them counts), -1 when none says so; nullopt when the records cannot be read or hold no frame.
// Only the first frame is shown, so what a frame's disposal says becomes of it before the next
// is never read.
std::optional<int> TransparentIndexBeforeFrame(GifFileType* gif)
{
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return std::nullopt;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return transparent;
        if (type != EXTENSION_RECORD_TYPE)
            return std::nullopt;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return std::nullopt;
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
            transparent = (block[1] & 0x01) ? block[4] : -1;
        while (block != nullptr)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return std::nullopt;
    }
}

QRgb ColourOf(const ColorMapObject& map, int index)
{
    if (index < 0 || index >= map.ColorCount)
        return kTransparent;
    const GifColorType& c = map.Colors[index];
    return qRgb(c.Red, c.Green, c.Blue);
}

// The colour of every index of the frame, its colour table being map. A frame with no colour
// table at all, neither its own nor a global one, is drawn as Pillow draws it: each index as the
// grey of its value.
std::array<QRgb, 256> FrameColours(const ColorMapObject* map, int transparent)
{
    std::array<QRgb, 256> colours;
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = map != nullptr ? ColourOf(*map, int(i)) : qRgb(int(i), int(i), int(i));
    if (transparent >= 0)
        colours[std::size_t(transparent)] = kTransparent;
    return colours;
}

// What the screen shows around the frame: transparent where the frame has a transparent index,
// else the screen's background colour, which indexes the global table only (where there is
// none, Qt left the screen black, and Pillow leaves it black, the grey of index 0, around a
// frame with no colour table at all).
QRgb Background(const GifFileType& gif, int transparent)
{
    if (transparent >= 0)
        return kTransparent;
    if (gif.SColorMap == nullptr)
        return qRgb(0, 0, 0);
    return ColourOf(*gif.SColorMap, gif.SBackGroundColor);
}

// The order a frame's rows come in: one pass from the top, or an interlaced frame's four.
struct Pass {
    int yFirst;
    int yStep;
};

std::vector<Pass> PassesOf(bool bInterlaced)
{
    if (bInterlaced)
        return {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    return {{0, 1}};
}

DecodedPicture Decode(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    Source source{bytes};
    int error = 0;
    const GifPtr gif(DGifOpen(&source, ReadBytes, &error));
    if (!gif)
        return {};
    const std::optional<int> transparent = TransparentIndexBeforeFrame(gif.get());
    if (!transparent || DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return {};
    const GifImageDesc& frame = gif->Image;
    // The picture is the logical screen, the frame drawn on it and cut at its edges; a screen
    // of no width or height takes the frame's extent that way, as Qt drew it.
    const qint64 sw = gif->SWidth > 0 ? gif->SWidth : qint64(frame.Left) + frame.Width;
    const qint64 sh = gif->SHeight > 0 ? gif->SHeight : qint64(frame.Top) + frame.Height;
    const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (!IsPictureSize(sw, sh) || !IsPictureSize(frame.Width, frame.Height))
        return {};
    const QSize sizPixels{int(sw), int(sh)};

    const std::array<QRgb, 256> colours = FrameColours(map, *transparent);
    const QRgb background = Background(*gif, *transparent);

    const int fw = frame.Width, fh = frame.Height, left = frame.Left, top = frame.Top;
    const int shownRight = int(std::min<qint64>(qint64(left) + fw, sw));
    const QSize sizOut = DecodedSize(sizPixels, sizAsked);
    // An interlaced frame gives its rows in four passes, and until the last pass nearly every
    // output row has some of its rows still to come: the scaler would hold sums for the whole
    // output, several times the size of its pixels. Where the frame's indexes, a byte a pixel,
    // take no more than the output's pixels, they are held instead and go to the scaler in
    // order once every pass has come; a frame brought down further goes to it as it comes.
    const bool bHoldFrame = frame.Interlace && qint64(fw) * fh <= 4 * qint64(sizOut.width()) * sizOut.height();
    std::vector<GifPixelType> indexes(static_cast<std::size_t>(fw));
    std::vector<GifPixelType> held;
    std::vector<QRgb> row(static_cast<std::size_t>(sw), background);
    std::optional<PictureScaler> scaler;
    source.frameAt = source.pos;
    qint64 lPixelsRead = 0;
    // Whether the frame's data has ended early or turned out damaged: the rows it gave stay, and
    // every pixel it did not give is colour 0, as a BMP's pixels its codes leave out are.
    bool bEnded = false;
    const auto takeFrameRow = [&](int y, const GifPixelType* frameRow) {
        const qint64 sy = qint64(top) + y;
        if (sy >= sh)
            return true;
        for (int x = left; x < shownRight; ++x)
            row[std::size_t(x)] = colours[frameRow[x - left]];
        return scaler->TakeRow(int(sy), row.data());
    };
    for (const Pass& pass : PassesOf(frame.Interlace)) {
        for (int y = pass.yFirst; y < fh; y += pass.yStep) {
            // giflib writes a line's pixels in order as its codes give them and, when the data
            // stops part way, returns an error without saying how many it wrote: the line starts
            // as index 0, so that those it wrote stay and the rest are colour 0.
            std::fill(indexes.begin(), indexes.end(), GifPixelType(0));
            if (!bEnded) {
                lPixelsRead += fw;
                source.lFrameAllowed = kFrameBaseBytes + kMaxFrameBytesPerPixel * lPixelsRead;
                if (DGifGetLine(gif.get(), indexes.data(), fw) == GIF_ERROR) {
                    // Codes past the frame's allowance refuse it whatever it gave before; a
                    // frame that gave no row holds no picture.
                    if (source.bPastAllowance || !scaler)
                        return {};
                    bEnded = true;
                }
            }
            if (!scaler) {
                // Made once the frame has given a row, so that a frame that codes nothing is
                // refused before the output is allocated. The rows of the screen above and below
                // the frame are background.
                scaler.emplace(sizPixels, sizOut, sizAsked.Key());
                if (scaler->IsNull())
                    return {};
                for (int sy = 0; sy < sh; ++sy)
                    if ((sy < top || sy - qint64(top) >= fh) && !scaler->TakeRow(sy, row.data()))
                        return {};
                if (bHoldFrame)
                    held.resize(std::size_t(fw) * std::size_t(fh));
            }
            if (bHoldFrame)
                std::copy(indexes.begin(), indexes.end(), held.begin() + std::ptrdiff_t(y) * fw);
            else if (!takeFrameRow(y, indexes.data()))
                return {};
        }
    }
    for (int y = 0; bHoldFrame && y < fh; ++y)
        if (!takeFrameRow(y, held.data() + std::ptrdiff_t(y) * fw))
            return {};
    QImage bitmap = scaler->Result();
    if (bitmap.isNull())
        return {};
    return {sizPixels, std::move(bitmap)};
}

} // namespace

DecodedPicture DecodeGif(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    return RefusingErrors([&] { return Decode(bytes, sizAsked); });
}
