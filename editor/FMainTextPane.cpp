#include "editor/FMain.h"
#include "editor/PaneRows.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

void FMain::BuildTextPane()
{
    BuildAddBox(frText, frTXAdd, tbTX);

    PaneRows rows(frText, 56);
    txtTXInput = rows.Add(QStringLiteral("文字"), new QPlainTextEdit, 72);
    optTXDir[0] = rows.Add(QString(), new QRadioButton(QStringLiteral("横書き")));
    optTXDir[1] = rows.Add(QString(), new QRadioButton(QStringLiteral("縦書き")));
    cbxTXFontName = rows.Add(QStringLiteral("フォント"), new QComboBox);
    cbxTXFontSize = rows.Add(QStringLiteral("サイズ"), new QComboBox);
    cbxTXFontSize->setEditable(true);
    cbxTXRot = rows.Add(QStringLiteral("回転"), new QComboBox);
    cbxTXRot->setEditable(true);
    chkTXBold = rows.Add(QString(), new QCheckBox(QStringLiteral("太字")));
    chkTXItalic = rows.Add(QString(), new QCheckBox(QStringLiteral("斜体")));
    chkTXUnderline = rows.Add(QString(), new QCheckBox(QStringLiteral("下線")));
    cmdTXColor = rows.Add(QStringLiteral("色"), new QPushButton);
    cmdTXSelMS = rows.Add(QString(), new QPushButton(QStringLiteral("文例選択")));
    cmdTXDel = rows.Add(QString(), new QPushButton(QStringLiteral("削除")));
    cmdTXDup = rows.Add(QString(), new QPushButton(QStringLiteral("コピーを作成")));
}

void FMain::ConnectTextPane() {}
