#include "dialogs/FColorPal.h"
#include "docmodel/ColorSetting.h"
#include "docmodel/Conversions.h"
#include "platform/RuntimeError.h"
#include "platform/SettingsStore.h"
#include "platform/SysColor.h"
#include <QColorDialog>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

const char* const kFixedColors[FColorPal::kFixedSwatches] = {
    "000000", "993300", "333300", "003300", "003366", "000080", "333399", "333333",
    "800000", "FF6600", "808000", "008000", "008080", "0000FF", "666699", "808080",
    "FF0000", "FF9900", "99CC00", "339966", "33CCCC", "3366FF", "800080", "969696",
    "FF00FF", "FFCC00", "FFFF00", "00FF00", "00FFFF", "00CCFF", "993366", "C0C0C0",
    "FF99CC", "FFCC99", "FFFF99", "CCFFCC", "CCFFFF", "99CCFF", "CC99FF", "FFFFFF",
};

const QString kSection = QStringLiteral("UserColor");
constexpr int kColumns = 8;
constexpr int kSwatchW = 19;
constexpr int kSwatchH = 18;
constexpr int kGap = 8;
constexpr int kSwatchImage = 12;

// A swatch is a square of its colour inside a one-pixel grey border.
QPixmap SwatchImage(std::int32_t crColor)
{
    QImage image(kSwatchImage, kSwatchImage, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    painter.fillRect(1, 1, kSwatchImage - 2, kSwatchImage - 2, WindowColor(static_cast<std::uint32_t>(crColor)));
    painter.end();
    return QPixmap::fromImage(image);
}

// Swatch n (from 0, leaving out the gap) in rows of eight, lower by yOffset.
QRect SwatchRect(int n, int yOffset)
{
    return QRect((n % kColumns) * kSwatchW, (n / kColumns) * kSwatchH + yOffset, kSwatchW, kSwatchH);
}

std::int32_t ColorValue(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The colour dialog starts from the caller's colour; a text that is no colour starts it
// from black, as no colour at all does.
QColor StartColor(const QString& strHex)
{
    std::int32_t crColor = 0;
    try {
        crColor = HexToColor(strHex);
    } catch (const RuntimeError& e) {
        if (e.Number() != errTypeMismatch)
            throw;
    }
    return WindowColor(static_cast<std::uint32_t>(crColor));
}

} // namespace

QString FColorPal::SelColor(const QString& vDefault, const QWidget* hwnd)
{
    FColorPal pal(hwnd);
    return pal.Show(vDefault, hwnd);
}

FColorPal::FColorPal(const QWidget* hwnd)
    : PalettePopup(hwnd)
{
    setFixedSize(153, 158);
    for (int i = 0; i < kFixedSwatches; ++i) {
        const QString strColor = QString::fromLatin1(kFixedColors[i]);
        tbColorPal[i] = AddChoice(SwatchRect(i, 0), SwatchImage(HexToColor(strColor)), strColor);
    }
    // The gap between the fixed and the user swatches.
    QToolButton* gap = tbColorPal[kFixedSwatches] = new QToolButton(this);
    gap->setEnabled(false);
    gap->setAutoRaise(true);
    gap->setGeometry(0, 5 * kSwatchH, kColumns * kSwatchW, kGap);
    // White until BuildUserColorImages puts the user's colours on them.
    for (int i = 0; i < kUserSwatches; ++i) {
        tbColorPal[kFixedSwatches + 1 + i]
            = AddChoice(SwatchRect(kFixedSwatches + i, kGap), SwatchImage(0xFFFFFF), QStringLiteral("FFFFFF"));
    }

    const int lButtonsTop = 7 * kSwatchH + kGap + 1;
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setGeometry(2, lButtonsTop, 92, 158 - lButtonsTop - 2);
    cmdEdit = new QPushButton(QStringLiteral("編集..."), this);
    cmdEdit->setGeometry(96, lButtonsTop, 55, 158 - lButtonsTop - 2);
    connect(cmdCancel, &QPushButton::clicked, this, &FColorPal::cmdCancel_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &FColorPal::cmdEdit_Click);
}

QString FColorPal::Show(const QString& vDefault, const QWidget* hwnd)
{
    LoadUserColors();
    BuildUserColorImages();
    m_strDefault = vDefault;
    // A colour that is both a fixed and a user colour marks the fixed swatch.
    for (QToolButton* button : tbColorPal) {
        if (button->isCheckable() && Tag(*button) == vDefault) {
            button->setChecked(true);
            break;
        }
    }
    Popup(hwnd);
    return m_strResult;
}

void FColorPal::LoadUserColors()
{
    for (int i = 0; i < kUserSwatches; ++i)
        m_crUserColor[i] = GetColorSetting(kSection, QString::number(i + 1), QStringLiteral("FFFFFF"));
}

void FColorPal::SaveUserColors()
{
    for (int i = 0; i < kUserSwatches; ++i)
        SaveSetting(kSection, QString::number(i + 1), ColorToHex(m_crUserColor[i]));
}

void FColorPal::BuildUserColorImages()
{
    for (int i = 0; i < kUserSwatches; ++i) {
        QToolButton* button = tbColorPal[kFixedSwatches + 1 + i];
        button->setIcon(SwatchImage(m_crUserColor[i]));
        SetTag(*button, ColorToHex(m_crUserColor[i]));
    }
}

void FColorPal::Choice_Click(QToolButton& button)
{
    m_strResult = Tag(button);
    accept();
}

void FColorPal::cmdCancel_Click()
{
    m_strResult.clear();
    reject();
}

// The colour picked in the dialog is not the answer: the dialog edits the user swatches, and
// the user then clicks the one wanted.
void FColorPal::cmdEdit_Click()
{
    for (int i = 0; i < kUserSwatches; ++i)
        QColorDialog::setCustomColor(i, WindowColor(static_cast<std::uint32_t>(m_crUserColor[i])));
    QColorDialog dlg(StartColor(m_strDefault), this);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted)
        return;
    for (int i = 0; i < kUserSwatches; ++i)
        m_crUserColor[i] = ColorValue(QColorDialog::customColor(i));
    SaveUserColors();
    BuildUserColorImages();
    ReleaseAll();
}
