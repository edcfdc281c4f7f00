#include "editor/FMain.h"
#include "editor/PaneRows.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>

void FMain::BuildImagePane()
{
    BuildAddBox(frImg, frIMAdd, tbIM);

    PaneRows rows(frImg, 56);
    lbxIMName = rows.Add(QStringLiteral("画像"), new QListWidget, 96);
    cbxIMRot = rows.Add(QStringLiteral("回転"), new QComboBox);
    cbxIMRot->setEditable(true);
    chkIMTransparent = rows.Add(QString(), new QCheckBox(QStringLiteral("透過")));
}

void FMain::ConnectImagePane() {}
