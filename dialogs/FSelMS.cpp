/*
 * Lets the user pick a stock sentence from a system store or a user store, and edit the user's
 * own. The constructor reads both stores and then lists the categories; choosing a category fills
 * m_colShown and the sentence list, and choosing a sentence fills the preview and sets the
 * buttons. List rows carry a category code or a Seq number, through which handlers find the data
 * behind a row. Each edit runs in the order store, file, list, and a failure at one of these steps
 * goes to ReportFailedChange, which reads the user store again. Disp returns m_strResult, which
 * stays empty unless a sentence is accepted.
 */
#include "dialogs/FSelMS.h"
#include "dialogs/CModelSentence.h"
#include "dialogs/FEditMS.h"
#include "dialogs/UiFont.h"
#include "docmodel/ShowMsg.h"
#include "platform/ProgramFolder.h"
#include "platform/UserDataFolder.h"
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// This code decides which store a category is read from and whether its sentences may be edited.
const std::int32_t kUserCatCode = 101;
const QString kUserCatName = QStringLiteral("ユーザー登録");

std::int32_t ItemData(const QListWidget* list, int lIndex)
{
    // lIndex must be an existing row: item() gives null outside the list, and the result is used
    // unchecked.
    return list->item(lIndex)->data(Qt::UserRole).toInt();
}

void AddItem(QListWidget* list, const QString& strText, std::int32_t lData)
{
    // Naming the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(strText, list);
    item->setData(Qt::UserRole, lData);
}

// Makes lIndex the list's selection without its signal; the caller runs the click handler,
// which then runs once whether or not the selection moved.
void SelectRow(QListWidget* list, int lIndex)
{
    const QSignalBlocker blocker(list);
    list->setCurrentRow(lIndex);
}

QString TextDataFile(const QString& strName)
{
    return ProgramFolder() + QStringLiteral("/TextData/") + strName;
}

} // namespace

