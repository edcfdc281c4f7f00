#include "platform/Bitmap.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>

namespace {

// The number of the run-time error that f raised; 0 when it raised none.
template <class F>
int RaisedBy(F f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

// The limits sit where the painter's 32-bit arithmetic ends; nothing is allocated to find out.
TEST(Bitmap, SizesThePainterCanDrawInto)
{
    const struct {
        std::int64_t cx, cy;
        bool bDrawable;
    } rows[] = {
        {1, 1, true},
        {32767, 16384, true},          // 2 GiB less 128 KiB
        {23170, 23170, true},          // the largest square
        {23171, 23171, false},
        {32767, 16385, false},         // a byte over 2 GiB
        {32768, 1, false},
        {1, 32768, false},
        {31693, 28937, false},         // 2300 x 2100 mm at 350 dots per inch
        {0, 10, false},
        {10, -1, false},
        {std::int64_t(1) << 40, 1, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(IsBitmapSize(r.cx, r.cy), r.bDrawable) << r.cx << " x " << r.cy;
}

TEST(Bitmap, WhatCannotBeMadeRaisesOutOfMemoryBeforeItIsAllocated)
{
    EXPECT_EQ(RaisedBy([] { CreateBitmap(32767, 30000); }), errOutOfMemory);
    EXPECT_EQ(RaisedBy([] { CreateBitmap(0, 1); }), errOutOfMemory);
    EXPECT_EQ(RaisedBy([] { CheckedBitmap(QImage()); }), errOutOfMemory);
    const QImage made = CreateBitmap(3, 2);
    EXPECT_EQ(made.size(), QSize(3, 2));
    EXPECT_EQ(made.format(), QImage::Format_RGB32);
    EXPECT_EQ(CheckedBitmap(made), made);
}
