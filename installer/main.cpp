// SPDX-License-Identifier: MIT
// setup-helper.exe: what the installer and the uninstaller cannot do safely
// in their own script language, whose strings stop at 1024 characters.
//
//   setup-helper path-add    machine|user <folder>   puts <folder> on the PATH
//   setup-helper path-remove machine|user <folder>   takes it off again
//   setup-helper running <folder>...                 status 3 if a program
//                                                    from a <folder> is open
//   setup-helper wait <process id>                   waits for it to end
//
// The PATH is read and written whole, whatever its length, with its own
// value type (REG_EXPAND_SZ as Windows makes it, so %VARIABLES% keep
// expanding), and every running program is told of the change, so that a
// new cmd or PowerShell sees it. Status 0 when done, 1 when the arguments
// are wrong, 2 when Windows refused (the message says why).

#include "PathList.h"

#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int Done = 0;
constexpr int WrongArguments = 1;
constexpr int Refused = 2;
constexpr int IsRunning = 3;

// One line on the standard output, in UTF-8, for the installer's log.
void say(const wchar_t *what, const std::wstring &detail)
{
    const std::wstring line = std::wstring(what) + L": " + detail + L"\n";
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), utf8.data(), size, nullptr,
                        nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

int refused(const wchar_t *what, LSTATUS status)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, DWORD(status), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    say(what, text ? std::wstring(text) : std::to_wstring(status));
    LocalFree(text);
    return Refused;
}

struct Environment {
    HKEY root;
    const wchar_t *key;
};

bool environmentOf(const std::wstring &scope, Environment &out)
{
    if (scope == L"machine") {
        out = {HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment"};
        return true;
    }
    if (scope == L"user") {
        out = {HKEY_CURRENT_USER, L"Environment"};
        return true;
    }
    return false;
}

// Reads the value whole: asks for its size, and again if it grew between
// the two calls. A missing value is an empty PATH of the type Windows gives
// a new one.
LSTATUS readPath(HKEY key, std::wstring &path, DWORD &type)
{
    for (;;) {
        DWORD bytes = 0;
        LSTATUS status = RegQueryValueExW(key, L"Path", nullptr, &type, nullptr, &bytes);
        if (status == ERROR_FILE_NOT_FOUND) {
            path.clear();
            type = REG_EXPAND_SZ;
            return ERROR_SUCCESS;
        }
        if (status != ERROR_SUCCESS)
            return status;
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            return ERROR_INVALID_DATA;
        std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD got = DWORD(data.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key, L"Path", nullptr, &type,
                                  reinterpret_cast<BYTE *>(data.data()), &got);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            return status;
        path.assign(data.data(), got / sizeof(wchar_t));
        // The terminating NUL (or several) is the registry's, not the PATH's.
        while (!path.empty() && path.back() == L'\0')
            path.pop_back();
        return ERROR_SUCCESS;
    }
}

void broadcastEnvironmentChange()
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 5000, &result);
}

int editPath(const std::wstring &scope, const std::wstring &folder, bool add)
{
    Environment environment{};
    if (!environmentOf(scope, environment) || folder.empty())
        return WrongArguments;
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(environment.root, environment.key, 0,
                                   KEY_QUERY_VALUE | KEY_SET_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return refused(L"Sem acesso ao PATH", status);
    std::wstring path;
    DWORD type = REG_EXPAND_SZ;
    status = readPath(key, path, type);
    if (status != ERROR_SUCCESS) {
        RegCloseKey(key);
        return refused(L"PATH ilegível", status);
    }
    const std::wstring changed =
        add ? PathList::withEntry(path, folder) : PathList::withoutEntry(path, folder);
    if (changed == path) {
        RegCloseKey(key);
        say(add ? L"Já estava no PATH" : L"Não estava no PATH", folder);
        return Done;
    }
    status = RegSetValueExW(key, L"Path", 0, type, reinterpret_cast<const BYTE *>(changed.c_str()),
                            DWORD((changed.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return refused(L"PATH não gravado", status);
    broadcastEnvironmentChange();
    say(add ? L"Acrescentado ao PATH" : L"Retirado do PATH", folder);
    return Done;
}

bool startsWithFolder(const std::wstring &file, std::wstring folder)
{
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    if (file.size() <= folder.size() || file[folder.size()] != L'\\')
        return false;
    return CompareStringOrdinal(file.c_str(), int(folder.size()), folder.c_str(),
                                int(folder.size()), TRUE) == CSTR_EQUAL;
}

int running(const std::vector<std::wstring> &folders)
{
    if (folders.empty())
        return WrongArguments;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return refused(L"Sem a lista de programas", LSTATUS(GetLastError()));
    int status = Done;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        std::wstring image(32768, L'\0');
        DWORD size = DWORD(image.size());
        if (QueryFullProcessImageNameW(process, 0, image.data(), &size)) {
            image.resize(size);
            for (const std::wstring &folder : folders) {
                if (!folder.empty() && startsWithFolder(image, folder)) {
                    say(L"Aberto", image);
                    status = IsRunning;
                }
            }
        }
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return status;
}

int waitFor(const std::wstring &id)
{
    wchar_t *end = nullptr;
    const unsigned long pid = std::wcstoul(id.c_str(), &end, 10);
    if (id.empty() || *end)
        return WrongArguments;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return Done; // it has ended already
    // Bounded: an uninstaller that never ends must not keep this one forever.
    WaitForSingleObject(process, 10 * 60 * 1000);
    CloseHandle(process);
    return Done;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == L"path-add")
        return editPath(args[1], args[2], true);
    if (args.size() == 3 && args[0] == L"path-remove")
        return editPath(args[1], args[2], false);
    if (args.size() >= 2 && args[0] == L"running")
        return running({args.begin() + 1, args.end()});
    if (args.size() == 2 && args[0] == L"wait")
        return waitFor(args[1]);
    std::fputws(L"setup-helper path-add|path-remove machine|user <pasta>\n"
                L"setup-helper running <pasta>...\n"
                L"setup-helper wait <processo>\n",
                stderr);
    return WrongArguments;
}
