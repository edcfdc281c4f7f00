/*
 * Shows a long list of items through a few reused tiles. m_lFirstShown and m_lPageSize define the
 * visible window: tile i stands for item m_lFirstShown + i. LayoutCells derives the page size from
 * the width, BindCell copies an item into a tile, and RefreshCells decides which tiles and arrows
 * are visible. Tile clicks are translated from tile to item index, go through SelectItem, and are
 * then reported to the owner.
 */
#include "dialogs/UCatIconList.h"
#include "dialogs/UCatIcon.h"
#include "dialogs/WidgetColor.h"
#include "platform/Arith.h"
#include "platform/SysColor.h"
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int kArrowPanelWidth = 30;
constexpr int kArrowWidth = 24;
constexpr int kArrowHeight = 32;

// A 24 x 32 arrow: a triangle pointing up or down, dark when it can be clicked, grey when not.
QPixmap ArrowPixmap(bool bUp, bool bActive)
{
    QPixmap pic(kArrowWidth, kArrowHeight);
    pic.fill(Qt::transparent);
    QPainter painter(&pic);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bActive ? QColor(0x40, 0x40, 0x40) : QColor(0xC0, 0xC0, 0xC0));
    // Both triangles are 16 pixels high: the upward one runs from y = 6 to 22, the downward one
    // from 26 to 10.
    const int tip = bUp ? 6 : kArrowHeight - 6;
    const int base = bUp ? kArrowHeight - 10 : 10;
    painter.drawPolygon(QPolygon({QPoint(kArrowWidth / 2, tip), QPoint(2, base), QPoint(kArrowWidth - 2, base)}));
    return pic;
}

QLabel* NewArrow(QWidget* parent, bool bUp, bool bActive)
{
    auto* img = new QLabel(parent);
    img->setPixmap(ArrowPixmap(bUp, bActive));
    img->resize(kArrowWidth, kArrowHeight);
    img->hide();
    return img;
}

} // namespace

// Members are initialised in the order of their declaration, so pctArrow exists before the arrows
// that take it as their parent.
UCatIconList::UCatIconList(QWidget* parent)
    : QWidget(parent),
      pctArrow(new QWidget(this)),
      imgUp{NewArrow(pctArrow, true, true), NewArrow(pctArrow, true, false)},
      imgDown{NewArrow(pctArrow, false, true), NewArrow(pctArrow, false, false)},
      m_lBackColor(vbWindowBackground),
      m_lForeColor(vbWindowText)
{
    setFocusPolicy(Qt::StrongFocus);
    pctArrow->resize(kArrowPanelWidth, height());
    // Only the active looks are watched, so a click on a grey arrow turns no page.
    imgUp[0]->installEventFilter(this);
    imgDown[0]->installEventFilter(this);
    uiCell.push_back(NewCell());
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
    // Raises the page size from 0 to at least 1, which ShowItem relies on when it divides by it.
    LayoutCells();
}

UCatIcon* UCatIconList::NewCell()
{
    auto* cell = new UCatIcon(this);
    // The new tile's index is the current size, so the caller must append the tile at once. The
    // handlers below capture that index, and tiles are kept in place for the life of the list.
    const auto lCell = static_cast<std::int32_t>(uiCell.size());
    cell->SetBackColor(vbWindowBackground);
    cell->SetForeColor(vbWindowText);
    cell->SetLabelHeight(m_lLabelHeight);
    connect(cell, &UCatIcon::Click, this, [this, lCell] { uiCell_Click(lCell); });
    connect(cell, &UCatIcon::DblClick, this, [this, lCell] { uiCell_DblClick(lCell); });
    connect(cell, &UCatIcon::MouseMove, this, [this, lCell] { uiCell_MouseMove(lCell); });
    return cell;
}

void UCatIconList::SetBackColor(std::uint32_t lColor)
{
    m_lBackColor = lColor;
    SetWidgetBackColor(*this, lColor);
    SetWidgetBackColor(*pctArrow, lColor);
    for (UCatIcon* cell : uiCell)
        cell->SetBackColor(lColor);
}

void UCatIconList::SetForeColor(std::uint32_t lColor)
{
    m_lForeColor = lColor;
    SetWidgetForeColor(*this, lColor);
    SetWidgetForeColor(*pctArrow, lColor);
    for (UCatIcon* cell : uiCell)
        cell->SetForeColor(lColor);
}

