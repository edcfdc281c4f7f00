/*
 * Carries out the File, Grid and Help commands and the toolbar buttons, each run inside
 * RunFileCommand so that an exception ends the command with a message. Commands that replace or
 * leave the document first pass QueryDropDocument, which commits pending typing and offers to
 * save. New and Open build the next document separately and install it only once it has loaded,
 * with SetDocument followed by FinishLoadingDocument. The save commands meet in
 * SaveCurrentDocument, which also updates the list of recent files.
 */
#include "platform/CPrintInfo.h"
#include "dialogs/FAbout.h"
#include "dialogs/FGrid.h"
#include "dialogs/FNew.h"
#include "dialogs/FPrintPart.h"
#include "dialogs/FPrintSheet.h"
#include "dialogs/FQuerySaveChange.h"
#include "dialogs/FSaveAsTemplate.h"
#include "dialogs/FSelSaveMethod.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/Conversions.h"
#include "docmodel/DocumentOpening.h"
#include "docmodel/MRUDir.h"
#include "docmodel/MRUList.h"
#include "docmodel/PathNames.h"
#include "docmodel/ProcessState.h"
#include "docmodel/ShowMsg.h"
#include "docmodel/SystemServices.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "pictures/PictureExport.h"
#include "platform/FileDialog.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/SettingsStore.h"
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QToolBar>
#include <functional>
#include <vector>

namespace {

const QString kGridSection = QStringLiteral("Grid");
// The highest slot number handed out for the recent list; slots count from 1.
constexpr std::int32_t kMRUSlots = 100;
const QString kDocFilter = QStringLiteral("ペルカファイル(*.kvd)|*.kvd");
const QString kNoDocument = QStringLiteral("データが存在しません。");
const QString kImageFailed = QStringLiteral("画像の作成に失敗しました。");

// The picture formats of the export, in the order of the dialog's filter.
const QString kExportExt[] = {QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".gif")};

FileDialogRequest DocumentDialog(bool bSave, const QString& strFileName)
{
    FileDialogRequest request;
    request.bSave = bSave;
    request.strFilter = kDocFilter;
    request.strDefaultExt = QStringLiteral("kvd");
    request.strInitDir = GetMRUDir(QStringLiteral("Document"), ProgramFolder());
    request.strFileName = strFileName;
    // Saving asks before overwriting an existing file, while opening insists that the file exists.
    // The remaining flags are common to both.
    request.lFlags = bSave ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                                 OFN_NOREADONLYRETURN | OFN_LONGNAMES
                           : OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                                 OFN_NOREADONLYRETURN | OFN_LONGNAMES;
    return request;
}

// When every slot is taken, the slot of a listed file that is gone, else of the file changed
// longest ago, else the first entry's.
std::int32_t ReclaimedSlot(const QList<QPair<QString, QString>>& entries)
{
    // Taken once, so that all files are compared with the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QPair<QString, QString>* chosen = nullptr;
    QDateTime oldest;
    for (const auto& entry : entries) {
        const QFileInfo fi(entry.second);
        // A missing file wins at once, whatever the ages of the entries already looked at.
        if (!fi.exists()) {
            chosen = &entry;
            break;
        }
        const QDateTime modified = fi.lastModified();
        // A file dated now or later is passed over. Given files from March and January, January's
        // slot is chosen; if all are dated in the future, nothing is chosen.
        if (modified < now && (!chosen || modified < oldest)) {
            chosen = &entry;
            oldest = modified;
        }
    }
    // Reading the first entry requires a list that is not empty; AddToMRU calls this only after
    // checking that.
    return (chosen ? chosen : &entries.front())->first.toInt();
}

