// For the tests of the Linux platform layer that need another process or
// other rights: a body run in a forked child (optionally as another user)
// whose text comes back to the test, and environment variables set for
// the length of a test.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

/// The unprivileged account Debian always has; tests that act as a second
/// user become it (they need root and skip otherwise).
inline constexpr uid_t kNobody = 65534;

/// Sets or clears an environment variable for the life of the object.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str()))
            old = v;
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~ScopedEnv() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
};

/// Runs body in a forked child and returns the text it produced, so checks
/// that need another process (or other rights) are asserted in the test.
inline std::string InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out = body();
        ssize_t written = write(fds[1], out.data(), out.size());
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

/// InChild as the user nobody.
inline std::string AsNobody(const std::function<std::string()>& body) {
    return InChild([&] {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            return std::string("setuid failed");
        return body();
    });
}
