#include "InputMethodQuery.h"
#include "PrintDialogTest.h"
#include "dialogs/FPrintSheet.h"
#include "dialogs/UpDown.h"
#include "docmodel/ProcessState.h"
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using FPrintSheetTest = PrintDialogTest;

namespace {

// A print of doc through the sheet dialog on the PDF printer into path; an empty path gives
// up the file choice. True when the dialog closed.
bool PrintSheetToPdf(FileDialogRecorder& files, const CPlaxDocument& doc, const QString& path)
{
    if (!path.isEmpty())
        files.Choose(path);
    CPrintInfo pi;
    pi.SetPrinterName(PdfPrinterName);
    FPrintSheet form(pi, doc);
    form.show();
    form.cmdOK->click();
    return !form.isVisible();
}

} // namespace

TEST_F(FPrintSheetTest, OpensWithTheRunsSettings)
{
    const struct {
        const char* name;
        bool bAdjust;
        std::int32_t lH, lV;
        int lHButton, lVButton;
        const char *strH, *strV;
    } rows[] = {
        {"left and down", true, -1250, -300, 0, 1, "12", "3"},
        {"right and up", true, 50, 3000, 1, 0, "0", "30"},
        {"nothing moved", false, 0, 0, 0, 0, "0", "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CPrintInfo pi(driver);
        pi.SetCopies(4);
        pi.SetAdjustFlg(row.bAdjust);
        pi.SetAdjustH(row.lH);
        pi.SetAdjustV(row.lV);
        FPrintSheet form(pi, doc, driver);
        EXPECT_EQ(form.cbxPrinterName->count(), 2);
        EXPECT_EQ(form.cbxPrinterName->currentText(), "Label");
        EXPECT_EQ(form.txtCount->text(), "4");
        EXPECT_EQ(form.chkAdjust->isChecked(), row.bAdjust);
        EXPECT_TRUE(form.optHAdjust[row.lHButton]->isChecked());
        EXPECT_TRUE(form.optVAdjust[row.lVButton]->isChecked());
        EXPECT_EQ(form.txtHAdjust->text(), row.strH);
        EXPECT_EQ(form.txtVAdjust->text(), row.strV);
        const std::initializer_list<QWidget*> offsetControls{form.cmdResetAdjust, form.optHAdjust[0],
                                                             form.optVAdjust[1], form.txtHAdjust, form.txtVAdjust,
                                                             form.spinHAdjust, form.spinVAdjust};
        for (QWidget* control : offsetControls)
            EXPECT_EQ(control->isEnabled(), row.bAdjust);
        EXPECT_TRUE(form.cmdPart->isEnabled());
    }
}

TEST_F(FPrintSheetTest, PrinterChoiceTakesTheSheetsPaper)
{
    CPrintInfo pi(driver);
    pi.SetPrinterName("Gone");
    MakeLabelSheet(doc, kLandscape4x3);
    doc.SetMulti(false);
    FPrintSheet form(pi, doc, driver);
    EXPECT_EQ(form.cbxPrinterName->currentText(), "Office");
    EXPECT_EQ(pi.PrinterName(), "Office");
    EXPECT_EQ(pi.DevMode()->dmPaperSize, DMPAPER_B4);
    EXPECT_EQ(pi.Orientation(), DMORIENT_LANDSCAPE);
    EXPECT_FALSE(form.cmdPart->isEnabled());

    form.cbxPrinterName->setCurrentIndex(1);
    EXPECT_EQ(pi.PrinterName(), "Label");
    EXPECT_EQ(pi.DevMode()->dmPaperSize, DMPAPER_B4);
}

TEST_F(FPrintSheetTest, AdjustmentControlsFollowTheCheckBoxAndReset)
{
    CPrintInfo pi(driver);
    pi.SetAdjustFlg(true);
    pi.SetAdjustH(1500);
    pi.SetAdjustV(-700);
    FPrintSheet form(pi, doc, driver);
    form.chkAdjust->click();
    EXPECT_FALSE(form.txtHAdjust->isEnabled());
    EXPECT_FALSE(form.cmdResetAdjust->isEnabled());
    form.chkAdjust->click();
    EXPECT_TRUE(form.txtHAdjust->isEnabled());

    form.cmdResetAdjust->click();
    EXPECT_TRUE(form.optHAdjust[0]->isChecked());
    EXPECT_TRUE(form.optVAdjust[0]->isChecked());
    EXPECT_EQ(form.txtHAdjust->text(), "0");
    EXPECT_EQ(form.txtVAdjust->text(), "0");
    EXPECT_TRUE(form.chkAdjust->isChecked());
}

TEST_F(FPrintSheetTest, NumberBoxesTakeOnlyDigits)
{
    CPrintInfo pi(driver);
    FPrintSheet form(pi, doc, driver);
    form.chkAdjust->setChecked(true);
    for (QLineEdit* box : {form.txtCount, form.txtHAdjust, form.txtVAdjust}) {
        box->clear();
        Type(box, "1a-2.");
        QApplication::clipboard()->setText("34");
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        QApplication::sendEvent(box, &paste);
        EXPECT_EQ(box->text(), "12");
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
        QApplication::sendEvent(box, &backspace);
        EXPECT_EQ(box->text(), "1");
        EXPECT_FALSE(AcceptsInputMethod(box));
    }
}

TEST_F(FPrintSheetTest, CopiesFollowTheArrowsAndThePropertiesDialog)
{
    CPrintInfo pi(driver);
    FPrintSheet form(pi, doc, driver);
    form.txtCount->setText("7");
    form.spinCount->StepUp();
    EXPECT_EQ(form.txtCount->text(), "8");
    EXPECT_EQ(pi.Copies(), 8);

    driver.userInDialog = [](PrinterSettings& settings) {
        settings.dmCopies = 3;
        return true;
    };
    form.cmdProperty->click();
    EXPECT_EQ(form.txtCount->text(), "3");
}

// Each wrong entry is named in a warning and gets the focus; the dialog stays open.
TEST_F(FPrintSheetTest, InputCheckNamesTheFirstWrongEntry)
{
    const struct {
        const char* name;
        bool bAdjust;
        const char *strCount, *strH, *strV;
        const QString* pMsg;
        int lFocus; // 0 count, 1 horizontal, 2 vertical
    } rows[] = {
        {"no copies", false, "0", "0", "0", &kCountMsg, 0},
        {"empty copies", false, "", "0", "0", &kCountMsg, 0},
        {"vertical beyond 30", true, "1", "5", "31", &kAdjustMsg, 2},
        {"horizontal empty", true, "1", "", "3", &kAdjustMsg, 1},
        {"vertical checked first", true, "1", "40", "40", &kAdjustMsg, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CPrintInfo pi(driver);
        FPrintSheet form(pi, doc, driver);
        form.show();
        QApplication::setActiveWindow(&form);
        form.chkAdjust->setChecked(row.bAdjust);
        form.txtCount->setText(row.strCount);
        form.txtHAdjust->setText(row.strH);
        form.txtVAdjust->setText(row.strV);
        boxes.Boxes.clear();
        form.cmdOK_Click();
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].strText, *row.pMsg);
        EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
        QLineEdit* focus[] = {form.txtCount, form.txtHAdjust, form.txtVAdjust};
        EXPECT_TRUE(focus[row.lFocus]->hasFocus());
        EXPECT_TRUE(form.isVisible());
    }

    // With the adjustment off its boxes are not examined, and the copies are not by cmdPart.
    CPrintInfo pi(driver);
    FPrintSheet form(pi, doc, driver);
    form.chkAdjust->setChecked(false);
    form.txtCount->setText("0");
    form.txtHAdjust->setText("99");
    boxes.Boxes.clear();
    EXPECT_TRUE(form.InputCheck(false));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FPrintSheetTest, NoPrinterIsNamed)
{
    driver.printers.clear();
    CPrintInfo pi(driver);
    FPrintSheet form(pi, doc, driver);
    form.cmdPart_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, "プリンタを選択してください。");
    EXPECT_TRUE(form.Result());
}

