#pragma once
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process whose permissions bind: under root it first becomes "nobody".
// Answers what work returned (0 to 254), or -1 when the child could not do it or did not end
// by itself (a signal ended it).
inline int AsAnotherUser(const std::function<int()>& work)
{
    const struct passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && !nobody)
        return -1;
    const uid_t uid = nobody ? nobody->pw_uid : 0;
    const gid_t gid = nobody ? nobody->pw_gid : 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(255);
        ::_exit(work() & 0xFF);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}
