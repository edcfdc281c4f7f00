/*
 * Shows a caption as an underlined link and opens the link on a left click. The visible part is a
 * child QLabel that fills the widget, so the colours, the pointer and the mouse handling all apply
 * to that child. Its mouse events reach this class through an event filter, which calls
 * lblCaption_Click. The setters keep the stored values and the child in step, and ReadProperties
 * goes through them for that reason.
 */
#include "dialogs/ULinkLabel.h"
#include "dialogs/UiFont.h"
#include "dialogs/WidgetColor.h"
#include "platform/SysColor.h"
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Caption");
const QString kLinkURL = QStringLiteral("LinkURL");
const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");

} // namespace

ULinkLabel::ULinkLabel(QWidget* parent)
    : QWidget(parent)
    , lblCaption(new QLabel(this))
    , m_lBackColor(vbButtonFace)
    , m_lForeColor(vbWindowText)
{
    QFont font = UiFont();
    font.setUnderline(true);
    lblCaption->setFont(font);
    lblCaption->setTextFormat(Qt::PlainText);
    // The child receives the mouse events, so they have to be watched there and not on this
    // widget.
    lblCaption->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblCaption);
    // The initialisers only store the two colours; these calls put them into the child's palette.
    SetBackColor(m_lBackColor);
    SetForeColor(m_lForeColor);
}

void ULinkLabel::SetBackColor(std::uint32_t lColor)
{
    m_lBackColor = lColor;
    SetWidgetBackColor(*lblCaption, lColor);
}

void ULinkLabel::SetForeColor(std::uint32_t lColor)
{
    m_lForeColor = lColor;
    SetWidgetForeColor(*lblCaption, lColor);
}

QString ULinkLabel::Caption() const
{
    return lblCaption->text();
}

void ULinkLabel::SetCaption(const QString& strCaption)
{
    lblCaption->setText(strCaption);
}

void ULinkLabel::SetLinkURL(const QString& strLinkURL)
{
    // Trimming comes first, so a link of blanks counts as empty here and in lblCaption_Click.
    m_strLinkURL = strLinkURL.trimmed();
    if (m_strLinkURL.isEmpty())
        lblCaption->unsetCursor();
    else
        lblCaption->setCursor(Qt::PointingHandCursor);
}

void ULinkLabel::ReadProperties(const QVariantMap& propBag)
{
    SetCaption(propBag.value(kCaption, QString()).toString());
    SetLinkURL(propBag.value(kLinkURL, QString()).toString());
    SetBackColor(propBag.value(kBackColor, std::uint32_t(vbButtonFace)).toUInt());
    SetForeColor(propBag.value(kForeColor, std::uint32_t(vbWindowText)).toUInt());
}

void ULinkLabel::WriteProperties(QVariantMap& propBag) const
{
    propBag.insert(kCaption, Caption());
    propBag.insert(kLinkURL, m_strLinkURL);
    propBag.insert(kBackColor, m_lBackColor);
    propBag.insert(kForeColor, m_lForeColor);
}

// Whether the shell could open the link is not reported: the label has nothing to say about it.
void ULinkLabel::lblCaption_Click()
{
    // fromUserInput also takes an absolute file path or a host name without a scheme.
    if (!m_strLinkURL.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(m_strLinkURL));
}

// A click is a release of the left button over the label it was pressed on.
bool ULinkLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblCaption && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, so the position decides whether it counts.
        if (mouse->button() == Qt::LeftButton && lblCaption->rect().contains(mouse->position().toPoint()))
            lblCaption_Click();
    }
    return QWidget::eventFilter(watched, event);
}
