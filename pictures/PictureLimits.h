#pragma once
#include <QSize>
#include <QtGlobal>

// What a picture may be, and what the decode of one may do. The decoders count their own work
// as they go and stop at these limits; nothing is guessed from a file's header about what a
// decoder would do.

// The most pixels a picture may have: a 10000 x 10000 photograph fits with room to spare.
inline constexpr qint64 kMaxPicturePixels = 128LL * 1024 * 1024;
// The longest side a picture may have, which keeps a row of its pixels within half a megabyte
// at the widest format a reader hands on (eight bytes a pixel).
inline constexpr qint64 kMaxPictureSide = 65535;

// Whether a picture of w x h pixels may be decoded at all.
bool IsPictureSize(qint64 w, qint64 h);

// The size a decode makes of a picture of sizPicture pixels for an output that asks for
// sizAsked: that size, no larger than the picture and at least a pixel each way; all of the
// picture when sizAsked is invalid.
QSize DecodedSize(const QSize& sizPicture, const QSize& sizAsked);

// The work a decode may do, in whatever unit its reader counts (block visits, codes): a base
// for free, and more for every byte that codes the picture as the reader comes to it. Bytes
// that code nothing (comments, padding, what follows the end) earn nothing. Once spent past
// what it has earned, the budget stays spent and the decode is refused.
class DecodeBudget {
public:
    DecodeBudget(qint64 lBase, qint64 lPerByte) : m_lAllowed(lBase), m_lPerByte(lPerByte) {}
    void Earn(qint64 lCodeBytes) { m_lAllowed += lCodeBytes * m_lPerByte; }
    // False once the work spent so far is more than the budget has earned.
    bool Spend(qint64 lUnits)
    {
        m_lSpent += lUnits;
        m_bSpent = m_bSpent || m_lSpent > m_lAllowed;
        return !m_bSpent;
    }
    bool Exhausted() const { return m_bSpent; }

private:
    qint64 m_lAllowed;
    qint64 m_lPerByte;
    qint64 m_lSpent = 0;
    bool m_bSpent = false;
};
