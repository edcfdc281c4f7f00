#pragma once
#include "dialogs/UIcon.h"

// One tile of a category row: an icon above a caption of several lines, whose height the
// row sets. Besides clicks (anywhere on the tile) it reports double-clicks and the pointer's
// moves over the background and the caption.
class UCatIcon : public UIcon {
    Q_OBJECT
public:
    explicit UCatIcon(QWidget* parent = nullptr);

    std::int32_t LabelHeight() const { return m_lLabelHeight; }
    // A negative height counts as 0.
    void SetLabelHeight(std::int32_t lHeight);
    // Places the caption inset by 4 pixels, 2 above the bottom edge, and the icon centred in
    // the space above it; run after the tile has been given a new item.
    void RecalcLayout();

signals:
    void DblClick();
    // X and Y in pixels from the tile's top-left corner.
    void MouseMove(int Button, int Shift, double X, double Y);

protected:
    void DoubleClicked() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::int32_t m_lLabelHeight;
};
