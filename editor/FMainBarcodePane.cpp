#include "editor/FMain.h"
#include "editor/PaneRows.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void FMain::BuildBarcodePane()
{
    PaneRows rows(frBarCode, 8);
    txtBCMaker = rows.Add(QStringLiteral("メーカー"), new QLineEdit);
    txtBCGoods = rows.Add(QStringLiteral("商品"), new QLineEdit);
    txtBCCheck = rows.Add(QStringLiteral("チェック"), new QLineEdit);
    chkBCAutoCalc = rows.Add(QString(), new QCheckBox(QStringLiteral("自動計算")));
    lblBCAlert = rows.Add(QString(), new QLabel);
    cbxBCMag = rows.Add(QStringLiteral("倍率"), new QComboBox);
    optBCHeight[0] = rows.Add(QString(), new QRadioButton(QStringLiteral("標準")));
    optBCHeight[1] = rows.Add(QString(), new QRadioButton(QStringLiteral("指定")));
    txtBCHeight = rows.Add(QStringLiteral("高さ"), new QLineEdit);
    cbxBCRot = rows.Add(QStringLiteral("回転"), new QComboBox);
    cmdBCGen = rows.Add(QString(), new QPushButton(QStringLiteral("バーコード生成")));
    cmdBCDel = rows.Add(QString(), new QPushButton(QStringLiteral("削除")));
}

void FMain::ConnectBarcodePane() {}
