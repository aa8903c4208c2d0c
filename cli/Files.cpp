// SPDX-License-Identifier: MIT
#include "Files.h"

#include "Interruption.h"
#include "Messages.h"
#include "SystemError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef _WIN32
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#else
#  include <climits>
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace Files {

#ifdef _WIN32

namespace {

std::wstring wide(const std::string &utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), n);
    return text;
}

std::string narrow(const std::wstring &text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string utf8(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), n, nullptr,
                        nullptr);
    return utf8;
}

std::string reason()
{
    return systemError(int(GetLastError()));
}

// Where the bytes of a file live, to tell two names of one file apart.
bool identify(HANDLE h, BY_HANDLE_FILE_INFORMATION &info)
{
    return h != INVALID_HANDLE_VALUE && GetFileType(h) == FILE_TYPE_DISK
            && GetFileInformationByHandle(h, &info);
}

} // namespace

std::string openInput(const std::string &path)
{
    // A folder cannot be opened as a file at all; say what it is.
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Messages::cannotOpen(path, systemError(ERROR_DIRECTORY));
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Messages::cannotOpen(path, reason());
    SetStdHandle(STD_INPUT_HANDLE, h);
    return {};
}

bool sameAsInput(const std::string &input, const std::string &path)
{
    if (!input.empty() && input == path)
        return true;
    BY_HANDLE_FILE_INFORMATION in{}, out{};
    if (!identify(GetStdHandle(STD_INPUT_HANDLE), in))
        return false;
    HANDLE h = CreateFileW(wide(path).c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool same = identify(h, out) && in.dwVolumeSerialNumber == out.dwVolumeSerialNumber
            && in.nFileIndexHigh == out.nFileIndexHigh && in.nFileIndexLow == out.nFileIndexLow;
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    return same;
}

Output::~Output()
{
    abandon();
}

std::string Output::open(const std::string &path)
{
    m_path = path;
    const std::wstring target = wide(path);
    // A device (NUL, CON) is written directly.
    HANDLE existing = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool device = existing != INVALID_HANDLE_VALUE && GetFileType(existing) != FILE_TYPE_DISK;
    if (existing != INVALID_HANDLE_VALUE)
        CloseHandle(existing);
    if (device) {
        HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return Messages::cannotOpen(path, reason());
        SetStdHandle(STD_OUTPUT_HANDLE, h);
        m_direct = true;
        return {};
    }
    std::wstring folder = target;
    const std::size_t slash = folder.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? L"." : folder.substr(0, slash + 1);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Messages::cannotCreateIn(narrow(folder), systemError(ERROR_PATH_NOT_FOUND));
    wchar_t name[MAX_PATH + 1];
    if (!GetTempFileNameW(folder.c_str(), L"vld", 0, name))
        return Messages::cannotCreateIn(narrow(folder), reason());
    m_temporary = narrow(name);
    HANDLE h = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const std::string why = reason();
        abandon();
        return Messages::cannotOpen(path, why);
    }
    SetStdHandle(STD_OUTPUT_HANDLE, h);
    Interruption::removeOnExit(m_temporary.c_str());
    return {};
}

std::string Output::commit()
{
    if (m_temporary.empty())
        return {};
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    FlushFileBuffers(h);
    CloseHandle(h);
    SetStdHandle(STD_OUTPUT_HANDLE, INVALID_HANDLE_VALUE);
    if (!MoveFileExW(wide(m_temporary).c_str(), wide(m_path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        abandon();
        // A spreadsheet that holds the file open keeps it from being replaced.
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED
            || error == ERROR_LOCK_VIOLATION)
            return Messages::fileInUse(m_path);
        return Messages::cannotReplace(m_path, systemError(int(error)));
    }
    Interruption::removeOnExit(nullptr);
    m_temporary.clear();
    return {};
}

void Output::abandon()
{
    if (m_temporary.empty())
        return;
    Interruption::removeOnExit(nullptr);
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    if (h != INVALID_HANDLE_VALUE && GetFileType(h) == FILE_TYPE_DISK) {
        CloseHandle(h);
        SetStdHandle(STD_OUTPUT_HANDLE, INVALID_HANDLE_VALUE);
    }
    DeleteFileW(wide(m_temporary).c_str());
    m_temporary.clear();
}

#else

namespace {

std::string reason()
{
    return systemError(errno);
}

} // namespace

std::string openInput(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Messages::cannotOpen(path, reason());
    struct stat status
    {
    };
    // Reading a folder fails only at the first read; say so at once.
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        return Messages::cannotOpen(path, systemError(EISDIR));
    }
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
    return {};
}

bool sameAsInput(const std::string &input, const std::string &path)
{
    if (!input.empty() && input == path)
        return true;
    struct stat in
    {
    }, out{};
    return ::fstat(STDIN_FILENO, &in) == 0 && ::stat(path.c_str(), &out) == 0 && S_ISREG(in.st_mode)
            && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

Output::~Output()
{
    abandon();
}

std::string Output::open(const std::string &path)
{
    m_path = path;
    struct stat status
    {
    };
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        // /dev/null, a FIFO, a terminal: written as they are.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return Messages::cannotOpen(path, reason());
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
        m_direct = true;
        return {};
    }
    if (exists) {
        // The file a symbolic link names is the one replaced.
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            m_path = resolved;
        m_inPlace = status.st_nlink > 1;
    }
    const std::size_t slash = m_path.rfind('/');
    const std::string folder =
            slash == std::string::npos ? std::string(".") : m_path.substr(0, slash + 1);
    std::string name = folder + (slash == std::string::npos ? "/" : "") + ".validador-XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    // The answers go to a temporary file beside FILE: where none can be
    // made, the folder is what refuses.
    if (fd < 0)
        return Messages::cannotCreateIn(folder, reason());
    m_temporary = buffer.data();
    Interruption::removeOnExit(m_temporary.c_str());
    // An existing file keeps its permissions; a new one gets the usual ones.
    mode_t mode = status.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    return {};
}

std::string Output::commit()
{
    if (m_temporary.empty())
        return {};
    std::string message;
    if (::fsync(STDOUT_FILENO) != 0 && errno != EINVAL) {
        message = Messages::cannotWriteTo(m_path, reason());
    } else if (m_inPlace) {
        // Its other names must keep seeing it: its own bytes are replaced.
        const int to = ::open(m_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        const int from = ::open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC);
        std::vector<char> chunk(std::size_t(1) << 16);
        bool ok = to >= 0 && from >= 0;
        while (ok) {
            const ssize_t got = ::read(from, chunk.data(), chunk.size());
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            for (ssize_t done = 0; ok && done < got;) {
                const ssize_t put = ::write(to, chunk.data() + done, std::size_t(got - done));
                ok = put > 0;
                done += put > 0 ? put : 0;
            }
        }
        if (!ok)
            message = Messages::cannotWriteTo(m_path, reason());
        if (to >= 0 && ::close(to) != 0 && message.empty())
            message = Messages::cannotWriteTo(m_path, reason());
        if (from >= 0)
            ::close(from);
    } else if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        message = Messages::cannotReplace(m_path, reason());
    } else {
        Interruption::removeOnExit(nullptr);
        m_temporary.clear();
        return {};
    }
    abandon();
    return message;
}

void Output::abandon()
{
    if (m_temporary.empty())
        return;
    Interruption::removeOnExit(nullptr);
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

#endif

} // namespace Files
