#pragma once
#include <QList>
#include <QStringList>

// The names of each installed family that has more than one, each family once. A family may
// have a name in several languages ("IPAGothic" and "IPAゴシック"); the system lists it under
// the one of the user's language, and documents made under another language carry another.
QList<QStringList> FamilyNameSets();
