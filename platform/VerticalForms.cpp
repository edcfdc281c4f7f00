#include "platform/VerticalForms.h"
#include "platform/AnsiCodePage.h"
#include <algorithm>
#include <iterator>

namespace {

// Brackets, long-vowel marks, dashes, waves, ellipses and the like, which a vertical face
// replaces with the same shape turned a quarter.
constexpr char32_t kTurned[] = {
    U'ー', U'－', U'‐', U'―', U'—', U'–', U'〜', U'～', U'…', U'‥', U'＝', U'：', U'；', U'＿', U'￣', U'｜', U'∥',
    U'（', U'）', U'［', U'］', U'｛', U'｝', U'｟', U'｠', U'〈', U'〉', U'《', U'》', U'「', U'」', U'『', U'』',
    U'【', U'】', U'〔', U'〕', U'〖', U'〗', U'〘', U'〙', U'〚', U'〛',
};

constexpr char32_t kRaised[] = {
    U'、', U'。', U'，', U'．', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ',
    U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ',
};

template <std::size_t N>
bool In(const char32_t (&table)[N], char32_t c)
{
    return std::find(std::begin(table), std::end(table), c) != std::end(table);
}

// Characters the code page cannot hold: the East Asian wide blocks stand upright.
bool IsWideBlock(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

VerticalForm VerticalFormOf(char32_t c)
{
    if (In(kTurned, c))
        return VerticalForm::Turned;
    if (In(kRaised, c) || (c >= 0x31F0 && c <= 0x31FF))
        return VerticalForm::Raised;
    return IsFullWidth(c) ? VerticalForm::Upright : VerticalForm::Turned;
}

bool IsFullWidth(char32_t c)
{
    // A double-byte character of the code page is full-width; a single byte is half-width.
    const QByteArray bytes = ToAnsi(QString::fromUcs4(&c, 1));
    return bytes.size() == 2 || (bytes == "?" && c != U'?' && IsWideBlock(c));
}
