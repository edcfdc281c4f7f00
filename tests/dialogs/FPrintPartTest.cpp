#include "PrintDialogTest.h"
#include "dialogs/FPrintPart.h"
#include "dialogs/TemplateStore.h"
#include "platform/ProgramFolder.h"
#include "dialogs/UpDown.h"
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using FPrintPartTest = PrintDialogTest;

namespace {

// The start button under a point of the diagram, clicked as the user would.
void ClickDiagramAt(FPrintPart& form, const QPoint& point)
{
    auto* button = qobject_cast<QPushButton*>(form.pctSheetRect->childAt(point));
    ASSERT_NE(button, nullptr) << point.x() << ", " << point.y();
    button->click();
}

// The start buttons, columns × rows of them in reading order, tile the diagram: each lies
// wholly inside it, they meet without gap or overlap, the outer ones reach its edges, and
// one is at most a pixel larger than another.
void ExpectButtonsTileTheDiagram(const FPrintPart& form, int lColumns, int lRows)
{
    ASSERT_EQ(form.optStart.size(), std::size_t(lColumns * lRows));
    const QRect box = form.pctSheetRect->rect();
    const auto at = [&](int i, int j) { return form.optStart[i * lColumns + j]->geometry(); };
    for (int i = 0; i < lRows; ++i)
        for (int j = 0; j < lColumns; ++j) {
            SCOPED_TRACE(testing::Message() << "row " << i << ", column " << j);
            const QRect rc = at(i, j);
            EXPECT_TRUE(box.contains(rc)) << rc.x() << "," << rc.y() << " " << rc.width() << "x" << rc.height();
            EXPECT_EQ(rc.left(), j == 0 ? 0 : at(i, j - 1).right() + 1);
            EXPECT_EQ(rc.top(), i == 0 ? 0 : at(i - 1, j).bottom() + 1);
            EXPECT_LE(std::abs(rc.width() - box.width() / lColumns), 1);
            EXPECT_LE(std::abs(rc.height() - box.height() / lRows), 1);
        }
    EXPECT_EQ(at(lRows - 1, lColumns - 1).bottomRight(), box.bottomRight());
}

// The start cell is told by more than the shade of its button: it is checked, in the
// selection's colour and bold, and it alone.
void ExpectOnlyStartMarked(const FPrintPart& form)
{
    const QColor highlight = form.pctSheetRect->palette().color(QPalette::Highlight);
    ASSERT_NE(form.pctSheetRect->palette().color(QPalette::Button), highlight);
    for (std::size_t o = 0; o < form.optStart.size(); ++o) {
        const bool bStart = std::int32_t(o) + 1 == form.StartCell();
        EXPECT_EQ(form.optStart[o]->isChecked(), bStart) << o;
        EXPECT_EQ(form.optStart[o]->palette().color(QPalette::Button) == highlight, bStart) << o;
        EXPECT_EQ(form.optStart[o]->font().bold(), bStart) << o;
    }
}

} // namespace

