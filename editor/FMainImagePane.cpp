#include "editor/FMain.h"
#include "editor/PaneRows.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>

void FMain::BuildImagePane()
{
    BuildAddBox(frImg, frIMAdd, tbIM);

    PaneRows rows(frImg, 56);
    lbxIMName = rows.Add(QStringLiteral("画像"), new QListWidget, 96);
    cbxIMRot = rows.Add(QStringLiteral("回転"), new QComboBox);
    cbxIMRot->setEditable(true);
    chkIMTransparent = rows.Add(QString(), new QCheckBox(QStringLiteral("透過")));
    cmdIMFront = rows.Add(QStringLiteral("画像の重ね順"), new QPushButton(QStringLiteral("選択画像を前面に移動")));
    cmdIMBack = rows.Add(QString(), new QPushButton(QStringLiteral("選択画像を背面に移動")));
    cmdIMReset = rows.Add(QString(), new QPushButton(QStringLiteral("大きさ・回転角度を初期に戻す")));
    cmdIMDel = rows.Add(QString(), new QPushButton(QStringLiteral("削除")));
    cmdIMDup = rows.Add(QString(), new QPushButton(QStringLiteral("コピーを作成")));
}

void FMain::ConnectImagePane() {}
