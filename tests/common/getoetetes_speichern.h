#pragma once
// Runs a save in a child process that is killed on the way, as a crash or a
// user's kill would end it: what the child leaves behind is what a killed
// save leaves. The kill comes when a file would grow past `grenze` bytes.

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// True when the child was killed (and did not finish the save).
inline bool getoetet_speichern(rlim_t grenze, const std::function<void()>& speichern)
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = grenze;
        ::setrlimit(RLIMIT_FSIZE, &r);
        speichern();
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {}
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The pid of a process that has ended.
inline pid_t beendeter_prozess()
{
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return kind;
}
