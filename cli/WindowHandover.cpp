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
#  include "SiblingProgram.h"

#  include <cerrno>
#  include <cstring>
#  include <unistd.h>
#endif

namespace {

int fail(const std::string &message)
{
    Terminal::warn(message);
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
    // Beside it in bin, or in bin beside the cmd folder that the installer
    // puts on the PATH, which holds the command alone.
    const std::wstring beside = path + L"validador.exe";
    const std::wstring fromCmd = path + L"..\\bin\\validador.exe";
    path = GetFileAttributesW(beside.c_str()) == INVALID_FILE_ATTRIBUTES &&
                   GetFileAttributesW(fromCmd.c_str()) != INVALID_FILE_ATTRIBUTES
               ? fromCmd
               : beside;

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
    const std::string path = siblingProgram(VALIDADOR_WINDOW_PROGRAM);
    if (path.empty())
        return fail(Messages::windowFailed("/proc/self/exe", Terminal::lastError()));
    ::execv(path.c_str(), argv);
    if (errno == ENOENT)
        return fail(Messages::windowMissing(path));
    return fail(Messages::windowFailed(path, std::strerror(errno)));
}

#endif
