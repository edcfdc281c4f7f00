#pragma once
#include <QChar>

// The value of one hexadecimal digit, upper or lower case; any other character raises the
// type-mismatch error.
int HexDigit(QChar c);
