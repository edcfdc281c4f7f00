#pragma once
#include "dialogs/PalettePopup.h"
#include <array>
#include <cstdint>

class QPixmap;
class QPushButton;
class QToolButton;

// The pop-up from which the line style of a line, rectangle or ellipse is chosen: ten styles
// numbered 1 to 10 (IndexToLineStyle turns a number into the line's type and width).
class FLineTypePal : public PalettePopup {
public:
    // Drops the palette down under hwnd (centred on the screen without it) with style
    // vDefault marked (style 1 when vDefault is no style), and answers the style clicked, or
    // -1 when cancelled.
    static std::int32_t SelLineType(std::int32_t vDefault, const QWidget* hwnd = nullptr);
    // The picture of style n (1 to 10) as the palette and the shape pane's button show it;
    // an empty picture for any other number.
    static QPixmap StylePicture(std::int32_t n);

    explicit FLineTypePal(const QWidget* hwnd = nullptr);
    std::int32_t Show(std::int32_t vDefault, const QWidget* hwnd);

    // Style n is tbLineType[n - 1].
    std::array<QToolButton*, 10> tbLineType{};
    QPushButton* cmdCancel;

    std::int32_t m_lResult = -1;

private:
    void Choice_Click(QToolButton& button) override;
    void cmdCancel_Click();
};
