#include "editor/FMain.h"
#include "editor/PaneRows.h"
#include <QFrame>
#include <QPushButton>

void FMain::BuildShapePane()
{
    BuildAddBox(frShape, frSHAdd, tbSH);

    PaneRows rows(frShape, 56);
    cmdSHLineColor = rows.Add(QStringLiteral("線の色"), new QPushButton);
    cmdSHLineType = rows.Add(QStringLiteral("線の種類"), new QPushButton);
    cmdSHDel = rows.Add(QString(), new QPushButton(QStringLiteral("削除")));
    cmdSHDup = rows.Add(QString(), new QPushButton(QStringLiteral("コピーを作成")));
}

void FMain::ConnectShapePane() {}

void FMain::UpdateShapePane() {}
