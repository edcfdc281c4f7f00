#pragma once
#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QToolButton;

// What the colour and line-type palettes share: a small captionless window that drops down
// under the button that opened it, and buttons that carry their value as a tag.
class PalettePopup : public QDialog {
protected:
    explicit PalettePopup(const QWidget* anchor);

    // Places the palette's top-left corner at anchor's bottom-left corner, even where that
    // runs off the screen; without an anchor the palette is centred on the screen. Then shows
    // it modally.
    void Popup(const QWidget* anchor);

    // A flat button of the palette's one group, where pressing one releases the others; a
    // click on it comes to Choice_Click.
    QToolButton* AddChoice(const QRect& rc, const QPixmap& picture, const QString& strTag);
    virtual void Choice_Click(QToolButton& button) = 0;
    // Shows no button pressed.
    void ReleaseAll();

    static void SetTag(QAbstractButton& button, const QString& strTag);
    static QString Tag(const QAbstractButton& button);

private:
    QButtonGroup* m_group;
};
