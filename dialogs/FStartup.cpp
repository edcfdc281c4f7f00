/*
 * Runs the opening dialog, which offers a new document from a template on one tab and recently
 * used files on the other. The template tab goes from a category step to a template step inside
 * USelTmpl, and the OK and back buttons are shown to suit. The recent tab lists the stored entries
 * and previews the selected one through m_preview, after CheckItemFile has made sure the file is
 * there. Each way out goes through Choose, which stores a result code and path for Disp: 0 for
 * cancel, 2 for a document, 3 for a template.
 */
#include "dialogs/FStartup.h"
#include "dialogs/USelTmpl.h"
#include "dialogs/UiFont.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/DocumentOpening.h"
#include "docmodel/FileHeader.h"
#include "docmodel/MRUDir.h"
#include "docmodel/MRUList.h"
#include "docmodel/ProcessState.h"
#include "docmodel/ShowMsg.h"
#include "platform/FileDialog.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>

namespace {

constexpr int kMaxItems = 100;
// Both roles are stored on the file name column, so a row keeps its full path and settings key
// wherever sorting moves it.
constexpr int kPathRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

// The picture box of the preview: it paints through its owner.
class PreviewBox : public QFrame {
public:
    PreviewBox(QWidget* parent, std::function<void()> paint) : QFrame(parent), m_paint(std::move(paint))
    {
        // Sunk like the template step's preview, so the box shows while it is empty too.
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The owner's painter is finished before QFrame opens its own on the same widget, and the
        // border is drawn over the picture's edge.
        m_paint();
        QFrame::paintEvent(event);
    }

private:
    std::function<void()> m_paint;
};

// A recent document counts only as an ordinary file; hidden ones are left out as well.
bool FileIsThere(const QString& strPath)
{
    const QFileInfo fi(strPath);
    return fi.isFile() && !fi.isHidden();
}

bool HasEmptyColumn(const QTreeWidgetItem* item)
{
    // In the recent list an empty column is typically the date, which FillMRUList leaves blank for
    // a file that is not there.
    for (int i = 0; i < item->columnCount(); ++i)
        if (item->text(i).isEmpty())
            return true;
    return false;
}

} // namespace

