// SPDX-License-Identifier: MIT
#ifndef VERIFICACAOEMLOTE_H
#define VERIFICACAOEMLOTE_H

#include <QByteArrayView>
#include <QStringView>

#include "Regras.h"

#include <memory>

// Checks texts by the thousand and writes one line for each: the caption of
// its answer, a TAB, then the text exactly as given, byte for byte. Built for
// bulk: one buffer for the output, no allocation per text.
class VerificacaoEmLote
{
public:
    VerificacaoEmLote();
    ~VerificacaoEmLote();

    // Checks one text (UTF-8, or any bytes) and writes its line.
    void verificar(QByteArrayView texto);
    // Checks a UTF-16 text and writes its line with `escrito`, its UTF-8.
    void verificar(QStringView texto, QByteArrayView escrito);

    // Checks every line of standard input: a line ends at LF, a CR right
    // before it is dropped, the last one may have no LF, and any length
    // goes. False, with the reason on standard error, if it cannot be read.
    bool verificarEntrada();

    // Writes what is still buffered; false, with the reason on standard
    // error, if standard output refused some of it.
    bool terminar();

    // Whether every text checked so far was a valid CPF or CNPJ.
    bool todosValidos() const { return m_todosValidos; }

private:
    void escreverLinha(Regras::Resultado resultado, QByteArrayView texto);
    void escrever(const char *dados, qsizetype tamanho);
    void esvaziar();

    std::unique_ptr<char[]> m_saida;
    qsizetype m_usado = 0;
    bool m_todosValidos = true;
    bool m_falhou = false;
};

#endif // VERIFICACAOEMLOTE_H