// Leaving the copies box: only a whole number from 1 to 999 may leave it.
TEST_F(FPrintSheetTest, CopiesBoxKeepsTheFocusUntilItHoldsACount)
{
    CPrintInfo pi(driver);
    FPrintSheet form(pi, doc, driver);
    form.show();
    QApplication::setActiveWindow(&form);
    form.txtCount->setFocus();
    form.txtCount->setText("0");
    form.chkAdjust->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, kCountMsg);
    EXPECT_TRUE(form.txtCount->hasFocus());

    form.txtCount->setText("25");
    form.chkAdjust->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(pi.Copies(), 25);

    // A click on the print button from an empty box warns once, and nothing is printed.
    form.txtCount->setFocus();
    form.txtCount->clear();
    const QPointF centre = QRectF(form.cmdOK->rect()).center();
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, centre, form.cmdOK->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.cmdOK, &click);
    }
    QApplication::processEvents();
    EXPECT_EQ(boxes.Boxes.size(), 2);
    EXPECT_TRUE(form.txtCount->hasFocus());
    EXPECT_TRUE(form.isVisible());

    // Going to the cancel button with a wrong count is no leaving of the box: the user may
    // always give up.
    form.txtCount->setText("0");
    form.cmdCancel->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(boxes.Boxes.size(), 2);
    EXPECT_TRUE(form.cmdCancel->hasFocus());
}

