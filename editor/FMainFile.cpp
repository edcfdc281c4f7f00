#include "editor/FMain.h"

void FMain::ConnectFile() {}

bool FMain::SaveCurrentDocument(bool, const QString&)
{
    return false;
}