QString ExportErrorText(std::int32_t lStatus, std::int32_t lErr)
{
    // The number in brackets depends on the case: 3 for lack of memory, 7 with the system's error
    // number, otherwise the status itself. A psWin32Error with lErr 5 reads "7:5", followed by the
    // system's text for error 5.
    const QString strHead = QStringLiteral("エラーが発生しました。(");
    switch (lStatus) {
    case psOutOfMemory:
        return strHead + QStringLiteral("3)\r\nメモリ不足です。\r\n") + kImageFailed;
    case psWin32Error:
        return strHead + QStringLiteral("7:") + QString::number(lErr) + QStringLiteral(")\r\n") + GetSysErrMsg(lErr) +
               kImageFailed;
    default:
        return strHead + QString::number(lStatus) + QStringLiteral(")\r\n") + kImageFailed;
    }
}

// A failure that no step of a File command looks for (a document whose objects lie beyond the
// coordinates cannot be laid out, say) ends the command: the pointer comes back, no document
// is held as loading, the failure is told and the canvas is drawn again.
void RunFileCommand(FMain& w, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        w.m_bLoading = false;
        ShowMsg(ErrorText(e), 16);
        w.wndDraw->update();
    }
}

} // namespace

void FMain::ConnectFile()
{
    const std::pair<QAction*, void (FMain::*)()> commands[] = {
        {IDM_FILE_NEW, &FMain::IDM_FILE_NEW_Click},
        {IDM_FILE_OPEN, &FMain::IDM_FILE_OPEN_Click},
        {IDM_FILE_CLOSE, &FMain::IDM_FILE_CLOSE_Click},
        {IDM_FILE_SAVE, &FMain::IDM_FILE_SAVE_Click},
        {IDM_FILE_SAVEAS, &FMain::IDM_FILE_SAVEAS_Click},
        {IDM_FILE_SAVETMPL, &FMain::IDM_FILE_SAVETMPL_Click},
        {IDM_FILE_EXPORTIMG, &FMain::IDM_FILE_EXPORTIMG_Click},
        {IDM_FILE_PRINT, &FMain::IDM_FILE_PRINT_Click},
        {IDM_FILE_EXIT, &FMain::IDM_FILE_EXIT_Click},
        {IDM_GRID_SHOW, &FMain::IDM_GRID_SHOW_Click},
        {IDM_GRID_FIT, &FMain::IDM_GRID_FIT_Click},
        {IDM_GRID_SETTING, &FMain::IDM_GRID_SETTING_Click},
        {IDM_HELP_ABOUT, &FMain::IDM_HELP_ABOUT_Click},
    };
    // The handler is captured by value, so the connection does not depend on this local table once
    // the method has returned.
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this, [this, handler] { RunFileCommand(*this, [&] { (this->*handler)(); }); });
    for (QAction* button : tbMain->actions())
        if (!button->isSeparator())
            connect(button, &QAction::triggered, this, [this, button] {
                // The object name is the button's key, the same string that tbMain_ButtonClick
                // compares.
                RunFileCommand(*this, [&] { tbMain_ButtonClick(button->objectName()); });
            });
}

// The entry being typed in a pane box is committed while its object is still selected: dropping
// the selection first would put the pane back to its defaults and lose what was typed.
bool FMain::SettleForCommand()
{
    bool bRefused = false;
    CommitActiveControl(bRefused);
    // A refused entry keeps both the selection and the focus context, and the calling command
    // stops, so the user can correct what was typed.
    if (bRefused)
        return false;
    ClearSelection(true);
    UpdateControls();
    return true;
}

// True means the caller may replace or close the document; false means the command must be
// abandoned. The document itself is not dropped here.
bool FMain::QueryDropDocument()
{
    if (!m_doc)
        return true;
    if (!SettleForCommand())
        return false;
    // Asked only after SettleForCommand, because committing the typed entry can itself change the
    // document.
    if (!m_doc->Dirty())
        return true;
    const std::int32_t lMethod = FQuerySaveChange::Disp(*m_doc, this);
    if (lMethod == smDiscard)
        return true;
    if (lMethod == smCancel)
        return false;
    // Any remaining answer saves, under the present name for smOverwrite and through the file
    // dialog otherwise. A failed or cancelled save counts as a refusal, so unsaved work is not
    // dropped.
    if (!SaveCurrentDocument(lMethod == smOverwrite, QString())) {
        UpdateControls();
        return false;
    }
    return true;
}