FStartup::FStartup(QWidget* parent) : QDialog(parent)
{
    setFont(UiFont());
    setFixedSize(724, 356);

    wndSelTab = new QTabBar(this);
    wndSelTab->setGeometry(6, 6, 712, 24);
    wndSelTab->setExpanding(false);
    wndSelTab->addTab(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("新規作成"));
    wndSelTab->addTab(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("最近使用したファイル"));
    wndSelTab->setTabData(0, QStringLiteral("New"));
    wndSelTab->setTabData(1, QStringLiteral("MRU"));
    // Created before the two pages so that it lies beneath them, as later siblings are stacked on
    // top.
    auto* tabClient = new QFrame(this);
    tabClient->setFrameShape(QFrame::StyledPanel);
    tabClient->setGeometry(6, 30, 712, 284);
    // Leaves 6 pixels inside tabClient on each side: 6 + 6 = 12 on the left, and 12 + 700 = 712
    // against 6 + 712 = 718 on the right.
    const QRect rcClient(12, 36, 700, 272);

    UNew = new USelTmpl(this);

    frMRU = new QFrame(this);
    lvMRU = new QTreeWidget(frMRU);
    lvMRU->setGeometry(0, 0, 460, 236);
    lvMRU->setRootIsDecorated(false);
    lvMRU->setHeaderLabels({QStringLiteral("ファイル名"), QStringLiteral("更新日付"), QStringLiteral("ファイル保存場所")});
    lvMRU->header()->setSectionsClickable(true);
    lvMRU->setColumnWidth(colFilename, 150);
    lvMRU->setColumnWidth(colDate, 110);
    cmdOtherFile = new QPushButton(QStringLiteral("その他のファイルを開く(&O)..."), frMRU);
    cmdOtherFile->setGeometry(0, 244, 200, 26);
    cmdOtherFile->setAutoDefault(false);
    lblPreview = new QLabel(QStringLiteral("プレビュー"), frMRU);
    lblPreview->setGeometry(468, 2, 227, 15);
    pctPreview = new PreviewBox(frMRU, [this] { pctPreview_Paint(); });
    pctPreview->setGeometry(468, 20, 227, 242);

    cmdShowCat = new QPushButton(QStringLiteral("≪ カテゴリ選択に戻る"), this);
    cmdShowCat->setGeometry(12, 322, 130, 26);
    cmdShowCat->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(546, 322, 84, 26);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setGeometry(634, 322, 84, 26);
    cmdCancel->setAutoDefault(false);

    connect(wndSelTab, &QTabBar::currentChanged, this, [this] { wndSelTab_Click(); });
    connect(UNew, &USelTmpl::CategorySelected, this, [this] { UNew_CategorySelected(); });
    connect(UNew, &USelTmpl::TemplateSelected, this, [this](const QString& s) { UNew_TemplateSelected(s); });
    connect(cmdShowCat, &QPushButton::clicked, this, [this] { cmdShowCat_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOtherFile, &QPushButton::clicked, this, [this] { cmdOtherFile_Click(); });
    connect(lvMRU, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lvMRU_ItemClick(item); });
    connect(lvMRU, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(lvMRU->header(), &QHeaderView::sectionClicked, this, [this](int column) { lvMRU_ColumnClick(column); });

    // Loading the screen.
    setWindowTitle(QStringLiteral("ペルカ２ Ver.4.1 "));
    UNew->setGeometry(rcClient);
    UNew->UpdateCategoryList();
    UNew->ShowCategory();
    cmdShowCat->hide();
    cmdOK->hide();
    frMRU->setGeometry(UNew->geometry());
    // Filled before currentItemChanged is connected below, so selecting the newest row here
    // neither opens a document nor asks about a missing one.
    FillMRUList();
    wndSelTab->setCurrentIndex(0);
    // The first tab became current when it was added, so setCurrentIndex(0) changes nothing and
    // sends no signal; the page has to be set up by hand.
    wndSelTab_Click();

    // The selection moved by the keyboard previews its item as a click does; a mouse press
    // leaves that to the click it ends in.
    connect(lvMRU, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && QApplication::mouseButtons() == Qt::NoButton)
            lvMRU_ItemClick(item);
    });
}

std::int16_t FStartup::Disp(QString& strFilename)
{
    FStartup dlg;
    dlg.exec();
    // After a cancel the caller's strFilename keeps the value it came with.
    if (dlg.m_nResult != 0)
        strFilename = dlg.m_strFilename;
    return dlg.m_nResult;
}

QString FStartup::ItemPath(const QTreeWidgetItem* item)
{
    return item->data(colFilename, kPathRole).toString();
}

QString FStartup::ItemKey(const QTreeWidgetItem* item)
{
    return item->data(colFilename, kKeyRole).toString();
}

