/*
 * Draws one icon-and-caption item and turns raw mouse events into one click or one double-click.
 * Setters that change the picture or the size go through ResizeLayout, which takes the caption's
 * height from the label itself, so a subclass changes the layout by resizing that label.
 */
#include "dialogs/UIcon.h"
#include "dialogs/UiFont.h"
#include "dialogs/WidgetColor.h"
#include "platform/Arith.h"
#include "platform/SysColor.h"
#include <QLabel>
#include <QMouseEvent>
#include <utility>

namespace {

// One line of the caption.
constexpr int kCaptionHeight = 16;

} // namespace

UIcon::UIcon(QWidget* parent)
    : QWidget(parent),
      lblCaption(new QLabel(this)),
      imgIcon(new QLabel(this)),
      m_lBackColor(vbWindowBackground),
      m_lForeColor(vbWindowText)
{
    setFont(UiFont());
    lblCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblCaption->resize(lblCaption->width(), kCaptionHeight);
    SetBackColor(m_lBackColor);
    SetForeColor(m_lForeColor);
}

QString UIcon::Caption() const
{
    return lblCaption->text();
}

void UIcon::SetCaption(const QString& strCaption)
{
    lblCaption->setText(strCaption);
}

void UIcon::SetPicture(const QPixmap& pic)
{
    imgIcon->setPixmap(pic);
    // The label must have the picture's size before ResizeLayout centres it.
    imgIcon->resize(pic.size());
    ResizeLayout();
}

void UIcon::SetBackColor(std::uint32_t lColor)
{
    m_lBackColor = lColor;
    SetWidgetBackColor(*this, lColor);
}

void UIcon::SetForeColor(std::uint32_t lColor)
{
    m_lForeColor = lColor;
    SetWidgetForeColor(*lblCaption, lColor);
}

void UIcon::ResizeLayout()
{
    const int labelHeight = lblCaption->height();
    lblCaption->setGeometry(0, height() - labelHeight, width(), labelHeight);
    // In an 80 by 72 item with a 16-pixel caption, a 32-pixel icon lands at x = 24, y = 12.
    imgIcon->move(rnd((width() - imgIcon->width()) / 2.0), rnd((height() - labelHeight - imgIcon->height()) / 2.0));
}

bool UIcon::IsOverIcon(const QPoint& pt) const
{
    return childAt(pt) == imgIcon;
}

void UIcon::resizeEvent(QResizeEvent*)
{
    ResizeLayout();
}

void UIcon::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends press, release, double-click, release. The flag drops the second release, so a
    // double-click yields a single Click, and clearing it here readies the next one.
    const bool bEndsDblClick = std::exchange(m_bInDblClick, false);
    const QPoint pt = event->position().toPoint();
    // Releasing outside the item cancels the click.
    if (event->button() == Qt::LeftButton && !bEndsDblClick && rect().contains(pt))
        emit Click();
}

void UIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bInDblClick = true;
    DoubleClicked();
}
