#include "ValueCompare.h"
#include "objects/ImageScaling.h"
#include "objects/SplitBlit.h"
#include <gtest/gtest.h>
#include <vector>

TEST(ImageScaling, CachedBitmapSizeTable)
{
    const QSize big(100000, 100000);
    struct Row {
        std::int32_t pw, ph, lWidth, lHeight;
        QSize out;
        std::int32_t lLimit;
        bool bOk;
        CSize expected;
    } rows[] = {
        {3000, 2000, 30000, 20000, big, 0, true, {3000, 2000}},
        {3000, 2000, 30000, 20000, big, 2560, true, {2560, 1707}},
        {3000, 2000, 30000, 20000, big, 2400, true, {2400, 1600}},
        {1000, 1000, 20000, 10000, big, 0, true, {1000, 500}},
        {1000, 1000, 10000, 20000, big, 0, true, {500, 1000}},
        {600, 400, 6000, 4000, big, 640, true, {600, 400}},
        // An output that shows fewer pixels than the picture has gets no more than it shows.
        {6000, 4000, 5000, 5000, {689, 689}, 0, true, {689, 689}},
        {6000, 4000, 6000, 4000, {827, 551}, 0, true, {826, 551}},
        {6000, 4000, 6000, 4000, {827, 551}, 640, true, {640, 427}},
        {10000, 10000, 5000, 2500, {689, 345}, 0, true, {689, 344}},
        // A picture smaller than the output keeps its own resolution.
        {200, 100, 2000, 1000, {400, 200}, 0, true, {200, 100}},
        // A box the output shows keeps a pixel each way, however thin its picture.
        {65535, 1, 5000, 4, {591, 1}, 0, true, {591, 1}},
        {40000, 1, 40000, 1, big, 640, true, {640, 1}},
        {100, 100, 100000, 10, big, 0, false, {}}, // the short side rounds to no pixel
        {0, 100, 1000, 1000, big, 0, false, {}},
        {100, 100, 0, 1000, big, 0, false, {}},
        {100, 100, 1000, -5, big, 0, false, {}},
        {100, 100, 1000, 1000, {0, 10}, 0, false, {}},
    };
    for (const Row& r : rows) {
        CSize siz;
        EXPECT_EQ(ScaledBitmapSize(r.pw, r.ph, r.lWidth, r.lHeight, r.out, r.lLimit, siz), r.bOk)
            << r.pw << "x" << r.ph;
        if (r.bOk) {
            EXPECT_EQ(siz, r.expected) << r.pw << "x" << r.ph << " limit " << r.lLimit;
        }
    }
}

TEST(ImageScaling, LadderTriesSmallerSizesOnlyBelowThePicture)
{
    struct Row {
        std::int32_t pw, ph, lAcceptedLimit;
        std::vector<std::int32_t> tried;
        bool bMade;
    } rows[] = {
        {3000, 2000, 0, {0}, true},
        {3000, 2000, 2400, {0, 2560, 2400}, true},
        {2000, 3000, 1920, {0, 2560, 2400, 2048, 1920}, true},
        {600, 400, -1, {0}, false},
        {700, 100, -1, {0, 640}, false},
    };
    for (const Row& r : rows) {
        std::vector<std::int32_t> tried;
        const QImage made = WalkSizeLadder(r.pw, r.ph, [&](std::int32_t lLimit) {
            tried.push_back(lLimit);
            return lLimit == r.lAcceptedLimit ? QImage(1, 1, QImage::Format_RGB32) : QImage();
        });
        EXPECT_EQ(tried, r.tried) << r.pw << "x" << r.ph;
        EXPECT_EQ(!made.isNull(), r.bMade) << r.pw << "x" << r.ph;
    }
}

namespace {

// Counts how often each cell of an 8 x 8 page (top edge at y = 8) is drawn, refusing parts
// wider than lMaxW units.
struct FakeDevice {
    explicit FakeDevice(std::int32_t maxW) : lMaxW(maxW) {}

    std::int32_t lMaxW;
    std::vector<BlitPart> tries;
    std::vector<std::vector<int>> cells = std::vector<std::vector<int>>(8, std::vector<int>(8, 0));

    bool Blit(const BlitPart& p)
    {
        tries.push_back(p);
        if (p.w > lMaxW)
            return false;
        for (std::int32_t x = p.x; x < p.x + p.w; ++x)
            for (std::int32_t y = 8 - p.y; y < 8 - p.y + p.h; ++y)
                ++cells[y][x];
        return true;
    }
};

} // namespace

TEST(SplitBlit, RefusedPartIsDrawnInHalvesAcrossTheWidthFirst)
{
    FakeDevice device(4);
    DrawInParts({0, 8, 8, 8, 0, 0, 80, 40}, [&](const BlitPart& p) { return device.Blit(p); });
    ASSERT_EQ(device.tries.size(), 3u);
    EXPECT_EQ(device.tries[1].x, 0);
    EXPECT_EQ(device.tries[1].w, 4);
    EXPECT_EQ(device.tries[1].sw, 40);
    EXPECT_EQ(device.tries[2].x, 4);
    EXPECT_EQ(device.tries[2].sx, 40);
    EXPECT_EQ(device.tries[2].sw, 40);
    for (const auto& row : device.cells)
        EXPECT_EQ(row, std::vector<int>(8, 1));
}

TEST(SplitBlit, HeightIsSplitOnTheSecondLevel)
{
    std::vector<BlitPart> tries;
    DrawInParts({0, 8, 2, 8, 0, 0, 2, 9}, [&](const BlitPart& p) {
        tries.push_back(p);
        return p.h <= 4;
    });
    // The whole, then its left half (refused, 8 high), split into a top and a lower half;
    // then the right half likewise.
    ASSERT_EQ(tries.size(), 7u);
    EXPECT_EQ(tries[2].y, 8);
    EXPECT_EQ(tries[2].h, 4);
    EXPECT_EQ(tries[2].sh, 4);
    EXPECT_EQ(tries[3].y, 4);
    EXPECT_EQ(tries[3].h, 4);
    EXPECT_EQ(tries[3].sy, 4);
    EXPECT_EQ(tries[3].sh, 5);
}

TEST(SplitBlit, OneUnitPartsAndDepthBoundTheTries)
{
    // A part one unit wide is given up at once.
    int n = 0;
    DrawInParts({0, 0, 1, 100, 0, 0, 1, 100}, [&](const BlitPart&) { return ++n, false; });
    EXPECT_EQ(n, 1);

    // A device that refuses everything costs at most one try per node of the split tree.
    n = 0;
    DrawInParts({0, 0, 100000, 100000, 0, 0, 5000, 5000}, [&](const BlitPart&) { return ++n, false; });
    EXPECT_EQ(n, (1 << (kMaxSplitDepth + 1)) - 1);
}