void FStartup::FillMRUList()
{
    const QList<QPair<QString, QString>> entries = GetMRUEntries();
    lvMRU->clear();
    // Walks the entries backwards, so the last one returned by GetMRUEntries gets the top row.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QString& strPath = entries[i].second;
        const qsizetype slash = strPath.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QString strName = strPath.mid(slash + 1);
        const qsizetype dot = strName.lastIndexOf(QLatin1Char('.'));
        if (dot < 0)
            continue;
        QString strDate;
        if (FileIsThere(strPath))
            strDate = QFileInfo(strPath).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
        // "C:/Docs/card.kvd" is listed as "card", its date and "C:/Docs". Entries without a slash,
        // or without a dot in the file name, were skipped above.
        auto* item = new QTreeWidgetItem(lvMRU, {strName.left(dot), strDate, strPath.left(slash)});
        item->setData(colFilename, kPathRole, strPath);
        item->setData(colFilename, kKeyRole, entries[i].first);
    }

    // Above 100 rows, the first row with an empty column goes, and the bottom row when there is
    // none. With 102 rows and one missing file, that file's row goes first and then the bottom
    // one. The stored entries are not touched.
    while (lvMRU->topLevelItemCount() > kMaxItems) {
        int nDrop = lvMRU->topLevelItemCount() - 1;
        for (int i = 0; i < lvMRU->topLevelItemCount(); ++i)
            if (HasEmptyColumn(lvMRU->topLevelItem(i))) {
                nDrop = i;
                break;
            }
        delete lvMRU->takeTopLevelItem(nDrop);
    }

    QTreeWidgetItem* newest = nullptr;
    for (int i = 0; i < lvMRU->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvMRU->topLevelItem(i);
        // Dates compare as text because year, month, day and time have fixed widths in that order:
        // "2024/02/10 09:00" is above "2024/02/09 18:30". A blank date is below them all, and on a
        // tie the upper row stays.
        if (!newest || item->text(colDate) > newest->text(colDate))
            newest = item;
    }
    if (newest)
        lvMRU->setCurrentItem(newest);
}

void FStartup::wndSelTab_Click()
{
    const int nPage = wndSelTab->currentIndex() + 1;
    // Pages count from 1. Setting up the page already on show is skipped, which also saves loading
    // its preview again.
    if (nPage == m_nPage)
        return;
    m_nPage = nPage;
    if (nPage == 1) {
        UNew->show();
        frMRU->hide();
        // Coming back to this tab finds the template page at the step it was left in, so the
        // buttons follow that step.
        const bool bTemplateStep = !UNew->IsCategoryListVisible();
        cmdOK->setVisible(bTemplateStep);
        cmdShowCat->setVisible(bTemplateStep);
        return;
    }
    frMRU->show();
    UNew->hide();
    cmdOK->show();
    cmdShowCat->hide();
    if (QTreeWidgetItem* item = lvMRU->currentItem()) {
        // Lets the new page appear before a document is loaded for the preview or a missing file
        // is asked about.
        QApplication::processEvents();
        lvMRU_ItemClick(item);
    }
}

void FStartup::UNew_CategorySelected()
{
    UNew->ShowTemplate();
    cmdShowCat->show();
    cmdOK->show();
}

void FStartup::UNew_TemplateSelected(const QString& strFilename)
{
    Choose(3, strFilename);
}

void FStartup::cmdShowCat_Click()
{
    UNew->ShowCategory();
    cmdShowCat->hide();
    cmdOK->hide();
    UNew->setFocus();
}

void FStartup::Choose(std::int16_t nResult, const QString& strPath)
{
    // Stored before the dialog closes, since Disp reads both members once exec has returned.
    m_nResult = nResult;
    m_strFilename = strPath;
    if (nResult == 0)
        reject();
    else
        accept();
}

bool FStartup::CheckItemFile(QTreeWidgetItem* item)
{
    if (FileIsThere(ItemPath(item)))
        return true;
    if (ShowMsg(QStringLiteral("このファイルは削除されたか、移動されているため、開けません。一覧から削除しますか？"), 52) == 6) {
        // The key is read from the row while the row still exists; it is deleted just below.
        DeleteSetting(MRUSection(), ItemKey(item));
        {
            // The selection falls to another item, which is not asked about when its file is
            // missing too ...
            const QSignalBlocker blocker(lvMRU);
            delete item;
        }
        // ... but is previewed, so the highlighted row and the preview agree.
        ShowPreview(lvMRU->currentItem());
    }
    // False whether or not the entry was removed. The item may be deleted by now, so a caller must
    // not use it after a false result.
    return false;
}

void FStartup::cmdOK_Click()
{
    if (m_nPage == 1) {
        const QString strPath = UNew->CurrentTemplate();
        // An empty path means that no template is selected; the dialog stays open.
        if (strPath.isEmpty())
            ShowMsg(QStringLiteral("テンプレートを選択してください。"), 48);
        else
            Choose(3, strPath);
        return;
    }
    QTreeWidgetItem* item = lvMRU->currentItem();
    if (!item) {
        ShowMsg(QStringLiteral("ファイルを選択してください。"), 48);
        return;
    }
    // A missing file keeps the dialog open, and the path is read from the item after the check has
    // passed.
    if (CheckItemFile(item))
        Choose(2, ItemPath(item));
}

