/*
 * Turns a character into 0 to 15 by its range: 'B' gives 66 - 65 + 10 = 11.
 */
#include "docmodel/HexDigit.h"
#include "platform/RuntimeError.h"

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    RaiseError(errTypeMismatch, QStringLiteral("not a hexadecimal digit"));
}
