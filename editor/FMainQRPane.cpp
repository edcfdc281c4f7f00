#include "editor/FMain.h"
#include "editor/PaneRows.h"
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

void FMain::BuildQRPane()
{
    PaneRows rows(frQRCode, 8);
    txtQRInput = rows.Add(QStringLiteral("文字"), new QPlainTextEdit, 96);
    cbxQRRot = rows.Add(QStringLiteral("回転"), new QComboBox);
    cmdQRGen = rows.Add(QString(), new QPushButton(QStringLiteral("QRコード生成")));
    cmdQRDel = rows.Add(QString(), new QPushButton(QStringLiteral("削除")));
}

void FMain::ConnectQRPane() {}
