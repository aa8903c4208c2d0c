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
#  include <unistd.h>
#endif

namespace Interruption {

namespace {

// Lock-free, and so safe to touch from a signal handler.
std::atomic<int> caught{ 0 };
std::atomic<const char *> fileToRemove{ nullptr };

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
}

#endif

} // namespace

void install()
{
#ifdef _WIN32
    SetConsoleCtrlHandler(onControl, TRUE);
#else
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

} // namespace Interruption
