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
// CPFValido or CNPJValido. In the header: writers ask it for every answer.
constexpr bool valido(Resultado r)
{
    return r == Resultado::CPFValido || r == Resultado::CNPJValido;
}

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
    // Written as a spreadsheet writes a number it took for a float: one
    // digit, maybe a decimal separator and more digits, then E or e, maybe
    // +, and the exponent's digits ("1,12223E+13"), with nothing but spaces
    // around. The digits past the first few are lost. The text's shape is
    // its reason whatever its answer: digits that happen to make a valid
    // number are still not the one the cell held.
    NotacaoCientifica,
    // Written as 1 to 14 digits followed by .0, ,0, .00 or ,00, with nothing
    // but spaces around: a number that went through a float
    // ("74452907881.0"). The reason whatever the answer: "5632729532.0" is
    // a valid CPF read digit by digit, and another person's.
    CasaDecimal,
    // Not valid as written, 14 letters and digits with nothing but spaces
    // around, whose upper case is a valid alphanumeric CNPJ
    // ("h60kvj50ce9u40"): numbers are issued in upper case, and a bare
    // lowercase run is no number to the rules.
    LetrasMinusculas,
    // A valid number of the other kind than the one its column holds.
    OutroTipo,
};
// How many reasons there are, for tables indexed by them.
constexpr std::size_t motivos = std::size_t(Motivo::OutroTipo) + 1;

// What a checked column holds, as its header or the user says: a repair is
// made only to that kind's length, and a valid number of the other kind is
// called so. Auto: either. The answer itself never depends on it.
enum class Tipo : std::uint8_t { Auto, CPF, CNPJ };

// The reason in Portuguese words, as reports show it ("poucos dígitos",
// "dígitos verificadores", ...), UTF-8; empty for a valid number. Constants
// ending in a NUL, so that C callers may take data() as a C string.
std::string_view palavras(Motivo m);

struct Explicacao
{
    Resultado resultado;
    Motivo motivo;
    bool alfanumerico; // decided by the alphanumeric-CNPJ rule
    // Only when the answer is not valid, was reached by the digit count (never
    // by the alphanumeric rule), and zeros put in front of the digits to make
    // 11 (from 9 or 10 digits) or 14 (from 12 or 13) give a valid number:
    // those padded digits. Padding that gives a repeated number gives none.
    // Never for a text in scientific notation or with a decimal part. Kept
    // as it always was for the callers that read it; `reparo` is the repair.
    char zeros[14];
    std::uint8_t tamanhoDosZeros; // 0, 11 or 14
    std::string_view zerosAEsquerda() const { return { zeros, tamanhoDosZeros }; }

    // The valid number that the text's own shape says it stands for:
    // - a decimal part (CasaDecimal), whatever the answer: the digits before
    //   it, as they are when they make a valid number, else padded as for
    //   lost zeros;
    // - leading zeros lost, only for a not-valid answer not decided by the
    //   alphanumeric rule: a text of 1 to 13 digits and nothing else but
    //   spaces around, not starting with a zero (a spreadsheet that drops
    //   zeros drops all of them, and a masked text is no number it
    //   touched), gets the shortest padding with zeros in front that gives a
    //   valid number, to 11 digits (from 10 or fewer) or else to 14;
    // - lower-case letters (LetrasMinusculas): the text in upper case.
    // A column's kind allows only its own length. None when no padding
    // gives a valid number (a repeated number is not valid), and none for
    // scientific notation, whose digits are lost.
    char reparo[14];
    std::uint8_t tamanhoDoReparo; // 0, 11 or 14
    std::string_view reparado() const { return { reparo, tamanhoDoReparo }; }

    // The 11 or 14 characters the answer was reached on, valid or not: the
    // text's digits when there were exactly 11 or 14 of them, or the letters
    // and digits of the alphanumeric CNPJ that decided, as they stand in the
    // text (a lowercase letter only ever comes from a CNPJ written in the
    // mask). Empty for every other answer.
    char caracteres[14];
    std::uint8_t tamanhoDosCaracteres; // 0, 11 or 14
    std::string_view numero() const { return { caracteres, tamanhoDosCaracteres }; }

    // The number the cleaning columns show: the repair when there is one;
    // else a valid number's own (numero(), so only when explained with it),
    // when the text gave no reason to doubt it; else none.
    std::string_view limpo() const
    {
        if (tamanhoDoReparo != 0)
            return reparado();
        const bool valid = resultado == Resultado::CPFValido || resultado == Resultado::CNPJValido;
        return valid && motivo == Motivo::Nenhum ? numero() : std::string_view();
    }
};

// The same Resultado as verificar(texto), always, whatever the kind.
Explicacao explicar(std::string_view texto, Tipo esperado = Tipo::Auto);
// The same, but for numero(), which stays empty: for callers that never
// show the number, a little less work a text.
Explicacao explicarSemNumero(std::string_view texto, Tipo esperado = Tipo::Auto);
// The same for a text whose verificar answer, not valid, is known already:
// the usual numbers need no second look by the kernel.
Explicacao explicarSemNumero(std::string_view texto, Resultado naoValido,
                             Tipo esperado = Tipo::Auto);
// The same for a text whose verificar answer is valid: most such texts need
// no second look at all. With the number (numero()) or without.
Explicacao explicarValido(std::string_view texto, Resultado valido, bool comNumero,
                          Tipo esperado = Tipo::Auto);

// The cleaned value of an explanation made with the number: the repair in
// its mask when there is one; else a valid number's own, when the text gave
// no reason to doubt it; else nothing. Written at `saida` (room for 18),
// letters upper case; says how many bytes.
std::size_t formatado(const Explicacao &e, char *saida);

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
