#pragma once
#include <QString>
#include <cstdint>

// One stock sentence.
struct CPlaxMSData {
    std::int32_t CatCode = 0; // the category it belongs to
    std::int32_t Seq = -1;    // its number within its store; never stored in the file
    QString Text;             // lines separated by CR LF, none after the last
};
