// SPDX-License-Identifier: MIT
#include "Regras.h"

namespace Regras {

namespace {

// Both conversions only wrap pointer and length, copying nothing, so the characters must outlive
// the view returned.
std::u16string_view standard(QStringView texto)
{
    return { texto.utf16(), size_t(texto.size()) };
}

QStringView qt(std::u16string_view texto)
{
    return QStringView(texto.data(), qsizetype(texto.size()));
}

} // namespace

Resposta resposta(Resultado resultado)
{
    // The icon follows core::valido, so Resposta::valido() agrees with the core's own verdict.
    return { resultado, qt(core::tituloUtf16(resultado)), qt(core::textoUtf16(resultado)),
             core::valido(resultado) ? Icone::Informacao : Icone::Erro };
}

QString extrairDigitos(QStringView texto)
{
    // One allocation for the longest possible result, then the digits packed
    // to its front.
    QString digits(texto.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(digits.data());
    // The core writes through `out` and returns how many digits it kept: "1a2" allocates three
    // units and is cut to two, dropping the unwritten tail.
    digits.truncate(qsizetype(core::extrairDigitos(standard(texto), out)));
    return digits;
}

bool validarCPF(QStringView digitos)
{
    return core::validarCPF(standard(digitos));
}

bool validarCNPJ(QStringView digitos)
{
    return core::validarCNPJ(standard(digitos));
}

std::optional<bool> validarCNPJAlfanumerico(QStringView texto)
{
    // An empty optional passes through unchanged, so callers must tell it from false.
    return core::validarCNPJAlfanumerico(standard(texto));
}

} // namespace Regras
