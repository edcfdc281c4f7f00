#include "CanvasFixture.h"
#include "ObjectSamples.h"
#include "dialogs/WhenModal.h"
#include "platform/CPrintInfo.h"
#include "dialogs/FGrid.h"
#include "dialogs/FNew.h"
#include "dialogs/FPrintPart.h"
#include "dialogs/FPrintSheet.h"
#include "dialogs/FQuerySaveChange.h"
#include "dialogs/FSelMS.h"
#include "dialogs/UCatIconList.h"
#include "dialogs/USelTmpl.h"
#include "docmodel/MMain.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxImageObject.h"
#include "platform/ProgramFolder.h"
#include "platform/PrinterSystem.h"
#include "support/FileDialogRecorder.h"
#include "support/PdfFile.h"
#include "support/ZbarDecode.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <map>

// Sessions that walk the main window as a user does, from the shipped templates through the
// add buttons, the canvas, the panes and the File commands, and check what the user gets back:
// the reopened document, the exported picture, the printed sheet.

namespace {

const QString kJan = QStringLiteral("4512345678906");
const QString kQrText = QStringLiteral("https://example.jp/ラベル?id=42");

class UserSession : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
        UseBuiltQrLibrary();
        g_ClipFormat = QStringLiteral("application/x-plaxclipformat");
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override
    {
        SetProgramFolder(QString());
        CanvasFixture::TearDown();
    }

    // File > New on the first template of the first shipped category; its path.
    QString NewFromShippedTemplate()
    {
        QString strTemplate;
        WhenModal<FNew>([&strTemplate](FNew& dlg) {
            dlg.UNew->UCatList->SetCurSel(0);
            dlg.UNew_CategorySelected();
            strTemplate = dlg.UNew->CurrentTemplate();
            // Without the shipped templates the dialog is left rather than waited on.
            (strTemplate.isEmpty() ? dlg.cmdCancel : dlg.cmdOK)->click();
        });
        window->IDM_FILE_NEW->trigger();
        EXPECT_FALSE(strTemplate.isEmpty()) << "no template shipped under " << TOVANE2_PROGRAM_DIR;
        return strTemplate;
    }

    // Places an object with the add button strKey by a click at one corner and a click after
    // moving to the other.
    void Place(const QString& strKey, const CPoint& from, const CPoint& to)
    {
        if (strKey.startsWith(QStringLiteral("AddText")))
            window->tbTX_ButtonClick(strKey);
        else
            window->tbSH_ButtonClick(strKey);
        FocusCanvas();
        Press(Px(from.X, from.Y));
        Move(Px(to.X, to.Y));
        Press(Px(to.X, to.Y));
    }

    // The canvas takes the focus as a click on it gives it, with the window active again as
    // the desktop makes it after a dialog.
    void FocusCanvas()
    {
        window->activateWindow();
        Focus(window->wndDraw);
    }

    // A click on the canvas at a document point, which focuses the canvas and selects what
    // lies there.
    void Click(const CPoint& pt)
    {
        FocusCanvas();
        Press(Px(pt.X, pt.Y));
        Release(Px(pt.X, pt.Y));
    }

    // Types strText into the selected text box as an input method commits it, then leaves
    // the box for the canvas.
    void TypeText(const QString& strText)
    {
        Focus(window->txtTXInput);
        QInputMethodEvent input;
        input.setCommitString(strText);
        QApplication::sendEvent(window->txtTXInput, &input);
        FocusCanvas();
    }

    void Open(const QString& strPath)
    {
        files.Choose(strPath);
        window->IDM_FILE_OPEN->trigger();
    }

    // Runs a menu command, which the user can reach only while it is enabled.
    static void Run(QAction* command)
    {
        ASSERT_TRUE(command->isEnabled()) << command->text().toStdString();
        command->trigger();
    }

    // Chooses an entry of a list box as a click on it does.
    static void Pick(QComboBox* list, const QString& strEntry)
    {
        const int i = list->findText(strEntry);
        ASSERT_GE(i, 0) << strEntry.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }

    // File > Save, and what it wrote.
    QByteArray SavedBytes()
    {
        Run(window->IDM_FILE_SAVE);
        EXPECT_FALSE(window->m_doc->Dirty());
        return Bytes(window->m_doc->Filename());
    }

    // An object's left, top, width and height.
    static std::array<std::int32_t, 4> Box(const CPlaxObject& obj)
    {
        return {obj.Left(), obj.Top(), obj.Width(), obj.Height()};
    }

    // The record of every object of the attached document, layer by layer.
    std::vector<QByteArray> Records() const
    {
        std::vector<QByteArray> records;
        for (std::int32_t lLayer = 0; lLayer <= 3; ++lLayer)
            for (const auto& obj : Objects(lLayer)) {
                records.emplace_back();
                EXPECT_TRUE(obj->WriteToByteStream(records.back(), false));
            }
        return records;
    }

    static QByteArray Bytes(const QString& strPath)
    {
        QFile f(strPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    template <class T>
    std::shared_ptr<T> Only(std::int32_t lLayer)
    {
        const auto objects = Objects(lLayer);
        EXPECT_EQ(objects.size(), 1u);
        return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
    }

    FileDialogRecorder files;
};

} // namespace

TEST_F(UserSession, ALabelMadeFromATemplateComesBackFromItsFileAndItsExportReads)
{
    const QString strTemplate = NewFromShippedTemplate();
    ASSERT_FALSE(strTemplate.isEmpty());
    CPlaxDocument tmpl;
    ASSERT_TRUE(tmpl.CreateFromTemplate(strTemplate));
    ASSERT_TRUE(window->m_doc->IsNewFile());
    EXPECT_EQ(window->m_doc->PaperName(), tmpl.PaperName());
    EXPECT_EQ(window->m_doc->CellWidth(), tmpl.CellWidth());

    // Two text boxes in the upper half of the label, one across and one down.
    const std::int32_t w = window->m_doc->CellWidth(), h = window->m_doc->CellHeight();
    Place(QStringLiteral("AddTextH"), {-w / 2 + w / 20, h / 2 - h / 20}, {-w / 10, h / 4});
    TypeText(QStringLiteral("東京都千代田区"));
    window->chkTXBold->click();
    Place(QStringLiteral("AddTextV"), {w / 10, h / 2 - h / 20}, {w / 2 - w / 20, h / 10});
    TypeText(QStringLiteral("縦書き見本"));
    // A greeting from the shipped stock sentences becomes a text box of its own.
    Click({0, -h / 2 + h / 20});
    ASSERT_EQ(window->m_objSelected, nullptr);
    QString strGreeting;
    WhenModal<FSelMS>([&strGreeting](FSelMS& dlg) {
        dlg.lbxCategory->setCurrentRow(0);
        dlg.lbxCategory_Click();
        dlg.lbxSentence->setCurrentRow(3);
        dlg.lbxSentence_Click();
        strGreeting = dlg.txtPreview->toPlainText();
        (strGreeting.isEmpty() ? dlg.cmdCancel : dlg.cmdOK)->click();
    });
    window->cmdTXSelMS->click();
    ASSERT_TRUE(strGreeting.contains(QLatin1Char('\n'))) << strGreeting.toStdString();

    // The barcode and the QR code from their panes.
    window->SelectLayerTab(0);
    window->txtBCMaker->setText(kJan.left(7));
    window->txtBCGoods->setText(kJan.mid(7, 5));
    window->txtBCCheck->setText(kJan.right(1));
    window->cmdBCGen->click();
    window->SelectLayerTab(1);
    window->txtQRInput->setPlainText(kQrText);
    window->cmdQRGen->click();
    // Both symbols come out at the label's centre: the QR code is dragged to a corner.
    const std::int32_t lCorner = std::min(w, h) / 3;
    Drag(Px(0, 0), Px(lCorner, -lCorner));
    ASSERT_TRUE(boxes.Boxes.isEmpty()) << boxes.Boxes[0].strText.toStdString();
    EXPECT_TRUE(window->m_doc->Dirty());

    // Saved, closed and opened again.
    const std::vector<QByteArray> made = Records();
    const QString strPath = DirPath(QStringLiteral("session.kvd"));
    files.Choose(strPath);
    Run(window->IDM_FILE_SAVE);
    EXPECT_FALSE(window->m_doc->Dirty());
    Run(window->IDM_FILE_CLOSE);
    ASSERT_FALSE(window->HasDocument());
    Open(strPath);
    ASSERT_TRUE(window->HasDocument());
    EXPECT_EQ(window->m_doc->Filename(), strPath);
    EXPECT_FALSE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_doc->PaperName(), tmpl.PaperName());
    EXPECT_EQ(Records(), made);