void FMain::FinishLoadingDocument()
{
    // Needs the new document to be in m_doc already, so SetDocument has to be called before this
    // method.
    ApplyGridSettings(*m_doc);
    m_lMouseMode = mmIdle;
    ClearSelection(false);
    SelectLayerTab(2);
    // Loading ends before the resize and the redraw, so both run in the window's normal state.
    m_bLoading = false;
    wndDraw_Resize();
    wndDraw->update();
    UpdateControls();
    // Comes last, so that nothing done while setting up the window leaves a freshly loaded
    // document marked as changed.
    m_doc->SetDirty(false);
}

void FMain::IDM_FILE_NEW_Click()
{
    if (!QueryDropDocument())
        return;
    QString strPath;
    // Cancelling the choice of a template leaves the present document open, even if the user has
    // just agreed to discard its changes.
    if (FNew::Disp(strPath, true) != scFromTemplate)
        return;
    m_bLoading = true;
    // The new document is filled in a local pointer, so when the template fails, m_doc still holds
    // the previous one. The loading flag has to be cleared on that path too.
    auto doc = std::make_shared<CPlaxDocument>();
    if (!doc->CreateFromTemplate(strPath)) {
        ShowMsg(doc->ErrMsg(), 16);
        m_bLoading = false;
        return;
    }
    SetDocument(doc);
    FinishLoadingDocument();
}

void FMain::IDM_FILE_OPEN_Click()
{
    if (!QueryDropDocument())
        return;
    // Lets pending events, such as repaints, be handled before the file dialog opens.
    QApplication::processEvents();
    const FileDialogResult chosen = ShowFileDialog(DocumentDialog(false, QString()));
    if (chosen.bCancelled) {
        wndDraw->update();
        return;
    }
    m_bLoading = true;
    auto doc = std::make_shared<CPlaxDocument>();
    if (!OpenDocumentTelling(*doc, chosen.strFileName)) {
        m_bLoading = false;
        return;
    }
    // The folder is remembered only after the file has actually opened.
    SaveMRUDir(QStringLiteral("Document"), chosen.strFileName);
    SetDocument(doc);
    FinishLoadingDocument();
}

void FMain::IDM_FILE_CLOSE_Click()
{
    if (QueryDropDocument())
        CloseDocument();
}

void FMain::IDM_FILE_EXIT_Click()
{
    if (QueryDropDocument())
        UnloadWindow();
}

void FMain::IDM_FILE_SAVE_Click()
{
    if (!SettleForCommand())
        return;
    SaveCurrentDocument(true, QString());
    UpdateControls();
}

void FMain::IDM_FILE_SAVEAS_Click()
{
    if (!SettleForCommand())
        return;
    SaveCurrentDocument(false, QString());
    UpdateControls();
}

void FMain::SaveByMethod(std::int32_t lMethod)
{
    // Any other method, such as a cancelled dialog, saves nothing.
    if (lMethod == smOverwrite)
        IDM_FILE_SAVE_Click();
    else if (lMethod == smSaveAs)
        IDM_FILE_SAVEAS_Click();
}

