#include "pictures/JpegCodedBytes.h"
#include "support/JpegFiles.h"
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes += char(v);
    return bytes;
}

const QByteArray kStart = Bytes({0xFF, 0xD8});
const QByteArray kEnd = Bytes({0xFF, 0xD9});
const QByteArray kScanHeader = JpegSegment('\xda', Bytes({1, 1, 0, 0, 63, 0}));

} // namespace

// Only a scan's entropy-coded bytes code the picture: a stuffed 0xFF 0x00 counts once, fill
// bytes before a marker (or before the zero of a stuffed byte), restart markers, segments and
// whatever lies outside a scan count for nothing.
TEST(JpegCodedBytes, CountsOnlyTheBytesOfScanCodes)
{
    const QByteArray codes("abcd");
    const struct {
        const char* name;
        QByteArray file;
        qint64 coded;
    } cases[] = {
        {"a scan's codes", kStart + kScanHeader + codes + kEnd, 4},
        {"tables, a comment and application data",
         kStart + JpegSegment('\xfe', QByteArray(300, 'x')) + JpegSegment('\xe1', "Exif")
             + JpegSegment('\xc4', QByteArray(20, 1)) + kScanHeader + codes + kEnd,
         4},
        {"a stuffed 0xFF", kStart + kScanHeader + codes + Bytes({0xFF, 0x00}) + codes + kEnd, 9},
        {"fill bytes before a stuffed 0xFF", kStart + kScanHeader + Bytes({0xFF, 0xFF, 0xFF, 0x00}) + kEnd, 1},
        {"fill bytes before the marker that ends the scan",
         kStart + kScanHeader + codes + QByteArray(125, '\xff') + kScanHeader + codes + QByteArray(3, '\xff') + kEnd,
         8},
        {"restart markers", kStart + kScanHeader + codes + Bytes({0xFF, 0xD0}) + codes + Bytes({0xFF, 0xFF, 0xD1}) + codes + kEnd,
         12},
        {"bytes after the end of the picture", kStart + kScanHeader + codes + kEnd + QByteArray(1000, 'x'), 4},
        {"bytes between segments", kStart + QByteArray(50, 'x') + kScanHeader + codes + kEnd, 4},
        {"a scan cut short", kStart + kScanHeader + codes + Bytes({0xFF}), 4},
        {"a segment whose length runs past the end", kStart + Bytes({0xFF, 0xFE, 0x7F, 0xFF}) + codes, 0},
        {"a marker cut after its first byte", kStart + Bytes({0xFF, 0xC4, 0x00}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegCodedBytes walker(c.file);
        EXPECT_EQ(walker.Before(c.file.size()), c.coded);
    }
}

// Asked along the way, it counts the coding bytes before each position, as far as a decoder has
// read.
TEST(JpegCodedBytes, CountsAsFarAsItIsAsked)
{
    const QByteArray head = kStart + JpegSegment('\xfe', QByteArray(40, 'x')) + kScanHeader;
    const QByteArray file = head + "abcd" + Bytes({0xFF, 0x00}) + "ef" + QByteArray(10, '\xff') + kEnd;
    JpegCodedBytes walker(file);
    EXPECT_EQ(walker.Before(3), 0);
    EXPECT_EQ(walker.Before(head.size()), 0);
    EXPECT_EQ(walker.Before(head.size() + 2), 2);
    EXPECT_EQ(walker.Before(head.size() + 6), 5);
    EXPECT_EQ(walker.Before(head.size() + 8), 7);
    EXPECT_EQ(walker.Before(file.size()), 7);
    EXPECT_EQ(walker.Before(file.size() + 100), 7);
}
