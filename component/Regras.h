// SPDX-License-Identifier: MIT
#ifndef REGRAS_H
#define REGRAS_H

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The rules of the CPF and the CNPJ, free of any window: which answer a text
// gets, and the steps that lead to it. Needs QtCore only.
//
// Every character that matters here is ASCII: the digits 0 to 9, the letters
// A to Z and a to z, and the separators . / -. So each step is written once
// over code units and serves both a QString (UTF-16) and a line of UTF-8
// bytes: a non-ASCII character, in either encoding, is made of code units
// that are none of those, and invalid UTF-8 bytes are no different.
namespace Regras {

// The five answers, in the order the component's table lists them.
enum class Resultado : quint8 { SemDigito, CPFValido, CPFInvalido, CNPJValido, CNPJInvalido };

// Which icon the answer is shown with: information for a valid number, error
// for everything else.
enum class Icone : quint8 { Informacao, Erro };

// One row of the answers' table. The texts are constants of the component:
// nothing from the user is ever formatted into them.
struct Resposta
{
    Resultado resultado;
    QStringView titulo;
    QStringView texto;
    Icone icone;

    bool valido() const { return icone == Icone::Informacao; }
};

// The row of an answer.
Resposta resposta(Resultado resultado);

// The answer for a text, exactly as the component's box gives it.
Resultado verificar(QStringView texto);
Resultado verificar(QByteArrayView texto);

// The steps, for the component's own names and for the tests.
QString extrairDigitos(QStringView texto);
bool validarCPF(QStringView digitos);
bool validarCNPJ(QStringView digitos);
// Looks for CNPJs whose base holds letters: no answer where the text has none,
// otherwise whether one of them is valid.
std::optional<bool> validarCNPJAlfanumerico(QStringView texto);

} // namespace Regras

#endif // REGRAS_H