bool FMain::SaveCurrentDocument(bool bOverwrite, const QString& strDefName)
{
    if (!m_doc)
        return false;
    QString strPath = m_doc->Filename();
    // Overwriting needs a name. A document that has never been saved is sent to the dialog even
    // when bOverwrite is true.
    if (!bOverwrite || strPath.isEmpty()) {
        // Keeps what follows the last slash: "C:/labels/a.kvd" gives "a.kvd". Without a slash
        // lastIndexOf gives -1, so the whole string is kept.
        QString strName = strPath.mid(strPath.lastIndexOf(QLatin1Char('/')) + 1);
        // strDefName is only a suggestion for a document that has no name of its own.
        if (strName.isEmpty() && !strDefName.isEmpty())
            strName = GetFileTitleNoExt(strDefName);
        const FileDialogResult chosen = ShowFileDialog(DocumentDialog(true, strName));
        if (chosen.bCancelled)
            return false;
        strPath = chosen.strFileName;
    }
    SetMousePointer(vbHourglass);
    // The steps below run only after a successful save; a failure leaves the title, the recent
    // list and the changed mark as they were.
    if (!m_doc->SaveDocument(strPath)) {
        SetMousePointer(vbDefault);
        ShowMsg(m_doc->ErrMsg(), 16);
        return false;
    }
    AddToMRU(strPath);
    setWindowTitle(QString::fromUtf8(kCaption) + QStringLiteral("- ") + m_doc->GetDispFilename());
    m_doc->SetDirty(false);
    SetMousePointer(vbDefault);
    return true;
}

void FMain::AddToMRU(const QString& strPath)
{
    SaveMRUDir(QStringLiteral("Document"), strPath);
    const QList<QPair<QString, QString>> entries = GetMRUEntries();
    // With an empty list the first file simply takes slot 1.
    std::int32_t lSlot = 1;
    if (!entries.isEmpty()) {
        // n is the highest slot known. It starts at the number of entries and grows with larger
        // keys; used has one element more, so a slot number can serve directly as index.
        std::int32_t n = static_cast<std::int32_t>(entries.size());
        std::vector<bool> used(n + 1, false);
        bool bFound = false;
        for (const auto& [strKey, strValue] : entries) {
            // Keys that are not plain numbers name no slot and are skipped.
            if (!IsDigitsOnly(strKey, true))
                continue;
            const std::int32_t k = strKey.right(3).toInt();
            // A path already listed keeps its slot, whatever the case of its letters, so it is not
            // listed twice.
            if (strValue.compare(strPath, Qt::CaseInsensitive) == 0) {
                lSlot = k;
                bFound = true;
                break;
            }
            // Gaps make keys exceed the count: keys 1, 2 and 4 start with n at 3, and key 4 raises
            // it to 4. The resize must come before used[k] is set.
            if (k > n) {
                n = k;
                used.resize(n + 1, false);
            }
            used[k] = true;
        }
        if (!bFound) {
            lSlot = 0;
            // Takes the lowest free slot: keys 1, 2 and 4 give slot 3.
            for (std::int32_t i = 1; i <= std::min(n, kMRUSlots) && lSlot == 0; ++i)
                if (!used[i])
                    lSlot = i;
            // Without a gap the list grows by one, so keys 1, 2 and 3 give slot 4. Once n has
            // reached 100, an existing slot is given up instead.
            if (lSlot == 0)
                lSlot = n < kMRUSlots ? n + 1 : ReclaimedSlot(entries);
        }
    }
    SaveSetting(MRUSection(), QString::number(lSlot), strPath);
}

void FMain::IDM_FILE_SAVETMPL_Click()
{
    if (!m_doc) {
        ShowMsg(kNoDocument, 48);
        return;
    }
    if (SettleForCommand())
        FSaveAsTemplate::Disp(m_doc.get());
}

