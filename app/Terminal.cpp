// SPDX-License-Identifier: MIT
#include "Terminal.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <iterator>

#ifdef Q_OS_WIN
#  include <qt_windows.h>
#else
#  include <unistd.h>
#endif

namespace Terminal {

#ifdef Q_OS_WIN

namespace {

HANDLE handleOf(DWORD which)
{
    return GetStdHandle(which);
}

bool missing(HANDLE h)
{
    return h == nullptr || h == INVALID_HANDLE_VALUE;
}

bool isConsole(HANDLE h)
{
    DWORD mode = 0;
    return GetConsoleMode(h, &mode) != 0;
}

void openDevice(DWORD which, const wchar_t *device, DWORD access)
{
    HANDLE h = CreateFileW(device, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (!missing(h))
        SetStdHandle(which, h);
}

QByteArray lastError()
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                                | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, GetLastError(), 0,
                                        reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QByteArray message = QString::fromWCharArray(text, int(length)).trimmed().toUtf8();
    LocalFree(text);
    return message;
}

} // namespace

void ligarAoConsole()
{
    // A program of the GUI subsystem gets no console. Started from cmd.exe or
    // PowerShell it may still have redirected streams (a file, a pipe),
    // which are kept; only the missing ones are opened on the parent's
    // console, if it has one.
    const bool noInput = missing(handleOf(STD_INPUT_HANDLE));
    const bool noOutput = missing(handleOf(STD_OUTPUT_HANDLE));
    const bool noError = missing(handleOf(STD_ERROR_HANDLE));
    if (!(noInput || noOutput || noError) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (noInput)
        openDevice(STD_INPUT_HANDLE, L"CONIN$", GENERIC_READ | GENERIC_WRITE);
    if (noOutput)
        openDevice(STD_OUTPUT_HANDLE, L"CONOUT$", GENERIC_READ | GENERIC_WRITE);
    if (noError)
        openDevice(STD_ERROR_HANDLE, L"CONOUT$", GENERIC_READ | GENERIC_WRITE);
}

bool escrever(Fluxo fluxo, const char *dados, qsizetype tamanho)
{
    HANDLE h = handleOf(fluxo == Fluxo::Saida ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (missing(h))
        return false;
    if (isConsole(h)) {
        // Whole lines come in, so no character is ever cut in two here.
        const QString text = QString::fromUtf8(dados, tamanho);
        const wchar_t *units = reinterpret_cast<const wchar_t *>(text.utf16());
        qsizetype left = text.size();
        while (left > 0) {
            DWORD written = 0;
            const DWORD chunk = DWORD(qMin<qsizetype>(left, 1 << 14));
            if (!WriteConsoleW(h, units, chunk, &written, nullptr) || written == 0)
                return false;
            units += written;
            left -= written;
        }
        return true;
    }
    while (tamanho > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(qMin<qsizetype>(tamanho, 1 << 30));
        if (!WriteFile(h, dados, chunk, &written, nullptr))
            return false;
        dados += written;
        tamanho -= written;
    }
    return true;
}

qint64 ler(char *dados, qsizetype tamanho, QByteArray &erro)
{
    HANDLE h = handleOf(STD_INPUT_HANDLE);
    if (missing(h))
        return 0; // no input at all
    if (isConsole(h)) {
        // Typed text comes as UTF-16 and goes on as UTF-8; a quarter of the
        // room is asked for, since one unit may take up to three bytes.
        wchar_t units[4096];
        const DWORD want = DWORD(qMin<qsizetype>(qsizetype(std::size(units)), tamanho / 3));
        DWORD got = 0;
        if (!ReadConsoleW(h, units, want, &got, nullptr)) {
            erro = lastError();
            return -1;
        }
        // Ctrl+Z at the start of a line ends the input, as for other
        // console programs.
        if (got > 0 && units[0] == L'\x1a')
            return 0;
        const QByteArray utf8 = QString::fromWCharArray(units, int(got)).toUtf8();
        std::memcpy(dados, utf8.constData(), size_t(utf8.size()));
        return utf8.size();
    }
    DWORD got = 0;
    const DWORD chunk = DWORD(qMin<qsizetype>(tamanho, 1 << 30));
    if (!ReadFile(h, dados, chunk, &got, nullptr)) {
        // The writer of a pipe closing it is its end, not an error.
        if (GetLastError() == ERROR_BROKEN_PIPE)
            return 0;
        erro = lastError();
        return -1;
    }
    return qint64(got);
}

#else

void ligarAoConsole() { }

bool escrever(Fluxo fluxo, const char *dados, qsizetype tamanho)
{
    const int fd = fluxo == Fluxo::Saida ? STDOUT_FILENO : STDERR_FILENO;
    while (tamanho > 0) {
        const ssize_t written = ::write(fd, dados, size_t(tamanho));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        dados += written;
        tamanho -= written;
    }
    return true;
}

qint64 ler(char *dados, qsizetype tamanho, QByteArray &erro)
{
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, dados, size_t(tamanho));
        if (got >= 0)
            return qint64(got);
        if (errno != EINTR) {
            erro = QByteArray(std::strerror(errno));
            return -1;
        }
    }
}

#endif

void avisar(const QByteArray &mensagem)
{
    const QByteArray line = "validador: " + mensagem + '\n';
    escrever(Fluxo::Erro, line.constData(), line.size());
}

} // namespace Terminal
