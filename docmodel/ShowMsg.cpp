/*
 * Shows message boxes through the platform layer under one shared title.
 */
#include "docmodel/ShowMsg.h"
#include "platform/MessageBox.h"

QString MsgBoxTitle()
{
    return QStringLiteral("ペルカ２");
}

int ShowMsg(const QString& strMsg, int lStyle)
{
    return ShowMessageBox(strMsg, MsgBoxTitle(), lStyle);
}
