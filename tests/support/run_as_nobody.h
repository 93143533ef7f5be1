// Runs a piece of a test as a second user: the unprivileged account nobody,
// in a forked child, so that permission checks apply as they do to a user
// other than the file's owner. Only root can switch users: tests skip with
// the reason below when the test runs as anyone else.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

inline constexpr uid_t kNobodyId = 65534;
inline constexpr const char* kNeedsRoot = "needs root to act as a second user (nobody)";

inline bool CanActAsSecondUser() {
    return geteuid() == 0;
}

/// The exit code of fn run as nobody in a child process; 100 when the child
/// could not become nobody, 101 when it did not exit normally.
inline int RunAsNobody(const std::function<int()>& fn) {
    const pid_t child = fork();
    if (child < 0)
        return 101;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(kNobodyId, kNobodyId, kNobodyId) != 0 ||
            setresuid(kNobodyId, kNobodyId, kNobodyId) != 0)
            _exit(100);
        _exit(fn());
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return 101;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}
