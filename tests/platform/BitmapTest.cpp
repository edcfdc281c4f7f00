#include "platform/Bitmap.h"
#include "platform/RuntimeError.h"
#include "support/ChildProcess.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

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

// A large bitmap's memory goes back to the system when the bitmap goes, whatever the allocator has
// learnt: once a photograph's decode of 26 MB has been freed, glibc serves blocks up to that size
// from its heap, where one freed below another stays resident. A child frees such a decode, then
// makes two bitmaps of 16 MB and frees the first; its exit code is what it then holds beyond what
// it held before them, in megabytes.
TEST(Bitmap, ALargeBitmapsMemoryGoesBackWhenTheBitmapGoes)
{
    const ChildOutcome run = RunInChild([] {
        CreateBitmap(3150, 2100).fill(0);
        const long lBeforeKB = ResidentKB();
        QImage first = CreateBitmap(2000, 2000);
        first.fill(0);
        QImage second = CreateBitmap(2000, 2000);
        second.fill(0);
        first = QImage();
        return int(std::clamp((ResidentKB() - lBeforeKB) / 1024, 0L, 254L));
    });
    ASSERT_TRUE(run.bExited) << "ended by signal " << run.nCode;
    std::cout << "held: " << run.nCode << " MB for a bitmap of 15 MB\n";
    if (kPeakIsTheProgramsOwn) {
        EXPECT_LT(run.nCode, 20);
    }
}
