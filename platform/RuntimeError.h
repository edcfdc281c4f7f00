#pragma once
#include <QString>
#include <stdexcept>

// The run-time errors that operations raise to their callers, by number: callers that
// handle one kind of error test the number, as the error handlers of the model do.
enum RuntimeErrorNumber : int {
    errInvalidArgument = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errOutOfRange = 9,
    errTypeMismatch = 13,
    errPathFileAccess = 75,
    errObjectNotSet = 91,
};

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number, const QString& description = QString());
    int Number() const noexcept { return m_number; }
    QString Description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

[[noreturn]] void RaiseError(int number, const QString& description = QString());

// The text of an error caught while an operation ran: a run-time error's description, the
// system's text for a lack of memory, else what the error says of itself.
QString ErrorText(const std::exception& e);
