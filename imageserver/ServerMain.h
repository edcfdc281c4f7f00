#pragma once

// The library's start-up for one thread. Every thread that renders keeps its own copy of the
// model's process-wide state (object numbering, font table, QR Code library), so threads never
// share what changes; Main sets that copy up: the numbering starts afresh, the font table is
// filled from the system's faces, the QR Code library is loaded from "System Files" beside the
// library (or from the library's own folder) and the barcode digit glyphs are made available.
void Main();

// Makes the calling thread ready to render: a GUI application in the process (GuiHost.h), then
// Main, run once on each thread before its first object or image. False when drawing cannot
// work in this process.
bool EnterApartment();
