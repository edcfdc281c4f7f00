#include "editor/FMain.h"

// Each of these belongs to another area of the window and does nothing here until that area
// lands its own; the area then deletes the stand-in with its declaration.

void FMain::RefreshImageList() {}

void FMain::cmdIMDel_Click() {}

void FMain::cbxIMRot_LostFocus() {}
