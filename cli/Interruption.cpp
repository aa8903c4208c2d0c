// SPDX-License-Identifier: MIT
#include "Interruption.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

#ifdef _WIN32
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#else
#  include <cerrno>
#  include <fcntl.h>
#  include <unistd.h>
#endif

namespace Interruption {

namespace {

// Lock-free, and so safe to touch from a signal handler.
std::atomic<int> caught{ 0 };
std::atomic<const char *> fileToRemove{ nullptr };
int wakeupPipe[2] = { -1, -1 };

#ifdef _WIN32

BOOL WINAPI onControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    if (caught.exchange(SIGINT) != 0) {
        if (const char *path = fileToRemove.load())
            DeleteFileA(path);
        ExitProcess(128 + SIGINT);
    }
    return TRUE;
}

#else

void onSignal(int signal)
{
    if (caught.exchange(signal) != 0) {
        if (const char *path = fileToRemove.load())
            ::unlink(path);
        ::_exit(128 + signal);
    }
    if (wakeupPipe[1] >= 0) {
        const int saved = errno;
        [[maybe_unused]] const ssize_t written = ::write(wakeupPipe[1], "!", 1);
        errno = saved;
    }
}

#endif

} // namespace

void install()
{
#ifdef _WIN32
    SetConsoleCtrlHandler(onControl, TRUE);
#else
    if (wakeupPipe[0] < 0 && ::pipe(wakeupPipe) == 0) {
        for (const int fd : wakeupPipe) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
        }
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that waits returns, so that the run stops at once.
    action.sa_flags = 0;
    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
        sigaction(signal, &action, nullptr);
#endif
}

bool requested()
{
    return caught.load(std::memory_order_relaxed) != 0;
}

int status()
{
    return 128 + caught.load();
}

void removeOnExit(const char *path)
{
    fileToRemove.store(path);
}

int wakeup()
{
    return wakeupPipe[0];
}

} // namespace Interruption
