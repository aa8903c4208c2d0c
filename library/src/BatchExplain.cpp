// SPDX-License-Identifier: MIT
// The explanations of a batch of texts.

#include "Column.h"
#include "Fields.h"
#include "Kinds.h"

#include <cstring>

namespace {

constexpr std::size_t firstSize = sizeof(validador_explicacoes);
constexpr std::size_t NumberWidth = VALIDADOR_LARGURA_DO_NUMERO;
constexpr std::size_t FormattedWidth = VALIDADOR_LARGURA_DO_FORMATADO;

void putMissing(const validador_explicacoes &out, std::size_t i)
{
    if (out.respostas)
        out.respostas[i] = VALIDADOR_AUSENTE;
    if (out.motivos)
        out.motivos[i] = VALIDADOR_MOTIVO_AUSENTE;
    if (out.alfanumericos)
        out.alfanumericos[i] = 0;
    if (out.reparos)
        std::memset(out.reparos + i * NumberWidth, 0, NumberWidth);
    if (out.formatados)
        std::memset(out.formatados + i * FormattedWidth, 0, FormattedWidth);
    if (out.zeros)
        std::memset(out.zeros + i * NumberWidth, 0, NumberWidth);
}

void put(const validador_explicacoes &out, std::size_t i, const core::Explicacao &e)
{
    if (out.respostas)
        out.respostas[i] = std::uint8_t(e.resultado);
    if (out.motivos)
        out.motivos[i] = std::uint8_t(e.motivo);
    if (out.alfanumericos)
        out.alfanumericos[i] = e.alfanumerico ? 1 : 0;
    if (out.reparos)
        library::putPadded(out.reparos + i * NumberWidth, NumberWidth, e.reparado());
    if (out.formatados)
        library::putFormatted(out.formatados + i * FormattedWidth, FormattedWidth, e);
    if (out.zeros)
        library::putPadded(out.zeros + i * NumberWidth, NumberWidth,
                           core::valido(e.resultado) ? std::string_view() : e.zerosAEsquerda());
}

} // namespace

extern "C" {

int validador_explicar_lote(const validador_textos *textos, int esperado, validador_explicacoes *saida)
{
    const int status = library::Column::check(textos);
    if (status != VALIDADOR_OK)
        return status;
    if (saida == nullptr || saida->tamanho < firstSize || !library::isKind(esperado))
        return VALIDADOR_ERRO_ARGUMENTO;
    const validador_explicacoes &out = *saida;
    const library::Column column(*textos);
    const auto kind = core::Tipo(esperado);
    // Only the mask form needs a valid number's own characters.
    const bool withNumber = out.formatados != nullptr;
    // As the command line does for a column: the answers of a run first, at
    // once, then the second look each answer needs, which for most valid
    // numbers is none.
    constexpr std::size_t Run = 64;
    std::string_view texts[Run];
    std::size_t places[Run];
    core::Resultado answers[Run];
    std::size_t i = 0;
    while (i < column.size()) {
        std::size_t k = 0;
        for (; i < column.size() && k < Run; ++i) {
            if (!column.present(i)) {
                putMissing(out, i);
                continue;
            }
            texts[k] = column.text(i);
            places[k++] = i;
        }
        core::verificar(texts, k, answers);
        for (std::size_t j = 0; j < k; ++j) {
            const core::Explicacao e = core::valido(answers[j])
                    ? core::explicarValido(texts[j], answers[j], withNumber, kind)
                    : core::explicarSemNumero(texts[j], answers[j], kind);
            put(out, places[j], e);
        }
    }
    return VALIDADOR_OK;
}

} // extern "C"
