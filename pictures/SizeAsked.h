#pragma once
#include <QRgb>
#include <QSize>
#include <functional>
#include <optional>
#include <utility>

// The colour a picture is drawn without, where it has one: its pixels leave what lies under the
// picture showing. A key is matched exactly, so a picture brought to a smaller size keeps it out
// of its averages (pictures/PictureScaler).
using KeyColour = std::optional<QRgb>;

// What an output asks a decode to make of a picture: a size, or one worked out from the
// picture's own size, which only the picture's reader learns from the file; and the key colour
// the output leaves out, if any. DecodedSize (in pictures/PictureLimits) bounds the size by the
// picture.
class SizeAsked {
public:
    // That size each way; all of the picture when it is invalid.
    SizeAsked(const QSize& siz = QSize(), const KeyColour& key = {}) : m_siz(siz), m_key(key) {}
    explicit SizeAsked(std::function<QSize(const QSize& sizPicture)> sizeFor, const KeyColour& key = {})
        : m_sizeFor(std::move(sizeFor)), m_key(key)
    {
    }

    QSize For(const QSize& sizPicture) const { return m_sizeFor ? m_sizeFor(sizPicture) : m_siz; }
    const KeyColour& Key() const { return m_key; }

private:
    QSize m_siz;
    std::function<QSize(const QSize&)> m_sizeFor;
    KeyColour m_key;
};
