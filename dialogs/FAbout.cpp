/*
 * Builds and fills the version box. The constructor creates the widgets, nests them in layouts and
 * calls Form_Load last, as that writes into labels which must exist by then. Form_Load sets the
 * title, notices and program version, and takes the template version from GetTemplateVersion,
 * which reads it from disk each time a box is made.
 */
#include "dialogs/FAbout.h"
#include "dialogs/ULinkLabel.h"
#include "dialogs/UiFont.h"
#include "docmodel/CINIFile.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProgramFolder.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kProgramTitle = QStringLiteral("ペルカ２");
// Serves twice: as the byte limit in GetTemplateVersion and as the version label's minimum width
// in average characters.
constexpr int kMaxTemplateVersionBytes = 30;

// A sheet of six labels, the program's emblem.
QPixmap ProgramIcon()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(5, 1, 21, 29);
    painter.setBrush(QColor(255, 204, 0));
    // Steps of 9 leave gaps between the labels: columns start at x 8 and 17, rows at y 4, 13 and
    // 22.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col)
            painter.drawRoundedRect(8 + col * 9, 4 + row * 9, 7, 6, 2, 2);
    }
    return icon;
}

// A link that shows its own address.
ULinkLabel* Link(const QString& strURL)
{
    auto* link = new ULinkLabel;
    link->ReadProperties({{QStringLiteral("Caption"), strURL}, {QStringLiteral("LinkURL"), strURL}});
    return link;
}

} // namespace

FAbout::FAbout(QWidget* owner)
    : QDialog(owner)
{
    setFont(UiFont());
    picIcon = new QLabel;
    picIcon->setPixmap(ProgramIcon());
    lblTitle = new QLabel;
    QFont titleFont = UiFont();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblSwVer = new QLabel(QStringLiteral("ソフトウェアバージョン"));
    varSwVer = new QLabel(QStringLiteral("X.X"));
    lblTmplVer = new QLabel(QStringLiteral("テンプレートバージョン"));
    varTmplVer = new QLabel;
    // The version comes from a file; plain text keeps QLabel from taking anything like a tag in it
    // as markup.
    varTmplVer->setTextFormat(Qt::PlainText);
    varTmplVer->setMinimumWidth(varTmplVer->fontMetrics().averageCharWidth() * kMaxTemplateVersionBytes);
    // The reference to the pointer puts each new label into the array itself; a copy would leave
    // the members unset.
    for (QLabel*& notice : lblNotice)
        notice = new QLabel;
    lblLinkCaption = {new QLabel(QStringLiteral("開発元")), new QLabel(QStringLiteral("製品情報")),
                      new QLabel(QStringLiteral("サポート"))};
    llblTovane = Link(QStringLiteral("https://www.example.com/tovane/"));
    llblPeruka = Link(QStringLiteral("https://www.example.com/peruka/"));
    llblQuillo = Link(QStringLiteral("https://www.example.com/quillo/"));
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* versions = new QGridLayout;
    versions->addWidget(lblSwVer, 0, 0);
    versions->addWidget(varSwVer, 0, 1);
    versions->addWidget(lblTmplVer, 1, 0);
    versions->addWidget(varTmplVer, 1, 1);
    auto* links = new QGridLayout;
    const std::array<ULinkLabel*, 3> linkLabels = {llblTovane, llblPeruka, llblQuillo};
    for (int i = 0; i < 3; ++i) {
        links->addWidget(lblLinkCaption[i], i, 0);
        links->addWidget(linkLabels[i], i, 1);
    }
    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addLayout(versions);
    text->addSpacing(8);
    for (QLabel* notice : lblNotice)
        text->addWidget(notice);
    text->addSpacing(8);
    text->addLayout(links);
    auto* body = new QHBoxLayout;
    body->addWidget(picIcon, 0, Qt::AlignTop);
    body->addSpacing(12);
    body->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    // Adding the layouts to one installed on the dialog makes it the parent of the widgets created
    // above without one, so it deletes them with itself.
    auto* form = new QVBoxLayout(this);
    form->addLayout(body);
    form->addLayout(buttons);
    // The window keeps to its size hint, so it follows the texts Form_Load sets afterwards.
    form->setSizeConstraint(QLayout::SetFixedSize);

    Form_Load();
}

void FAbout::Form_Load()
{
    setWindowTitle(kProgramTitle + QStringLiteral("のバージョン情報"));
    lblTitle->setText(kProgramTitle);
    lblNotice[0]->setText(QStringLiteral("本ソフトウェアは著作権法および国際条約により保護されています。"));
    lblNotice[1]->setText(QStringLiteral("本ソフトウェアの全部または一部を無断で複製・配布することを禁じます。"));
    varSwVer->setText(QStringLiteral("%1.%2").arg(TOVANE2_VERSION_MAJOR).arg(TOVANE2_VERSION_MINOR));
    varTmplVer->setText(GetTemplateVersion());
}

QString FAbout::GetTemplateVersion()
{
    const QString strUnknown = QStringLiteral("（不明）");
    CINIFile ini;
    if (!ini.ReadINIFile(ProgramFolder() + QStringLiteral("/Templates/TEMPLATE.DAT")))
        return strUnknown;
    QString strVersion = ini.Value(QStringLiteral("TEMPLATE_VER"));
    if (strVersion.isEmpty())
        return strUnknown;
    // The limit counts encoded bytes but the cut drops one UTF-16 unit at a time, so the size is
    // taken anew each round. Twenty two-byte characters make 40 bytes and lose five, leaving 30.
    while (ToAnsi(strVersion).size() > kMaxTemplateVersionBytes)
        strVersion.chop(1);
    return strVersion;
}