void UCatIconList::SetCellWidth(std::int32_t lWidth)
{
    // The minimum also keeps the divisor in LayoutCells above zero.
    m_lCellWidth = std::max(lWidth, 32);
    LayoutCells();
}

std::int32_t UCatIconList::CurSel() const
{
    return m_lCount == 0 ? -1 : m_lCurSel;
}

// Selecting from code turns to the item's page but emits no Click; that signal comes from the tile
// handlers.
void UCatIconList::SetCurSel(std::int32_t Index)
{
    if (Index >= 0 && Index < m_lCount)
        SelectItem(Index);
}

void UCatIconList::SetLabelHeight(std::int32_t lHeight)
{
    // The limit is the height at the time of this call, so the control should have its height
    // first.
    m_lLabelHeight = std::min(lHeight, height());
    for (UCatIcon* cell : uiCell)
        cell->SetLabelHeight(m_lLabelHeight);
}

void UCatIconList::AddItem(const QString& strCaption, const QPixmap& pic, const QString& strTag)
{
    const std::int32_t lIndex = m_lCount;
    m_items.push_back({strCaption, pic, strTag});
    // The count must rise before BindCell, which ignores an item index at or beyond it.
    m_lCount = ckAdd(m_lCount, 1);
    if (m_lFirstShown <= lIndex && lIndex < m_lFirstShown + m_lPageSize)
        BindCell(lIndex - m_lFirstShown, lIndex);
    // Needed even if the item lies off the page: with 4 tiles, the fifth item is what makes the
    // arrows appear.
    RefreshCells();
}

QString UCatIconList::GetItemTag(std::int32_t Index) const
{
    if (Index < 0 || Index >= m_lCount)
        return QString();
    return m_items[static_cast<std::size_t>(Index)].Tag;
}

void UCatIconList::ShowItem(std::int32_t Index)
{
    if (Index < 0)
        Index = 0;
    if (Index >= m_lCount)
        Index = m_lCount - 1;
    // An empty list has no page but the first.
    const std::int32_t lPageStart = std::max(Index - Index % m_lPageSize, std::int32_t{0});
    if (lPageStart != m_lFirstShown) {
        m_lFirstShown = lPageStart;
        for (std::int32_t i = 0; i < m_lPageSize; ++i)
            BindCell(i, m_lFirstShown + i < m_lCount ? m_lFirstShown + i : -1);
    }
    RefreshCells();
}

// m_lFirstShown changes only in ShowItem, so after clearing on a later page, new items at the
// front stay hidden until ShowItem or SetCurSel turns back.
void UCatIconList::Clear()
{
    for (std::int32_t i = 0; i < m_lPageSize; ++i)
        BindCell(i, -1);
    m_lCount = 0;
    m_lCurSel = -1;
    m_items.clear();
}

void UCatIconList::SelectItem(std::int32_t Index)
{
    // Choosing the current item again does nothing, not even turn back to its page.
    if (Index < 0 || Index >= m_lCount || Index == m_lCurSel)
        return;
    m_lCurSel = Index;
    ShowItem(Index);
}

void UCatIconList::LayoutCells()
{
    const int w = width() - kArrowPanelWidth;
    pctArrow->setGeometry(w, 0, kArrowPanelWidth, height());
    // A control 350 wide leaves 320 beside the arrow panel, which holds five tiles of 64. One
    // narrower than the panel still gets one tile.
    const std::int32_t lPageSize = std::max((w - w % m_lCellWidth) / m_lCellWidth, 1);
    const auto lOldCells = static_cast<std::int32_t>(uiCell.size());
    while (static_cast<std::int32_t>(uiCell.size()) < lPageSize)
        uiCell.push_back(NewCell());
    // Set before the loop below, because BindCell refuses tiles outside the page. When the page
    // shrinks, the surplus tiles are kept and RefreshCells hides them.
    m_lPageSize = lPageSize;
    for (std::int32_t i = lOldCells; i < lPageSize; ++i) {
        if (m_lFirstShown + i < m_lCount)
            BindCell(i, m_lFirstShown + i);
    }
    for (std::size_t i = 0; i < uiCell.size(); ++i)
        uiCell[i]->setGeometry(m_lCellWidth * static_cast<int>(i), 0, m_lCellWidth, height());
    const int panelHeight = pctArrow->height();
    for (std::size_t i = 0; i < 2; ++i) {
        // Centres the up arrow in the upper half of the panel and the down arrow in the lower
        // half: at a height of 100 their tops are at 9 and 59.
        imgUp[i]->move(rnd((kArrowPanelWidth - kArrowWidth) / 2.0), rnd((panelHeight / 2.0 - kArrowHeight) / 2.0));
        imgDown[i]->move(rnd((kArrowPanelWidth - kArrowWidth) / 2.0), rnd((panelHeight * 3 / 2.0 - kArrowHeight) / 2.0));
    }
    RefreshCells();
    pctArrow->raise();
}

