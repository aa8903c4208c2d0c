// SPDX-License-Identifier: MIT
#include "ColumnMatch.h"

#include "TextEncoding.h"

std::optional<std::size_t> findColumn(const std::vector<std::string> &header,
                                      const std::string &name)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name)
            return i;
    }
    const std::string wanted = TextEncoding::fold(name);
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (TextEncoding::fold(header[i]) != wanted)
            continue;
        if (found)
            return std::nullopt; // more than one: none is meant
        found = i;
    }
    return found;
}

core::Tipo kindOfColumn(const std::string &field)
{
    const std::string folded = TextEncoding::fold(field);
    const bool cpf = folded.find("cpf") != std::string::npos;
    const bool cnpj = folded.find("cnpj") != std::string::npos;
    if (cpf == cnpj)
        return core::Tipo::Auto;
    return cpf ? core::Tipo::CPF : core::Tipo::CNPJ;
}
