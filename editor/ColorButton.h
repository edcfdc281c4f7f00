#pragma once
#include <QPushButton>

// A pane button that shows a colour: its face is the palette's button colour exactly, where
// the style would shade an ordinary button's face and show another colour than the one picked.
class ColorButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