    const auto texts = Objects(2);
    ASSERT_EQ(texts.size(), 3u);
    std::map<QString, std::shared_ptr<CPlaxTextObject>> byText;
    for (const auto& obj : texts) {
        auto text = std::dynamic_pointer_cast<CPlaxTextObject>(obj);
        ASSERT_NE(text, nullptr);
        byText[text->Text()] = text;
    }
    ASSERT_EQ(byText.count(QStringLiteral("東京都千代田区")), 1u);
    ASSERT_EQ(byText.count(QStringLiteral("縦書き見本")), 1u);
    EXPECT_EQ(byText.count(QString(strGreeting).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))), 1u);
    EXPECT_FALSE(byText[QStringLiteral("東京都千代田区")]->Vertical());
    EXPECT_TRUE(byText[QStringLiteral("東京都千代田区")]->Bold());
    EXPECT_TRUE(byText[QStringLiteral("縦書き見本")]->Vertical());
    EXPECT_FALSE(byText[QStringLiteral("縦書き見本")]->Bold());
    const auto bc = Only<CPlaxBarcodeObject>(0);
    ASSERT_NE(bc, nullptr);
    EXPECT_TRUE(bc->Visible());
    EXPECT_EQ(bc->JANCode(), kJan);
    const auto qr = Only<CPlax2DCodeObject>(1);
    ASSERT_NE(qr, nullptr);
    EXPECT_TRUE(qr->Visible());
    EXPECT_EQ(qr->Text(), kQrText);

    // The exported label reads back as the codes typed into the panes.
    const QString strPicture = DirPath(QStringLiteral("session.jpg"));
    files.Choose(strPicture);
    Run(window->IDM_FILE_EXPORTIMG);
    ASSERT_TRUE(QFile::exists(strPicture));
    QStringList decoded = DecodeWithZbar(strPicture);
    decoded.sort();
    QStringList expected{kJan, kQrText};
    expected.sort();
    EXPECT_EQ(decoded, expected);
}

