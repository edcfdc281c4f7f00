#pragma once
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class QLabel;
class UCatIcon;

// A row of equally wide tiles showing one page of items, with an arrow panel at its right
// edge that turns the pages. The list holds the items; the tiles only show the page.
class UCatIconList : public QWidget {
    Q_OBJECT
public:
    // One entry of the list; the caption keeps its "_", which starts a new line on the tile.
    struct IconItem {
        QString Caption;
        QPixmap Picture;
        QString Tag;
    };

    explicit UCatIconList(QWidget* parent = nullptr);

    std::uint32_t BackColor() const { return m_lBackColor; }
    void SetBackColor(std::uint32_t lColor);
    std::int32_t CellWidth() const { return m_lCellWidth; }
    // Narrower than 32 pixels counts as 32.
    void SetCellWidth(std::int32_t lWidth);
    std::int32_t Count() const { return m_lCount; }
    std::int32_t CurSel() const;
    // An index outside the list is ignored.
    void SetCurSel(std::int32_t Index);
    std::uint32_t ForeColor() const { return m_lForeColor; }
    void SetForeColor(std::uint32_t lColor);
    // Cut to the control's height.
    void SetLabelHeight(std::int32_t lHeight);
    void AddItem(const QString& strCaption, const QPixmap& pic, const QString& strTag);
    QString GetItemTag(std::int32_t Index) const;
    // Turns to the page that holds the item, the index clamped to the list.
    void ShowItem(std::int32_t Index);
    // The page shown stays where it was.
    void Clear();

    std::int32_t PageSize() const { return m_lPageSize; }
    std::int32_t FirstShown() const { return m_lFirstShown; }

    std::vector<UCatIcon*> uiCell;
    QWidget* pctArrow;
    // Index 0 the active arrow, 1 its inactive look.
    std::array<QLabel*, 2> imgUp;
    std::array<QLabel*, 2> imgDown;

signals:
    void Click();
    void DblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutCells();
    void BindCell(std::int32_t lCell, std::int32_t lItem);
    void RefreshCells();
    void SelectItem(std::int32_t Index);
    UCatIcon* NewCell();
    void uiCell_Click(std::int32_t lCell);
    void uiCell_DblClick(std::int32_t lCell);
    void uiCell_MouseMove(std::int32_t lCell);

    std::uint32_t m_lBackColor;
    std::uint32_t m_lForeColor;
    std::int32_t m_lCellWidth = 64;
    std::int32_t m_lLabelHeight = 0;
    std::int32_t m_lPageSize = 0;
    std::int32_t m_lFirstShown = 0;
    std::vector<IconItem> m_items;
    std::int32_t m_lCount = 0;
    std::int32_t m_lCurSel = -1;
};
