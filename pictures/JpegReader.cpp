#include "pictures/JpegReader.h"
#include "pictures/JpegCodedBytes.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureScaler.h"
#include <QRgb>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <vector>
// jpeglib.h uses FILE and size_t without declaring them.
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace {

// The decoder's work is counted in coefficient visits: what a refinement scan's end-of-band run
// costs for each coefficient of its band in each block, the cheapest step the decoder repeats
// (about a nanosecond). A block costs the same whatever its bits say, so a scan costs its
// blocks.

// A block's coefficients in a file decoded whole (progressive, or of several scans), the first
// time a scan or the output comes to them: 128 bytes the allocator must give and zero, which
// costs far more than decoding them where page faults are slow.
constexpr qint64 kCoefficientBlockWork = 640;
// A block's inverse transform and colour conversion, and handing its pixels on.
constexpr qint64 kOutputBlockWork = 128;
// Starting a scan: reading its header and setting up its tables.
constexpr qint64 kScanWork = 4096;
// Resetting the decoder at a restart marker, or finding that one is not there (measured: 14 to
// 35 ns, 53 where an arithmetic decoder's marker is missing).
constexpr qint64 kRestartWork = 96;
// What each byte of a scan's codes earns: far more than the decoder does for the codes of a
// photograph, far less than the thousands of blocks an end-of-band run of a few bits passes.
constexpr qint64 kWorkPerByte = 256;
// What any decode may do beyond its grant before its bytes have earned it, besides what it may
// do for its blocks.
constexpr qint64 kBaseWork = 1 << 20;

// The kinds of scan, which the decoder passes in different ways.
enum ScanKind { kSequentialScan, kDcFirstScan, kDcRefinementScan, kAcFirstScan, kAcRefinementScan, kScanKinds };

// What a block of a scan costs: a base, and a step for each coefficient of the scan's band.
struct BlockWork {
    qint64 lBase;
    qint64 lPerCoefficient;
};

// What the decoder of a coding does for the blocks of each kind of scan, and what a decode is
// given for them.
//
// Each block is granted scan work once a scan has coded it: more than the scan scripts of common
// encoders ask, a few passes over every block of each component with two or three of them
// refining the whole band, besides its first touch and its output. The scans code at most a
// block for every bit the decoder has read of their codes, and a Huffman code is at least a bit,
// so every honest frame earns all its blocks in its first scans, whatever its script; a frame
// whose blocks are reached only by end-of-band runs, or by an arithmetic decoder fed zeros,
// earns next to nothing. The grant pays only for scans whose bytes last: a Huffman scan that
// needs bits past a marker or the end of the file pays for its work with its bytes, as does a
// file that asks for more passes than these. (An arithmetic coder leaves out the zeros that end
// its codes, so an honest scan of flat blocks meets its marker long before its last row: meeting
// it tells nothing, and its bits alone decide.)
//
// A decode may also do some work beyond its grant before its bytes have earned it: for each
// block of the frame about its first touch, its output and a few passes, up to a bound, so that
// a picture whose codes run out early still has the rest of its blocks made (grey, or as far as
// their scans came), and a small one whose codes take less than a bit a block is drawn whole.
struct CodingWork {
    BlockWork blocks[kScanKinds];
    qint64 lGrantedPerBlock;
    qint64 lBasePerBlock;
    qint64 lMaxBase;
};

// A Huffman decoder passes a block of a DC scan, or of an AC first scan whose end-of-band runs
// pass it, in one step, and walks every coefficient of a refinement's band; a block of a
// sequential scan costs this before its codes say more than that it is flat. What their codes
// say beyond that takes a bit at least, which the bytes pay for. The script most encoders write
// asks about 180 for a block, the most thorough ones 250.
constexpr CodingWork kHuffmanWork = {{{32, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 1}}, 320, 1024, 160LL << 20};

// An arithmetic decoder works out every decision a block's content asks for, however few bits
// code them, and what repeats from block to block it codes nearly free. A block is charged what
// the costliest nearly free one of its kind takes (measured: a sequential one 625 ns, with DC
// differences of 16384 and its last AC coefficient 16384; a block of a DC first scan 134 ns, of
// a DC refinement 15; of an AC first scan 148 ns for a band of one coefficient at 16384, and
// 4.5 more for each zero the decoder passes before it, 413 for the whole band; of an AC
// refinement 6 ns for each coefficient of its band, 391 for the whole band), where blocks that
// code nothing take 6 to 26 ns. So charged, the script libjpeg writes asks about 1660 for a block
// of a grey picture or of its luma, 1080 for one of its chroma. A flat poster's first scans take
// next to no bits and its DC refinement, which takes some, comes late, while what they do is
// charged at the costliest: such files may do, beyond their grant, what libjpeg's script asks
// for each block up to twice the bound, so that posters of 2000 x 2000 sampled 4:4:4 are drawn.
constexpr CodingWork kArithmeticWork = {{{640, 0}, {160, 0}, {16, 0}, {160, 5}, {48, 6}}, 2560, 2560, 320LL << 20};

// What libjpeg may allocate, the coefficients of a progressive file's whole frame above all: a
// 10000 x 10000 photograph sampled 4:2:0 fits. A frame whose coefficients need more may have
// them, up to the pixels a picture may have, and this much besides; but what is touched of them
// is held to what the scans have coded (kUncodedCoefficientMemory). The memory libjpeg
// allocates is given page by page as its rows are first touched.
constexpr qint64 kMaxDecoderMemory = 320LL * 1024 * 1024;
constexpr qint64 kOtherDecoderMemory = 64LL * 1024 * 1024;
constexpr qint64 kBlockBytes = qint64(sizeof(JBLOCK));
// How much more of a frame's coefficients than its scans have coded, at a block a bit, may be
// touched: a flat poster of a few million pixels whose scans code next to no bits is drawn, and
// a file of a few kilobytes over a frame of a hundred million pixels touches a fraction of it.
constexpr qint64 kUncodedCoefficientMemory = 64LL * 1024 * 1024;

// The last bit of each coefficient of a component, in zigzag order, that a scan has coded (its
// Al), or kNoBitCoded.
using CodedBits = std::array<std::int8_t, DCTSIZE2>;
constexpr std::int8_t kNoBitCoded = -1;

// libjpeg's pixel layout that is a QRgb in memory, its fourth byte set to 255 (the layouts
// with an X byte leave it undefined).
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgbLayout = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kRgbLayout = JCS_EXT_ARGB;
#endif

// A CMYK pixel as the file holds it, inverted (as the programs that write CMYK store it, and as
// Pillow and Qt read it, Adobe marker or not): each byte is 255 less the ink.
QRgb FromInvertedCmyk(const JSAMPLE* cmyk)
{
    const int k = cmyk[3];
    const auto channel = [k](int c) { return (c * k + 127) / 255; };
    return qRgb(channel(cmyk[0]), channel(cmyk[1]), channel(cmyk[2]));
}

// One decode over libjpeg. libjpeg reports errors through a longjmp to Run, so every function
// that calls it holds nothing with a destructor; the decode's C++ state lives in the members.
class JpegDecoder {
public:
    explicit JpegDecoder(const QByteArray& bytes) : m_bytes(bytes)
    {
        jpeg_std_error(&m_errors);
        m_errors.error_exit = &OnError;
        m_errors.emit_message = &OnMessage;
        m_errors.output_message = &OnOutput;
        m_cinfo.err = &m_errors;
        m_cinfo.client_data = this;
        m_progress.progress_monitor = &OnProgress;
    }
    ~JpegDecoder() { jpeg_destroy_decompress(&m_cinfo); }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    DecodedPicture Decode(const SizeAsked& sizAsked)
    {
        DecodedPicture picture;
        if (Run(sizAsked))
            picture.hBitmap = m_scaler->Result();
        picture.sizPixels = m_sizPixels;
        return picture;
    }

private:
    static JpegDecoder& Of(j_common_ptr cinfo) { return *static_cast<JpegDecoder*>(cinfo->client_data); }
    static void OnError(j_common_ptr cinfo) { std::longjmp(Of(cinfo).m_jump, 1); }
    static void OnOutput(j_common_ptr) {}

    // Warnings: bytes skipped before a marker code nothing, codes that run into a marker or the
    // end of the bytes leave the rest of their scan coded by nothing, and a scan out of the
    // progression's order (an AC scan of a colour whose DC no scan started, besides what
    // FollowsProgression refuses) is refused.
    static void OnMessage(j_common_ptr cinfo, int nLevel)
    {
        if (nLevel >= 0)
            return;
        JpegDecoder& decoder = Of(cinfo);
        if (cinfo->err->msg_code == JWRN_EXTRANEOUS_DATA)
            decoder.m_lSkipped += std::max(0, cinfo->err->msg_parm.i[0]);
        else if (cinfo->err->msg_code == JWRN_JPEG_EOF)
            decoder.m_bEnded = decoder.m_bRanOut = true;
        else if (cinfo->err->msg_code == JWRN_HIT_MARKER)
            decoder.m_bRanOut = true;
        else if (cinfo->err->msg_code == JWRN_BOGUS_PROGRESSION)
            decoder.m_bOutOfOrder = true;
    }

    static void OnProgress(j_common_ptr cinfo)
    {
        JpegDecoder& decoder = Of(cinfo);
        if (!decoder.Account())
            std::longjmp(decoder.m_jump, 1);
    }

    bool Run(const SizeAsked& sizAsked)
    {
        if (setjmp(m_jump) != 0)
            return false;
        jpeg_create_decompress(&m_cinfo);
        m_cinfo.progress = &m_progress;
        jpeg_mem_src(&m_cinfo, reinterpret_cast<const unsigned char*>(m_bytes.constData()),
                     static_cast<unsigned long>(m_bytes.size()));
        if (jpeg_read_header(&m_cinfo, TRUE) != JPEG_HEADER_OK)
            return false;
        if (!IsPictureSize(m_cinfo.image_width, m_cinfo.image_height))
            return false;
        m_sizPixels = QSize(int(m_cinfo.image_width), int(m_cinfo.image_height));
        if (!ChooseColours())
            return false;
        const QSize sizOut = DecodedSize(m_sizPixels, sizAsked);
        ChooseScale(sizOut);
        m_bWholeImage = jpeg_has_multiple_scans(&m_cinfo);
        m_cinfo.mem->max_memory_to_use = MemoryAllowed();
        if (!Prepare())
            return false;
        if (!jpeg_start_decompress(&m_cinfo))
            return false;
        // Made only now, once a progressive file's scans have all been read, so that one its
        // budget refuses never takes the memory of its output.
        m_scaler.emplace(QSize(int(m_cinfo.output_width), int(m_cinfo.output_height)), sizOut, sizAsked.Key());
        if (m_scaler->IsNull())
            return false;
        while (m_cinfo.output_scanline < m_cinfo.output_height) {
            const int y = int(m_cinfo.output_scanline);
            JSAMPROW row = m_samples.data();
            if (jpeg_read_scanlines(&m_cinfo, &row, 1) != 1 || !TakeRow(y))
                return false;
        }
        return Account();
    }

    // The decoder's output colours: a QRgb row for grey, YCbCr and RGB files, inverted CMYK
    // that TakeRow converts for CMYK and YCCK files.
    bool ChooseColours()
    {
        switch (m_cinfo.jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB:
            m_cinfo.out_color_space = kRgbLayout;
            return true;
        case JCS_CMYK:
        case JCS_YCCK:
            m_cinfo.out_color_space = JCS_CMYK;
            m_bCmyk = true;
            return true;
        default:
            return false;
        }
    }

    // The smallest DCT scaling whose rows still cover the output each way, where it makes the
    // picture smaller: a scaled transform that gives the picture's own size gives other colours
    // than the plain one, which every other reader of the file uses. The eighth is each block's
    // mean, an average already; any other scaled transform keeps edges sharper than an average
    // would, so its rows must be at least twice the output for the average that follows to blur
    // what it sharpened, else the picture is decoded whole. Only the quarter and the half keep
    // the picture's tones: the transforms to three, five, six and seven eighths ring at fine
    // lines and clip the ringing at white, so hatching came out up to ten levels darker.
    void ChooseScale(const QSize& sizOut)
    {
        m_cinfo.scale_denom = 8;
        for (unsigned int num = 1; num <= 8; num *= 2) {
            m_cinfo.scale_num = num;
            jpeg_calc_output_dimensions(&m_cinfo);
            const qint64 lTimes = num == 1 ? 1 : 2;
            if (qint64(m_cinfo.output_width) >= lTimes * sizOut.width()
                && qint64(m_cinfo.output_height) >= lTimes * sizOut.height())
                break;
        }
        if (m_cinfo.output_width == m_cinfo.image_width && m_cinfo.output_height == m_cinfo.image_height) {
            m_cinfo.scale_num = 8;
            jpeg_calc_output_dimensions(&m_cinfo);
        }
    }

    // What libjpeg may allocate: the bound, or a frame's coefficients where they need more;
    // Account holds what is touched of them to what the scans have coded.
    long MemoryAllowed() const
    {
        if (!m_bWholeImage)
            return long(kMaxDecoderMemory);
        const auto roundUp = [](qint64 n, qint64 step) { return (n + step - 1) / step * step; };
        qint64 lCoefficients = 0;
        for (int c = 0; c < m_cinfo.num_components; ++c) {
            const jpeg_component_info& comp = m_cinfo.comp_info[c];
            lCoefficients += roundUp(comp.width_in_blocks, comp.h_samp_factor)
                             * roundUp(comp.height_in_blocks, comp.v_samp_factor) * kBlockBytes;
        }
        return long(std::max(kMaxDecoderMemory, lCoefficients + kOtherDecoderMemory));
    }

    // The row buffers and the budget, from the header and the scale chosen.
    bool Prepare()
    {
        if (m_cinfo.output_components != 4)
            return false;
        m_samples.resize(std::size_t(m_cinfo.output_width) * 4);
        if (m_bCmyk)
            m_pixels.resize(std::size_t(m_cinfo.output_width));
        m_touchedRows.assign(std::size_t(m_cinfo.num_components), 0);
        CodedBits none;
        none.fill(kNoBitCoded);
        m_codedBits.assign(std::size_t(m_cinfo.num_components), none);
        for (int c = 0; c < m_cinfo.num_components; ++c) {
            const jpeg_component_info& comp = m_cinfo.comp_info[c];
            m_lBlocks += qint64(comp.width_in_blocks) * comp.height_in_blocks;
            m_lOutputRowWork += qint64(comp.width_in_blocks) * comp.v_samp_factor * kOutputBlockWork;
        }
        m_lGrantPerBlock = Work().lGrantedPerBlock + kOutputBlockWork + (m_bWholeImage ? kCoefficientBlockWork : 0);
        m_budget = DecodeBudget(std::min(Work().lMaxBase, kBaseWork + m_lBlocks * Work().lBasePerBlock), kWorkPerByte);
        m_lLastCoded = m_coded.Before(Position());
        return true;
    }

    bool TakeRow(int y)
    {
        if (!m_bCmyk)
            return m_scaler->TakeRow(y, reinterpret_cast<const QRgb*>(m_samples.data()));
        for (std::size_t x = 0; x < m_pixels.size(); ++x)
            m_pixels[x] = FromInvertedCmyk(m_samples.data() + 4 * x);
        return m_scaler->TakeRow(y, m_pixels.data());
    }

    // How far into the bytes the decoder has read.
    qint64 Position() const
    {
        if (m_bEnded)
            return m_bytes.size();
        return m_bytes.size() - qint64(m_cinfo.src->bytes_in_buffer);
    }

    const CodingWork& Work() const { return m_cinfo.arith_code ? kArithmeticWork : kHuffmanWork; }

    // The kind of the scan libjpeg is reading.
    ScanKind Kind() const
    {
        if (!m_cinfo.progressive_mode)
            return kSequentialScan;
        if (m_cinfo.Ss == 0)
            return m_cinfo.Ah == 0 ? kDcFirstScan : kDcRefinementScan;
        return m_cinfo.Ah == 0 ? kAcFirstScan : kAcRefinementScan;
    }

    // The blocks of a row of iMCUs (blocks of the components in the scan, a DCT block high in
    // the smallest) of the scan libjpeg is reading.
    qint64 ScanBlocks() const
    {
        qint64 lBlocks = 0;
        for (int i = 0; i < m_cinfo.comps_in_scan; ++i) {
            const jpeg_component_info* comp = m_cinfo.cur_comp_info[i];
            const qint64 across = qint64(m_cinfo.MCUs_per_row) * (m_cinfo.comps_in_scan == 1 ? 1 : comp->h_samp_factor);
            lBlocks += across * comp->v_samp_factor;
        }
        return lBlocks;
    }

    // The work of a row of iMCUs of the scan libjpeg is reading.
    qint64 ScanRowWork() const
    {
        const BlockWork& work = Work().blocks[Kind()];
        const qint64 lPerBlock = work.lBase + work.lPerCoefficient * (m_cinfo.Se - m_cinfo.Ss + 1);
        qint64 lRestarts = 0;
        if (m_cinfo.restart_interval > 0) {
            const qint64 lMcus = qint64(m_cinfo.MCUs_per_row)
                                 * (m_cinfo.comps_in_scan == 1 ? m_cinfo.cur_comp_info[0]->v_samp_factor : 1);
            lRestarts = (lMcus + m_cinfo.restart_interval - 1) / m_cinfo.restart_interval;
        }
        return ScanBlocks() * lPerBlock + lRestarts * kRestartWork;
    }

    // The blocks of a component whose coefficients the iMCU rows from nFrom to nTo come to for
    // the first time, in a file decoded whole.
    qint64 Touch(const jpeg_component_info& comp, JDIMENSION nFrom, JDIMENSION nTo)
    {
        JDIMENSION& touched = m_touchedRows[std::size_t(comp.component_index)];
        const JDIMENSION nFirst = std::max(nFrom, touched);
        touched = std::max(touched, nTo);
        if (!m_bWholeImage || nTo <= nFirst)
            return 0;
        const qint64 lBlocks = qint64(nTo - nFirst) * comp.width_in_blocks * comp.v_samp_factor;
        m_lTouchedBlocks += lBlocks;
        return lBlocks;
    }

    // Notes the bits of its components' coefficients the scan libjpeg is starting codes (all of
    // them, whole, in a sequential file); false where the scan breaks the progression: a first
    // scan of coefficients an earlier scan started, or a refinement of a bit other than the one
    // below the last coded, or of coefficients no scan started. No encoder writes such a scan:
    // libjpeg decodes it over what came before with a warning at most, and an arithmetic coder
    // makes it a few bytes however many blocks it passes.
    bool FollowsProgression()
    {
        const bool bProgressive = m_cinfo.progressive_mode;
        const int nFirst = bProgressive ? m_cinfo.Ss : 0;
        const int nLast = bProgressive ? m_cinfo.Se : DCTSIZE2 - 1;
        const int nAh = bProgressive ? m_cinfo.Ah : 0;
        const int nAl = bProgressive ? m_cinfo.Al : 0;
        for (int i = 0; i < m_cinfo.comps_in_scan; ++i) {
            CodedBits& coded = m_codedBits[std::size_t(m_cinfo.cur_comp_info[i]->component_index)];
            for (int k = nFirst; k <= nLast; ++k) {
                if (coded[std::size_t(k)] != (nAh == 0 ? kNoBitCoded : nAh))
                    return false;
                coded[std::size_t(k)] = std::int8_t(nAl);
            }
        }
        return true;
    }

    // The scans code at most a block for each bit they have read; the blocks coded so are
    // granted their work.
    void GrantCoded(qint64 lBytes)
    {
        const qint64 lNew = std::min(8 * lBytes, m_lBlocks - m_lCodedBlocks);
        if (lNew <= 0)
            return;
        m_lCodedBlocks += lNew;
        m_budget.Grant(lNew * m_lGrantPerBlock);
    }

    // A scan's base for a block, what the decoder spends on it whatever its band, is granted for
    // the blocks that the scan's own bits code, at most a block a bit: so a script that codes a
    // band in many narrow scans, each of which codes its blocks, is not charged a base for each
    // of them beyond its grant, while scans of a few bytes over every block still are.
    void GrantScanBase(qint64 lBytes)
    {
        const qint64 lNew = std::min(8 * lBytes, m_lScanBlocksLeft);
        m_lScanBlocksLeft -= lNew;
        m_budget.Grant(lNew * Work().blocks[Kind()].lBase);
    }

    // Counts the rows libjpeg has read and made since it last reported, and what the coding
    // bytes it read meanwhile earn; false once a scan breaks the progression, once past the
    // budget, or once more coefficients are touched than the scans have coded and the allowance
    // beyond them. libjpeg reports after it reads a scan's header and before it reads each row
    // of a scan of a file decoded whole, and before each row it is asked for. The work of scans
    // is granted while their bytes last; the output of a frame decoded whole is granted
    // whatever they did, since what it touches is paid for.
    bool Account()
    {
        if (m_bOutOfOrder)
            return false;
        if (m_cinfo.input_scan_number != m_nScan) {
            if (!FollowsProgression())
                return false;
            m_nScan = m_cinfo.input_scan_number;
            m_nScanRow = m_cinfo.input_iMCU_row;
            m_lScanRowWork = ScanRowWork();
            m_lScanBlocksLeft = ScanBlocks() * m_cinfo.total_iMCU_rows;
            m_bRanOut = m_bEnded;
            m_budget.Spend(kScanWork, false);
        }
        const qint64 lCoded = m_coded.Before(Position());
        const qint64 lBytes = std::max<qint64>(0, lCoded - m_lLastCoded - m_lSkipped);
        m_budget.Earn(lBytes);
        GrantCoded(lBytes);
        GrantScanBase(lBytes);
        m_lLastCoded = lCoded;
        m_lSkipped = 0;
        if (m_cinfo.input_iMCU_row > m_nScanRow) {
            qint64 lTouched = 0;
            for (int i = 0; i < m_cinfo.comps_in_scan; ++i)
                lTouched += Touch(*m_cinfo.cur_comp_info[i], m_nScanRow, m_cinfo.input_iMCU_row);
            m_budget.Spend(qint64(m_cinfo.input_iMCU_row - m_nScanRow) * m_lScanRowWork + lTouched * kCoefficientBlockWork,
                           !m_bRanOut);
            m_nScanRow = m_cinfo.input_iMCU_row;
        }
        if (m_cinfo.output_iMCU_row > m_nOutputRow) {
            qint64 lTouched = 0;
            for (int c = 0; c < m_cinfo.num_components; ++c)
                lTouched += Touch(m_cinfo.comp_info[c], m_nOutputRow, m_cinfo.output_iMCU_row);
            m_budget.Spend(qint64(m_cinfo.output_iMCU_row - m_nOutputRow) * m_lOutputRowWork
                               + lTouched * kCoefficientBlockWork,
                           !m_bRanOut || m_bWholeImage);
            m_nOutputRow = m_cinfo.output_iMCU_row;
        }
        const bool bCoefficientsHeld = (m_lTouchedBlocks - m_lCodedBlocks) * kBlockBytes <= kUncodedCoefficientMemory;
        return !m_budget.Exhausted() && bCoefficientsHeld;
    }

    const QByteArray& m_bytes;
    jpeg_decompress_struct m_cinfo{};
    jpeg_error_mgr m_errors{};
    jpeg_progress_mgr m_progress{};
    std::jmp_buf m_jump{};

    QSize m_sizPixels;
    bool m_bCmyk = false;
    std::optional<PictureScaler> m_scaler;
    std::vector<JSAMPLE> m_samples;
    std::vector<QRgb> m_pixels;

    DecodeBudget m_budget{0, 0};
    JpegCodedBytes m_coded{m_bytes};
    // The bytes ended, and libjpeg goes on as if they ended in an end of image.
    bool m_bEnded = false;
    // The scan libjpeg is reading ran into a marker or the end of the bytes.
    bool m_bRanOut = false;
    qint64 m_lLastCoded = 0;
    qint64 m_lSkipped = 0;
    bool m_bWholeImage = false;
    // The frame's blocks, those its scans have coded and those whose coefficients are touched,
    // and what a block is granted once coded.
    qint64 m_lBlocks = 0;
    qint64 m_lCodedBlocks = 0;
    qint64 m_lTouchedBlocks = 0;
    qint64 m_lGrantPerBlock = 0;
    // The scan libjpeg is reading: its number, the iMCU row counted up to, and its work a row.
    int m_nScan = 0;
    JDIMENSION m_nScanRow = 0;
    qint64 m_lScanRowWork = 0;
    // The blocks of the scan libjpeg is reading whose base its bits have not yet paid for.
    qint64 m_lScanBlocksLeft = 0;
    // A scan broke the progression's order.
    bool m_bOutOfOrder = false;
    // For each component, the iMCU rows a scan or the output has come to, and for each of its
    // coefficients in zigzag order the last bit a scan coded (Al), kNoBitCoded before any.
    std::vector<JDIMENSION> m_touchedRows;
    std::vector<CodedBits> m_codedBits;
    JDIMENSION m_nOutputRow = 0;
    qint64 m_lOutputRowWork = 0;
};

} // namespace

DecodedPicture DecodeJpeg(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    return RefusingErrors([&] {
        JpegDecoder decoder(bytes);
        return decoder.Decode(sizAsked);
    });
}