TEST_F(UserSession, EveryKindOfChangeIsUndoneToTheSavedFileAndRedoneAndClosingAsksFirst)
{
    // A label of a rectangle, a text box, a barcode and a QR code apart from each other.
    const CPoint rectCentre{-4500, 2750}, rectCorner{-3500, 2000}, textCentre{3000, 3000};
    const CPoint barcodeCentre{-3520, -1828}, qrCentre{3435, -1435};
    const QString strPath = MakeDocument(12000, 8000, [](CPlaxDocument& doc) {
                                doc.AddObject(label_sample::Placed(std::make_shared<CPlaxRectObject>(), -5500, 3500,
                                                                   2000, 1500));
                                auto text = label_sample::Placed(std::make_shared<CPlaxTextObject>(), 1500, 3500,
                                                                 3000, 1000);
                                text->SetText(QStringLiteral("見本"));
                                doc.AddObject(text);
                                auto bc = std::static_pointer_cast<CPlaxBarcodeObject>(
                                    doc.GetLayer(0)->PlaxGetFirstObject(0));
                                label_sample::Placed(bc, -5500, -500, 3960, 2657)->SetJANCode(kJan);
                                auto qr = std::static_pointer_cast<CPlax2DCodeObject>(
                                    doc.GetLayer(1)->PlaxGetFirstObject(0));
                                label_sample::Placed(qr, 3000, -1000, 870, 870)->SetText(QStringLiteral("ABC"));
                            })->Filename();
    Open(strPath);
    ASSERT_EQ(window->m_doc->Filename(), strPath);
    ASSERT_TRUE(Only<CPlaxRectObject>(3) && Only<CPlaxTextObject>(2));
    const QByteArray original = SavedBytes();

    const struct {
        const char* name;
        std::function<void()> act;
    } changes[] = {
        {"move", [&] { Drag(Px(rectCentre.X, rectCentre.Y), Px(rectCentre.X, rectCentre.Y) + QPoint(25, 15)); }},
        {"resize", [&] {
             Click(rectCentre);
             Drag(Px(rectCorner.X, rectCorner.Y), Px(rectCorner.X, rectCorner.Y) + QPoint(20, 10));
         }},
        {"arrow key", [&] {
             Click(rectCentre);
             Key(Qt::Key_Right);
         }},
        {"font size", [&] {
             Click(textCentre);
             Pick(window->cbxTXFontSize, QStringLiteral("36"));
         }},
        {"typing", [&] {
             Click(textCentre);
             TypeText(QStringLiteral("追加"));
         }},
        {"bar thickness", [&] {
             Click(barcodeCentre);
             Pick(window->cbxBCMag, QStringLiteral("1.2"));
         }},
        {"barcode dragged", [&] {
             Drag(Px(barcodeCentre.X, barcodeCentre.Y), Px(barcodeCentre.X, barcodeCentre.Y) + QPoint(-10, 12));
         }},
        {"QR rotation", [&] {
             Click(qrCentre);
             Pick(window->cbxQRRot, QStringLiteral("90"));
         }},
        {"delete", [&] {
             Click(rectCentre);
             Run(window->IDM_EDIT_DEL);
         }},
        {"paste", [&] {
             Click(textCentre);
             Run(window->IDM_EDIT_COPY);
             Run(window->IDM_EDIT_PASTE);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.act();
        ASSERT_TRUE(boxes.Boxes.isEmpty()) << boxes.Boxes[0].strText.toStdString();
        EXPECT_TRUE(window->m_doc->Dirty());
        const QByteArray changed = SavedBytes();
        EXPECT_NE(changed, original);
        Run(window->IDM_EDIT_UNDO);
        EXPECT_TRUE(window->m_doc->Dirty());
        EXPECT_EQ(SavedBytes(), original);
        Run(window->IDM_EDIT_UNDO);
        EXPECT_EQ(SavedBytes(), changed);
        Run(window->IDM_EDIT_UNDO);
        EXPECT_EQ(SavedBytes(), original);
    }

    // A change left unsaved is offered for saving on closing; declined, the file stays.
    Drag(Px(rectCentre.X, rectCentre.Y), Px(rectCentre.X, rectCentre.Y) + QPoint(40, 0));
    ASSERT_TRUE(window->m_doc->Dirty());
    bool bAsked = false;
    WhenModal<FQuerySaveChange>([&bAsked](FQuerySaveChange& dlg) {
        bAsked = true;
        dlg.optMethod[2]->setChecked(true);
        dlg.cmdOK->click();
    });
    Run(window->IDM_FILE_CLOSE);
    EXPECT_TRUE(bAsked);
    EXPECT_FALSE(window->HasDocument());
    EXPECT_EQ(Bytes(strPath), original);

    // Accepted, the change is in the file.
    Open(strPath);
    Drag(Px(rectCentre.X, rectCentre.Y), Px(rectCentre.X, rectCentre.Y) + QPoint(40, 0));
    const std::int32_t lMovedLeft = Objects(3).front()->Left();
    ASSERT_NE(lMovedLeft, -5500);
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& dlg) {
        dlg.optMethod[0]->setChecked(true);
        dlg.cmdOK->click();
    });
    Run(window->IDM_FILE_CLOSE);
    EXPECT_FALSE(window->HasDocument());
    CPlaxDocument back;
    ASSERT_TRUE(back.OpenDocument(strPath));
    const auto moved = back.GetLayer(3)->PlaxGetFirstObject(0);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Left(), lMovedLeft);
}

