// SPDX-License-Identifier: MIT
// The constant texts: captions, reasons in words and codes, kinds' names.

#include "Kinds.h"

#include <JsonWords.h>

namespace {

// The core's JSON tokens are quoted, for writers that copy them whole; the
// codes are what lies between the quotes, each ending in a NUL, in the
// order of the reasons.
struct Codes
{
    char text[core::motivos][24] = {};
    constexpr Codes()
    {
        for (std::size_t m = 0; m < core::motivos; ++m) {
            const std::string_view token = core::reasonJson(core::Motivo(m));
            if (token.size() < 2 || token.front() != '"')
                continue;
            for (std::size_t i = 1; i + 1 < token.size(); ++i)
                text[m][i - 1] = token[i];
        }
    }
};
constexpr Codes codes;

} // namespace

extern "C" {

const char *validador_titulo(int resultado)
{
    return library::isAnswer(resultado) ? core::titulo(core::Resultado(resultado)).data() : nullptr;
}

const char *validador_palavras(int motivo)
{
    return library::isReason(motivo) ? core::palavras(core::Motivo(motivo)).data() : nullptr;
}

const char *validador_codigo(int motivo)
{
    if (!library::isReason(motivo) || motivo == VALIDADOR_MOTIVO_NENHUM)
        return nullptr;
    return codes.text[motivo];
}

const char *validador_nome_do_tipo(int tipo)
{
    switch (tipo) {
    case VALIDADOR_TIPO_CPF:
        return "CPF";
    case VALIDADOR_TIPO_CNPJ:
        return "CNPJ";
    default:
        return nullptr;
    }
}

} // extern "C"
