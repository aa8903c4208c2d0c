// SPDX-License-Identifier: MIT
#include "Rules.h"

#include "CheckDigits.h"
#include "Damage.h"
#include "InTheMask.h"
#include "Kernel.h"

namespace core {

namespace {

struct Row
{
    std::string_view titulo;
    std::u16string_view tituloUtf16;
    std::u16string_view texto;
};

// In the order of Resultado.
constexpr Row table[] = {
    { "Erro", u"Erro", u"Um erro foi encontrado no processo de validação." },
    { "CPF Verdadeiro", u"CPF Verdadeiro", u"O CPF fornecido foi validado." },
    { "CPF Falso", u"CPF Falso", u"O CPF fornecido não foi validado." },
    { "CNPJ Verdadeiro", u"CNPJ Verdadeiro", u"O CNPJ fornecido foi validado." },
    { "CNPJ Falso", u"CNPJ Falso", u"O CNPJ fornecido não foi validado." },
};

const Row &rowOf(Resultado r)
{
    return table[static_cast<std::size_t>(r)];
}

} // namespace

Resultado verificar(std::string_view texto)
{
    return activeKernel().verify(texto.data(), texto.size());
}

Resultado verificar(std::u16string_view texto)
{
    return activeKernel().verify16(texto.data(), texto.size());
}

void verificar(const std::string_view *textos, std::size_t n, Resultado *respostas)
{
    activeKernel().verifyMany(textos, n, respostas);
}

std::string_view titulo(Resultado r)
{
    return rowOf(r).titulo;
}

std::string_view palavras(Motivo m)
{
    switch (m) {
    case Motivo::Nenhum:
        return "";
    case Motivo::SemDigitos:
        return "sem dígitos";
    case Motivo::PoucosDigitos:
        return "poucos dígitos";
    case Motivo::TamanhoDeCnpj:
        return "tamanho de CNPJ";
    case Motivo::DigitosRepetidos:
        return "dígitos repetidos";
    case Motivo::NotacaoCientifica:
        return "notação científica";
    case Motivo::CasaDecimal:
        return "casa decimal";
    case Motivo::LetrasMinusculas:
        return "letras minúsculas";
    case Motivo::OutroTipo:
        return "outro tipo";
    case Motivo::DigitosVerificadores:
        break;
    }
    return "dígitos verificadores";
}

std::u16string_view tituloUtf16(Resultado r)
{
    return rowOf(r).tituloUtf16;
}

std::u16string_view textoUtf16(Resultado r)
{
    return rowOf(r).texto;
}

Explicacao explicar(std::string_view texto, Tipo esperado)
{
    Explicacao e = activeKernel().explain(texto.data(), texto.size());
    completeExplanation(texto.data(), texto.size(), true, esperado, e);
    return e;
}

Explicacao explicarSemNumero(std::string_view texto, Tipo esperado)
{
    Explicacao e = activeKernel().explain(texto.data(), texto.size());
    completeExplanation(texto.data(), texto.size(), false, esperado, e);
    return e;
}

Explicacao explicarSemNumero(std::string_view texto, Resultado naoValido, Tipo esperado)
{
    Explicacao e;
    if (explainNotValidNumber(texto.data(), texto.size(), naoValido, esperado, e))
        return e;
    return explicarSemNumero(texto, esperado);
}

Explicacao explicarValido(std::string_view texto, Resultado valido, bool comNumero, Tipo esperado)
{
    Explicacao e;
    if (explainValidNumber(texto.data(), texto.size(), valido, comNumero, esperado, e))
        return e;
    return comNumero ? explicar(texto, esperado) : explicarSemNumero(texto, esperado);
}

std::size_t formatado(const Explicacao &e, char *saida)
{
    const std::string_view number = e.limpo();
    if (number.size() != CpfLength && number.size() != CnpjLength)
        return 0;
    return std::size_t(inTheMask(number, saida) - saida);
}

std::size_t extrairDigitos(std::u16string_view texto, char16_t *digitos)
{
    return activeKernel().compactDigits(texto.data(), texto.size(), digitos);
}

bool validarCPF(std::u16string_view digitos)
{
    return scalar::cpfHolds(digitos.data(), digitos.size());
}

bool validarCNPJ(std::u16string_view digitos)
{
    return scalar::cnpjHolds(digitos.data(), digitos.size());
}

std::optional<bool> validarCNPJAlfanumerico(std::u16string_view texto)
{
    return scalar::alphanumeric(texto.data(), texto.size());
}

} // namespace core
