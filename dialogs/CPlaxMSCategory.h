#pragma once
#include <QString>
#include <cstdint>

// One category of stock sentences.
struct CPlaxMSCategory {
    std::int32_t CatCode = 0; // unique within a store
    QString Name;             // as the category list shows it
};
