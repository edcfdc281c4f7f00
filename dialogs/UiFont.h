#pragma once
#include <QFont>

// The interface's font, "MS UI Gothic" 9 points, drawn with the installed face that stands
// for it.
QFont UiFont();
