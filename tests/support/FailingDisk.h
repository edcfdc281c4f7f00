#pragma once
#include <cerrno>

// A disk that fails part way, for the writes of this test program: once armed, writes go
// through until lBytes more bytes have been written, and the write after that fails with err
// (a write that would pass the mark is cut short at it). Arm it only in a forked child: every
// write of the process comes through it, the test framework's among them. A negative lBytes
// disarms it.
void FailWritesAfter(long lBytes, int err = EIO);