void UCatIconList::BindCell(std::int32_t lCell, std::int32_t lItem)
{
    // An item index past the end leaves the tile as it was; a negative one empties and hides it.
    if (lCell < 0 || lCell >= m_lPageSize || lItem >= m_lCount)
        return;
    UCatIcon* cell = uiCell[static_cast<std::size_t>(lCell)];
    if (lItem < 0) {
        cell->SetPicture(QPixmap());
        cell->SetCaption(QString());
        cell->hide();
        return;
    }
    const IconItem& item = m_items[static_cast<std::size_t>(lItem)];
    cell->SetPicture(item.Picture);
    cell->SetCaption(QString(item.Caption).replace(QLatin1Char('_'), QLatin1Char('\n')));
    // Must follow SetPicture, which lays the tile out with the base class's full-width caption.
    cell->RecalcLayout();
    cell->show();
}

void UCatIconList::RefreshCells()
{
    for (std::size_t i = 0; i < uiCell.size(); ++i) {
        UCatIcon* cell = uiCell[i];
        const auto lCell = static_cast<std::int32_t>(i);
        if (lCell < m_lPageSize && m_lFirstShown + lCell < m_lCount) {
            // Also removes the hover highlight, so a page turn leaves no tile highlighted.
            cell->SetBackColor(vbWindowBackground);
            cell->SetForeColor(vbWindowText);
            cell->show();
        } else {
            cell->hide();
        }
    }
    // If everything fits on one page no arrow shows; otherwise one look of each does. With 10
    // items, 4 tiles and first item 8, up is active and down is grey.
    const bool bPaged = m_lPageSize < m_lCount;
    const bool bCanGoUp = m_lFirstShown > 0;
    const bool bCanGoDown = m_lFirstShown + m_lPageSize < m_lCount;
    imgUp[0]->setVisible(bPaged && bCanGoUp);
    imgUp[1]->setVisible(bPaged && !bCanGoUp);
    imgDown[0]->setVisible(bPaged && bCanGoDown);
    imgDown[1]->setVisible(bPaged && !bCanGoDown);
}

void UCatIconList::resizeEvent(QResizeEvent*)
{
    LayoutCells();
}

bool UCatIconList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The target may lie outside the list, since ShowItem clamps it and rounds it to a page
        // start.
        if (watched == imgUp[0])
            ShowItem(m_lFirstShown - m_lPageSize);
        else if (watched == imgDown[0])
            ShowItem(m_lFirstShown + m_lPageSize);
    }
    return QWidget::eventFilter(watched, event);
}

void UCatIconList::uiCell_Click(std::int32_t lCell)
{
    setFocus();
    SelectItem(m_lFirstShown + lCell);
    // Sent even when the clicked item was already selected, unlike the Click of UIconList.
    emit Click();
}

void UCatIconList::uiCell_DblClick(std::int32_t lCell)
{
    setFocus();
    SelectItem(m_lFirstShown + lCell);
    emit DblClick();
}

void UCatIconList::uiCell_MouseMove(std::int32_t lCell)
{
    // Repaints the whole row so that the previous highlight goes. The new one stays until another
    // tile reports a move or RefreshCells runs.
    for (std::size_t i = 0; i < uiCell.size(); ++i) {
        const bool bHover = static_cast<std::int32_t>(i) == lCell;
        uiCell[i]->SetBackColor(bHover ? vbHighlight : vbWindowBackground);
        uiCell[i]->SetForeColor(bHover ? vbHighlightText : vbWindowText);
    }
}
