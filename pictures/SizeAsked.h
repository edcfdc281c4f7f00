#pragma once
#include <QSize>
#include <functional>
#include <utility>

// The size an output asks a decode to make of a picture: a size, or one worked out from the
// picture's own size, which only the picture's reader learns from the file. DecodedSize (in
// pictures/PictureLimits) bounds either by the picture.
class SizeAsked {
public:
    // That size each way; all of the picture when it is invalid.
    SizeAsked(const QSize& siz = QSize()) : m_siz(siz) {}
    explicit SizeAsked(std::function<QSize(const QSize& sizPicture)> sizeFor) : m_sizeFor(std::move(sizeFor)) {}

    QSize For(const QSize& sizPicture) const { return m_sizeFor ? m_sizeFor(sizPicture) : m_siz; }

private:
    QSize m_siz;
    std::function<QSize(const QSize&)> m_sizeFor;
};