TEST_F(FPrintSheetTest, CancelAndSwitchingStoreNothing)
{
    CPrintInfo pi(driver);
    pi.SetCopies(5);
    {
        FPrintSheet form(pi, doc, driver);
        form.chkAdjust->setChecked(true);
        form.txtHAdjust->setText("4");
        form.cmdCancel->click();
        EXPECT_TRUE(form.Result());
        EXPECT_FALSE(pi.AdjustFlg());
    }
    EXPECT_EQ(pi.Copies(), 1);

    pi.SetCopies(5);
    {
        FPrintSheet form(pi, doc, driver);
        form.chkAdjust->setChecked(true);
        form.optHAdjust[0]->setChecked(true);
        form.txtHAdjust->setText("4");
        form.optVAdjust[1]->setChecked(true);
        form.txtVAdjust->setText("2");
        form.txtCount->setText("0"); // the copies are not examined on the way to the other dialog
        form.cmdPart->click();
        EXPECT_FALSE(form.Result());
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(pi.Copies(), 1);
    EXPECT_TRUE(pi.AdjustFlg());
    EXPECT_EQ(pi.AdjustH(), -400);
    EXPECT_EQ(pi.AdjustV(), -200);
    EXPECT_EQ(Stored("AdjustH"), "none");
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

// Through the entry, as the main window opens it: two sheets on the PDF printer, every label
// moved by the stored adjustment, and the adjustment kept for the next run.
TEST_F(FPrintSheetTest, PrintsEverySheetWithTheAdjustment)
{
    const QString path = folder.filePath("sheet.pdf");
    files.Choose(path);
    CPrintInfo pi;
    pi.SetPrinterName(PdfPrinterName);
    pi.SetAdjustFlg(true);
    pi.SetAdjustH(-1250);
    pi.SetAdjustV(-300);
    pi.SetCopies(2);
    int lPointer = -1;
    SetMousePointerHandler([&](std::int32_t n) {
        if (n == vbHourglass)
            lPointer = n;
    });
    QTimer::singleShot(0, [] {
        auto* form = dynamic_cast<FPrintSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->cmdOK->click();
    });
    EXPECT_TRUE(FPrintSheet::Disp(pi, doc));
    SetMousePointerHandler(nullptr);

    EXPECT_EQ(lPointer, vbHourglass);
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(pi.Copies(), 1);
    EXPECT_EQ(Stored("AdjustFlg"), "1");
    EXPECT_EQ(Stored("AdjustH"), "-1200");
    EXPECT_EQ(Stored("AdjustV"), "-300");
    ASSERT_EQ(PdfPageCount(path), 2);
    for (int page = 1; page <= 2; ++page)
        ExpectLabels(path, doc, page, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, CPoint{-1200, -300});
}

// A print that cannot be made is said so, with the system's reason when its file is what
// failed; the dialog closes as after any print.
TEST_F(FPrintSheetTest, FailedPrintIsReported)
{
    files.Choose(folder.filePath("missing folder/sheet.pdf"));
    CPrintInfo pi;
    pi.SetPrinterName(PdfPrinterName);
    FPrintSheet form(pi, doc);
    form.cmdOK_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, "印刷できませんでした。\r\n指定されたファイルまたはフォルダーが見つかりません。");
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_TRUE(form.Result());
    EXPECT_EQ(Stored("AdjustFlg"), "0");
}

// Each print on the PDF printer asks for its file: the document's name is proposed, the
// dialog opens where the last PDF went, and a second print under another name leaves the
// first file as it was.
TEST_F(FPrintSheetTest, PdfPrinterAsksForTheFileOfEachPrint)
{
    ASSERT_TRUE(doc.SaveDocument(folder.filePath("ラベル.kvd")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("first") && QDir(folder.path()).mkdir("second"));
    const QString first = folder.filePath("first/one.pdf");
    const QString second = folder.filePath("second/two.pdf");
    QByteArray firstBytes;
    for (const QString& path : {first, second}) {
        EXPECT_TRUE(PrintSheetToPdf(files, doc, path));
        EXPECT_EQ(PdfPageCount(path), 1);
        if (firstBytes.isEmpty()) {
            QFile file(first);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            firstBytes = file.readAll();
        }
    }
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), firstBytes);
    EXPECT_TRUE(boxes.Boxes.isEmpty());

    ASSERT_EQ(files.Requests.size(), 2);
    for (const FileDialogRequest& request : files.Requests) {
        EXPECT_TRUE(request.bSave);
        EXPECT_EQ(request.strFileName, "ラベル.pdf");
        EXPECT_EQ(request.strFilter, "PDFファイル(*.pdf)|*.pdf");
        EXPECT_TRUE(request.lFlags & OFN_OVERWRITEPROMPT);
    }
    EXPECT_EQ(files.Requests[1].strInitDir, folder.filePath("first"));
}

