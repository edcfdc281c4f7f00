#pragma once
#include <QPixmap>
#include <QWidget>
#include <cstdint>

class QLabel;

// One item of an icon list: an icon above a one-line caption. The icon and the caption let
// mouse events through to the item, so a click anywhere on it is a click on the item: the
// highlight that shows the choice covers the whole item.
class UIcon : public QWidget {
    Q_OBJECT
public:
    explicit UIcon(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& strCaption);
    // The icon is shown at its own size.
    void SetPicture(const QPixmap& pic);
    std::uint32_t BackColor() const { return m_lBackColor; }
    void SetBackColor(std::uint32_t lColor);
    // The caption's colour.
    std::uint32_t ForeColor() const { return m_lForeColor; }
    void SetForeColor(std::uint32_t lColor);

    QLabel* lblCaption;
    QLabel* imgIcon;

signals:
    void Click();

protected:
    // The caption across the whole width at the bottom, the icon centred in the space above.
    void ResizeLayout();
    bool IsOverIcon(const QPoint& pt) const;
    // A double-click anywhere on the item; its closing release is no click of its own.
    virtual void DoubleClicked() {}

    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::uint32_t m_lBackColor;
    std::uint32_t m_lForeColor;
    bool m_bInDblClick = false;
};
