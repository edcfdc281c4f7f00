#include "editor/FMain.h"

void FMain::ConnectEdit() {}
