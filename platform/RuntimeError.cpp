#include "platform/RuntimeError.h"

namespace {
const char* DefaultText(int number)
{
    switch (number) {
    case errInvalidArgument: return "invalid procedure call or argument";
    case errOverflow: return "overflow";
    case errOutOfMemory: return "out of memory";
    case errOutOfRange: return "subscript out of range";
    case errTypeMismatch: return "type mismatch";
    case errPathFileAccess: return "path/file access error";
    case errObjectNotSet: return "object variable not set";
    default: return "run-time error";
    }
}
}

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.isEmpty() ? DefaultText(number) : description.toStdString())
    , m_number(number)
    , m_description(description.isEmpty() ? QString::fromLatin1(DefaultText(number)) : description)
{
}

void RaiseError(int number, const QString& description)
{
    throw RuntimeError(number, description);
}
