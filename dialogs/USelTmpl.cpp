/*
 * Lets the user choose a category and then a template, on two frames that share one area. Category
 * tiles carry folder names as tags; ShowTemplate turns the selected tag into m_strCurCategory and
 * lists that folder's paper types. Selecting a type runs UTmplType_Click, which reads its entries
 * into m_templates, and FilterTemplateList builds the visible rows from them. Each row holds its
 * index into m_templates, so the vector and the rows must be replaced together, as SetTemplates
 * does. Selecting a row loads its preview, which is painted from an event filter.
 */
#include "dialogs/USelTmpl.h"
#include "dialogs/UCatIconList.h"
#include "dialogs/NoInputMethod.h"
#include "dialogs/UIconList.h"
#include "dialogs/UiFont.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/Conversions.h"
#include "docmodel/ShowMsg.h"
#include "pictures/PictureDecode.h"
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>

namespace {

const QString kCatIcon = QStringLiteral("CatIcon.ico");
const QString kTypeIcon = QStringLiteral("TypeIcon.ico");

// A row of a sorted list: rows stand in ascending order of their text, letter case ignored.
class SortedListItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // QListWidget places its rows with this operator, so the override replaces its own text
    // comparison.
    bool operator<(const QListWidgetItem& other) const override { return ListOrderLess(text(), other.text()); }
};

// A store folder's icon, read like every picture that is not the program's own; an empty
// picture when it does not decode.
QPixmap StoreIcon(const QString& strPath)
{
    const QByteArray bytes = ReadFileAsByteStr(strPath);
    const PicturePtr picture = LoadPictureFromBytes(bytes, 1, std::int32_t(bytes.size()), QStringLiteral("jpg"));
    // A folder whose icon does not decode is still listed, with its caption and no picture.
    return picture ? QPixmap::fromImage(picture->Bitmap()) : QPixmap();
}

// The parent owns the label, so callers may drop the returned pointer.
QLabel* NewLabel(const QString& strCaption, QWidget* parent, const QRect& rc)
{
    auto* label = new QLabel(strCaption, parent);
    label->setGeometry(rc);
    return label;
}

} // namespace

USelTmpl::USelTmpl(QWidget* parent)
    : QWidget(parent),
      frSelCat(new QWidget(this)),
      frSelTmpl(new QWidget(this)),
      UCatList(new UCatIconList(frSelCat)),
      UTmplType(new UIconList(frSelTmpl)),
      lbxTemplates(new QListWidget(frSelTmpl)),
      txtFilter(new QLineEdit(frSelTmpl)),
      pctPreview(new QFrame(frSelTmpl)),
      tmrFilter(new QTimer(this))
{
    setFont(UiFont());
    resize(700, 272);
    // Both frames cover the same area, so one must be hidden while the other is shown.
    frSelCat->setGeometry(0, 2, 700, 272);
    frSelTmpl->setGeometry(0, 2, 700, 272);
    frSelTmpl->hide();

    NewLabel(QStringLiteral("用紙のカテゴリを選択してください"), frSelCat, QRect(6, 8, 678, 15));
    UCatList->setGeometry(6, 24, 688, 244);

    NewLabel(QStringLiteral("使い方"), frSelTmpl, QRect(6, 8, 126, 15));
    UTmplType->setGeometry(6, 26, 126, 242);
    // The caption ends where the filter's own begins: lying over the filter box, it would
    // take the clicks meant for the box.
    NewLabel(QStringLiteral("用紙を選択してください"), frSelTmpl, QRect(136, 8, 160, 15));
    lbxTemplates->setGeometry(136, 26, 326, 242);
    // Sorting gives a row a different number from its entry in m_templates, so code must go
    // through the row's UserRole index.
    lbxTemplates->setSortingEnabled(true);
    NewLabel(QStringLiteral("番号検索"), frSelTmpl, QRect(296, 8, 53, 16));
    txtFilter->setGeometry(350, 4, 60, 18);
    txtFilter->setMaxLength(5);
    DisableInputMethod(*txtFilter);
    // The filter sees key presses before the box does and can swallow them.
    txtFilter->installEventFilter(this);
    NewLabel(QStringLiteral("プレビュー"), frSelTmpl, QRect(468, 8, 227, 15));
    pctPreview->setGeometry(468, 26, 227, 242);
    pctPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pctPreview->setLineWidth(2);
    pctPreview->installEventFilter(this);
    // The wait runs from the last change: three digits typed quickly cause one filtering, 750 ms
    // after the third.
    tmrFilter->setInterval(750);

    connect(UCatList, &UCatIconList::Click, this, &USelTmpl::UCatList_Click);
    connect(UTmplType, &UIconList::Click, this, &USelTmpl::UTmplType_Click);
    // This also reports row -1 when the list loses its current row, so the handler has to accept
    // it.
    connect(lbxTemplates, &QListWidget::currentRowChanged, this, &USelTmpl::lbxTemplates_Click);
    connect(lbxTemplates, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lbxTemplates_DblClick(lbxTemplates->row(item)); });
    // Starting a timer that is running restarts its interval; qOverload<> picks the start() that
    // keeps the interval set above.
    connect(txtFilter, &QLineEdit::textChanged, tmrFilter, qOverload<>(&QTimer::start));
    connect(tmrFilter, &QTimer::timeout, this, &USelTmpl::tmrFilter_Timer);
}

