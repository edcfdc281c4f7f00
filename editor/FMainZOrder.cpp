#include "editor/FMain.h"

void FMain::ConnectZOrder() {}
