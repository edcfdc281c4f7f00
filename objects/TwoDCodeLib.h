#pragma once
#include "qrcode/client/Dovik2dcLibrary.h"
#include <memory>

// The QR Code library that start-up loaded from "System Files", from which every QR-code
// object generates its symbol. Without one (not loaded, or not set) a QR code has no symbol
// and draws only its background.
extern thread_local std::shared_ptr<const Dovik2dcLibrary> g_h2DCodeLib;
