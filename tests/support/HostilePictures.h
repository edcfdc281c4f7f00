#pragma once
#include "support/EncodedPicture.h"
#include "support/JpegFiles.h"
#include "support/PictureFiles.h"
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdint>
#include <vector>

// Picture files whose headers claim far more pixels than their bytes code, or whose bytes ask
// for far more work than they code, or that code more pixels than a reader that decodes them
// whole should hold, made at run time: all under 256 KB but two liars padded after their end. Each decoded as its header says would take
// hundreds of megabytes or seconds.
namespace HostilePictures {

inline QByteArray Jpeg(const QImage& image, bool bProgressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(bProgressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// The JPEG with its frame header saying w x h.
inline QByteArray WithFrameSize(QByteArray jpeg, int w, int h)
{
    for (const char marker : {'\xc0', '\xc2'}) {
        const qsizetype sof = jpeg.indexOf(QByteArray("\xff", 1) + marker);
        if (sof < 0)
            continue;
        jpeg[sof + 5] = char(h >> 8);
        jpeg[sof + 6] = char(h);
        jpeg[sof + 7] = char(w >> 8);
        jpeg[sof + 8] = char(w);
        return jpeg;
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// 11585 x 11585 pixels (128 Mi) claimed by a JPEG of about 2.6 KB.
inline QByteArray ClaimingJpeg(bool bProgressive = false)
{
    QByteArray jpeg;
    for (int side = 32; jpeg.size() < 2600; side += 2)
        jpeg = Jpeg(Noise(side, side), bProgressive);
    return WithFrameSize(jpeg, 11585, 11585);
}

// The first 2 KB of an 11000 x 11000 JPEG: those of one whose first rows are noise.
inline QByteArray CutLargeJpeg()
{
    return WithFrameSize(Jpeg(Noise(11000, 16), false), 11000, 11000).left(2048);
}

// The JPEG with comment segments after its start code, which make it lSize bytes long.
inline QByteArray WithComments(QByteArray jpeg, qsizetype lSize)
{
    while (jpeg.size() < lSize) {
        const int length = int(std::min<qsizetype>(65535, std::max<qsizetype>(2, lSize - jpeg.size() - 2)));
        jpeg.insert(2, QByteArray("\xff\xfe", 2) + char(length >> 8) + char(length) + QByteArray(length - 2, 'x'));
    }
    return jpeg;
}

// A progressive JPEG whose three components each have a sample for every pixel (its reader
// keeps six bytes of coefficients a pixel), its frame claiming 11585 x 11585, padded to 128 KB
// with comments.
inline QByteArray PaddedProgressiveJpeg()
{
    QByteArray jpeg = ClaimingJpeg(true);
    const qsizetype sof = jpeg.indexOf(QByteArray("\xff\xc2", 2));
    for (int c = 0; c < 3; ++c)
        jpeg[sof + 11 + 3 * c] = char(0x11);
    return WithComments(jpeg, 128 * 1024);
}

// A progressive JPEG of a flat 256 x 256 picture whose last scan, a refinement that codes
// nothing, is repeated until it has 560 scans: each goes over every block again.
inline QByteArray ManyScansJpeg()
{
    QImage flat(256, 256, QImage::Format_RGB32);
    flat.fill(0x808080);
    QByteArray jpeg = Jpeg(flat, true);
    const qsizetype lastScan = jpeg.lastIndexOf(QByteArray("\xff\xda", 2));
    const QByteArray scan = jpeg.mid(lastScan, jpeg.size() - 2 - lastScan);
    const qsizetype scans = jpeg.count(QByteArray("\xff\xda", 2));
    for (qsizetype i = scans; i < 560; ++i)
        jpeg.insert(jpeg.size() - 2, scan);
    return jpeg;
}

// The AC scans of EndOfBandJpeg: first scans, or refinements of the next bit after a first scan
// that leaves out as many bits as the refinements of its component (at most 13; a refinement
// past those refines the last bit again, which breaks the progression).
enum class AcScans { First, Refinement };

// A progressive JPEG of side x side pixels, of one component (grey) or more, each sampled at
// every pixel, whose scans code next to nothing over every block.
struct EndOfBandFrame {
    int side = 0;
    int nComponents = 1;
    // A DC scan of all components that codes every block as flat, a bit a block.
    bool bDcScan = true;
    // nAcScans AC scans of the whole band, one component after another, each nothing but
    // end-of-band runs over every block (a few bytes; a refinement walks every coefficient of
    // every block's band).
    AcScans ac = AcScans::First;
    int nAcScans = 0;
    // Arithmetic coding, whose scans hold no codes at all: its decoder feeds itself zeros.
    bool bArithmetic = false;
    // Each scan coded in intervals of that many blocks (MCUs), each interval's codes followed by
    // `after` and, where bRestartMarkers, a restart marker.
    int nRestartBlocks = 0;
    bool bRestartMarkers = true;
    // After each scan's codes (or each interval's).
    QByteArray after;
    // After the end of the image.
    QByteArray afterEnd;
};

inline QByteArray EndOfBandJpeg(const EndOfBandFrame& frame)
{
    const int side = frame.side, n = frame.nComponents;
    const qint64 blocks = qint64((side + 7) / 8) * ((side + 7) / 8);
    const qint64 interval = frame.nRestartBlocks > 0 ? frame.nRestartBlocks : blocks;
    // Each table holds one code, the single bit 0: the DC table's is "no change", the AC
    // table's is an end-of-band run of 2^14 blocks and more, its 14 bits saying how many more.
    QByteArray runs;
    int bits = 0, count = 0;
    const auto put = [&](int bit) {
        bits = bits << 1 | bit;
        if (++count < 8)
            return;
        runs += char(bits);
        if (bits == 0xff)
            runs += '\0';
        bits = count = 0;
    };
    for (qint64 covered = 0; covered < interval; covered += 32767) {
        put(0);
        for (int i = 0; i < 14; ++i)
            put(1);
    }
    while (count != 0)
        put(1);
    const auto scan = [&](const QByteArray& header, const QByteArray& codes) {
        QByteArray data = JpegSegment('\xda', header);
        for (qint64 first = 0; first < blocks; first += interval) {
            if (first > 0 && frame.bRestartMarkers)
                data += QByteArray(1, '\xff') + char(0xd0 + (first / interval - 1) % 8);
            data += (frame.bArithmetic ? QByteArray() : codes) + frame.after;
        }
        return data;
    };

    QByteArray jpeg("\xff\xd8", 2);
    jpeg += JpegSegment('\xdb', QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray sof = QByteArray(1, '\x08') + char(side >> 8) + char(side) + char(side >> 8) + char(side) + char(n);
    for (int c = 1; c <= n; ++c)
        sof += QByteArray(1, char(c)) + '\x11' + '\0';
    jpeg += JpegSegment(frame.bArithmetic ? '\xca' : '\xc2', sof);
    if (!frame.bArithmetic)
        jpeg += JpegSegment('\xc4', QByteArray(1, '\x00') + OneCodeCounts() + '\x00' + '\x10' + OneCodeCounts() + '\xe0');
    if (frame.nRestartBlocks > 0)
        jpeg += JpegSegment('\xdd', QByteArray(1, char(frame.nRestartBlocks >> 8)) + char(frame.nRestartBlocks));
    if (frame.bDcScan) {
        QByteArray header(1, char(n));
        for (int c = 1; c <= n; ++c)
            header += QByteArray(1, char(c)) + '\0';
        jpeg += scan(header + QByteArray("\x00\x00\x00", 3), QByteArray((interval * n + 7) / 8, '\0'));
    }
    const auto acScan = [&](int c, int nAh, int nAl) {
        return scan(QByteArray(1, '\x01') + char(c) + '\0' + QByteArray("\x01\x3f", 2) + char(nAh << 4 | nAl), runs);
    };
    const int nBits = std::min(13, (frame.nAcScans + n - 1) / n);
    if (frame.ac == AcScans::Refinement) {
        for (int c = 1; c <= n; ++c)
            jpeg += acScan(c, 0, nBits);
    }
    for (int i = 0; i < frame.nAcScans; ++i) {
        const int nAh = std::max(1, nBits - i / n);
        jpeg += frame.ac == AcScans::First ? acScan(1 + i % n, 0, 0) : acScan(1 + i % n, nAh, nAh - 1);
    }
    return jpeg + QByteArray("\xff\xd9", 2) + frame.afterEnd;
}

// A grey EndOfBandJpeg whose AC scans are each followed by the bytes `after`.
inline QByteArray EndOfBandJpeg(int side, AcScans scans, int nScans, const QByteArray& after, int nRestartBlocks = 0)
{
    EndOfBandFrame frame;
    frame.side = side;
    frame.ac = scans;
    frame.nAcScans = nScans;
    frame.nRestartBlocks = nRestartBlocks;
    frame.after = after;
    return EndOfBandJpeg(frame);
}

// A scan's header that claims the rest of the file as its codes, and the rest: zeros.
inline QByteArray FakeScan(qsizetype lSize)
{
    return JpegSegment('\xda', QByteArray("\x01\x01\x00\x00\x00\x00", 6)) + QByteArray(lSize, '\0');
}

// EndOfBandJpeg's refinement scans, each followed by lPadding zero bytes.
inline QByteArray RefiningJpeg(int side, int nRefinements, qsizetype lPadding, int nRestartBlocks = 0)
{
    return EndOfBandJpeg(side, AcScans::Refinement, nRefinements, QByteArray(lPadding, '\0'), nRestartBlocks);
}

// A progressive grey JPEG of 2048 x 2048 pixels whose nScans AC refinements each pass every
// block with an end-of-band run, and are each followed by lFill fill bytes (0xFF, which a coder
// may put before any marker): 1572 of them with 125 fill bytes each make 250 KB.
inline QByteArray FilledScansJpeg(int nScans, qsizetype lFill)
{
    return EndOfBandJpeg(2048, AcScans::Refinement, nScans, QByteArray(lFill, '\xff'));
}

// Whether each block is dark (0) or light (128), block after block as a coder takes them,
// switching between the two at random, one block in four.
class SwitchingBlocks {
public:
    bool NextIsDark()
    {
        m_state = m_state * 1664525u + 1013904223u;
        m_bDark = m_bDark != ((m_state >> 30) == 0);
        return m_bDark;
    }

private:
    std::uint32_t m_state = 43;
    bool m_bDark = false;
};

// How the arithmetic-coded liars are coded: grey, every quantisation step 1, in the scans given.
inline JpegCoding ArithmeticUnitSteps(std::vector<jpeg_scan_info> scans)
{
    return {.nChannels = 1, .hLuma = 1, .vLuma = 1, .bArithmetic = true, .bUnitSteps = true, .scans = std::move(scans)};
}

// A grey, arithmetic-coded progressive JPEG of side x side pixels, every quantisation step 1,
// whose blocks are flat at 0 or 128: where bGrantScan, a DC scan of SwitchingBlocks, which codes
// every block with about a bit; then nScans DC first scans of them as a checkerboard. Where
// side / 8 is odd the checkerboard's blocks change in every step the coder takes, so each of
// those scans is a few bytes.
inline QByteArray RepeatedFirstScanJpeg(int side, int nScans, bool bGrantScan)
{
    const JpegCoding coding = ArithmeticUnitSteps({{1, {0}, 0, 0, 0, 0}});
    std::vector<char> dark(std::size_t((side + 7) / 8));
    SwitchingBlocks blocks;
    const QByteArray random = EncodedJpeg(side, side, coding, [&](int y, JSAMPLE* samples) {
        if (y % 8 == 0)
            std::generate(dark.begin(), dark.end(), [&] { return char(blocks.NextIsDark()); });
        for (int x = 0; x < side; ++x)
            samples[x] = dark[std::size_t(x / 8)] ? 0 : 128;
    });
    const QByteArray checkerboard = EncodedJpeg(side, side, coding, [&](int y, JSAMPLE* samples) {
        for (int x = 0; x < side; ++x)
            samples[x] = (x / 8 + y / 8) % 2 ? 0 : 128;
    });
    const QByteArray scan = JpegScan(checkerboard, 0);
    // Each file ends in its one scan and the end of the image.
    QByteArray jpeg = (bGrantScan ? random : checkerboard).chopped(2);
    for (int i = bGrantScan ? 0 : 1; i < nScans; ++i)
        jpeg += scan;
    return jpeg + QByteArray("\xff\xd9", 2);
}

// A grey, arithmetic-coded progressive JPEG of side x side pixels, every quantisation step 1,
// of SwitchingBlocks whose first nAcScans AC coefficients are 16384: a DC scan that codes every
// block with about a bit, then a scan of each of those coefficients on its own, which the same
// value in every block makes a few bytes however many decisions it takes the decoder.
inline QByteArray RepeatedCoefficientJpeg(int side, int nAcScans)
{
    std::vector<jpeg_scan_info> scans = {{1, {0}, 0, 0, 0, 0}};
    for (int k = 1; k <= nAcScans; ++k)
        scans.push_back({1, {0}, k, k, 0, 0});
    SwitchingBlocks blocks;
    return CoefficientJpeg(side, side, ArithmeticUnitSteps(std::move(scans)), [&](int, int, int k) {
        if (k == 0)
            return JCOEF(blocks.NextIsDark() ? -1024 : 0);
        return JCOEF(k <= nAcScans ? 16384 : 0);
    });
}

// An arithmetic-coded progressive grey JPEG of 11585 x 11585 pixels whose first scan codes the DC
// coefficients' first bits (bRefinementFirst false) or refines a bit of them that no scan coded
// (Ah 1), in lSize random bytes, followed by nRefinements DC refinements of Ah 1 that hold no
// bytes, each refining a bit already refined or never coded.
inline QByteArray BogusRefinementJpeg(qsizetype lSize, bool bRefinementFirst, int nRefinements)
{
    const auto scan = [](char approximation) {
        return JpegSegment('\xda', QByteArray("\x01\x01\x00\x00\x00", 5) + approximation);
    };
    QByteArray jpeg("\xff\xd8", 2);
    jpeg += JpegSegment('\xdb', QByteArray(1, '\0') + QByteArray(64, '\1'));
    jpeg += JpegSegment('\xca', QByteArray("\x08\x2d\x41\x2d\x41\x01\x01\x11\x00", 9));
    jpeg += scan(bRefinementFirst ? '\x10' : '\x00');
    // Random codes, with no 0xFF that would start a marker.
    std::uint32_t state = 47;
    for (qsizetype i = 0; i < lSize; ++i) {
        state = state * 1664525u + 1013904223u;
        jpeg += char(std::min(0xfeu, state >> 24));
    }
    for (int i = 0; i < nRefinements; ++i)
        jpeg += scan('\x10');
    return jpeg + QByteArray("\xff\xd9", 2);
}

// A GIF whose logical screen is 11585 x 11585 pixels, padded past lSize bytes with a comment.
inline QByteArray ClaimingGif(qsizetype lSize = 2100)
{
    QByteArray gif = EncodedPicture(Noise(8, 8), "gif");
    gif[6] = char(11585 & 0xFF);
    gif[7] = char(11585 >> 8);
    gif[8] = char(11585 & 0xFF);
    gif[9] = char(11585 >> 8);
    QByteArray comment("\x21\xfe", 2);
    while (gif.size() + comment.size() < lSize)
        comment += char(255) + QByteArray(255, 'x');
    comment += char(0);
    gif.insert(gif.size() - 1, comment);
    return gif;
}

// A GIF whose logical screen is 11585 x 11585 pixels, holding 2000 frames of one transparent
// pixel each.
inline QByteArray ManyFramesGif()
{
    QByteArray gif("GIF89a\x41\x2d\x41\x2d\x80\x00\x00", 13);
    gif += QByteArray(6, '\0');
    for (int i = 0; i < 2000; ++i) {
        gif += QByteArray("\x21\xf9\x04\x01\x00\x00\x00\x00", 8); // transparent colour 0
        gif += QByteArray(",\0\0\0\0\x01\0\x01\0\0", 10);
        gif += QByteArray("\x02\x02\x44\x01\x00", 5); // clear, pixel 0, end
    }
    return gif + ';';
}

// A GIF of an 8192 x 8192 screen and frame, its 256-colour table black, whose frame data is
// nothing but clear codes (240 KB of them), after a graphic control extension of the flags given
// (transparent colour 0).
inline QByteArray ClearCodesGif(int nControlFlags)
{
    PictureFiles::GifFrame frame;
    frame.w = frame.h = 8192;
    frame.nControlFlags = nControlFlags;
    frame.data = PictureFiles::GifFrameData(8, std::vector<int>(240 * 1024 * 8 / 9, 256));
    return PictureFiles::Gif(8192, 8192, QByteArray(3 * 256, '\0'), 0, {frame});
}

// A GIF of a 16 x 16 screen and frame whose codes fill the LZW table, each a pixel longer than
// the last, then repeat its last code, each of which stands for some 3800 pixels, until they
// fill 252 KB.
inline QByteArray RepeatedCodeGif()
{
    std::vector<int> codes{256, 0};
    for (int code = 258; code <= 4095; ++code)
        codes.push_back(code);
    while (codes.size() < 252 * 1024 * 8 / 12)
        codes.push_back(4095);
    PictureFiles::GifFrame frame;
    frame.w = frame.h = 16;
    frame.data = PictureFiles::GifFrameData(8, codes);
    return PictureFiles::Gif(16, 16, QByteArray(3 * 256, '\0'), 0, {frame});
}

// A run-length coded BMP of 11585 x 11585 pixels whose only code is the end of the bitmap,
// followed by lPadding bytes: about 1 KB without them.
inline QByteArray ClaimingRunLengthBmp(qsizetype lPadding = 0)
{
    return PictureFiles::RunLengthBmp(QByteArray("\0\1", 2) + QByteArray(lPadding, '\0'), 11585, 11585);
}

// A run-length coded BMP of 11585 x 11585 pixels with a run of 255 pixels on every row, the rest
// of each row left out: 46 KB that truly code every row, which its reader decodes whole.
inline QByteArray DenseRunLengthBmp()
{
    QByteArray codes;
    for (int y = 0; y < 11585; ++y)
        codes += QByteArray("\xff\x01\x00\x00", 4);
    return PictureFiles::RunLengthBmp(codes + QByteArray("\0\1", 2), 11585, 11585);
}

// A 1 x 1 PNG with 32 text chunks of the type ("zTXt" or "iTXt"), each of which inflates to
// 7.9 MB, before its image data or after it: 250 KB.
inline QByteArray TextBombPng(const char* type, bool bAfterImage)
{
    const QByteArray chunk = PictureFiles::PngText(type, "Comment", QByteArray(7900 * 1000, ' '));
    QByteArray chunks;
    for (int i = 0; i < 32; ++i)
        chunks += chunk;
    const auto grey = [](int, int, int) { return 128; };
    return bAfterImage ? PictureFiles::Png({}, grey, {}, chunks) : PictureFiles::Png({}, grey, chunks);
}

// A 16-bit grey PNG of 6688 x 6688 zeros, which its transparency chunk makes transparent: 87 KB
// that decode to 45 million pixels.
inline QByteArray TransparentZeroPng()
{
    return PictureFiles::WithChunkAfterHeader(PictureFiles::ZeroPng(6688, 6688, 16),
                                              PictureFiles::PngChunk("tRNS", QByteArray(2, '\0')));
}

struct Fixture {
    const char* name;
    const char* extension;
    QByteArray bytes;
};

// Progressive JPEGs whose scans read next to no bits for the millions of blocks their frames
// declare: arithmetic-coded scans that hold no codes at all (their decoder feeds itself zeros
// and warns of nothing), with a restart interval whose markers are missing or with none;
// Huffman-coded scans of nothing but end-of-band runs and no DC scan to code any block; frames
// whose only long scan is a fake one after the end of the image; arithmetic-coded DC scans of a
// few bytes each, repeated over every block, after a scan that codes each block or alone; and
// arithmetic-coded DC refinements of bits no scan coded or already refined, after random codes.
inline std::vector<Fixture> Liars()
{
    const auto arithmetic = [](int side, int nComponents, int nScans, int nRestartBlocks) {
        EndOfBandFrame frame;
        frame.side = side;
        frame.nComponents = nComponents;
        frame.nAcScans = nScans - 1;
        frame.bArithmetic = true;
        frame.nRestartBlocks = nRestartBlocks;
        frame.bRestartMarkers = false;
        return EndOfBandJpeg(frame);
    };
    const auto noDcScan = [](AcScans ac, int nScans) {
        EndOfBandFrame frame;
        frame.side = 11585;
        frame.bDcScan = false;
        frame.ac = ac;
        frame.nAcScans = nScans;
        return EndOfBandJpeg(frame);
    };
    const auto fakeScanAfterEnd = [](int side, int nComponents, qsizetype lSize) {
        EndOfBandFrame frame;
        frame.side = side;
        frame.nComponents = nComponents;
        frame.bDcScan = false;
        frame.nAcScans = nComponents;
        frame.afterEnd = FakeScan(lSize);
        return EndOfBandJpeg(frame);
    };
    return {
        {"arithmetic-coded 4:4:4 JPEG of 7480 x 7480, 47 empty scans, a restart every block and no marker", "jpg",
         arithmetic(7480, 3, 47, 1)},
        {"arithmetic-coded 4:4:4 JPEG of 7480 x 7480, 60 empty scans, a restart every block and no marker", "jpg",
         arithmetic(7480, 3, 60, 1)},
        {"arithmetic-coded grey JPEG of 11585 x 11585, 46 empty scans", "jpg", arithmetic(11585, 1, 46, 0)},
        {"grey JPEG of 11585 x 11585 with no DC scan, 2 AC scans of end-of-band runs", "jpg", noDcScan(AcScans::First, 2)},
        {"grey JPEG of 11585 x 11585 with no DC scan, 10 refinements of end-of-band runs", "jpg",
         noDcScan(AcScans::Refinement, 10)},
        {"grey JPEG of 11585 x 11585 with no DC scan, 46 AC scans of end-of-band runs", "jpg", noDcScan(AcScans::First, 46)},
        {"4:4:4 JPEG of 8000 x 8000 whose scans code nothing, then a fake scan of 3.2 MB after its end", "jpg",
         fakeScanAfterEnd(8000, 3, 3200 * 1000)},
        {"CMYK JPEG of 11585 x 11585 whose scans code nothing, then a fake scan of 8.6 MB after its end", "jpg",
         fakeScanAfterEnd(11585, 4, 8600 * 1000)},
        {"arithmetic-coded grey JPEG of 2888 x 2888, a DC scan coding every block, then 55 DC first scans", "jpg",
         RepeatedFirstScanJpeg(2888, 55, true)},
        {"arithmetic-coded grey JPEG of 2888 x 2888 of 73 DC first scans", "jpg", RepeatedFirstScanJpeg(2888, 73, false)},
        {"arithmetic-coded grey JPEG of 9992 x 9992, a DC scan coding every block, then 40 DC first scans", "jpg",
         RepeatedFirstScanJpeg(9992, 40, true)},
        {"arithmetic-coded grey JPEG of 10984 x 10984, a DC scan coding every block, then 42 DC first scans", "jpg",
         RepeatedFirstScanJpeg(10984, 42, true)},
        {"arithmetic-coded grey JPEG of 2888 x 2888, a DC scan coding every block, then 36 AC scans of one coefficient each", "jpg",
         RepeatedCoefficientJpeg(2888, 36)},
        {"arithmetic-coded grey JPEG of 11585 x 11585, a DC refinement of 255 KB, then 40 empty DC refinements", "jpg",
         BogusRefinementJpeg(255 * 1000, true, 40)},
        {"arithmetic-coded grey JPEG of 11585 x 11585, a DC refinement of 255 KB, then 120 empty DC refinements", "jpg",
         BogusRefinementJpeg(255 * 1000, true, 120)},
        {"arithmetic-coded grey JPEG of 11585 x 11585, a DC refinement of 255 KB, then 300 empty DC refinements", "jpg",
         BogusRefinementJpeg(255 * 1000, true, 300)},
        {"arithmetic-coded grey JPEG of 11585 x 11585, a DC refinement of 16 KB, then 20 empty DC refinements", "jpg",
         BogusRefinementJpeg(16000, true, 20)},
        {"arithmetic-coded grey JPEG of 11585 x 11585, a DC first scan of 16 KB, then 20 empty DC refinements", "jpg",
         BogusRefinementJpeg(16000, false, 20)},
    };
}

// The files whose codes ask a reader for work far beyond what they show: text that inflates to
// megabytes, frames of nothing but clear codes or of one code repeated, scans that walk every
// block again, zeros that decode to tens of millions of transparent pixels, and the liars.
inline std::vector<Fixture> Bombs()
{
    std::vector<Fixture> bombs = {
        {"1 x 1 PNG with 32 zTXt chunks of 7.9 MB", "jpg", TextBombPng("zTXt", false)},
        {"1 x 1 PNG with 32 iTXt chunks of 7.9 MB", "jpg", TextBombPng("iTXt", false)},
        {"1 x 1 PNG with 32 zTXt chunks of 7.9 MB after its image data", "jpg", TextBombPng("zTXt", true)},
        {"icon holding a 1 x 1 PNG with 32 zTXt chunks of 7.9 MB", "jpg",
         PictureFiles::Icon({TextBombPng("zTXt", false)})},
        {"GIF of an 8192 x 8192 frame of clear codes, transparent", "gif", ClearCodesGif(0x01)},
        {"GIF of an 8192 x 8192 frame of clear codes, restoring the previous frame", "gif", ClearCodesGif(0x0C)},
        {"GIF of an 8192 x 8192 frame of clear codes, transparent and restoring", "gif", ClearCodesGif(0x0D)},
        {"16-bit grey PNG of 6688 x 6688 transparent zeros", "jpg", TransparentZeroPng()},
        {"GIF of a 16 x 16 frame repeating code 4095", "gif", RepeatedCodeGif()},
        {"progressive JPEG of 6400 x 6400 with 99 refinement scans", "jpg", RefiningJpeg(6400, 99, 1650)},
        {"progressive JPEG of 11000 x 11000 with 31 refinement scans", "jpg", RefiningJpeg(11000, 31, 400)},
        {"progressive JPEG of 6400 x 6400 with 2 refinement scans, padded before its restart markers", "jpg",
         RefiningJpeg(6400, 2, 4096, 64000)},
        {"progressive JPEG of 1572 end-of-band scans, each followed by 125 fill bytes", "jpg",
         FilledScansJpeg(1572, 125)},
    };
    for (Fixture& liar : Liars())
        bombs.push_back(std::move(liar));
    return bombs;
}

// Every hostile picture: files that claim far more pixels than their bytes code or than a reader
// should hold, and the bombs.
inline std::vector<Fixture> All()
{
    std::vector<Fixture> all = {
        {"JPEG frame of 11585 x 11585", "jpg", ClaimingJpeg()},
        {"progressive JPEG frame of 11585 x 11585", "jpg", ClaimingJpeg(true)},
        {"GIF screen of 11585 x 11585", "gif", ClaimingGif()},
        {"run-length BMP of 11585 x 11585", "bmp", ClaimingRunLengthBmp()},
        {"first 2 KB of an 11000 x 11000 JPEG", "jpg", CutLargeJpeg()},
        {"JPEG frame of 11585 x 11585 padded with comments", "jpg", WithComments(ClaimingJpeg(), 128 * 1024)},
        {"JPEG frame of 11585 x 11585 padded after its end", "jpg", ClaimingJpeg() + QByteArray(128 * 1024, 'x')},
        {"progressive 4:4:4 JPEG frame of 11585 x 11585 padded with comments", "jpg", PaddedProgressiveJpeg()},
        {"progressive JPEG of 560 scans", "jpg", ManyScansJpeg()},
        {"GIF screen of 11585 x 11585 padded with comments", "gif", ClaimingGif(33 * 1024)},
        {"GIF screen of 11585 x 11585 of 2000 one-pixel frames", "gif", ManyFramesGif()},
        {"run-length BMP of 11585 x 11585 padded after its end", "bmp", ClaimingRunLengthBmp(32 * 1024)},
        {"run-length BMP of 11585 x 11585 with a run on every row", "bmp", DenseRunLengthBmp()},
        {"run-length BMP of 11585 x 11585 from the top, holding one pixel", "bmp",
         PictureFiles::RunLengthBmp(QByteArray("\x01\x01\x00\x01", 4), 11585, -11585)},
        {"run-length BMP of 8192 x 8192 of one run and ends of rows", "bmp", PictureFiles::SkippingRunLengthBmp(false)},
        {"4-bit run-length BMP of 8192 x 8192 of one run and ends of rows", "bmp",
         PictureFiles::SkippingRunLengthBmp(true)},
        {"1-bit PNG of 11585 x 11585 zeros", "jpg", PictureFiles::ZeroPng(11585, 11585, 1)},
        {"8-bit grey PNG of 11000 x 11000 zeros", "jpg", PictureFiles::ZeroPng(11000, 11000, 8)},
        {"16-bit grey and alpha PNG of 8192 x 8192 zeros", "jpg", PictureFiles::ZeroPng(8192, 8192, 16, 4)},
        {"icon of 256 x 256 holding a 1-bit PNG of 11585 x 11585 zeros", "jpg",
         PictureFiles::Icon({PictureFiles::ZeroPng(11585, 11585, 1)})},
    };
    for (Fixture& bomb : Bombs())
        all.push_back(std::move(bomb));
    return all;
}

} // namespace HostilePictures