// The next PDF print starts where the last PDF was written; a print that failed, whether
// refused at once or when its file was to be written, does not move that place.
TEST_F(FPrintSheetTest, OnlyAFolderAPdfWasWrittenToIsRemembered)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("good"));
    {
        QFile file(folder.filePath("plain"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString good = folder.filePath("good/one.pdf");
    const QString failing[] = {folder.filePath("missing folder/two.pdf"), folder.filePath("plain/three.pdf"),
                               QStringLiteral("/proc/four.pdf")};
    ASSERT_TRUE(PrintSheetToPdf(files, doc, good));
    ASSERT_EQ(PdfPageCount(good), 1);
    ASSERT_TRUE(boxes.Boxes.isEmpty());
    for (const QString& path : failing) {
        SCOPED_TRACE(path.toStdString());
        boxes.Boxes.clear();
        EXPECT_TRUE(PrintSheetToPdf(files, doc, path));
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_TRUE(boxes.Boxes[0].strText.startsWith("印刷できませんでした。"));
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(files.Requests.back().strInitDir, folder.filePath("good"));
    }
    // The dialog of a print given up before its file starts there too.
    const qsizetype nAsked = files.Requests.size();
    EXPECT_FALSE(PrintSheetToPdf(files, doc, QString()));
    ASSERT_EQ(files.Requests.size(), nAsked + 1);
    EXPECT_EQ(files.Requests.back().strInitDir, folder.filePath("good"));
    EXPECT_EQ(GetSetting("MRUDir", "PrintPdf"), folder.filePath("good"));
}

// Giving up the file gives up the print: nothing is written, not even to the file of the
// last print, nothing is said or stored, and the print dialog stays for another try.
TEST_F(FPrintSheetTest, CancellingTheFileChoiceCancelsThePrint)
{
    const QString earlier = folder.filePath("earlier.pdf");
    files.Choose(earlier);
    CPrintInfo pi;
    pi.SetPrinterName(PdfPrinterName);
    {
        FPrintSheet form(pi, doc);
        form.cmdOK->click();
    }
    ASSERT_TRUE(QFile::remove(earlier));
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    const QString stored = Stored("AdjustFlg");

    FPrintSheet form(pi, doc);
    form.show();
    form.chkAdjust->setChecked(true);
    form.cmdOK->click();
    EXPECT_EQ(files.Requests.size(), 2);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_EQ(Stored("AdjustFlg"), stored);
}
