// SPDX-License-Identifier: MIT
#ifndef CORE_RULES_H
#define CORE_RULES_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The rules of the CPF and the CNPJ in plain C++, free of Qt: which answer a
// text gets, why, and the steps that lead to it. The component, the window
// and the command line all answer through these functions.
//
// Every character that matters is ASCII: the digits 0 to 9, the letters A to
// Z and a to z, and the separators . / -. So a text may come as UTF-16 or as
// bytes (UTF-8 or anything else) and gets the same answer: a non-ASCII
// character, in either encoding, is made of code units that are none of
// those, and invalid UTF-8 bytes are no different.
//
// Every function is pure and may be called from any thread.
namespace core {

// The five answers, in the order of the answers' table.
enum class Resultado : std::uint8_t { SemDigito, CPFValido, CPFInvalido, CNPJValido, CNPJInvalido };

// The answer for a text exactly as the component's box gives it.
Resultado verificar(std::string_view texto); // bytes: UTF-8 or anything
Resultado verificar(std::u16string_view texto); // UTF-16
// The answers for n texts at once, respostas[i] that of textos[i]: what a
// program that checks lines by the million calls once for a block of them.
void verificar(const std::string_view *textos, std::size_t n, Resultado *respostas);

// The caption of an answer as UTF-8 ("CPF Verdadeiro", ..., "Erro") and as
// UTF-16, and its box text. Constants: nothing from the user is ever
// formatted into them.
std::string_view titulo(Resultado r);
std::u16string_view tituloUtf16(Resultado r);
std::u16string_view textoUtf16(Resultado r);
bool valido(Resultado r); // CPFValido or CNPJValido

// Why an answer is what it is, for reports.
enum class Motivo : std::uint8_t {
    Nenhum, // valid
    SemDigitos, // no ASCII digit: "Erro"
    PoucosDigitos, // 1 to 10 digits
    TamanhoDeCnpj, // 12, 13, or 15 or more digits
    // 11 or 14 digits all the same. That is the reason whether or not the
    // check digits agree (they do for the ten repeated CPFs and for fourteen
    // zeros): such numbers are never issued, whatever their arithmetic.
    DigitosRepetidos,
    // 11 or 14 digits whose check digits do not hold; also every not-valid
    // answer decided by the alphanumeric rule.
    DigitosVerificadores,
};

struct Explicacao
{
    Resultado resultado;
    Motivo motivo;
    bool alfanumerico; // decided by the alphanumeric-CNPJ rule
    // Only when the answer is not valid, was reached by the digit count (never
    // by the alphanumeric rule), and zeros put in front of the digits to make
    // 11 (from 9 or 10 digits) or 14 (from 12 or 13) give a valid number:
    // those padded digits. Padding that gives a repeated number gives none.
    char zeros[14];
    std::uint8_t tamanhoDosZeros; // 0, 11 or 14
    std::string_view zerosAEsquerda() const { return { zeros, tamanhoDosZeros }; }
};

// The same Resultado as verificar(texto), always.
Explicacao explicar(std::string_view texto);

// The steps, for the component's own names and for the tests.

// Writes the ASCII digits of the text to `digitos`, which has room for
// texto.size() code units, in order, and says how many there were.
std::size_t extrairDigitos(std::u16string_view texto, char16_t *digitos);
// Whether a string of digits is a valid CPF (11) or CNPJ (14): the check
// digits hold and the digits are not all the same.
bool validarCPF(std::u16string_view digitos);
bool validarCNPJ(std::u16string_view digitos);
// Looks for CNPJs whose base holds letters: no answer where the text has none,
// otherwise whether one of them is valid.
std::optional<bool> validarCNPJAlfanumerico(std::u16string_view texto);

} // namespace core

#endif // CORE_RULES_H