void FMain::IDM_FILE_EXPORTIMG_Click()
{
    // Settling first puts the entry still being typed into the picture.
    if (!m_doc || !SettleForCommand())
        return;
    FileDialogRequest request;
    request.bSave = true;
    request.strTitle = QStringLiteral("画像として書き出す");
    request.strFilter = QStringLiteral("JPEGファイル(*.jpg)|*.jpg|BMPファイル(*.bmp)|*.bmp|GIFファイル(*.gif)|*.gif");
    request.strDefaultExt = QStringLiteral("jpg");
    request.strFileName = GetFileTitleNoExt(m_doc->Filename());
    request.lFlags =
        OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN | OFN_LONGNAMES;
    request.nFilterIndex = 1;
    request.strInitDir = GetMRUDir(QStringLiteral("ExportImg"), ProgramFolder());
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.bCancelled)
        return;

    SetMousePointer(vbHourglass);
    QApplication::processEvents();
    QString strPath = chosen.strFileName;
    // The extension in the path decides the format, ahead of the dialog's filter. It is put in
    // lower case for the comparison, so ".JPG" is recognised as well.
    QString strExt = strPath.right(4).toLower();
    if (!std::ranges::count(kExportExt, strExt)) {
        // The filter index counts from 1, the table from 0, and an index out of range falls back
        // to ".jpg". The extension is appended, not exchanged: "label.png" with filter 2 becomes
        // "label.png.bmp".
        strExt = kExportExt[chosen.nFilterIndex >= 1 && chosen.nFilterIndex <= 3 ? chosen.nFilterIndex - 1 : 0];
        strPath += strExt;
    }
    std::int32_t lErr = 0;
    std::int32_t lStatus = psOk;
    try {
        QImage bitmap = m_doc->GetDocImage(111, 350, 0, 0);
        // A null image is reported here, before an encoder is given it.
        if (bitmap.isNull()) {
            SetMousePointer(vbDefault);
            ShowMsg(QStringLiteral("エラーが発生しました。\r\n") + kImageFailed, 16);
            return;
        }
        if (strExt == kExportExt[0])
            lStatus = SaveAsJPEG(bitmap, strPath, 100, 350, 350, lErr);
        else if (strExt == kExportExt[1])
            lStatus = SaveAsBMP(bitmap, strPath, 350, 350, lErr);
        else
            lStatus = SaveAsGIF(bitmap, strPath, 350, 350, lErr);
    } catch (const RuntimeError& e) {
        // A label whose lengths go beyond the coordinates cannot be drawn; one too large to
        // draw is told as the encoder's own lack of memory is.
        SetMousePointer(vbDefault);
        // Only RuntimeError is handled here; another standard exception goes on to RunFileCommand,
        // which also restores the pointer.
        ShowMsg(e.Number() == errOutOfMemory ? ExportErrorText(psOutOfMemory, 0) : e.Description(), 16);
        return;
    }
    SetMousePointer(vbDefault);
    QApplication::processEvents();
    // Encoder failures come back as a status rather than an exception, so they are told
    // separately; lErr is shown only for psWin32Error.
    if (lStatus != psOk) {
        ShowMsg(ExportErrorText(lStatus, lErr), 16);
        return;
    }

    // Exports remember their folder under their own key, so they do not move the starting folder
    // of the document dialogs.
    SaveMRUDir(QStringLiteral("ExportImg"), strPath);
    // Exporting does not count as saving: the document keeps its changed mark, and the user is
    // offered a real save below.
    if (!m_doc->Dirty()) {
        ShowMsg(QStringLiteral("画像ファイルを保存しました。"), 64);
        return;
    }
    // Any answer other than 6 ends the command with the document still marked as changed.
    if (ShowMsg(QStringLiteral("画像ファイルとして保存しました。\r\nKVDファイルは変更されています。\r\n保存しますか？"), 36) != 6)
        return;
    // A new document has no name yet, so the overwrite request leads to the file dialog, with the
    // image's title suggested. Otherwise the user chooses how to save.
    if (m_doc->IsNewFile())
        SaveCurrentDocument(true, GetFileTitleNoExt(strPath));
    else
        SaveByMethod(FSelSaveMethod::Disp(*m_doc, this));
}

void FMain::IDM_FILE_PRINT_Click()
{
    if (!m_doc) {
        ShowMsg(kNoDocument, 48);
        return;
    }
    // The typed entry is committed before the dialogs receive the document, so it is part of what
    // they print.
    if (!SettleForCommand())
        return;
    // Each dialog answers false when the user asks for the other one.
    while (!FPrintSheet::Disp(PrintInfo(), *m_doc) && !FPrintPart::Disp(PrintInfo(), *m_doc)) {
    }
    // An adjustment changed in a dialog counts only once a print has stored it.
    PrintInfo().LoadAdjustSettings();
}

