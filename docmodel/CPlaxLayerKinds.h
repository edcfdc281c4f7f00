#pragma once
#include "docmodel/CPlaxObject.h"
#include <cstdint>
#include <memory>

// A new, empty object of the kind a stored record names by its type code, for the layer
// reader to fill; nothing for a code of no stored kind (the multi-selection included).
std::shared_ptr<CPlaxObject> CreateObjectOfType(std::int32_t lType);

// The kind of a type code is its high word.
constexpr std::int32_t ObjKind(std::int32_t lType) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(lType) & 0xFFFF0000u); }
