// SPDX-License-Identifier: MIT
#include "VerificacaoEmLote.h"

#include "Terminal.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

// Big enough that a million short lines take a few dozen system calls.
constexpr qsizetype TamanhoDaSaida = qsizetype(1) << 20;
constexpr qsizetype TamanhoDaLeitura = qsizetype(1) << 20;

// The captions as bytes, with their TAB, made once: every caption is ASCII.
struct Legenda
{
    char texto[24];
    qsizetype tamanho;
    bool valido;
};

const Legenda *legendas()
{
    static const auto tabela = [] {
        std::array<Legenda, 5> t{};
        for (int r = 0; r < 5; ++r) {
            const Regras::Resposta resposta = Regras::resposta(Regras::Resultado(r));
            const QByteArray bytes = resposta.titulo.toLatin1() + '\t';
            Q_ASSERT(size_t(bytes.size()) <= sizeof t[r].texto);
            std::memcpy(t[r].texto, bytes.constData(), size_t(bytes.size()));
            t[r].tamanho = bytes.size();
            t[r].valido = resposta.valido();
        }
        return t;
    }();
    return tabela.data();
}

} // namespace

VerificacaoEmLote::VerificacaoEmLote() : m_saida(new char[TamanhoDaSaida]) { }

VerificacaoEmLote::~VerificacaoEmLote() = default;

void VerificacaoEmLote::verificar(QByteArrayView texto)
{
    escreverLinha(Regras::verificar(texto), texto);
}

void VerificacaoEmLote::verificar(QStringView texto, QByteArrayView escrito)
{
    escreverLinha(Regras::verificar(texto), escrito);
}

void VerificacaoEmLote::escreverLinha(Regras::Resultado resultado, QByteArrayView texto)
{
    const Legenda &legenda = legendas()[int(resultado)];
    m_todosValidos &= legenda.valido;

    const qsizetype linha = legenda.tamanho + texto.size() + 1;
    if (m_usado + linha > TamanhoDaSaida)
        esvaziar();
    if (linha > TamanhoDaSaida) {
        // A text longer than the buffer goes out from where it lies.
        escrever(legenda.texto, legenda.tamanho);
        escrever(texto.data(), texto.size());
        escrever("\n", 1);
        return;
    }
    char *fim = m_saida.get() + m_usado;
    std::memcpy(fim, legenda.texto, size_t(legenda.tamanho));
    // An empty text may come with no bytes at all behind it.
    if (!texto.isEmpty())
        std::memcpy(fim + legenda.tamanho, texto.data(), size_t(texto.size()));
    fim[linha - 1] = '\n';
    m_usado += linha;
}

bool VerificacaoEmLote::verificarEntrada()
{
    // The lines are checked where they were read. A line that outgrows the
    // buffer makes it grow; the start of an unfinished line moves to the
    // front before the next read.
    std::vector<char> entrada(static_cast<size_t>(TamanhoDaLeitura));
    qsizetype guardados = 0;
    for (;;) {
        if (guardados == qsizetype(entrada.size()))
            entrada.resize(entrada.size() * 2);
        QByteArray erro;
        const qint64 lidos = Terminal::ler(entrada.data() + guardados,
                                           qsizetype(entrada.size()) - guardados, erro);
        if (lidos < 0) {
            terminar();
            Terminal::avisar("não foi possível ler a entrada padrão: " + erro);
            return false;
        }
        if (lidos == 0)
            break;

        const char *inicio = entrada.data();
        const char *fim = entrada.data() + guardados + lidos;
        // Only the new bytes can hold the next LF.
        const char *procura = entrada.data() + guardados;
        while (const void *achado = std::memchr(procura, '\n', size_t(fim - procura))) {
            const char *lf = static_cast<const char *>(achado);
            const char *fimDoTexto = lf > inicio && lf[-1] == '\r' ? lf - 1 : lf;
            verificar(QByteArrayView(inicio, fimDoTexto - inicio));
            inicio = procura = lf + 1;
        }
        guardados = fim - inicio;
        if (guardados > 0 && inicio != entrada.data())
            std::memmove(entrada.data(), inicio, size_t(guardados));
    }
    if (guardados > 0)
        verificar(QByteArrayView(entrada.data(), guardados));
    return true;
}

bool VerificacaoEmLote::terminar()
{
    esvaziar();
    if (m_falhou)
        Terminal::avisar("não foi possível escrever na saída padrão");
    return !m_falhou;
}

void VerificacaoEmLote::escrever(const char *dados, qsizetype tamanho)
{
    if (!m_falhou && !Terminal::escrever(Terminal::Fluxo::Saida, dados, tamanho))
        m_falhou = true;
}

void VerificacaoEmLote::esvaziar()
{
    escrever(m_saida.get(), m_usado);
    m_usado = 0;
}
