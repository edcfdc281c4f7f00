/*
 * Builds the argument list behind an empty first entry.
 */
#include "docmodel/CommandLine.h"

QStringList GetCommandLine(int lMax, const QStringList& arguments)
{
    if (lMax <= 0)
        lMax = 10;
    QStringList result {QString()};
    // The empty entry counts in size(), so with lMax 2 the loop stops at size 3, two arguments
    // kept.
    for (qsizetype i = 1; i < arguments.size() && result.size() <= lMax; ++i)
        result.append(arguments[i]);
    return result;
}
