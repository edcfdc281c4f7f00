/*
 * Shows ten line styles as a column of picture buttons and returns the number of the one clicked.
 * One table supplies pictures and tooltips, and its order fixes the numbers: entry i is style i +
 * 1, kept as text in the button's tag and turned back into a number on a click. The result is
 * stored before the pop-up closes, and Show returns it after Popup.
 */
#include "dialogs/FLineTypePal.h"
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <iterator>

namespace {

struct LineStyleLook {
    const char* tooltip;
    Qt::PenStyle pen;
    int lPixels;
};

// Widths in pixels that keep the six solid styles apart at screen size.
const LineStyleLook kStyles[] = {
    {"実線（極細）", Qt::SolidLine, 1},   {"実線（細）", Qt::SolidLine, 2},     {"実線（普通）", Qt::SolidLine, 3},
    {"実線（太）", Qt::SolidLine, 4},     {"実線（極太）", Qt::SolidLine, 6},   {"実線（極極太）", Qt::SolidLine, 8},
    {"鎖線", Qt::DashLine, 2},             {"点線", Qt::DotLine, 2},             {"一点鎖線", Qt::DashDotLine, 2},
    {"二点鎖線", Qt::DashDotDotLine, 2},
};

constexpr int kPictureW = 78;
constexpr int kPictureH = 14;
constexpr int kButtonW = 167;
constexpr int kButtonH = 20;

// A black line across the middle of a transparent picture.
QPixmap LinePicture(const LineStyleLook& look)
{
    QImage image(kPictureW, kPictureH, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Flat caps end each dash exactly at its length; square ones would reach into the gaps.
    painter.setPen(QPen(Qt::black, look.lPixels, look.pen, Qt::FlatCap));
    painter.drawLine(QPointF(0, kPictureH / 2), QPointF(kPictureW, kPictureH / 2));
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap FLineTypePal::StylePicture(std::int32_t n)
{
    // Styles count from 1 and the table from 0: 10 takes kStyles[9], while 0 and 11 give the empty
    // picture.
    return n >= 1 && n <= std::int32_t(std::size(kStyles)) ? LinePicture(kStyles[n - 1]) : QPixmap();
}

std::int32_t FLineTypePal::SelLineType(std::int32_t vDefault, const QWidget* hwnd)
{
    FLineTypePal pal(hwnd);
    return pal.Show(vDefault, hwnd);
}

FLineTypePal::FLineTypePal(const QWidget* hwnd)
    : PalettePopup(hwnd)
{
    setFixedSize(169, 220);
    for (int i = 0; i < int(tbLineType.size()); ++i) {
        tbLineType[i] = AddChoice(QRect(1, i * kButtonH, kButtonW, kButtonH), LinePicture(kStyles[i]),
                                  QString::number(i + 1));
        tbLineType[i]->setToolTip(QString::fromUtf8(kStyles[i].tooltip));
    }

    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    // Ten rows of 20 pixels put this button at y = 200, and it ends at 220, the height of the
    // pop-up.
    cmdCancel->setGeometry(1, 10 * kButtonH, kButtonW, kButtonH);
    connect(cmdCancel, &QPushButton::clicked, this, &FLineTypePal::cmdCancel_Click);
}

std::int32_t FLineTypePal::Show(std::int32_t vDefault, const QWidget* hwnd)
{
    // Checked before the search, so that a vDefault matching no tag, such as 0, still leaves style
    // 1 marked.
    tbLineType[0]->setChecked(true);
    for (QToolButton* button : tbLineType) {
        if (Tag(*button).toInt() == vDefault) {
            button->setChecked(true);
            break;
        }
    }
    Popup(hwnd);
    return m_lResult;
}

void FLineTypePal::Choice_Click(QToolButton& button)
{
    m_lResult = Tag(button).toInt();
    accept();
}

void FLineTypePal::cmdCancel_Click()
{
    m_lResult = -1;
    reject();
}
