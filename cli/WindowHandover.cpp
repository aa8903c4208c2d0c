// SPDX-License-Identifier: MIT
#include "WindowHandover.h"

#include "Messages.h"
#include "Terminal.h"

#include <string>

#ifdef _WIN32
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#else
#  include <cerrno>
#  include <climits>
#  include <cstring>
#  include <unistd.h>
#endif

namespace {

int fail(const std::string &message)
{
    const std::string line = "validador: " + message + '\n';
    Terminal::write(Terminal::Stream::Error, line.data(), line.size());
    return 1;
}

} // namespace

#ifdef _WIN32

int handOverToWindow(int, char *[])
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find_last_of(L"\\/") + 1);
    path += L"validador.exe";

    // The command line as it came, the program's name included: Qt reads
    // its options from there.
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.data(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        const int size = WideCharToMultiByte(CP_UTF8, 0, path.data(), int(path.size()), nullptr, 0,
                                             nullptr, nullptr);
        std::string utf8(std::size_t(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, path.data(), int(path.size()), utf8.data(), size, nullptr,
                            nullptr);
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return fail(Messages::windowMissing(utf8));
        SetLastError(error);
        return fail(Messages::windowFailed(utf8, Terminal::lastError()));
    }
    // A window program typed in a shell gives the prompt back at once.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

#else

int handOverToWindow(int, char *argv[])
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return fail(Messages::windowFailed("/proc/self/exe", Terminal::lastError()));
    std::string path(self, std::size_t(n));
    path.resize(path.rfind('/') + 1);
    // Where the build puts the window program, relative to this one: the
    // same in the build tree and under any install prefix.
    path += VALIDADOR_WINDOW_PROGRAM;
    ::execv(path.c_str(), argv);
    if (errno == ENOENT)
        return fail(Messages::windowMissing(path));
    return fail(Messages::windowFailed(path, std::strerror(errno)));
}

#endif