TEST_F(UserSession, ObjectsCopiedFromOneLabelArePastedIntoANewSheetAndPrintedOnARunOfCells)
{
    // A label drawn on the canvas, a rectangle and a text box, and saved.
    const QString strFirst = window->m_doc->Filename();
    Place(QStringLiteral("AddRect"), {-2000, 1200}, {-500, -1200});
    Place(QStringLiteral("AddTextH"), {0, 1000}, {2300, 0});
    TypeText(QStringLiteral("見本"));
    const auto rect = Only<CPlaxRectObject>(3);
    const auto text = Only<CPlaxTextObject>(2);
    ASSERT_TRUE(rect && text);
    Run(window->IDM_FILE_SAVE);

    // The text box copied and pasted into a new sheet, which is saved on the way back.
    Click({1000, 500});
    Run(window->IDM_EDIT_COPY);
    ASSERT_FALSE(NewFromShippedTemplate().isEmpty());
    ASSERT_TRUE(window->m_doc->IsNewFile());
    ASSERT_TRUE(window->m_doc->Multi());
    FocusCanvas();
    Run(window->IDM_EDIT_PASTE);
    const QString strSecond = DirPath(QStringLiteral("sheet.kvd"));
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& dlg) {
        dlg.optMethod[1]->setChecked(true);
        dlg.cmdOK->click();
    });
    files.Choose(strSecond);
    Open(strFirst);
    ASSERT_EQ(window->m_doc->Filename(), strFirst);

    // The rectangle follows it through the clipboard.
    Click({-1250, 0});
    Run(window->IDM_EDIT_COPY);
    Open(strSecond);
    ASSERT_EQ(window->m_doc->Filename(), strSecond);
    FocusCanvas();
    Run(window->IDM_EDIT_PASTE);
    const auto pastedRect = Only<CPlaxRectObject>(3);
    const auto pastedText = Only<CPlaxTextObject>(2);
    ASSERT_TRUE(pastedRect && pastedText);
    EXPECT_EQ(pastedText->Text(), QStringLiteral("見本"));
    EXPECT_EQ(Box(*pastedRect)[2], rect->Width());
    EXPECT_EQ(Box(*pastedText)[3], text->Height());
    // Each lands up and left of where it was copied from, so the two keep their places.
    EXPECT_EQ(pastedText->Left() - pastedRect->Left(), text->Left() - rect->Left());
    EXPECT_EQ(pastedText->Top() - pastedRect->Top(), text->Top() - rect->Top());

    // A run of three labels from the last cell but one goes over onto a second sheet.
    const CPlaxDocument& doc = *window->m_doc;
    const std::int32_t lColumns = doc.CellCountH(), lCells = lColumns * doc.CellCountV();
    ASSERT_LE(doc.PaperWidth(), doc.PaperHeight()) << "the cells are counted as on a portrait sheet";
    ASSERT_GE(lCells, 3);
    const QString strPdf = DirPath(QStringLiteral("run.pdf"));
    files.Choose(strPdf);
    window->PrintInfo().SetPrinterName(PdfPrinterName);
    WhenModal<FPrintSheet>([lCells](FPrintSheet& sheet) {
        WhenModalFollows<FPrintPart>([lCells](FPrintPart& part) {
            part.optStart[size_t(lCells - 2)]->click();
            part.txtCount->setText(QStringLiteral("3"));
            part.cmdOK->click();
        });
        sheet.cmdPart->click();
    });
    Run(window->IDM_FILE_PRINT);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    ASSERT_EQ(PdfPageCount(strPdf), 2);

    // Ink in exactly the cells of the run.
    const std::vector<std::vector<std::int32_t>> inked = {{lCells - 2, lCells - 1}, {0}};
    constexpr int kDpi = 100;
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QImage image = RenderPdfPage(strPdf, page, kDpi).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(image.isNull());
        const auto px = [](std::int32_t l) { return int(l * kDpi / 2540); };
        for (std::int32_t c = 0; c < lCells; ++c) {
            const std::int32_t lLeft = doc.LeftMargin() + c % lColumns * (doc.CellWidth() + doc.CellSpacingH());
            const std::int32_t lTop = doc.TopMargin() + c / lColumns * (doc.CellHeight() + doc.CellSpacingV());
            // A millimetre inside the cell, clear of its neighbours.
            const QRect cell(QPoint(px(lLeft + 100), px(lTop + 100)),
                             QPoint(px(lLeft + doc.CellWidth() - 100), px(lTop + doc.CellHeight() - 100)));
            int lInk = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    lInk += image.pixelColor(x, y).lightness() < 128;
            const auto& expected = inked[size_t(page - 1)];
            EXPECT_EQ(lInk > 0, std::find(expected.begin(), expected.end(), c) != expected.end()) << "cell " << c + 1;
        }
    }
}

