#pragma once
#include <QCoreApplication>
#include <QStringList>

// The program's arguments with the first at index 1; index 0 is always empty and the last
// index is the number of arguments kept, at most lMax (10 when lMax is 0 or less).
// arguments is the whole command line as the system hands it over, the program's name
// first; the system has already split it, quotes grouping blanks into one argument.
QStringList GetCommandLine(int lMax, const QStringList& arguments = QCoreApplication::arguments());
