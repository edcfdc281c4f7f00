#pragma once
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <vector>

class UIcon;

// A vertical list of icon items of one height, stacked from the top, with one selected item
// and keyboard movement. It does not scroll: items below its bottom edge stay out of sight.
class UIconList : public QWidget {
    Q_OBJECT
public:
    explicit UIconList(QWidget* parent = nullptr);

    std::int16_t CurSel() const { return m_nCurSel; }
    // A value outside the list is ignored.
    void SetCurSel(std::int16_t Index);
    std::int16_t Count() const { return m_nCount; }
    // Beyond 32767 items nothing more is added.
    void AddItem(const QString& strCaption, const QPixmap& pic, const QString& strTag = QString());
    QString GetItemTag(std::int16_t Index) const;
    void Clear();

    std::int16_t PageSize() const { return m_nPageSize; }

    QWidget* PClient;
    // Item 0 always exists and is used again after Clear.
    std::vector<UIcon*> UIconItem;

signals:
    // The selection moved to an item.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SelectItem(std::int16_t Index);
    UIcon* NewItem(std::int16_t Index);

    int m_lItemHeight = 60;
    std::int16_t m_nCurSel = -1;
    std::int16_t m_nPageSize = 0;
    std::int16_t m_nCount = 0;
    std::vector<QString> m_tags;
};
