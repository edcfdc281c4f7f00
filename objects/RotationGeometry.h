#pragma once
#include "docmodel/CPoint.h"
#include "docmodel/CRect2.h"
#include "docmodel/CSize.h"
#include <array>
#include <cstdint>
#include <span>

class CPlaxObject;

// Integer geometry of turned boxes in document units. Non-integer intermediates are rounded
// to the nearest integer, halves to even; sums and differences that leave 32 bits raise the
// overflow error (by-reference results may then be partly written).

// Radians of a Rotation in hundredths of a degree.
double RotationToRadians(std::int32_t lRotation);

// pts[0] the box centre, pts[1..4] the turned corners top-left, bottom-left, bottom-right,
// top-right, all relative to (Left, Top); dCos and dSin of the object's Rotation.
void GetObjCorners(std::array<CPoint, 5>& pts, double& dCos, double& dSin, const CPlaxObject& obj);

// Turns pt about c (counter-clockwise for a positive angle, y upward).
void RotatePoint(CPoint& pt, const CPoint& c, double dCos, double dSin);
inline void RotateCPoint(CPoint& pt, const CPoint& c, double dCos, double dSin) { RotatePoint(pt, c, dCos, dSin); }

// The centre of a rectangle, each coordinate rounded.
CPoint RectCentre(const CRect2& r);

// pts[1..4] = the corners of r (top-left, bottom-left, bottom-right, top-right) turned about
// pts[0]; pts must hold at least five points.
void TurnRectCorners(std::span<CPoint> pts, const CRect2& r, double dCos, double dSin);

// Inclusive of all four edges; the two pairs of rc may come in either order.
bool PtInRectIncl(const CRect2& rc, const CPoint& pt);

// The offset that moves pt onto the nearest grid line on each axis (halves away from zero);
// (0, 0) for a grid of 0 or less.
void GetSnapOffset(CSize& off, const CPoint& pt, std::int32_t lGrid);

// o scaled by the smaller of the ratios d/o so that it fits in d, each side at least 100,
// proportions kept. A side of o that is 0 counts as 1 (a stored box may have one).
void FitSizeKeepAspect(CSize& n, const CSize& d, const CSize& o);

// Moves the unturned rectangle so that, turned by lRotation about its centre, it lies within
// -50000 to 50000 on both axes; untouched when it already does.
void KeepRotatedRectInArea(std::int32_t& lLeft, std::int32_t& lTop, std::int32_t& lRight, std::int32_t& lBottom,
                           std::int32_t lRotation);
