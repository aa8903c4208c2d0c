// SPDX-License-Identifier: MIT
#ifndef CORE_JSONWORDS_H
#define CORE_JSONWORDS_H

#include "Rules.h"

#include <string_view>

namespace core {

// The values of an explanation's "kind" and "reason" keys as JSON tokens,
// quotes included, or null: the command line's --json objects and the
// database's validador_explicar are one format, so they share its words.

constexpr std::string_view kindJson(Resultado r)
{
    switch (r) {
    case Resultado::CPFValido:
    case Resultado::CPFInvalido:
        return "\"CPF\"";
    case Resultado::CNPJValido:
    case Resultado::CNPJInvalido:
        return "\"CNPJ\"";
    case Resultado::SemDigito:
        break;
    }
    return "null";
}

// The value of "expected", the kind a column holds, or nothing to write.
constexpr std::string_view expectedJson(Tipo t)
{
    switch (t) {
    case Tipo::CPF:
        return "\"CPF\"";
    case Tipo::CNPJ:
        return "\"CNPJ\"";
    case Tipo::Auto:
        break;
    }
    return {};
}

constexpr std::string_view reasonJson(Motivo m)
{
    switch (m) {
    case Motivo::Nenhum:
        return "null";
    case Motivo::SemDigitos:
        return "\"no-digits\"";
    case Motivo::PoucosDigitos:
        return "\"too-few-digits\"";
    case Motivo::TamanhoDeCnpj:
        return "\"cnpj-length\"";
    case Motivo::DigitosRepetidos:
        return "\"repeated-digits\"";
    case Motivo::NotacaoCientifica:
        return "\"scientific-notation\"";
    case Motivo::CasaDecimal:
        return "\"decimal-part\"";
    case Motivo::LetrasMinusculas:
        return "\"lower-case\"";
    case Motivo::OutroTipo:
        return "\"other-kind\"";
    case Motivo::DigitosVerificadores:
        break;
    }
    return "\"check-digits\"";
}

} // namespace core

#endif // CORE_JSONWORDS_H
