// SPDX-License-Identifier: MIT
#ifndef LIBRARY_KINDS_H
#define LIBRARY_KINDS_H

#include "validador.h"

#include <Rules.h>

// The C names are the core's values: checked here, once, so that the
// functions can pass them through as they are.
static_assert(VALIDADOR_SEM_DIGITO == int(core::Resultado::SemDigito)
              && VALIDADOR_CPF_VALIDO == int(core::Resultado::CPFValido)
              && VALIDADOR_CPF_INVALIDO == int(core::Resultado::CPFInvalido)
              && VALIDADOR_CNPJ_VALIDO == int(core::Resultado::CNPJValido)
              && VALIDADOR_CNPJ_INVALIDO == int(core::Resultado::CNPJInvalido));
static_assert(VALIDADOR_MOTIVO_NENHUM == int(core::Motivo::Nenhum)
              && VALIDADOR_MOTIVO_SEM_DIGITOS == int(core::Motivo::SemDigitos)
              && VALIDADOR_MOTIVO_POUCOS_DIGITOS == int(core::Motivo::PoucosDigitos)
              && VALIDADOR_MOTIVO_TAMANHO_DE_CNPJ == int(core::Motivo::TamanhoDeCnpj)
              && VALIDADOR_MOTIVO_DIGITOS_REPETIDOS == int(core::Motivo::DigitosRepetidos)
              && VALIDADOR_MOTIVO_DIGITOS_VERIFICADORES == int(core::Motivo::DigitosVerificadores)
              && VALIDADOR_MOTIVO_NOTACAO_CIENTIFICA == int(core::Motivo::NotacaoCientifica)
              && VALIDADOR_MOTIVO_CASA_DECIMAL == int(core::Motivo::CasaDecimal)
              && VALIDADOR_MOTIVO_LETRAS_MINUSCULAS == int(core::Motivo::LetrasMinusculas)
              && VALIDADOR_MOTIVO_OUTRO_TIPO == int(core::Motivo::OutroTipo),
              "a reason of the core has no C name yet");
static_assert(core::motivos == VALIDADOR_MOTIVO_OUTRO_TIPO + 1, "a reason of the core has no C name yet");
static_assert(VALIDADOR_TIPO_AUTO == int(core::Tipo::Auto) && VALIDADOR_TIPO_CPF == int(core::Tipo::CPF)
              && VALIDADOR_TIPO_CNPJ == int(core::Tipo::CNPJ));

namespace library {

inline bool isKind(int tipo)
{
    return tipo == VALIDADOR_TIPO_AUTO || tipo == VALIDADOR_TIPO_CPF || tipo == VALIDADOR_TIPO_CNPJ;
}

inline bool isReason(int motivo)
{
    return motivo >= 0 && std::size_t(motivo) < core::motivos;
}

inline bool isAnswer(int resultado)
{
    return resultado >= VALIDADOR_SEM_DIGITO && resultado <= VALIDADOR_CNPJ_INVALIDO;
}

// The kind of an answer, as the explanation gives it.
inline int kindOf(core::Resultado r)
{
    switch (r) {
    case core::Resultado::CPFValido:
    case core::Resultado::CPFInvalido:
        return VALIDADOR_TIPO_CPF;
    case core::Resultado::CNPJValido:
    case core::Resultado::CNPJInvalido:
        return VALIDADOR_TIPO_CNPJ;
    case core::Resultado::SemDigito:
        break;
    }
    return VALIDADOR_TIPO_AUTO;
}

} // namespace library

#endif // LIBRARY_KINDS_H
