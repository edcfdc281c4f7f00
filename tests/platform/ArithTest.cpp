/*
 * Checks the 32-bit arithmetic helpers: rounding a double with halves going to the even neighbour,
 * and raising errOverflow where a result leaves the range.
 */
#include "platform/Arith.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>

TEST(Arith, RoundsHalvesToEven)
{
    const struct { double in; std::int32_t out; } rows[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
        {2147483647.4, 2147483647}, {-2147483648.4, -2147483647 - 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(rnd(r.in), r.out) << r.in;
}

TEST(Arith, OverflowRaisesError6)
{
    const auto expectOverflow = [](auto f) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errOverflow);
        }
    };
    // The half lies between 2147483647 and the even 2147483648, so it rounds up and out of range.
    expectOverflow([] { rnd(2147483647.5); });
    expectOverflow([] { rnd(std::nan("")); });
    expectOverflow([] { ckAdd(2147483647, 1); });
    expectOverflow([] { ckSub(-2147483647 - 1, 1); });
    expectOverflow([] { ckMul(65536, 65536); });
    expectOverflow([] { ckNeg(-2147483647 - 1); });
    // The outermost values themselves must still pass.
    EXPECT_EQ(ckAdd(2147483646, 1), 2147483647);
    EXPECT_EQ(ckSub(-2147483647, 1), -2147483647 - 1);
}
