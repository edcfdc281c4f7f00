#include "platform/RuntimeError.h"
#include "platform/SysErrorText.h"
#include <cerrno>
#include <new>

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

QString ErrorText(const std::exception& e)
{
    if (const auto* re = dynamic_cast<const RuntimeError*>(&e))
        return re->Description();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return SysErrorText(ENOMEM);
    return QString::fromLocal8Bit(e.what());
}
