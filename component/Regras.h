// SPDX-License-Identifier: MIT
#ifndef REGRAS_H
#define REGRAS_H

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "Rules.h"

#include <optional>

// The rules of the CPF and the CNPJ for Qt's types: which answer a text gets,
// and the steps that lead to it. A thin layer over the rules' own library
// (Rules.h), which takes standard strings; needs QtCore only.
namespace Regras {

// The five answers, in the order the component's table lists them.
using Resultado = core::Resultado;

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
inline Resultado verificar(QStringView texto)
{
    return core::verificar(std::u16string_view(texto.utf16(), size_t(texto.size())));
}

inline Resultado verificar(QByteArrayView texto)
{
    return core::verificar(std::string_view(texto.data(), size_t(texto.size())));
}

// The steps, for the component's own names and for the tests.
QString extrairDigitos(QStringView texto);
bool validarCPF(QStringView digitos);
bool validarCNPJ(QStringView digitos);
// Looks for CNPJs whose base holds letters: no answer where the text has none,
// otherwise whether one of them is valid.
std::optional<bool> validarCNPJAlfanumerico(QStringView texto);

} // namespace Regras

#endif // REGRAS_H
