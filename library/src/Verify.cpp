// SPDX-License-Identifier: MIT
// The answer for one text.

#include "Kinds.h"

extern "C" {

validador_resultado validador_verificar(const char *texto, size_t tamanho)
{
    if (tamanho == 0)
        texto = "";
    return validador_resultado(core::verificar(std::string_view(texto, tamanho)));
}

validador_resultado validador_verificar_utf16(const uint16_t *texto, size_t tamanho)
{
    static_assert(sizeof(char16_t) == sizeof(uint16_t));
    if (tamanho == 0)
        texto = reinterpret_cast<const uint16_t *>(u"");
    return validador_resultado(
            core::verificar(std::u16string_view(reinterpret_cast<const char16_t *>(texto), tamanho)));
}

} // extern "C"
