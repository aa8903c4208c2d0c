// SPDX-License-Identifier: MIT
#ifndef CORE_RULES_H
#define CORE_RULES_H

#include <cstdint>
#include <string_view>

// Until the rules engine lands in component/core/, the command line builds
// against this plain stand-in with the same functions.
namespace core {

enum class Resultado : std::uint8_t { SemDigito, CPFValido, CPFInvalido, CNPJValido, CNPJInvalido };

Resultado verificar(std::string_view texto);
Resultado verificar(std::u16string_view texto);

std::string_view titulo(Resultado r);
bool valido(Resultado r);

enum class Motivo : std::uint8_t {
    Nenhum,
    SemDigitos,
    PoucosDigitos,
    TamanhoDeCnpj,
    DigitosRepetidos,
    DigitosVerificadores,
};

struct Explicacao
{
    Resultado resultado;
    Motivo motivo;
    bool alfanumerico;
    char zeros[14];
    std::uint8_t tamanhoDosZeros;
    std::string_view zerosAEsquerda() const { return { zeros, tamanhoDosZeros }; }
};

Explicacao explicar(std::string_view texto);

} // namespace core

#endif // CORE_RULES_H
