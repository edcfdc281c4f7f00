#pragma once
#include "docmodel/CPoint.h"
#include "docmodel/CSize.h"
#include <ostream>

// Comparison and printing of the value classes, for expectations on points and sizes.
inline bool operator==(const CPoint& a, const CPoint& b) { return a.X == b.X && a.Y == b.Y; }
inline bool operator==(const CSize& a, const CSize& b) { return a.CX == b.CX && a.CY == b.CY; }
inline void PrintTo(const CPoint& pt, std::ostream* os) { *os << "(" << pt.X << ", " << pt.Y << ")"; }
inline void PrintTo(const CSize& siz, std::ostream* os) { *os << "(" << siz.CX << " x " << siz.CY << ")"; }
