#pragma once
#include <QFile>
#include <QString>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe in a test folder: a reader that opens it waits until a writer comes.
inline bool MakeNamedPipe(const QString& strPath)
{
    return ::mkfifo(QFile::encodeName(strPath).constData(), 0600) == 0;
}

// Runs call on its own thread and answers whether it came back within a few seconds. A call
// still waiting on the pipe is then let go (writers come and go until it returns), so that a
// failing test ends instead of hanging.
template <class Call>
bool ReturnsPromptly(const QString& strPipe, Call call)
{
    auto done = std::async(std::launch::async, call);
    const bool bPrompt = done.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(strPipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return bPrompt;
}
