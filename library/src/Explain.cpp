// SPDX-License-Identifier: MIT
// The explanation of one text.

#include "Fields.h"
#include "Kinds.h"

#include <cstring>

namespace {

// The size of the struct's first release: no caller's can be smaller.
constexpr std::size_t firstSize = sizeof(validador_explicacao);

} // namespace

extern "C" {

int validador_explicar(const char *texto, size_t tamanho, int esperado, validador_explicacao *saida)
{
    if (saida == nullptr || saida->tamanho < firstSize || !library::isKind(esperado)
        || (texto == nullptr && tamanho != 0))
        return VALIDADOR_ERRO_ARGUMENTO;
    if (tamanho == 0)
        texto = "";
    const core::Explicacao e = core::explicar(std::string_view(texto, tamanho), core::Tipo(esperado));

    validador_explicacao out;
    out.tamanho = saida->tamanho;
    out.resultado = int(e.resultado);
    out.tipo = library::kindOf(e.resultado);
    out.valido = core::valido(e.resultado) ? 1 : 0;
    out.motivo = int(e.motivo);
    out.alfanumerico = e.alfanumerico ? 1 : 0;
    out.titulo = validador_titulo(out.resultado);
    out.palavras = validador_palavras(out.motivo);
    out.codigo = validador_codigo(out.motivo);
    library::putPadded(out.reparo, sizeof out.reparo, e.reparado());
    library::putFormatted(out.formatado, sizeof out.formatado, e);
    library::putPadded(out.zeros, sizeof out.zeros,
                       core::valido(e.resultado) ? std::string_view() : e.zerosAEsquerda());
    library::putPadded(out.numero, sizeof out.numero, e.numero());
    // A caller built against a later release has a larger struct: what this
    // one knows is filled, the rest left alone.
    std::memcpy(saida, &out, firstSize);
    return VALIDADOR_OK;
}

} // extern "C"
