// SPDX-License-Identifier: MIT
// The answers for a batch of texts.

#include "Column.h"
#include "Kinds.h"

extern "C" {

int validador_verificar_lote(const validador_textos *textos, uint8_t *respostas)
{
    const int status = library::Column::check(textos);
    if (status != VALIDADOR_OK)
        return status;
    if (respostas == nullptr && textos->n != 0)
        return VALIDADOR_ERRO_ARGUMENTO;
    const library::Column column(*textos);
    // Runs of texts handed to the core at once, the missing ones left out.
    constexpr std::size_t Run = 64;
    std::string_view texts[Run];
    std::size_t places[Run];
    core::Resultado answers[Run];
    std::size_t i = 0;
    while (i < column.size()) {
        std::size_t k = 0;
        for (; i < column.size() && k < Run; ++i) {
            if (!column.present(i)) {
                respostas[i] = VALIDADOR_AUSENTE;
                continue;
            }
            texts[k] = column.text(i);
            places[k++] = i;
        }
        core::verificar(texts, k, answers);
        for (std::size_t j = 0; j < k; ++j)
            respostas[places[j]] = std::uint8_t(answers[j]);
    }
    return VALIDADOR_OK;
}

} // extern "C"
