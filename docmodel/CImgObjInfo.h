#pragma once
#include <QString>
#include <cstdint>

// One picture of a layer, named for the editor's picture list.
struct CImgObjInfo {
    std::int32_t ObjectId = 0;
    QString ImgName;
};
