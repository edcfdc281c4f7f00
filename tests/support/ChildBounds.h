#pragma once
#include "support/ChildProcess.h"
#include <gtest/gtest.h>

// Expects a step run in a child to have ended by itself, its peak within lPeakMB where the peak
// is the program's own. Its time is printed by the caller, never held to a figure: a busy
// machine stretches it, and speed is what the benchmarks measure.
inline void ExpectWithin(const ChildOutcome& run, long lPeakMB)
{
    EXPECT_TRUE(run.bExited) << "ended by signal " << run.nCode;
    if (kPeakIsTheProgramsOwn) {
        EXPECT_LT(run.lPeakKB, lPeakMB * 1024) << "peak kilobytes";
    }
}