TEST_F(UserSession, AnotherPaperGridAndZoomChosenForAnOpenLabelStayWithItsFile)
{
    ASSERT_FALSE(NewFromShippedTemplate().isEmpty());
    Place(QStringLiteral("AddRect"), {-1000, 800}, {200, -400});
    Place(QStringLiteral("AddTextV"), {400, 1000}, {900, -1000});
    TypeText(QStringLiteral("縦"));
    const auto box = Box(*Only<CPlaxRectObject>(3));
    const QString strPath = DirPath(QStringLiteral("paper.kvd"));
    files.Choose(strPath);
    Run(window->IDM_FILE_SAVE);
    const QString strFirstPaper = window->m_doc->PaperName();

    // Another paper from another category of the template store.
    QString strOther;
    boxes.Answers = {IDOK};
    WhenModal<FNew>([&strOther](FNew& dlg) {
        dlg.UNew->UCatList->SetCurSel(1);
        dlg.UNew_CategorySelected();
        strOther = dlg.UNew->CurrentTemplate();
        (strOther.isEmpty() ? dlg.cmdCancel : dlg.cmdOK)->click();
    });
    Run(window->IDM_EDIT_CHGPAPER);
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("用紙を変更しますか？"));
    boxes.Boxes.clear();
    ASSERT_FALSE(strOther.isEmpty());
    CPlaxDocument other;
    ASSERT_TRUE(other.CreateFromTemplate(strOther));
    ASSERT_NE(other.PaperName(), strFirstPaper);
    EXPECT_EQ(window->m_doc->PaperName(), other.PaperName());
    EXPECT_EQ(window->lblPaperName->text(), other.PaperName());
    EXPECT_TRUE(window->m_doc->Dirty());

    // A finer grid, shown, and a closer view.
    WhenModal<FGrid>([](FGrid& dlg) {
        dlg.txtShowDist->setText(QStringLiteral("2"));
        dlg.cmdOK->click();
    });
    Run(window->IDM_GRID_SETTING);
    if (!window->IDM_GRID_SHOW->isChecked())
        Run(window->IDM_GRID_SHOW);
    const double dZoom = window->m_dZoom;
    Run(window->IDM_EDIT_ZOOMIN);
    EXPECT_GT(window->m_dZoom, dZoom);
    // The closer view still finds the objects where they are drawn.
    Press(Px(-400, 200));
    Release(Px(-400, 200));
    EXPECT_EQ(window->m_objSelected, Only<CPlaxRectObject>(3));

    Run(window->IDM_FILE_SAVE);
    Run(window->IDM_FILE_CLOSE);
    Open(strPath);
    ASSERT_TRUE(window->HasDocument());
    const CPlaxDocument& doc = *window->m_doc;
    EXPECT_EQ(doc.PaperName(), other.PaperName());
    EXPECT_EQ(doc.PaperWidth(), other.PaperWidth());
    EXPECT_EQ(doc.PaperHeight(), other.PaperHeight());
    EXPECT_EQ(doc.CellWidth(), other.CellWidth());
    EXPECT_EQ(doc.CellHeight(), other.CellHeight());
    EXPECT_EQ(doc.CellCountH(), other.CellCountH());
    EXPECT_EQ(doc.CellCountV(), other.CellCountV());
    EXPECT_EQ(window->lblPaperName->text(), other.PaperName());
    const auto rect = Only<CPlaxRectObject>(3);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(Box(*rect), box);
    const auto text = Only<CPlaxTextObject>(2);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->Vertical());
    EXPECT_EQ(text->Text(), QStringLiteral("縦"));
    // The grid is the user's, and comes with every label opened.
    EXPECT_EQ(doc.GridSize(), 200);
    EXPECT_TRUE(doc.ShowGrid());
    EXPECT_TRUE(window->IDM_GRID_SHOW->isChecked());

    // The whole sheet prints on the new paper.
    const QString strPdf = DirPath(QStringLiteral("sheet.pdf"));
    files.Choose(strPdf);
    window->PrintInfo().SetPrinterName(PdfPrinterName);
    WhenModal<FPrintSheet>([](FPrintSheet& sheet) { sheet.cmdOK->click(); });
    Run(window->IDM_FILE_PRINT);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    ASSERT_EQ(PdfPageCount(strPdf), 1);
    const QSizeF page = PdfPageSizeMm(strPdf);
    EXPECT_NEAR(page.width(), other.PaperWidth() / 100.0, 0.5);
    EXPECT_NEAR(page.height(), other.PaperHeight() / 100.0, 0.5);
}

