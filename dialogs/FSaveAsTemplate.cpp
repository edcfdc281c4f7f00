/*
 * Collects a paper number, a template name and a path, then has the document write itself as a
 * template. The constructor fills the first two fields from the document and leaves the path to be
 * typed or picked through cmdRef_Click. Both ways of giving a path meet in txtFilename, and
 * m_bCheckOverwrite remembers whether cmdOK_Click still has to ask before replacing a file. Disp
 * reports m_bResult, which turns true after a successful save.
 */
#include "dialogs/FSaveAsTemplate.h"
#include "dialogs/UiFont.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/Conversions.h"
#include "docmodel/MRUDir.h"
#include "docmodel/ShowMsg.h"
#include "platform/FileDialog.h"
#include "platform/ProgramFolder.h"
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kExt = QStringLiteral(".kvt");

} // namespace

FSaveAsTemplate::FSaveAsTemplate(CPlaxDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("テンプレートとして保存"));
    setFont(UiFont());
    setFixedSize(521, 115);

    auto label = [this](const QString& text, int y) {
        auto* l = new QLabel(text, this);
        l->setGeometry(8, y, 89, 17);
    };
    label(QStringLiteral("対応用紙型番"), 8);
    txtSheetNo = new QLineEdit(this);
    txtSheetNo->setGeometry(100, 6, 79, 20);
    label(QStringLiteral("テンプレート名"), 34);
    txtTemplateName = new QLineEdit(this);
    txtTemplateName->setGeometry(100, 32, 365, 20);
    label(QStringLiteral("ファイル名"), 60);
    txtFilename = new QLineEdit(this);
    txtFilename->setGeometry(100, 58, 365, 20);
    cmdRef = new QPushButton(QStringLiteral("参照..."), this);
    cmdRef->setGeometry(468, 58, 49, 20);
    cmdRef->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("保存"), this);
    cmdOK->setGeometry(181, 86, 73, 23);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setGeometry(267, 86, 73, 23);
    cmdCancel->setAutoDefault(false);
    setTabOrder(txtSheetNo, txtTemplateName);
    setTabOrder(txtTemplateName, txtFilename);
    setTabOrder(txtFilename, cmdRef);
    setTabOrder(cmdRef, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // These two texts are set before any signal is connected; the path stays empty, so saving
    // needs one to be given.
    txtSheetNo->setText(m_doc.SheetAvail());
    txtTemplateName->setText(m_doc.Sheetname());

    connect(txtFilename, &QLineEdit::textChanged, this, [this] { txtFilename_Change(); });
    connect(cmdRef, &QPushButton::clicked, this, [this] { cmdRef_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool FSaveAsTemplate::Disp(CPlaxDocument* doc)
{
    if (!doc)
        return false;
    FSaveAsTemplate dlg(*doc);
    dlg.exec();
    return dlg.m_bResult;
}

void FSaveAsTemplate::txtFilename_Change()
{
    // Runs for typing and for setText alike, so code that fills in an already confirmed path has
    // to clear the flag afterwards.
    m_bCheckOverwrite = true;
}

void FSaveAsTemplate::cmdRef_Click()
{
    FileDialogRequest request;
    request.bSave = true;
    request.strInitDir = GetMRUDir(QStringLiteral("Template"), ProgramFolder());
    request.lFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                     OFN_NOREADONLYRETURN | OFN_LONGNAMES;
    const QString strSheetAvail = m_doc.SheetAvail();
    // With a paper number "A1" and a name "Card" the suggested file name is "A1 Card"; without a
    // number it is "Card" alone, with no leading blank.
    request.strFileName = strSheetAvail.isEmpty() ? m_doc.Sheetname() : strSheetAvail + QLatin1Char(' ') + m_doc.Sheetname();
    request.strFilter = QStringLiteral("ペルカテンプレートファイル(*.kvt)|*.kvt|すべてのファイル(*.*)|*.*");
    request.strDefaultExt = kExt;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.bCancelled)
        return;

    const bool bAsChosen = chosen.strFileName.endsWith(kExt);
    // setText emits textChanged at once, and that sets m_bCheckOverwrite, so the flag is cleared
    // after this line and not before. A chosen "card.txt" becomes "card.txt.kvt" here.
    txtFilename->setText(bAsChosen ? chosen.strFileName : chosen.strFileName + kExt);
    SaveMRUDir(QStringLiteral("Template"), chosen.strFileName);
    // The dialog asked about the file it was given; a path that differs from it by the
    // extension added here has not been asked about, so saving still asks.
    if (bAsChosen)
        m_bCheckOverwrite = false;
}

void FSaveAsTemplate::cmdOK_Click()
{
    const QString strSheetNo = TrimBlanks(txtSheetNo->text());
    const QString strName = TrimBlanks(txtTemplateName->text());
    // The name and the path are required, but the paper number may stay empty. Each refusal leaves
    // the dialog open with the focus in the field to be filled.
    if (strName.isEmpty()) {
        ShowMsg(QStringLiteral("テンプレート名を入力してください。"), 48);
        txtTemplateName->setFocus();
        return;
    }
    const QString strPath = TrimBlanks(txtFilename->text());
    if (strPath.isEmpty()) {
        ShowMsg(QStringLiteral("ファイル名を入力してください。"), 48);
        txtFilename->setFocus();
        return;
    }
    if (m_bCheckOverwrite && QFileInfo::exists(strPath)) {
        const QString strAsk = strPath + QStringLiteral("\r\nこのファイルは既に存在します。\r\n\r\n上書きしますか?");
        // An answer other than 6 returns before the document has been touched.
        if (ShowMsg(strAsk, 4) != 6)
            return;
    }
    // SaveAsTemplate is given the path alone, so the number and name have to be in the document
    // before it runs.
    m_doc.SetSheetAvail(strSheetNo);
    m_doc.SetSheetname(strName);
    if (m_doc.SaveAsTemplate(strPath)) {
        m_bResult = true;
        accept();
        return;
    }
    // A failed save keeps the dialog open for another try; a general message stands in when the
    // document gives no reason.
    const QString strErr = m_doc.ErrMsg();
    ShowMsg(strErr.isEmpty() ? QStringLiteral("保存に失敗しました。") : strErr, 16);
}