namespace {

void StoreGridFlag(const QString& strKey, bool b)
{
    SaveSetting(kGridSection, strKey, b ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

void FMain::ToggleGridFlag(bool CPlaxEnvStg::*flag, QAction* item, const QString& strKey)
{
    // The pointer to member lets both grid switches share this code. The flag is the authority:
    // the menu's check mark is set from it, whatever the click did to the item.
    m_envStg.*flag = !(m_envStg.*flag);
    item->setChecked(m_envStg.*flag);
    StoreGridFlag(strKey, m_envStg.*flag);
    // The setting is changed and stored even without a document; FinishLoadingDocument applies it
    // to the next one.
    if (m_doc) {
        ApplyGridSettings(*m_doc);
        wndDraw->update();
    }
}

void FMain::IDM_GRID_SHOW_Click()
{
    ToggleGridFlag(&CPlaxEnvStg::ShowGrid, IDM_GRID_SHOW, QStringLiteral("ShowGrid"));
}

void FMain::IDM_GRID_FIT_Click()
{
    ToggleGridFlag(&CPlaxEnvStg::FitToGrid, IDM_GRID_FIT, QStringLiteral("FitToGrid"));
}

void FMain::IDM_GRID_SETTING_Click()
{
    // If the typed entry is refused, the dialog does not open. If the dialog answers false,
    // nothing is stored or redrawn.
    if (!SettleForCommand() || !FGrid::Disp(m_envStg, this))
        return;
    StoreGridFlag(QStringLiteral("ShowGrid"), m_envStg.ShowGrid);
    StoreGridFlag(QStringLiteral("FitToGrid"), m_envStg.FitToGrid);
    SaveSetting(kGridSection, QStringLiteral("GridSize"), QString::number(m_envStg.GridSize));
    SaveSetting(kGridSection, QStringLiteral("KeyMove"), QString::number(m_envStg.KeyMoveAmount));
    SaveSetting(kGridSection, QStringLiteral("MouseMove"), QString::number(m_envStg.MouseMoveAmount));
    // Storing alone does not reach the open document, which has to be given the settings again.
    if (m_doc) {
        ApplyGridSettings(*m_doc);
        wndDraw->update();
    }
}

void FMain::IDM_HELP_ABOUT_Click()
{
    FAbout about(this);
    about.exec();
}

void FMain::tbMain_ButtonClick(const QString& strKey)
{
    // Unlike the menu command, which overwrites, the Save button asks for the method first.
    // Settling comes before that question, so the dialog sees the document with the last entry
    // committed.
    if (strKey == QLatin1String("Save")) {
        if (m_doc && SettleForCommand())
            SaveByMethod(FSelSaveMethod::Disp(*m_doc, this));
        return;
    }
    const std::pair<const char*, QAction*> commands[] = {
        {"New", IDM_FILE_NEW},         {"Open", IDM_FILE_OPEN},       {"ExportImg", IDM_FILE_EXPORTIMG},
        {"Cut", IDM_EDIT_CUT},         {"Copy", IDM_EDIT_COPY},       {"Paste", IDM_EDIT_PASTE},
        {"Undo", IDM_EDIT_UNDO},       {"Print", IDM_FILE_PRINT},     {"ZoomIn", IDM_EDIT_ZOOMIN},
        {"ZoomOut", IDM_EDIT_ZOOMOUT}, {"AutoZoom", IDM_EDIT_AUTOZOOM}, {"ChgPaper", IDM_EDIT_CHGPAPER},
    };
    // The other buttons trigger their menu action, so both ways run the same handler. A key
    // missing from the table does nothing.
    for (const auto& [key, action] : commands)
        if (strKey == QLatin1String(key))
            action->trigger();
}
