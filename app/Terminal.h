// SPDX-License-Identifier: MIT
#ifndef TERMINAL_H
#define TERMINAL_H

#include <QByteArray>
#include <QtGlobal>

// The standard streams as bytes, for the command line: no Qt stream, no
// codec, no buffer of their own. The callers buffer and hand over whole
// lines.
namespace Terminal {

enum class Fluxo { Saida, Erro };

// On Windows a window program started from a console has no standard
// streams: this attaches it to the console of its parent and opens them
// there, where they are missing. Elsewhere it does nothing.
void ligarAoConsole();

// Writes all the bytes, which hold whole lines of UTF-8; false if the stream
// refused them. A Windows console gets them as UTF-16, so that it shows
// every character whatever its code page.
bool escrever(Fluxo fluxo, const char *dados, qsizetype tamanho);

// Reads from standard input into `dados`: the number of bytes read, 0 at
// its end, or -1 when it cannot be read, with the reason in `erro`.
qint64 ler(char *dados, qsizetype tamanho, QByteArray &erro);

// One line on standard error, for the user: "validador: " and the message.
void avisar(const QByteArray &mensagem);

} // namespace Terminal

#endif // TERMINAL_H
