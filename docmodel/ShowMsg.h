#pragma once
#include <QString>

// The title of every message box of the program.
QString MsgBoxTitle();

// A modal message box with the program's title; lStyle is the message-box style value
// (0 plain, 4 Yes/No, 16 error, 33 OK/Cancel question, 36 Yes/No question, 48 warning,
// 52 Yes/No warning, 64 information). Returns the pressed button: 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowMsg(const QString& strMsg, int lStyle);