void FStartup::cmdCancel_Click()
{
    Choose(0, QString());
}

void FStartup::cmdOtherFile_Click()
{
    FileDialogRequest request;
    request.strFilter = QStringLiteral("ペルカファイル(*.kvd)|*.kvd|すべてのファイル(*.*)|*.*");
    request.strDefaultExt = QStringLiteral("kvd");
    request.lFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_NOREADONLYRETURN;
    request.strInitDir = GetMRUDir(QStringLiteral("Document"), ProgramFolder());
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.bCancelled)
        return;
    switch (GetDocFileType(chosen.strFileName)) {
    // A plain document is the one kind accepted directly; the refused kinds show a message and
    // leave the dialog open for another choice.
    case dftDocument:
        Choose(2, chosen.strFileName);
        break;
    case dftForeign:
        ShowMsg(QStringLiteral("選択されたファイルは") + MsgBoxTitle() + QStringLiteral("のファイルではありません。"), 48);
        break;
    case dftTemplate:
        ShowMsg(QStringLiteral("選択されたファイルはテンプレートファイルです。\r\nテンプレートファイルを編集することはできません。"), 48);
        break;
    case dftNewerDocument:
    case dftNewerTemplate:
        // A file of a later version cannot be read, whichever kind it is; the user is told
        // that, in the words a newer document gets, not that it is no file of this program.
        ShowMsg(NewerVersionMessage(false), 16);
        break;
    default: {
        // A file gone since it was chosen: the screen says why it does not open in the words
        // File > Open uses, by trying it the same way.
        CPlaxDocument doc;
        // doc is a scratch document for the attempt. If it opens after all, just the path is
        // passed on and the contents are dropped.
        if (OpenDocumentTelling(doc, chosen.strFileName))
            Choose(2, chosen.strFileName);
        break;
    }
    }
}

void FStartup::lvMRU_ItemClick(QTreeWidgetItem* item)
{
    // The box is blank while a missing file is asked about.
    ShowPreview(nullptr);
    // On false the item may be gone, and CheckItemFile has already previewed the row that took its
    // place.
    if (CheckItemFile(item))
        ShowPreview(item);
}

void FStartup::ShowPreview(QTreeWidgetItem* item)
{
    CPlaxDocument& doc = m_preview.Document();
    // Emptied first, so the box stays blank for no item, a missing file or one that does not open.
    // The update() below only schedules painting, so a successful load asks for it again.
    doc.ResetContent();
    pctPreview->update();
    if (!item || !FileIsThere(ItemPath(item)))
        return;
    SetMousePointer(vbHourglass);
    const bool bOpened = doc.OpenDocument(ItemPath(item));
    SetMousePointer(vbDefault);
    if (!bOpened)
        return;
    // The picture is fitted inside the border: 2 pixels on each side leave 223 by 238 of the 227
    // by 242 box. pctPreview_Paint draws into the same rectangle.
    m_preview.SetMapping(pctPreview->contentsRect().size());
    pctPreview->update();
}

void FStartup::lvMRU_ColumnClick(int column)
{
    // Dates run newest first, with blank ones at the end, and the other columns run from A on. A
    // second click on the same column gives the same order again.
    const Qt::SortOrder order = column == colDate ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvMRU->sortItems(column, order);
    lvMRU->header()->setSortIndicator(column, order);
    lvMRU->header()->setSortIndicatorShown(true);
}

void FStartup::pctPreview_Paint()
{
    // A widget can be painted on only during its own paint event, so this runs from
    // PreviewBox::paintEvent; elsewhere update() is called instead.
    QPainter painter(pctPreview);
    m_preview.Paint(painter, pctPreview->contentsRect());
}
