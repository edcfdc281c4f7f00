#pragma once
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
// jpeglib.h uses FILE and size_t without declaring them.
#include <jpeglib.h>

// How the tests' own encoder writes a JPEG: what each pixel holds (grey, RGB, or inverted
// CMYK), how the file stores it (JCS_UNKNOWN: as libjpeg does by default, YCbCr for RGB and YCCK
// for CMYK), the luma's sampling over the chroma's, the progression, the restart interval, the
// quality (or every quantisation step 1) and whether it is arithmetic-coded. A progressive file
// takes libjpeg's own scans unless its scans are given.
struct JpegCoding {
    int nChannels = 3;
    J_COLOR_SPACE stored = JCS_UNKNOWN;
    int hLuma = 2, vLuma = 2;
    bool bProgressive = false;
    unsigned int nRestartMcus = 0;
    int nQuality = 90;
    bool bArithmetic = false;
    bool bUnitSteps = false;
    std::vector<jpeg_scan_info> scans = {};
};

// A JPEG of w x h pixels written by libjpeg's compressor, set up as coding says, through write.
inline QByteArray CompressedJpeg(int w, int h, const JpegCoding& coding,
                                 const std::function<void(jpeg_compress_struct&)>& write)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = coding.nChannels;
    cinfo.in_color_space = coding.nChannels == 1 ? JCS_GRAYSCALE : coding.nChannels == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    if (coding.stored != JCS_UNKNOWN)
        jpeg_set_colorspace(&cinfo, coding.stored);
    jpeg_set_quality(&cinfo, coding.nQuality, TRUE);
    if (coding.bUnitSteps) {
        const std::vector<unsigned int> steps(DCTSIZE2, 1);
        for (int table = 0; table < 2; ++table)
            jpeg_add_quant_table(&cinfo, table, steps.data(), 100, FALSE);
    }
    cinfo.arith_code = coding.bArithmetic ? TRUE : FALSE;
    cinfo.comp_info[0].h_samp_factor = coding.hLuma;
    cinfo.comp_info[0].v_samp_factor = coding.vLuma;
    cinfo.restart_interval = coding.nRestartMcus;
    if (!coding.scans.empty()) {
        cinfo.scan_info = coding.scans.data();
        cinfo.num_scans = int(coding.scans.size());
    } else if (coding.bProgressive) {
        jpeg_simple_progression(&cinfo);
    }
    write(cinfo);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// A JPEG of w x h pixels written by libjpeg as coding says, each row's samples (nChannels a
// pixel) given by row; no picture is held whole, however large, unless it has several scans.
inline QByteArray EncodedJpeg(int w, int h, const JpegCoding& coding, const std::function<void(int, JSAMPLE*)>& row)
{
    return CompressedJpeg(w, h, coding, [&](jpeg_compress_struct& cinfo) {
        jpeg_start_compress(&cinfo, TRUE);
        std::vector<JSAMPLE> samples(std::size_t(w) * coding.nChannels);
        while (cinfo.next_scanline < cinfo.image_height) {
            row(int(cinfo.next_scanline), samples.data());
            JSAMPROW rows[1] = {samples.data()};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
    });
}

// Where the coefficient at each place in zigzag order lies in a block.
inline constexpr int kNaturalOrder[DCTSIZE2] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// A grey JPEG of w x h pixels written by libjpeg as coding says from the coefficients of its
// blocks, coefficient(bx, by, k) for the block at (bx, by) in blocks and the coefficient at k in
// zigzag order, asked for block after block along each row of blocks in turn; its coefficients
// are held whole.
inline QByteArray CoefficientJpeg(int w, int h, const JpegCoding& coding, const std::function<JCOEF(int, int, int)>& coefficient)
{
    // libjpeg reads the blocks through this until the file is written.
    jvirt_barray_ptr blocks = nullptr;
    return CompressedJpeg(w, h, coding, [&](jpeg_compress_struct& cinfo) {
        const JDIMENSION across = JDIMENSION((w + 7) / 8), down = JDIMENSION((h + 7) / 8);
        blocks = cinfo.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, TRUE, across, down, 1);
        jpeg_write_coefficients(&cinfo, &blocks);
        for (JDIMENSION by = 0; by < down; ++by) {
            JBLOCKROW row = cinfo.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&cinfo), blocks, by, 1, TRUE)[0];
            for (JDIMENSION bx = 0; bx < across; ++bx)
                for (int k = 0; k < DCTSIZE2; ++k)
                    row[bx][kNaturalOrder[k]] = coefficient(int(bx), int(by), k);
        }
    });
}

// A marker segment of a JPEG: the marker, its data's length (counting the length's own two
// bytes) and its data.
inline QByteArray JpegSegment(char marker, const QByteArray& data)
{
    const qsizetype length = data.size() + 2;
    return QByteArray(1, '\xff') + marker + char(length >> 8) + char(length) + data;
}

// The code counts of a Huffman table that holds one code, the single bit 0.
inline QByteArray OneCodeCounts()
{
    QByteArray counts(16, '\0');
    counts[0] = 1;
    return counts;
}

// A baseline grey JPEG of side x side pixels whose every block is coded flat in two bits (its DC
// unchanged, then the end of the block): the fewest bytes an encoder writes for a picture of that
// size, every one of them coding it.
inline QByteArray FlatGreyBaselineJpeg(int side)
{
    const qint64 blocks = qint64((side + 7) / 8) * ((side + 7) / 8);
    QByteArray jpeg("\xff\xd8", 2);
    jpeg += JpegSegment('\xdb', QByteArray(1, '\0') + QByteArray(64, '\1'));
    jpeg += JpegSegment('\xc0', QByteArray(1, '\x08') + char(side >> 8) + char(side) + char(side >> 8) + char(side)
                                     + QByteArray("\x01\x01\x11\x00", 4));
    // The DC table's one code is "no change", the AC table's the end of the block.
    jpeg += JpegSegment('\xc4', QByteArray(1, '\x00') + OneCodeCounts() + '\x00' + '\x10' + OneCodeCounts() + '\x00');
    jpeg += JpegSegment('\xda', QByteArray("\x01\x01\x00\x00\x3f\x00", 6));
    return jpeg + QByteArray(qsizetype((blocks * 2 + 7) / 8), '\0') + QByteArray("\xff\xd9", 2);
}

// The scan of a JPEG at index n: its header and its codes, up to the marker that ends them; the
// file must hold it.
inline QByteArray JpegScan(const QByteArray& jpeg, int n)
{
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i)
        at = jpeg.indexOf(QByteArray("\xff\xda", 2), at + 1);
    const auto byte = [&](qsizetype i) { return int(static_cast<unsigned char>(jpeg[i])); };
    qsizetype end = at + 2 + (byte(at + 2) << 8 | byte(at + 3));
    // A 0xFF in the codes is followed by a stuffed zero or a restart marker's number.
    while (end + 1 < jpeg.size() && !(byte(end) == 0xff && byte(end + 1) != 0 && (byte(end + 1) & 0xf8) != 0xd0))
        ++end;
    return jpeg.mid(at, end - at);
}