USelTmpl::~USelTmpl() = default;

QString USelTmpl::CurrentTemplate() const
{
    const QListWidgetItem* item = lbxTemplates->currentItem();
    // Current and selected are separate states in Qt: a row can stay current after it is
    // deselected, and it then counts as no choice.
    if (!item || !item->isSelected())
        return QString();
    return m_templates[item->data(Qt::UserRole).toUInt()].FilePath;
}

void USelTmpl::UpdateCategoryList()
{
    UCatList->SetCellWidth(130);
    UCatList->SetLabelHeight(QFontMetrics(font()).height() * 6);
    m_strCurFolder = TemplateFolder();
    const QStringList names = ReadStoreFolders(m_strCurFolder);
    UCatList->Clear();
    // Forgetting the category makes the next ShowTemplate read the paper types anew, even when the
    // same folder is chosen again.
    m_strCurCategory.clear();
    for (const QString& name : names) {
        const QString strIcon = m_strCurFolder + name + QLatin1Char('/') + kCatIcon;
        // A folder without its icon file is not offered as a category.
        if (QFileInfo(strIcon).isFile())
            UCatList->AddItem(StoreFolderCaption(name), StoreIcon(strIcon), name);
    }
}

void USelTmpl::ShowCategory(const QString& strDef)
{
    frSelCat->show();
    frSelTmpl->hide();
    m_bCategoryVisible = true;
    if (strDef.isEmpty())
        return;
    // The first tile with exactly this folder name is selected; with no match the selection stays
    // as it was.
    for (std::int32_t i = 0; i < UCatList->Count(); ++i) {
        if (UCatList->GetItemTag(i) == strDef) {
            UCatList->SetCurSel(i);
            return;
        }
    }
}

void USelTmpl::ShowTemplate()
{
    frSelCat->hide();
    frSelTmpl->show();
    m_bCategoryVisible = false;
    // The switch is painted before the lists are read.
    QApplication::processEvents();
    const QString strCategory = UCatList->GetItemTag(UCatList->CurSel());
    if (strCategory != m_strCurCategory) {
        m_strCurCategory = strCategory;
        UpdateTemplateList();
    }
}

void USelTmpl::UpdateTemplateList()
{
    // UTmplType_Click builds its path from this folder, so it must be set before a type is
    // selected below.
    m_strCurFolder = TemplateFolder() + m_strCurCategory + QLatin1Char('/');
    const QStringList names = ReadStoreFolders(m_strCurFolder);
    UTmplType->Clear();
    for (const QString& name : names) {
        const QString strIcon = m_strCurFolder + name + QLatin1Char('/') + kTypeIcon;
        if (QFileInfo(strIcon).isFile())
            UTmplType->AddItem(StoreFolderCaption(name), StoreIcon(strIcon), name);
    }
    // The templates are not read here: UTmplType_Click reads them once the list reports its new
    // selection.
    if (UTmplType->Count() > 0)
        UTmplType->SetCurSel(0);
    else
        // Nothing of the category shown before may stay to be chosen.
        SetTemplates({});
}

