#pragma once
#include "pictures/SizeAsked.h"
#include <QSize>
#include <QtGlobal>
#include <algorithm>

// What a picture may be, and what the decode of one may do. The decoders count their own work
// as they go and stop at these limits; nothing is guessed from a file's header about what a
// decoder would do.

// The most pixels a picture may have: a 10000 x 10000 photograph fits with room to spare. A fuzz
// build takes a fraction of it (see PictureLimits.cpp).
inline constexpr qint64 kMaxPicturePixels = 128LL * 1024 * 1024;
// The longest side a picture may have, which keeps a row of its pixels within half a megabyte
// at the widest format a reader hands on (eight bytes a pixel).
inline constexpr qint64 kMaxPictureSide = 65535;

// Whether a picture of w x h pixels may be decoded at all.
bool IsPictureSize(qint64 w, qint64 h);

// The size a decode makes of a picture of sizPicture pixels for an output that asks for
// sizAsked: that size, no larger than the picture and at least a pixel each way; all of the
// picture when sizAsked is invalid. A side longer than a bitmap can hold is brought down to
// kMaxBitmapSide and the other left as it is, so a long thin picture is decoded, never refused
// for its shape, and keeps every row across it.
QSize DecodedSize(const QSize& sizPicture, const SizeAsked& sizAsked);

// The most pixels each way a decode of a picture of sizPicture makes: DecodedSize of all of it.
QSize LargestDecodedSize(const QSize& sizPicture);

// The size at sizPicture's proportions that covers siz each way, no larger than sizPicture.
QSize CoveringSize(const QSize& sizPicture, const QSize& siz);

// The size at sizPicture's proportions that fits within siz, no larger than sizPicture; at least a
// pixel each way.
QSize FittingSize(const QSize& sizPicture, const QSize& siz);

// The work a decode may do, in whatever unit its reader counts (block visits, codes). A base
// comes with every decode, and more is earned by every byte that codes the picture as the reader
// comes to it; bytes that code nothing (comments, padding, what follows the end) earn nothing.
// A reader may also grant work for what the bits it has read have coded, to be spent only on
// work that bytes ask for while they last (the reader says which work that is). Work is taken
// from the grant first; once spent past what the base and the bytes have earned, the budget
// stays spent and the decode is refused.
class DecodeBudget {
public:
    DecodeBudget(qint64 lBase, qint64 lPerByte);
    void Earn(qint64 lCodeBytes) { m_lAllowed += lCodeBytes * m_lPerByte; }
    void Grant(qint64 lUnits) { m_lGranted += lUnits; }
    // False once the work spent so far is more than the budget has earned.
    bool Spend(qint64 lUnits, bool bGranted)
    {
        if (bGranted) {
            const qint64 lTaken = std::min(lUnits, m_lGranted);
            m_lGranted -= lTaken;
            lUnits -= lTaken;
        }
        m_lSpent += lUnits;
        m_bSpent = m_bSpent || m_lSpent > m_lAllowed;
        return !m_bSpent;
    }
    bool Exhausted() const { return m_bSpent; }

private:
    qint64 m_lGranted = 0;
    qint64 m_lAllowed;
    qint64 m_lPerByte;
    qint64 m_lSpent = 0;
    bool m_bSpent = false;
};
