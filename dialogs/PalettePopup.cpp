/*
 * Builds a group of checkable buttons and runs them as a modal window. A subclass adds its buttons
 * with AddChoice and calls Popup; a click travels from the button group to the subclass's
 * Choice_Click, which can read the button's value back with Tag.
 */
#include "dialogs/PalettePopup.h"
#include "dialogs/UiFont.h"
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QVariant>

namespace {

const char* const kTag = "Tag";

}

PalettePopup::PalettePopup(const QWidget* anchor)
    : QDialog(anchor ? anchor->window() : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint)
    , m_group(new QButtonGroup(this))
{
    setFont(UiFont());
    // The cast holds because AddChoice, the only place that fills the private group, adds
    // QToolButtons. buttonClicked answers clicks only, so the setChecked calls in ReleaseAll do
    // not reach Choice_Click.
    connect(m_group, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* button) { Choice_Click(*static_cast<QToolButton*>(button)); });
}

QToolButton* PalettePopup::AddChoice(const QRect& rc, const QPixmap& picture, const QString& strTag)
{
    auto* button = new QToolButton(this);
    button->setGeometry(rc);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setIconSize(picture.size());
    button->setIcon(picture);
    SetTag(*button, strTag);
    m_group->addButton(button);
    return button;
}

// An exclusive group keeps one button down; it lets go of all only while it is not exclusive.
void PalettePopup::ReleaseAll()
{
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

void PalettePopup::Popup(const QWidget* anchor)
{
    if (anchor) {
        move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    } else {
        // The frame's size is known once the native window exists.
        winId();
        const QSize outer = frameGeometry().size();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // A palette 200 wide on a screen 1920 wide starts 860 from its left edge.
        move(screen.left() + (screen.width() - outer.width()) / 2, screen.top() + (screen.height() - outer.height()) / 2);
    }
    // Returns only once the palette is closed.
    exec();
}

void PalettePopup::SetTag(QAbstractButton& button, const QString& strTag)
{
    button.setProperty(kTag, strTag);
}

QString PalettePopup::Tag(const QAbstractButton& button)
{
    return button.property(kTag).toString();
}
