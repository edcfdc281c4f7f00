#include "platform/Bitmap.h"
#include "platform/OwnPages.h"
#include "platform/RuntimeError.h"
#include "support/ChildProcess.h"
#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>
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

namespace {

// Resident memory once it has fallen to lAtMostKB, waiting up to ten times as long as freed pages
// are kept: a thread of their own gives them back, which a loaded machine may hold up. Under the
// address sanitizer resident memory says nothing of what is freed, and is not waited for.
long ResidentOnceAtMost(long lAtMostKB)
{
    long lKB = ResidentKB();
    for (int i = 0; kPeakIsTheProgramsOwn && i < 50 && lKB > lAtMostKB; ++i) {
        std::this_thread::sleep_for(kOwnPagesKeptFor / 5);
        lKB = ResidentKB();
    }
    return lKB;
}

} // namespace

// A large bitmap's memory goes back to the system when the bitmap goes, whatever the allocator has
// learnt: once a photograph's decode of 26 MB has been freed, glibc serves blocks up to that size
// from its heap, where one freed below another stays resident. A child frees such a decode and
// waits for its pages to go back, then makes two bitmaps of 16 MB and frees the first; its exit
// code is what it then holds beyond what it held before them, in megabytes, once the pages kept
// for a next bitmap of their length have had their time (255 when the decode's never went back).
TEST(Bitmap, ALargeBitmapsMemoryGoesBackWhenTheBitmapGoes)
{
    const ChildOutcome run = RunInChild([] {
        const long lStartKB = ResidentKB();
        CreateBitmap(3150, 2100).fill(0);
        const long lBeforeKB = ResidentOnceAtMost(lStartKB + 4096);
        if (lBeforeKB > lStartKB + 4096)
            return 255;
        QImage first = CreateBitmap(2000, 2000);
        first.fill(0);
        QImage second = CreateBitmap(2000, 2000);
        second.fill(0);
        first = QImage();
        return int(std::clamp((ResidentOnceAtMost(lBeforeKB + 19 * 1024) - lBeforeKB) / 1024, 0L, 254L));
    });
    ASSERT_TRUE(run.bExited) << "ended by signal " << run.nCode;
    std::cout << "held: " << run.nCode << " MB for a bitmap of 15 MB\n";
    if (kPeakIsTheProgramsOwn) {
        EXPECT_LT(run.nCode, 20);
    }
}

namespace {

// The first pixel of a bitmap as its memory holds it.
std::uint32_t FirstWord(const QImage& bitmap)
{
    return *reinterpret_cast<const std::uint32_t*>(bitmap.constBits());
}

} // namespace

// The pages of a label's bitmap and of a picture's, both large, serve the next bitmaps of their
// lengths as they are, without the system zeroing them again; a bitmap of another length takes
// fresh pages, and those kept go back first, so the next bitmap of a kept length has fresh
// (zeroed) pages too. In a child, which starts with nothing kept.
TEST(Bitmap, ALargeBitmapsPagesServeTheNextOfItsLength)
{
    const ChildOutcome run = RunInChild([] {
        const auto made = [](int cx, int cy, std::uint32_t fill) {
            QImage bitmap = CreateBitmap(cx, cy);
            const std::uint32_t was = FirstWord(bitmap);
            bitmap.fill(fill);
            return std::pair{bitmap, was};
        };
        {
            auto label = made(2000, 2000, 0x111111);
            auto picture = made(2100, 2000, 0x222222);
            if (label.second != 0 || picture.second != 0)
                return 1;
        }
        {
            auto label = made(2000, 2000, 0x333333);
            auto picture = made(2100, 2000, 0x444444);
            if (label.second != 0xFF111111 || picture.second != 0xFF222222)
                return 2;
        }
        if (made(2200, 2000, 0x555555).second != 0)
            return 3;
        if (made(2000, 2000, 0x666666).second != 0)
            return 4;
        return 0;
    });
    ASSERT_TRUE(run.bExited) << "ended by signal " << run.nCode;
    EXPECT_EQ(run.nCode, 0) << "1: new pages not fresh, 2: freed pages not used again, 3: a new length given "
                               "kept pages, 4: pages kept beside a bitmap of another length";
}

// Bitmaps made and freed on several threads at once, as the library's callers render: each
// thread's bitmap is its own, whatever lengths the others make and free.
TEST(Bitmap, LargeBitmapsMadeOnSeveralThreadsAreEachTheirOwn)
{
    std::atomic<int> nShared{0};
    std::vector<std::thread> threads;
    for (std::uint32_t t = 1; t <= 4; ++t)
        threads.emplace_back([t, &nShared] {
            for (int i = 0; i < 12; ++i) {
                QImage bitmap = CreateBitmap(1450 + (i % 3) * 10, 1450);
                bitmap.fill(t);
                std::this_thread::yield();
                const QRgb last = bitmap.pixel(bitmap.width() - 1, bitmap.height() - 1);
                if (FirstWord(bitmap) != (0xFF000000 | t) || last != (0xFF000000 | t))
                    ++nShared;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(nShared.load(), 0);
}