// The diagram shows the sheet as it is fed, numbered in reading order; a point of the diagram
// picks the cell of the button under it.
TEST_F(FPrintPartTest, DiagramButtonsFollowTheSheetAsFed)
{
    const struct {
        const char* name;
        Sheet sheet;
        int lColumns, lRows;
        QPoint ptClick;
        std::int32_t lStart;
    } rows[] = {
        {"portrait 2 x 5", kPortrait2x5, 2, 5, {100, 190}, 10},
        {"portrait 2 x 2", kPortrait2x2, 2, 2, {100, 20}, 2},
        {"landscape 4 x 2 turned", {36400, 25700, 4, 2}, 2, 4, {10, 60}, 3},
        {"one label", {21000, 29700, 1, 1}, 1, 1, {70, 100}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeLabelSheet(doc, row.sheet);
        CPrintInfo pi(driver);
        FPrintPart form(pi, doc, driver);
        ExpectButtonsTileTheDiagram(form, row.lColumns, row.lRows);
        for (std::size_t o = 0; o < form.optStart.size(); ++o)
            EXPECT_EQ(form.optStart[o]->text(), QString::number(o + 1));
        EXPECT_EQ(form.StartCell(), 1);
        ExpectOnlyStartMarked(form);
        ClickDiagramAt(form, row.ptClick);
        EXPECT_EQ(form.StartCell(), row.lStart);
        ExpectOnlyStartMarked(form);
    }
}

// Every sheet the program ships templates for gets a diagram whose buttons show whole.
TEST_F(FPrintPartTest, EveryShippedSheetGetsWholeStartButtons)
{
    SetProgramFolder(QStringLiteral(TOVANE2_SOURCE_DIR "/data"));
    int nSheets = 0;
    for (const QString& cat : ReadStoreFolders(TemplateFolder())) {
        const QString strCat = TemplateFolder() + cat + QLatin1Char('/');
        for (const QString& type : ReadStoreFolders(strCat))
            for (const TemplateEntry& entry : ReadTemplateEntries(strCat + type + QLatin1Char('/'))) {
                SCOPED_TRACE(entry.FilePath.toStdString());
                ASSERT_TRUE(doc.CreateFromTemplate(entry.FilePath));
                ASSERT_LE(doc.PaperWidth(), doc.PaperHeight());
                CPrintInfo pi(driver);
                FPrintPart form(pi, doc, driver);
                ExpectButtonsTileTheDiagram(form, doc.CellCountH(), doc.CellCountV());
                ++nSheets;
            }
    }
    SetProgramFolder(QString());
    EXPECT_GT(nSheets, 10);
}

// Cells beyond what the diagram can number get no button; a sheet without cells keeps the one
// button that starts at the first cell.
TEST_F(FPrintPartTest, DiagramOfTooManyOrNoCells)
{
    CPrintInfo pi(driver);
    MakeLabelSheet(doc, {21000, 29700, 200, 200});
    {
        FPrintPart form(pi, doc, driver);
        ASSERT_EQ(form.optStart.size(), 32767u);
        EXPECT_EQ(form.optStart.back()->text(), "32767");
    }
    MakeLabelSheet(doc, {21000, 29700, 0, 3});
    FPrintPart form(pi, doc, driver);
    ASSERT_EQ(form.optStart.size(), 1u);
    EXPECT_EQ(form.StartCell(), 1);
}

TEST_F(FPrintPartTest, OpensWithOneLabelAndTheRunsAdjustment)
{
    CPrintInfo pi(driver);
    pi.SetCopies(5);
    pi.SetPrinterName("Office");
    pi.SetAdjustFlg(true);
    pi.SetAdjustH(700);
    pi.SetAdjustV(-1250);
    FPrintPart form(pi, doc, driver);
    EXPECT_EQ(form.cbxPrinterName->currentText(), "Office");
    EXPECT_EQ(form.txtCount->text(), "1");
    EXPECT_TRUE(form.chkAdjust->isChecked());
    EXPECT_TRUE(form.optHAdjust[1]->isChecked());
    EXPECT_EQ(form.txtHAdjust->text(), "7");
    EXPECT_TRUE(form.optVAdjust[1]->isChecked());
    EXPECT_EQ(form.txtVAdjust->text(), "12");
    EXPECT_TRUE(form.txtVAdjust->isEnabled());
}

// The count box may be left holding any number; only a whole number from 1 to 999 becomes the
// count, and OK refuses the others.
TEST_F(FPrintPartTest, CountBoxIsCheckedOnlyByOK)
{
    CPrintInfo pi(driver);
    FPrintPart form(pi, doc, driver);
    form.show();
    QApplication::setActiveWindow(&form);
    const auto leaveCount = [&](const QString& text) {
        form.txtCount->setFocus();
        form.txtCount->setText(text);
        form.chkAdjust->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    leaveCount("12");
    EXPECT_EQ(pi.Copies(), 12);
    leaveCount("0");
    EXPECT_EQ(pi.Copies(), 12);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(form.chkAdjust->hasFocus());

    // Pasted text that is no whole number brings the focus back.
    leaveCount("2.5");
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, kCountMsg);
    EXPECT_TRUE(form.txtCount->hasFocus());

    form.txtCount->setText("0");
    form.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(boxes.Boxes[1].strText, kCountMsg);
    EXPECT_TRUE(form.isVisible());

    form.txtCount->setText("41");
    form.spinCount->StepDown();
    EXPECT_EQ(pi.Copies(), 40);
}

TEST_F(FPrintPartTest, BackToTheSheetDialogCarriesTheAdjustmentOnly)
{
    CPrintInfo pi(driver);
    {
        FPrintPart form(pi, doc, driver);
        form.chkAdjust->setChecked(true);
        form.optHAdjust[1]->setChecked(true);
        form.txtHAdjust->setText("30");
        form.txtVAdjust->setText("31");
        form.cmdSheet->click();
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].strText, kAdjustMsg);
        form.txtVAdjust->setText("5");
        form.txtCount->setText("0");
        form.cmdSheet->click();
        EXPECT_FALSE(form.Result());
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(pi.Copies(), 1);
    EXPECT_EQ(pi.AdjustH(), 3000);
    EXPECT_EQ(pi.AdjustV(), 500);
    EXPECT_EQ(Stored("AdjustFlg"), "none");

    FPrintPart form(pi, doc, driver);
    form.spinCount->StepUp();
    form.cmdCancel->click();
    EXPECT_TRUE(form.Result());
    EXPECT_EQ(pi.Copies(), 1);
}

// Through the entry, as the main window opens it: the user picks a cell on the diagram and a
// count, and the run fills the rest of the sheet and goes on to the next.
TEST_F(FPrintPartTest, PrintsTheRunFromThePickedCell)
{
    const struct {
        const char* name;
        Sheet sheet;
        QPoint ptClick;
        const char* strCount;
        std::vector<std::vector<Cell>> pages;
    } runs[] = {
        {"portrait 2 x 5 from cell 4",
         kPortrait2x5,
         {100, 60},
         "9",
         {{{1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 4}, {1, 4}}, {{0, 0}, {1, 0}}}},
        {"landscape 4 x 2 from the diagram's first cell", {36400, 25700, 4, 2}, {10, 10}, "1", {{{0, 1}}}},
    };
    const QString path = folder.filePath("run.pdf");
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        files.Choose(path);
        MakeLabelSheet(doc, run.sheet);
        CPrintInfo pi;
        pi.SetPrinterName(PdfPrinterName);
        pi.SetAdjustFlg(false);
        pi.SetAdjustH(500);
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<FPrintPart*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            ClickDiagramAt(*form, run.ptClick);
            form->txtCount->setText(run.strCount);
            form->cmdOK->click();
        });
        EXPECT_TRUE(FPrintPart::Disp(pi, doc));

        EXPECT_TRUE(boxes.Boxes.isEmpty());
        EXPECT_EQ(pi.Copies(), 1);
        EXPECT_EQ(Stored("AdjustFlg"), "0");
        EXPECT_EQ(Stored("AdjustH"), "500");
        ASSERT_EQ(PdfPageCount(path), int(run.pages.size()));
        for (std::size_t p = 0; p < run.pages.size(); ++p)
            ExpectLabels(path, doc, int(p) + 1, run.pages[p]);
    }
}