TEST_F(UserSession, APictureTravelsInsideTheLabelFileAndIsExportedAfterItsOwnFileIsGone)
{
    const QString strPicture = DirPath(QStringLiteral("red.bmp"));
    WritePicture(strPicture, Qt::red);
    files.Choose(strPicture);
    window->tbIM_ButtonClick(QStringLiteral("AddImage"));
    const auto added = Only<CPlaxImageObject>(3);
    ASSERT_NE(added, nullptr);
    // Moved onto the middle of the label.
    const auto placed = Box(*added);
    Drag(Px(placed[0] + placed[2] / 2, placed[1] - placed[3] / 2), Px(0, 0));
    const auto box = Box(*added);
    ASSERT_NE(box, placed);
    const QString strPath = window->m_doc->Filename();
    Run(window->IDM_FILE_SAVE);
    Run(window->IDM_FILE_CLOSE);
    ASSERT_TRUE(QFile::remove(strPicture));

    Open(strPath);
    const auto image = Only<CPlaxImageObject>(3);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Box(*image), box);
    ASSERT_EQ(window->lbxIMName->count(), 1);
    EXPECT_EQ(window->lbxIMName->item(0)->text(), QStringLiteral("red.bmp"));

    // The exported label, 3 mm around the cell at 350 dots per inch, is red where the
    // picture lies.
    const QString strExport = DirPath(QStringLiteral("label.bmp"));
    files.Choose(strExport, 2);
    Run(window->IDM_FILE_EXPORTIMG);
    const QImage exported(strExport);
    ASSERT_FALSE(exported.isNull());
    const auto px = [](std::int32_t l) { return int(l * 350 / 2540); };
    const CPlaxDocument& doc = *window->m_doc;
    const QColor middle = exported.pixelColor(px(image->Left() + image->Width() / 2 + doc.CellWidth() / 2 + 300),
                                              px(doc.CellHeight() / 2 - image->Top() + image->Height() / 2 + 300));
    EXPECT_EQ(middle, QColor(Qt::red));
}

// A user who has chosen no folder yet finds each file dialog in its own folder of the program.
TEST_F(UserSession, AFreshUsersFileDialogsStartInTheProgramsOwnFolders)
{
    QAction* addImage = nullptr;
    for (QAction* action : window->tbIM->actions())
        if (action->objectName() == QStringLiteral("AddImage"))
            addImage = action;
    ASSERT_NE(addImage, nullptr);
    const struct { QAction* command; const char* folder; } rows[] = {
        {window->IDM_FILE_OPEN, "DataFile"},
        {addImage, "Images"},
        {window->IDM_FILE_EXPORTIMG, "OrderFile"},
    };
    for (const auto& r : rows) {
        files.Requests.clear();
        Run(r.command);
        ASSERT_EQ(files.Requests.size(), 1) << r.folder;
        EXPECT_EQ(files.Requests[0].strInitDir, QStringLiteral(TOVANE2_PROGRAM_DIR "/") + QLatin1String(r.folder));
    }
}
