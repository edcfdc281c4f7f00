#include "editor/FMain.h"

void FMain::ConnectCommandState() {}

void FMain::UpdateControls() {}
