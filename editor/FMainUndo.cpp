#include "editor/FMain.h"

void FMain::ConnectUndo() {}

void FMain::CommitActiveControl(bool& bRefused)
{
    bRefused = false;
}
