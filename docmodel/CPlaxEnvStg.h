#pragma once
#include <cstdint>

// The editor's grid and movement settings.
struct CPlaxEnvStg {
    bool ShowGrid = false;
    bool FitToGrid = false;
    std::int32_t GridSize = 0;
    std::int32_t KeyMoveAmount = 0;
    std::int32_t MouseMoveAmount = 0;
};
