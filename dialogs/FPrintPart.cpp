#include "dialogs/FPrintPart.h"
#include "platform/CPrintInfo.h"
#include "docmodel/CPlaxDocument.h"
#include "platform/Arith.h"
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The diagram is a portrait sheet, as the paper is fed.
constexpr int kSheetRectWidth = 144;
constexpr int kSheetRectHeight = 204;

// Button indices beyond this are more cells than a diagram of this size can show one by one;
// the run can start from any of the first cells.
constexpr std::int64_t kMaxStartButtons = 32767;

// The start button is pressed in, in the selection's colours, with its number in bold; the
// others take their looks from the diagram again.
void MarkStartButton(QPushButton& button, bool bStart)
{
    button.setChecked(bStart);
    QPalette palette;
    if (bStart) {
        palette = button.parentWidget()->palette();
        palette.setColor(QPalette::Button, palette.color(QPalette::Highlight));
        palette.setColor(QPalette::ButtonText, palette.color(QPalette::HighlightedText));
    }
    button.setPalette(palette);
    QFont font = button.font();
    font.setBold(bStart);
    button.setFont(font);
}

} // namespace

bool FPrintPart::Disp(CPrintInfo& pi, const CPlaxDocument& doc)
{
    FPrintPart form(pi, doc, PrinterSystem::Instance(), QApplication::activeWindow());
    form.exec();
    return form.Result();
}

FPrintPart::FPrintPart(CPrintInfo& pi, const CPlaxDocument& doc, const PrinterDriver& driver, QWidget* parent)
    : PrintDialogBase(pi, doc, driver, parent)
    , cmdPrinter(new QPushButton(QStringLiteral("プロパティ(&R)...")))
    , pctSheetRect(new QWidget)
    , cmdSheet(new QPushButton(QStringLiteral("シート印刷に戻る(&S)≫")))
{
    setWindowTitle(QStringLiteral("部分印刷　〔用紙の必要な部分だけに印刷します。〕"));
    cmdSheet->setAutoDefault(false);
    pctSheetRect->setFixedSize(kSheetRectWidth, kSheetRectHeight);
    pctSheetRect->setAutoFillBackground(true);
    pctSheetRect->setBackgroundRole(QPalette::Base);
    optStart.push_back(NewStartButton(0));

    auto* frStart = new QGroupBox(QStringLiteral("印刷開始位置"));
    auto* startLayout = new QVBoxLayout(frStart);
    startLayout->addWidget(pctSheetRect, 0, Qt::AlignHCenter);
    startLayout->addWidget(new QLabel(QStringLiteral("用紙はタテ方向に\nセットしてください。")));

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("①印刷を開始するシールを指定してください。")));
    right->addWidget(new QLabel(QStringLiteral("②印刷するシールの枚数を指定してください。")));
    right->addWidget(CountFrame(QStringLiteral("シール枚数"), QStringLiteral("枚")));
    right->addWidget(
        new QLabel(QStringLiteral("※指定したシール枚数が用紙を超える\n    場合は次の用紙に続けて印刷します。")));
    right->addWidget(new QLabel(QStringLiteral("※使いかけのシールを使用すると\n    印刷中にシールがはがれ、\n"
                                               "    紙詰まりを起こす恐れが\n    ありますのでご注意ください。")));
    right->addWidget(AdjustFrame());
    right->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addWidget(frStart);
    middle->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSheet);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrinterFrame(cmdPrinter));
    layout->addLayout(middle);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdPrinter, &QPushButton::clicked, this, &FPrintPart::cmdPrinter_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FPrintPart::cmdOK_Click);
    connect(cmdSheet, &QPushButton::clicked, this, &FPrintPart::cmdSheet_Click);
    Form_Load();
}

void FPrintPart::Form_Load()
{
    LoadPrinters();
    txtCount->setText(QStringLiteral("1"));
    LayoutStartButtons();
    optStart_Click(0);
    LoadAdjust();
}

QPushButton* FPrintPart::NewStartButton(std::int32_t lIndex)
{
    auto* button = new QPushButton(QString::number(lIndex + 1), pctSheetRect);
    button->setCheckable(true);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, lIndex] { optStart_Click(lIndex); });
    return button;
}

// The buttons are numbered in reading order over the sheet as it lies in the printer: a
// landscape sheet is fed turned a quarter turn, so its rows run down the diagram.
void FPrintPart::LayoutStartButtons()
{
    const bool bLandscape = m_doc.PaperWidth() > m_doc.PaperHeight();
    const std::int64_t lColumns = bLandscape ? m_doc.CellCountV() : m_doc.CellCountH();
    const std::int64_t lRows = bLandscape ? m_doc.CellCountH() : m_doc.CellCountV();

    while (optStart.size() > 1) {
        delete optStart.back();
        optStart.pop_back();
    }
    // A damaged sheet without cells keeps the one designed button, which starts at cell 1.
    if (lColumns < 1 || lRows < 1)
        return;
    // Each button reaches from its own edge to the next one's, the edges spread evenly over
    // the diagram, so the grid fills it exactly. One size rounded for all buttons would add
    // up to more than the diagram and cut the last row or column off.
    const auto edge = [](int lLength, std::int64_t i, std::int64_t n) {
        return rnd(double(lLength) * double(i) / double(n));
    };
    const int lWidth = pctSheetRect->width();
    const int lHeight = pctSheetRect->height();
    for (std::int64_t i = 0; i < lRows; ++i)
        for (std::int64_t j = 0; j < lColumns; ++j) {
            const std::int64_t o = i * lColumns + j;
            if (o >= kMaxStartButtons)
                return;
            if (o > 0)
                optStart.push_back(NewStartButton(static_cast<std::int32_t>(o)));
            const int x = edge(lWidth, j, lColumns), y = edge(lHeight, i, lRows);
            optStart[o]->setGeometry(x, y, edge(lWidth, j + 1, lColumns) - x, edge(lHeight, i + 1, lRows) - y);
            optStart[o]->setVisible(true);
        }
}

// One cell is checked at a time, and clicking it again leaves it checked, as with option
// buttons. The buttons are kept exclusive here rather than by Qt, which would look through
// every other button of the sheet at each one added. A pressed-in button is only a shade
// darker in some styles, so the start button is marked in colour and bold as well.
void FPrintPart::optStart_Click(std::int32_t lIndex)
{
    MarkStartButton(*optStart[m_lStart - 1], false);
    MarkStartButton(*optStart[lIndex], true);
    m_lStart = lIndex + 1;
}

void FPrintPart::cmdPrinter_Click()
{
    OpenPrinterProperties();
}

void FPrintPart::cmdOK_Click()
{
    PrintAndClose();
}

void FPrintPart::cmdSheet_Click()
{
    SwitchToOtherDialog();
}

bool FPrintPart::PrintDoc(const CPoint& ptOffset)
{
    return m_doc.PrintDocumentCell(m_pi, m_lStart, ptOffset);
}
