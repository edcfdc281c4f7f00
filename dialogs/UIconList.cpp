/*
 * Stacks items from top to bottom and keeps one of them selected by mouse or keyboard. Clicks,
 * keys and SetCurSel all meet in SelectItem, which moves the highlight and emits Click. UIconItem
 * always holds at least its first widget, hidden while the list is empty, so its size is 1 both
 * for no items and for one. m_tags and m_nCount follow the real number of items.
 */
#include "dialogs/UIconList.h"
#include "dialogs/UIcon.h"
#include "dialogs/WidgetColor.h"
#include "platform/SysColor.h"
#include <QKeyEvent>
#include <limits>

UIconList::UIconList(QWidget* parent) : QWidget(parent), PClient(new QWidget(this))
{
    setFocusPolicy(Qt::StrongFocus);
    SetWidgetBackColor(*this, vbApplicationWorkspace);
    SetWidgetBackColor(*PClient, vbApplicationWorkspace);
    UIconItem.push_back(NewItem(0));
}

UIcon* UIconList::NewItem(std::int16_t Index)
{
    auto* item = new UIcon(PClient);
    item->hide();
    // The captured index must equal the item's place in UIconItem; this holds because items are
    // only appended, or removed all together.
    connect(item, &UIcon::Click, this, [this, Index] {
        setFocus();
        SelectItem(Index);
    });
    return item;
}

void UIconList::SetCurSel(std::int16_t Index)
{
    if (Index >= 0 && Index < m_nCount)
        SelectItem(Index);
}

void UIconList::AddItem(const QString& strCaption, const QPixmap& pic, const QString& strTag)
{
    // Indexes are 16-bit, so an item beyond 32767 is silently dropped.
    if (m_nCount == std::numeric_limits<std::int16_t>::max())
        return;
    // The first item reuses the widget made by the constructor or left by Clear.
    if (m_nCount > 0)
        UIconItem.push_back(NewItem(m_nCount));
    UIcon* item = UIconItem[static_cast<std::size_t>(m_nCount)];
    item->SetCaption(strCaption);
    item->SetPicture(pic);
    item->setGeometry(0, m_nCount * m_lItemHeight, PClient->width(), m_lItemHeight);
    // The reused first widget may still carry the highlight from before a Clear.
    item->SetBackColor(vbApplicationWorkspace);
    item->SetForeColor(vbHighlightText);
    item->show();
    m_tags.push_back(strTag);
    ++m_nCount;
}

QString UIconList::GetItemTag(std::int16_t Index) const
{
    if (Index < 0 || Index >= m_nCount)
        return QString();
    return m_tags[static_cast<std::size_t>(Index)];
}

void UIconList::Clear()
{
    UIconItem[0]->SetPicture(QPixmap());
    UIconItem[0]->hide();
    // Deleted at once, so pointers taken from UIconItem beyond index 0 are invalid afterwards.
    for (std::size_t i = 1; i < UIconItem.size(); ++i)
        delete UIconItem[i];
    UIconItem.resize(1);
    m_tags.clear();
    m_nCount = 0;
    m_nCurSel = -1;
}

void UIconList::SelectItem(std::int16_t Index)
{
    if (Index == m_nCurSel || Index < 0 || Index >= m_nCount)
        return;
    if (m_nCurSel >= 0)
        UIconItem[static_cast<std::size_t>(m_nCurSel)]->SetBackColor(vbApplicationWorkspace);
    // Stored before Click is emitted, so a handler already sees the new selection. Choosing the
    // selected item again emits nothing.
    m_nCurSel = Index;
    UIconItem[static_cast<std::size_t>(Index)]->SetBackColor(vbHighlight);
    emit Click();
}

void UIconList::resizeEvent(QResizeEvent*)
{
    const QRect inner = contentsRect();
    PClient->setGeometry(0, 0, inner.width(), inner.height());
    for (UIcon* item : UIconItem)
        item->resize(inner.width(), item->height());
    const int h = inner.height();
    // Counts whole items only: a height of 330 with items of 80 gives 4.
    m_nPageSize = static_cast<std::int16_t>(std::min((h - h % m_lItemHeight) / m_lItemHeight,
                                                     int{std::numeric_limits<std::int16_t>::max()}));
}

void UIconList::keyPressEvent(QKeyEvent* event)
{
    const int s = m_nCurSel;
    const int c = m_nCount;
    const int p = m_nPageSize;
    // Without a selection the keys have no starting point and do nothing.
    if (s == -1)
        return;
    int next = s;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (s > 0)
            next = s - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (s < c - 1)
            next = s + 1;
        break;
    case Qt::Key_Home:
        if (s > 0)
            next = 0;
        break;
    case Qt::Key_End:
        next = c - 1;
        break;
    case Qt::Key_PageUp:
        // With a page of 4, item 6 goes to 2 and item 3 stops at 0.
        if (s > 0)
            next = s > p ? s - p : 0;
        break;
    case Qt::Key_PageDown:
        // With 10 items and a page of 4, item 3 goes to 7, and item 7 stops at the last one, 9.
        if (s < c - 1)
            next = s < c - 1 - p ? s + p : c - 1;
        break;
    default:
        // Other keys get Qt's default handling, which lets the parent widget see them.
        QWidget::keyPressEvent(event);
        return;
    }
    if (next != s)
        SetCurSel(static_cast<std::int16_t>(next));
}
