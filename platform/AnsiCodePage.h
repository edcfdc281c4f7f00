#pragma once
#include <QByteArray>
#include <QString>

// The system's "ANSI code page" is Japanese Windows' CP932 (Shift JIS with its extensions).
// A character that CP932 cannot hold becomes "?", one per character (a surrogate pair is
// one character).
QByteArray ToAnsi(const QString& text);

// One byte taken on its own as a character of the code page: ASCII and half-width katakana
// map to themselves; a byte that is no character on its own (a lead byte) gives "?".
QChar AnsiByteToChar(unsigned char byte);

// A whole byte string taken from the code page; undecodable bytes become "?".
QString FromAnsi(const QByteArray& bytes);
