// SPDX-License-Identifier: MIT
#include "Terminal.h"

#include "Interruption.h"
#include "SystemError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#  include <shellapi.h>
#else
#  include <poll.h>
#  include <sched.h>
#  include <sys/ioctl.h>
#  include <sys/stat.h>
#  include <time.h>
#  include <unistd.h>
#endif

namespace Terminal {

#ifdef _WIN32

namespace {

// Carries raw bytes between the program and its standard streams, once over Win32 handles and once
// over POSIX descriptors behind the same functions. Writing loops until all the bytes are taken;
// reading hands back one piece per call. On Windows the handle is looked up again at each use, so
// a stream opened by attachConsole serves the calls made after it, and console text is converted
// between UTF-8 and UTF-16 while files and pipes pass unchanged.
HANDLE handleOf(DWORD which)
{
    return GetStdHandle(which);
}

// Null is what GetStdHandle gives a process without that stream; INVALID_HANDLE_VALUE is its
// failure, and CreateFileW's too, so openDevice can use the same test.
bool missing(HANDLE h)
{
    return h == nullptr || h == INVALID_HANDLE_VALUE;
}

// GetConsoleMode succeeds only on a console handle, so its success is the answer and the mode is
// ignored.
bool isConsole(HANDLE h)
{
    DWORD mode = 0;
    return GetConsoleMode(h, &mode) != 0;
}

void openDevice(DWORD which, const wchar_t *device)
{
    HANDLE h = CreateFileW(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    // If the device cannot be opened the stream stays missing: writes to it then return false and
    // reads give 0.
    if (!missing(h))
        SetStdHandle(which, h);
}

std::string toUtf8(const wchar_t *units, int n)
{
    if (n <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, units, n, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, units, n, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// A console takes UTF-16. The bytes of one character may be split between
// two writes; the start of an unfinished one waits for the next.
bool writeConsole(HANDLE h, const char *bytes, std::size_t n)
{
    // Kept from one call to the next. At most three bytes wait here, since a four-byte character
    // is complete with its fourth.
    static char held[4];
    static std::size_t heldCount = 0;
    std::string joined(held, heldCount);
    joined.append(bytes, n);
    std::size_t whole = joined.size();
    std::size_t back = 0;
    // Steps back over continuation bytes (10xxxxxx) to the last byte that can start a character;
    // no character has more than three of them.
    while (back < 3 && back < whole
           && (static_cast<unsigned char>(joined[whole - 1 - back]) & 0xc0) == 0x80)
        ++back;
    if (back < whole) {
        const unsigned char lead = static_cast<unsigned char>(joined[whole - 1 - back]);
        // The lead byte tells the character's full length. Text ending in E2 82 has back at 1 and
        // length 3: 3 > 2, so both bytes are held. Once AC follows, back is 2, 3 > 3 fails, and
        // the euro sign goes out whole.
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        if (length > back + 1)
            whole -= back + 1;
    }
    heldCount = joined.size() - whole;
    std::memcpy(held, joined.data() + whole, heldCount);

    // As with the other conversions here, a first call counts the units and a second one fills a
    // string of just that size.
    const int count = MultiByteToWideChar(CP_UTF8, 0, joined.data(), int(whole), nullptr, 0);
    std::wstring units(std::size_t(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, joined.data(), int(whole), units.data(), count);
    const wchar_t *p = units.data();
    std::size_t left = units.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<std::size_t>(left, 1 << 14));
        // A call that succeeds but takes nothing counts as a refusal too; otherwise this loop
        // would never end.
        if (!WriteConsoleW(h, p, chunk, &written, nullptr) || written == 0)
            return false;
        p += written;
        left -= written;
    }
    return true;
}

} // namespace

void attachConsole()
{
    // Started from cmd.exe or PowerShell a window program may still have
    // redirected streams (a file, a pipe), which are kept; only the missing
    // ones are opened on the parent's console, if it has one.
    const bool noInput = missing(handleOf(STD_INPUT_HANDLE));
    const bool noOutput = missing(handleOf(STD_OUTPUT_HANDLE));
    const bool noError = missing(handleOf(STD_ERROR_HANDLE));
    if (!(noInput || noOutput || noError) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (noInput)
        openDevice(STD_INPUT_HANDLE, L"CONIN$");
    if (noOutput)
        openDevice(STD_OUTPUT_HANDLE, L"CONOUT$");
    if (noError)
        openDevice(STD_ERROR_HANDLE, L"CONOUT$");
}

bool outputRedirected()
{
    HANDLE h = handleOf(STD_OUTPUT_HANDLE);
    if (missing(h))
        return false;
    // A console or the NUL device is a character device, neither disk nor pipe, and so gives
    // false.
    const DWORD type = GetFileType(h);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

bool write(Stream stream, const char *bytes, std::size_t n)
{
    HANDLE h = handleOf(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (missing(h))
        return false;
    if (isConsole(h))
        return writeConsole(h, bytes, n);
    while (n > 0) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count; the limit of 1 GiB keeps a larger n from being cut short
        // in the conversion, and the loop sends the rest.
        const DWORD chunk = DWORD(std::min<std::size_t>(n, std::size_t(1) << 30));
        if (!WriteFile(h, bytes, chunk, &written, nullptr))
            return false;
        bytes += written;
        n -= written;
    }
    return true;
}

std::int64_t read(char *bytes, std::size_t n, std::string &error)
{
    HANDLE h = handleOf(STD_INPUT_HANDLE);
    if (missing(h))
        return 0; // no input at all
    if (isConsole(h)) {
        // Typed text comes as UTF-16 and goes on as UTF-8; a third of the
        // room is asked for, since one unit may take up to three bytes.
        wchar_t units[4096];
        const DWORD want = DWORD(std::min<std::size_t>(4096, n / 3));
        for (;;) {
            DWORD got = 0;
            const BOOL read = ReadConsoleW(h, units, want, &got, nullptr);
            if (!read && GetLastError() != ERROR_OPERATION_ABORTED) {
                error = lastError();
                return -1;
            }
            if (got == 0) {
                // Ctrl+C or Ctrl+Break ends the read with nothing, and the
                // handler that says so runs on a thread of its own: it is
                // waited for. Anything else read as nothing is read again;
                // only Ctrl+Z ends the input.
                for (int i = 0; i < 100 && !Interruption::requested(); ++i)
                    Sleep(10);
                if (Interruption::requested())
                    return 0;
                continue;
            }
            if (Interruption::requested())
                return 0;
            // Ctrl+Z at the start of a line ends the input, as for other
            // console programs.
            if (units[0] == L'\x1a')
                return 0;
            const std::string utf8 = toUtf8(units, int(got));
            std::memcpy(bytes, utf8.data(), utf8.size());
            return std::int64_t(utf8.size());
        }
    }
    const DWORD chunk = DWORD(std::min<std::size_t>(n, std::size_t(1) << 30));
    // A pipe's writer may write nothing, which is read as nothing: only its
    // closing ends the input. A file ends where a read gives nothing.
    const bool pipe = GetFileType(h) == FILE_TYPE_PIPE;
    for (;;) {
        if (Interruption::requested())
            return 0;
        DWORD got = 0;
        if (!ReadFile(h, bytes, chunk, &got, nullptr)) {
            // The writer of a pipe closing it is its end, not an error.
            if (GetLastError() == ERROR_BROKEN_PIPE)
                return 0;
            error = lastError();
            return -1;
        }
        if (got > 0 || !pipe)
            return std::int64_t(got);
    }
}

std::int64_t readAt(char *bytes, std::size_t n, std::uint64_t offset, std::string &error)
{
    // A file opened for synchronous reads takes the offset of each read
    // from the OVERLAPPED given with it.
    OVERLAPPED at{};
    // The 64-bit offset travels in two halves: 5 GiB, 0x140000000, gives Offset 0x40000000 and
    // OffsetHigh 1.
    at.Offset = DWORD(offset & 0xffffffffu);
    at.OffsetHigh = DWORD(offset >> 32);
    DWORD got = 0;
    const DWORD chunk = DWORD(std::min<std::size_t>(n, std::size_t(1) << 30));
    if (!ReadFile(handleOf(STD_INPUT_HANDLE), bytes, chunk, &got, &at)) {
        // With an explicit offset, a read at or past the end fails with this code instead of
        // succeeding with no bytes; it is turned into the 0 that callers expect.
        if (GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        error = lastError();
        return -1;
    }
    return std::int64_t(got);
}

void seekInput(std::uint64_t offset)
{
    LARGE_INTEGER to{};
    to.QuadPart = LONGLONG(offset);
    SetFilePointerEx(handleOf(STD_INPUT_HANDLE), to, nullptr, FILE_BEGIN);
}

bool inputReady()
{
    HANDLE h = handleOf(STD_INPUT_HANDLE);
    if (missing(h))
        return true;
    switch (GetFileType(h)) {
    case FILE_TYPE_DISK:
        return true;
    case FILE_TYPE_PIPE: {
        DWORD available = 0;
        // A pipe whose writer has gone answers at once, with its end.
        if (!PeekNamedPipe(h, nullptr, 0, nullptr, &available, nullptr))
            return true;
        // A pipe that is open but empty is the case where a read would wait.
        return available > 0;
    }
    default:
        // A console: the next line comes when the user types it.
        return false;
    }
}

bool isTerminal(Stream stream)
{
    HANDLE h = handleOf(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    return !missing(h) && isConsole(h);
}

bool inputIsTerminal()
{
    HANDLE h = handleOf(STD_INPUT_HANDLE);
    return !missing(h) && isConsole(h);
}

std::size_t columns(Stream stream)
{
    HANDLE h = handleOf(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (missing(h) || !GetConsoleScreenBufferInfo(h, &info))
        return 0;
    // Both edges are inclusive, so Left 0 and Right 119 make 120 columns. This is the visible
    // window, not the screen buffer, which may be wider.
    return std::size_t(info.srWindow.Right - info.srWindow.Left + 1);
}

InputFile inputFile()
{
    InputFile file;
    HANDLE h = handleOf(STD_INPUT_HANDLE);
    if (missing(h) || GetFileType(h) != FILE_TYPE_DISK)
        return file;
    file.regular = true;
    LARGE_INTEGER size{}, position{}, zero{};
    // A move of zero bytes from the current place changes nothing and reports the position.
    if (GetFileSizeEx(h, &size) && SetFilePointerEx(h, zero, &position, FILE_CURRENT)) {
        file.sizeKnown = true;
        // The file may already be partly read: 100 bytes with the position at 30 leave 70. A
        // position past the end gives 0, since the unsigned difference would otherwise be huge.
        file.size = size.QuadPart > position.QuadPart
                ? std::uint64_t(size.QuadPart - position.QuadPart)
                : 0;
        file.position = std::uint64_t(position.QuadPart);
    }
    return file;
}

std::vector<std::string> arguments(int, char *[])
{
    std::vector<std::string> list;
    int n = 0;
    // The pointers and the strings share one allocation, so a single LocalFree releases them once
    // each argument is copied. If the split fails, the list is empty, without even the program's
    // name.
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i)
            list.push_back(toUtf8(wide[i], int(wcslen(wide[i]))));
        LocalFree(wide);
    }
    return list;
}

unsigned processorCount()
{
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        unsigned count = 0;
        // Each round clears the lowest bit that is set, so the rounds count the processors: mask
        // 1011 takes three.
        for (; process; process &= process - 1)
            ++count;
        return count;
    }
    return 1;
}

double now()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // Ticks divided by ticks per second. The starting point is arbitrary, so only the difference
    // between two readings has a meaning.
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

std::string lastError()
{
    return systemError(int(GetLastError()));
}

// Ask right after the failed call: another system call in between may replace the code.
int lastErrorCode()
{
    return int(GetLastError());
}

#else

void attachConsole() { }

bool outputRedirected()
{
    return true;
}

bool write(Stream stream, const char *bytes, std::size_t n)
{
    const int fd = stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (n > 0) {
        // The system may take fewer bytes than offered, as a pipe can; the loop goes on from the
        // first byte not yet taken.
        const ssize_t written = ::write(fd, bytes, n);
        if (written < 0) {
            // A signal came before any byte was taken, so the same bytes are offered again.
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        n -= std::size_t(written);
    }
    return true;
}

std::int64_t read(char *bytes, std::size_t n, std::string &error)
{
    // A read that would wait waits beside the interruption's own descriptor:
    // a signal just before it still ends the wait.
    if (const int wakeup = Interruption::wakeup(); wakeup >= 0) {
        pollfd fds[2] = { { STDIN_FILENO, POLLIN, 0 }, { wakeup, POLLIN, 0 } };
        // Goes round again only after a signal that did not ask for a stop. Any other failure of
        // poll leaves the loop, and the read below reports what is wrong.
        while (::poll(fds, 2, -1) < 0 && errno == EINTR && !Interruption::requested()) {
        }
        if (Interruption::requested())
            return 0;
    }
    // Repeats only for a signal without a stop request; data, the end of input and real errors all
    // return.
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, bytes, n);
        if (got >= 0)
            return std::int64_t(got);
        // The run was asked to stop: no more input.
        if (errno == EINTR && Interruption::requested())
            return 0;
        if (errno != EINTR) {
            error = systemError(errno);
            return -1;
        }
    }
}

std::int64_t readAt(char *bytes, std::size_t n, std::uint64_t offset, std::string &error)
{
    for (;;) {
        // pread leaves the shared position alone, so threads can use the one descriptor together.
        // Unlike read(), an interrupted call is simply repeated, whether or not a stop was
        // requested.
        const ssize_t got = ::pread(STDIN_FILENO, bytes, n, off_t(offset));
        if (got >= 0)
            return std::int64_t(got);
        if (errno != EINTR) {
            error = std::strerror(errno);
            return -1;
        }
    }
}

void seekInput(std::uint64_t offset)
{
    ::lseek(STDIN_FILENO, off_t(offset), SEEK_SET);
}

bool inputReady()
{
    pollfd input = { STDIN_FILENO, POLLIN, 0 };
    for (;;) {
        // A timeout of 0 asks without waiting. A pipe whose writer has closed counts as ready as
        // well, since poll reports the hang-up even though only POLLIN was asked for.
        const int ready = ::poll(&input, 1, 0);
        if (ready >= 0)
            return ready > 0;
        if (errno != EINTR)
            return true; // let the read say what is wrong
    }
}

bool isTerminal(Stream stream)
{
    return ::isatty(stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

bool inputIsTerminal()
{
    return ::isatty(STDIN_FILENO) == 1;
}

std::size_t columns(Stream stream)
{
    winsize size{};
    // The request fails where the stream is no terminal. A terminal that does not know its width
    // reports 0 columns, so both cases look the same to the caller.
    if (::ioctl(stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

InputFile inputFile()
{
    InputFile file;
    struct stat status
    {
    };
    // A pipe, a terminal or a failed call leaves every field at its default: not regular, size
    // unknown.
    if (::fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode))
        return file;
    file.regular = true;
    // Whoever opened the file may have read part of it through the same descriptor, so the
    // position is asked for and not taken to be 0.
    const off_t position = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (position >= 0) {
        file.sizeKnown = true;
        file.size = status.st_size > position ? std::uint64_t(status.st_size - position) : 0;
        file.position = std::uint64_t(position);
    }
    return file;
}

std::vector<std::string> arguments(int argc, char *argv[])
{
    return std::vector<std::string>(argv, argv + argc);
}

unsigned processorCount()
{
#  ifdef __linux__
    cpu_set_t set;
    // Counts the processors this process is allowed, which may be fewer than the machine has. The
    // call fails where the kernel's mask does not fit in cpu_set_t, and the count of online
    // processors then serves.
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return unsigned(CPU_COUNT(&set));
#  endif
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? unsigned(online) : 1;
}

double now()
{
    timespec t{};
    // This clock does not jump when the date or time is set, so differences between readings hold.
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::string lastError()
{
    return systemError(errno);
}

int lastErrorCode()
{
    return errno;
}

#endif

void warn(const std::string &message)
{
    // The line is joined first so that it goes out in one write. The result is dropped: a closed
    // standard error changes nothing for the caller.
    const std::string line = "validador: " + message + '\n';
    write(Stream::Error, line.data(), line.size());
}

} // namespace Terminal
