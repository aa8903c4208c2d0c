// SPDX-License-Identifier: MIT
#include "SystemError.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
// Not in every SDK's headers; its value is Windows' own.
#  ifndef ERROR_DISK_QUOTA_EXCEEDED
#    define ERROR_DISK_QUOTA_EXCEEDED 1295L
#  endif
#endif

namespace {

// Turns a system error code into a message in two steps: a table of fixed Portuguese texts is
// searched first, and a code it lacks goes to the system's own text. Table and fallback are
// defined under the same names for Windows codes and for errno values, so one lookup serves both
// platforms.
struct Known
{
    int code;
    const char *text;
};

#ifdef _WIN32

constexpr Known known[] = {
    { ERROR_FILE_NOT_FOUND, "arquivo ou pasta inexistente" },
    { ERROR_PATH_NOT_FOUND, "arquivo ou pasta inexistente" },
    { ERROR_ACCESS_DENIED, "permissão negada" },
    { ERROR_DIRECTORY, "é uma pasta" },
    { ERROR_DISK_FULL, "não há mais espaço no dispositivo" },
    { ERROR_HANDLE_DISK_FULL, "não há mais espaço no dispositivo" },
    { ERROR_DISK_QUOTA_EXCEEDED, "cota de disco excedida" },
    { ERROR_WRITE_PROTECT, "sistema de arquivos somente para leitura" },
    { ERROR_CRC, "erro de entrada e saída" },
    { ERROR_READ_FAULT, "erro de entrada e saída" },
    { ERROR_WRITE_FAULT, "erro de entrada e saída" },
    { ERROR_BROKEN_PIPE, "o outro lado do pipe foi fechado" },
    { ERROR_NO_DATA, "o outro lado do pipe foi fechado" },
    { ERROR_SHARING_VIOLATION, "o arquivo está aberto em outro programa" },
    { ERROR_LOCK_VIOLATION, "o arquivo está aberto em outro programa" },
};

std::string theSystemsText(int code)
{
    // With ALLOCATE_BUFFER the call stores a pointer to its own buffer here, hence the cast of the
    // address; IGNORE_INSERTS leaves marks such as %1 alone, since no arguments are given.
    wchar_t *text = nullptr;
    const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                   | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, DWORD(code), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // This first call only measures. When the system has no text for the code, length is 0, so n
    // is 0 and the message stays empty.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    std::string message(std::size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, int(length), message.data(), n, nullptr, nullptr);
    LocalFree(text);
    // Windows messages usually end in a full stop and a line break: "Access is denied.\r\n"
    // becomes "Access is denied", fit to stand inside a longer line.
    while (!message.empty()
           && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '
               || message.back() == '.'))
        message.pop_back();
    return message;
}

#else

constexpr Known known[] = {
    { ENOENT, "arquivo ou pasta inexistente" },
    { EACCES, "permissão negada" },
    { EPERM, "operação não permitida" },
    { EISDIR, "é uma pasta" },
    { ENOSPC, "não há mais espaço no dispositivo" },
    { EDQUOT, "cota de disco excedida" },
    { EROFS, "sistema de arquivos somente para leitura" },
    { EIO, "erro de entrada e saída" },
    { EPIPE, "o outro lado do pipe foi fechado" },
    { ENOTDIR, "um nome no caminho não é uma pasta" },
    { ECONNRESET, "a conexão foi reiniciada pelo outro lado" },
};

std::string theSystemsText(int code)
{
    return std::strerror(code);
}

#endif

} // namespace

std::string systemError(int code)
{
    // Several codes may share a text, but no code stands twice, so the first match settles it.
    for (const Known &k : known) {
        if (k.code == code)
            return k.text;
    }
    return theSystemsText(code);
}
