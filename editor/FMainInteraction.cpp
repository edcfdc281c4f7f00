#include "editor/FMain.h"

void FMain::ConnectInteraction() {}

void FMain::wndDraw_MouseDown(std::int32_t, std::int32_t, double, double) {}

void FMain::wndDraw_MouseMove(std::int32_t, std::int32_t, double, double) {}

void FMain::wndDraw_MouseUp(std::int32_t, std::int32_t, double, double) {}

void FMain::wndDraw_KeyDown(std::int32_t&, std::int32_t) {}

void FMain::wndDraw_GotFocus()
{
    UpdateControls();
}

void FMain::EraseRubberBand()
{
    m_bBandShown = false;
    m_rcBand = CRect2{};
}