FSelMS::FSelMS(CModelSentence& sysStore, CModelSentence& usrStore, QWidget* parent)
    : QDialog(parent), m_sysStore(sysStore), m_usrStore(usrStore)
{
    setWindowTitle(QStringLiteral("文例選択"));
    setFont(UiFont());
    setFixedSize(560, 323);

    auto label = [this](const QString& strText, int x, int y, int w) {
        auto* l = new QLabel(strText, this);
        l->setGeometry(x, y, w, 17);
    };
    label(QStringLiteral("分類"), 8, 8, 160);
    lbxCategory = new QListWidget(this);
    lbxCategory->setGeometry(8, 26, 160, 236);
    label(QStringLiteral("文例"), 176, 8, 376);
    lbxSentence = new QListWidget(this);
    lbxSentence->setGeometry(176, 26, 376, 140);
    label(QStringLiteral("文例プレビュー"), 176, 172, 376);
    txtPreview = new QPlainTextEdit(this);
    txtPreview->setGeometry(176, 190, 376, 72);
    txtPreview->setReadOnly(true);
    txtPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label(QStringLiteral("分類 [ユーザー登録] の文例は新規作成・変更・削除することができます"), 8, 268, 544);
    auto button = [this](const QString& strCaption, int x) {
        auto* b = new QPushButton(strCaption, this);
        b->setGeometry(x, 292, 80, 23);
        // Keeps Enter on the OK button, which is made the default below, when the focus is on one
        // of the others.
        b->setAutoDefault(false);
        return b;
    };
    cmdNew = button(QStringLiteral("文例新規"), 8);
    cmdMod = button(QStringLiteral("文例変更"), 94);
    cmdDel = button(QStringLiteral("文例削除"), 180);
    cmdOK = button(QStringLiteral("OK"), 386);
    cmdOK->setDefault(true);
    cmdCancel = button(QStringLiteral("キャンセル"), 472);

    connect(lbxCategory, &QListWidget::currentRowChanged, this, [this] { lbxCategory_Click(); });
    connect(lbxSentence, &QListWidget::currentRowChanged, this, [this] { lbxSentence_Click(); });
    connect(lbxSentence, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdMod, &QPushButton::clicked, this, [this] { cmdMod_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // A missing file is an empty store; a system file that fails to read keeps what the store
    // held, and the chooser opens all the same.
    QString strErrMsg;
    m_sysStore.ReadDataFile(TextDataFile(QStringLiteral("MSSYS.TXT")), false, strErrMsg);
    // Both stores have to be read before Form_Load, which lists their contents.
    ReadUserStore();
    Form_Load();
}

void FSelMS::ReadUserStore()
{
    // The user's file is kept where the user may write (beside the program's, or in the
    // user's data folder when the program's cannot be written); until the user has one there,
    // the program's copy is read. A user file that fails to read is never written over: its
    // store forgets it, and no file is saved to, so that a later save fails instead of
    // replacing the file with what an earlier opening read.
    const QString own = UserFilesFolder(QStringLiteral("TextData"), UserDataFolder()) + QStringLiteral("/MSUSR.TXT");
    // The program's copy is just a starting point: m_strUserFile is the user's own path either
    // way, so the first save creates that file.
    const QString source = QFileInfo::exists(own) ? own : TextDataFile(QStringLiteral("MSUSR.TXT"));
    QString strErrMsg;
    m_strUserFile = own;
    if (!m_usrStore.ReadDataFile(source, false, strErrMsg)) {
        m_usrStore.ResetContent();
        m_strUserFile.clear();
    }
    // Runs after a good read and after an emptied store alike, so the user category is named in
    // both cases.
    m_usrStore.AddCategory(kUserCatCode, kUserCatName, false);
}

bool FSelMS::SaveUserStore()
{
    QString strErrMsg;
    return m_usrStore.SaveDataFileAs(m_strUserFile, strErrMsg);
}

void FSelMS::ReportFailedChange(const QString& strMsg)
{
    ShowMsg(strMsg, 16);
    // A change the file did not take is dropped here, or the next save that works would
    // write it after all. The re-read sentences have new Seq numbers, so the list shown is
    // built anew, on the row it stood on.
    ReadUserStore();
    // With a system category on show, the list holds none of the sentences just read again, so it
    // can stay as it is.
    if (!IsUserCategorySelected())
        return;
    // Taken before the refresh, which moves the selection to the first row.
    const int lRow = lbxSentence->currentRow();
    RefreshUserCategory();
    // The list read back may be shorter than the one shown: row 4 of a list that now has 4
    // sentences (rows 0 to 3) is gone, and the first row stays selected.
    if (lRow >= 0 && lRow < lbxSentence->count()) {
        SelectRow(lbxSentence, lRow);
        lbxSentence_Click();
    }
}

QString FSelMS::Disp(QWidget* parent)
{
    static CModelSentence sysStore;
    static CModelSentence usrStore;
    FSelMS dlg(sysStore, usrStore, parent);
    dlg.exec();
    return dlg.m_strResult;
}

void FSelMS::Form_Load()
{
    for (const CPlaxMSCategory& cat : m_sysStore.GetCategoryList())
        AddItem(lbxCategory, cat.Name, cat.CatCode);
    // The user category goes last and is listed even when the system store is empty, so row 0
    // exists for the selection below.
    AddItem(lbxCategory, kUserCatName, kUserCatCode);
    SelectRow(lbxCategory, 0);
    lbxCategory_Click();
}

void FSelMS::lbxCategory_Click()
{
    const int lIndex = lbxCategory->currentRow();
    if (lIndex < 0) {
        UpdateButtons();
        return;
    }
    const std::int32_t lCatCode = ItemData(lbxCategory, lIndex);
    {
        // Clearing moves the current row, which would run lbxSentence_Click in the middle of the
        // rebuild.
        const QSignalBlocker blocker(lbxSentence);
        lbxSentence->clear();
    }
    txtPreview->clear();
    // m_colShown has to match the rows about to be listed, since GetSelectedSentence looks up the
    // full text in it.
    m_colShown = (lCatCode == kUserCatCode ? m_usrStore : m_sysStore).GetSentenceList(lCatCode);
    if (m_colShown.empty()) {
        UpdateButtons();
        return;
    }
    // A row shows its sentence on one line, "a CR LF b" as "a b"; the line breaks survive in
    // m_colShown, and Seq links the two.
    for (const CPlaxMSData& data : m_colShown)
        AddItem(lbxSentence, QString(data.Text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), data.Seq);
    SelectRow(lbxSentence, 0);
    lbxSentence_Click();
}

void FSelMS::lbxSentence_Click()
{
    txtPreview->clear();
    if (lbxSentence->currentRow() >= 0)
        txtPreview->setPlainText(GetSelectedSentence());
    UpdateButtons();
}

void FSelMS::UpdateButtons()
{
    const int lCategory = lbxCategory->currentRow();
    const bool bSentence = lbxSentence->currentRow() >= 0;
    // Changing and deleting need both a selected sentence and the user category, while OK needs
    // just a sentence. New is open in every category, as it adds to the user category whichever is
    // selected.
    const bool bEditable = lCategory >= 0 && bSentence && ItemData(lbxCategory, lCategory) == kUserCatCode;
    cmdMod->setEnabled(bEditable);
    cmdDel->setEnabled(bEditable);
    cmdOK->setEnabled(bSentence);
    cmdNew->setEnabled(true);
}

QString FSelMS::GetSelectedSentence() const
{
    const int lIndex = lbxSentence->currentRow();
    if (lIndex < 0)
        return QString();
    // Looked up by Seq and not by row, because cmdOK_Click can take a row out of the list without
    // taking it out of m_colShown.
    const std::int32_t lSeq = ItemData(lbxSentence, lIndex);
    for (const CPlaxMSData& data : m_colShown)
        if (data.Seq == lSeq)
            return data.Text;
    return QString();
}

int FSelMS::FindUserCategoryIndex() const
{
    for (int i = 0; i < lbxCategory->count(); ++i)
        if (ItemData(lbxCategory, i) == kUserCatCode)
            return i;
    return -1;
}

bool FSelMS::IsUserCategorySelected() const
{
    const int lIndex = lbxCategory->currentRow();
    // The first test matters when nothing is selected and the user category is not listed: both
    // indexes are then -1 and would compare equal.
    return lIndex >= 0 && lIndex == FindUserCategoryIndex();
}

int FSelMS::UserSentenceIndex(const QString& strNoSentence) const
{
    // Another category gives -1 without a message; the message is kept for the user category with
    // no sentence selected.
    if (!IsUserCategorySelected())
        return -1;
    const int lIndex = lbxSentence->currentRow();
    if (lIndex < 0)
        ShowMsg(strNoSentence, 48);
    return lIndex;
}

void FSelMS::cmdOK_Click()
{
    const int lIndex = lbxSentence->currentRow();
    if (lIndex < 0) {
        ShowMsg(QStringLiteral("文例を選択してください。"), 48);
        return;
    }
    const QString strText = GetSelectedSentence();
    // An empty text cannot be returned, since Disp's caller would take it for a cancel. It also
    // covers a Seq that was not found.
    if (!strText.isEmpty()) {
        m_strResult = strText;
        accept();
        return;
    }
    ShowMsg(QStringLiteral("エラーが発生しました。この文例は使用できません。"), 16);
    {
        const QSignalBlocker blocker(lbxSentence);
        // takeItem hands the row over to the caller, so it is deleted here. Setting the current
        // row to -1 then leaves no neighbour selected, and the user has to choose again.
        delete lbxSentence->takeItem(lIndex);
        lbxSentence->setCurrentRow(-1);
    }
    UpdateButtons();
}

void FSelMS::cmdCancel_Click()
{
    m_strResult.clear();
    reject();
}

bool FSelMS::RefreshUserCategory()
{
    const int lIndex = FindUserCategoryIndex();
    if (lIndex < 0)
        return false;
    SelectRow(lbxCategory, lIndex);
    // SelectRow sends no signal, so the handler is called by hand; this rebuilds the list even
    // when the category was already selected.
    lbxCategory_Click();
    return true;
}

bool FSelMS::ShowUserSentence(std::int32_t lSeq)
{
    if (!RefreshUserCategory())
        return false;
    for (int i = 0; i < lbxSentence->count(); ++i) {
        if (ItemData(lbxSentence, i) == lSeq) {
            SelectRow(lbxSentence, i);
            lbxSentence_Click();
            return true;
        }
    }
    return false;
}

void FSelMS::cmdNew_Click()
{
    QString strText;
    if (!FEditMS::Disp(strText, this))
        return;
    const std::int32_t lSeq = m_usrStore.AddSentence(kUserCatCode, strText);
    // The tests stop at the first failure: a sentence that was not added is not saved, and one
    // that was not saved is not shown. On success the user category is selected, with the new
    // sentence in it.
    if (lSeq == -1 || !SaveUserStore() || !ShowUserSentence(lSeq))
        ReportFailedChange(QStringLiteral("ユーザー文例の登録に失敗しました。"));
}

void FSelMS::cmdMod_Click()
{
    const int lIndex = UserSentenceIndex(QStringLiteral("変更する文例を選択してください。"));
    if (lIndex < 0)
        return;
    const std::int32_t lSeq = ItemData(lbxSentence, lIndex);
    // The editor starts from the full text with its line breaks, not from the one-line form in the
    // list.
    QString strText = GetSelectedSentence();
    if (!FEditMS::Disp(strText, this))
        return;
    if (!m_usrStore.ModifySentence(kUserCatCode, lSeq, strText) || !SaveUserStore() ||
        !ShowUserSentence(lSeq))
        ReportFailedChange(QStringLiteral("ユーザー文例の変更に失敗しました。"));
}

void FSelMS::cmdDel_Click()
{
    const int lIndex = UserSentenceIndex(QStringLiteral("削除する文例を選択してください。"));
    if (lIndex < 0)
        return;
    if (ShowMsg(QStringLiteral("削除します。よろしいですか？"), 36) != 6)
        return;
    // The refresh selects the first remaining sentence; when the last one was deleted, the list is
    // empty and change, delete and OK are disabled.
    if (m_usrStore.DeleteSentence(kUserCatCode, ItemData(lbxSentence, lIndex)) && SaveUserStore())
        RefreshUserCategory();
    else
        ReportFailedChange(QStringLiteral("ユーザー文例の削除に失敗しました。"));
}
