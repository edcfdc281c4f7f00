#pragma once

// Drawing and fonts need a Qt GUI application in the process. A host that runs one of its own
// keeps it; for a host without any, the first call starts one on the off-screen platform, on a
// thread of the library's own that owns it for the rest of the process (the host's threads
// may come and go). Returns whether drawing works in this process: false when the host runs
// a Qt application without a GUI, beside which no other can be made.
bool EnsureGuiApplication();
