#pragma once
#include "qrcode/client/Dovik2dcLibrary.h"
#include <QByteArray>
#include <optional>

// The library as the program loads it: from "System Files" of the build tree's program folder.
const Dovik2dcLibrary& BuiltLibrary();

// The symbol rendered with a few pixels per module (its quiet zone is part of the block) and read
// back by zbarimg, an independent decoder; nothing when it finds no symbol.
std::optional<QByteArray> DecodeWithZbar(const SymbolBlock& symbol);