void USelTmpl::UCatList_Click()
{
    emit CategorySelected(UCatList->GetItemTag(UCatList->CurSel()));
}

void USelTmpl::UTmplType_Click()
{
    SetTemplates(ReadTemplateEntries(m_strCurFolder + UTmplType->GetItemTag(UTmplType->CurSel()) + QLatin1Char('/')));
}

void USelTmpl::SetTemplates(std::vector<TemplateEntry> templates)
{
    m_templates = std::move(templates);
    // If this changes the text, it starts the filter timer; FilterTemplateList stops it again, so
    // the list is not filtered a second time.
    txtFilter->clear();
    // Forced, because the last filter may also have been empty while the entries behind it are
    // new.
    FilterTemplateList(QString(), true);
}

void USelTmpl::FilterTemplateList(const QString& strFilter, bool bForce)
{
    if (strFilter == m_strLastFilter && !bForce)
        return;
    tmrFilter->stop();
    // The preview is emptied here because lbxTemplates_Click ignores row -1; if no row matches,
    // the old label would otherwise stay.
    m_preview.Document().ResetContent();
    pctPreview->update();
    lbxTemplates->clear();
    for (std::size_t i = 0; i < m_templates.size(); ++i) {
        const TemplateEntry& entry = m_templates[i];
        // The number must begin with the filter: "31" keeps "31001" and drops "13100".
        if (!strFilter.isEmpty() && !entry.SheetNo.startsWith(strFilter))
            continue;
        // The text starts with the model number, so the rows sort by it before the name.
        auto* row = new SortedListItem(entry.SheetNo + QLatin1Char(' ') + entry.TemplateName);
        // The index refers to the unfiltered vector, so it stays right when entries are skipped or
        // sorted elsewhere.
        row->setData(Qt::UserRole, static_cast<uint>(i));
        lbxTemplates->addItem(row);
    }
    m_strLastFilter = strFilter;
    // This makes the first row in sorted order current, and lbxTemplates_Click then loads its
    // preview.
    if (lbxTemplates->count() > 0)
        lbxTemplates->setCurrentRow(0);
}

void USelTmpl::tmrFilter_Timer()
{
    // The timer repeats by default; without the stop, the message below would return at every
    // interval.
    tmrFilter->stop();
    const QString strFilter = txtFilter->text().trimmed();
    // The key filter does not see pasted text, so the whole text is checked again; when it fails,
    // the list keeps its last filter.
    if (IsDigitsOnly(strFilter, false))
        FilterTemplateList(strFilter, false);
    else
        ShowMsg(QStringLiteral("用紙型番は半角数字で入力してください"), 48);
}

void USelTmpl::lbxTemplates_Click(int row)
{
    if (row < 0)
        return;
    const TemplateEntry& entry = m_templates[lbxTemplates->item(row)->data(Qt::UserRole).toUInt()];
    // A template that does not load leaves the document empty, and the box is repainted
    // blank: the label of the row selected before must not stand under this one.
    if (m_preview.Document().CreateFromTemplate(entry.FilePath))
        m_preview.SetMapping(pctPreview->contentsRect().size());
    pctPreview->update();
}

void USelTmpl::lbxTemplates_DblClick(int row)
{
    if (row < 0)
        return;
    emit TemplateSelected(m_templates[lbxTemplates->item(row)->data(Qt::UserRole).toUInt()].FilePath);
}

// Call this only while pctPreview handles a paint event, since Qt allows painting on a widget only
// then. The painter ends on return, before the frame opens its own.
void USelTmpl::pctPreview_Paint()
{
    QPainter painter(pctPreview);
    m_preview.Paint(painter, pctPreview->contentsRect());
}

bool USelTmpl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pctPreview && event->type() == QEvent::Paint) {
        // The frame is drawn over the picture afterwards.
        pctPreview_Paint();
        return false;
    }
    if (watched == txtFilter && event->type() == QEvent::KeyPress) {
        // Only the digits and the editing keys reach the box.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrow keys carry no text and Backspace carries a control character, so both pass without
        // the digit test.
        if (!text.isEmpty() && text[0].isPrint() && !IsDigitsOnly(text, true))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
