#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class ULinkLabel;

// The version box: the program's title and version, the version of the installed template
// set, the legal notice and links to the maker's pages. Its owner shows it modally.
class FAbout : public QDialog {
public:
    explicit FAbout(QWidget* owner = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblSwVer;
    QLabel* varSwVer;
    QLabel* lblTmplVer;
    QLabel* varTmplVer;
    std::array<QLabel*, 2> lblNotice;
    std::array<QLabel*, 3> lblLinkCaption;
    ULinkLabel* llblTovane;
    ULinkLabel* llblPeruka;
    ULinkLabel* llblQuillo;
    QPushButton* cmdOK;

private:
    void Form_Load();
    // The version written in the template set's "TEMPLATE.DAT", cut to what 30 bytes of the
    // ANSI code page hold; "（不明）" when there is none.
    static QString GetTemplateVersion();
};
