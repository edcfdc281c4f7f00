#pragma once
#include "dialogs/PalettePopup.h"
#include <QString>
#include <array>
#include <cstdint>

class QPushButton;
class QToolButton;

// The pop-up from which every colour of the editor is chosen: 40 fixed swatches and 16 user
// swatches, whose colours the user edits in the colour dialog and keeps in the settings
// section "UserColor". Colours come and go as six hexadecimal digits, red first.
class FColorPal : public PalettePopup {
public:
    // Drops the palette down under hwnd (centred on the screen without it) with the swatch of
    // vDefault marked, and answers the colour of the swatch clicked, or "" when cancelled.
    static QString SelColor(const QString& vDefault, const QWidget* hwnd = nullptr);

    explicit FColorPal(const QWidget* hwnd = nullptr);
    QString Show(const QString& vDefault, const QWidget* hwnd);

    void LoadUserColors();
    void SaveUserColors();
    // Puts the user colours on the user swatches, as picture and as tag.
    void BuildUserColorImages();

    static constexpr int kFixedSwatches = 40;
    static constexpr int kUserSwatches = 16;
    // Button n of the strip is tbColorPal[n - 1]: 1 to 40 fixed, 41 a gap, 42 to 57 the
    // user's.
    std::array<QToolButton*, kFixedSwatches + 1 + kUserSwatches> tbColorPal{};
    QPushButton* cmdCancel;
    QPushButton* cmdEdit;

    QString m_strDefault;
    QString m_strResult;
    std::array<std::int32_t, kUserSwatches> m_crUserColor{};

private:
    void Choice_Click(QToolButton& button) override;
    void cmdCancel_Click();
    void cmdEdit_Click();
};
