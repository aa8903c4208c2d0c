// SPDX-License-Identifier: MIT
#ifndef COLUMNMATCH_H
#define COLUMNMATCH_H

#include <Rules.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Which header field --column NAME means, both in UTF-8: the field that is
// exactly the name; otherwise the one field that matches it without regard
// to case, accents and spaces at either end ("Nº CNPJ" for "nº cnpj"). None
// where no field matches, or where several match that way.
std::optional<std::size_t> findColumn(const std::vector<std::string> &header,
                                      const std::string &name);

// What a header field says its column holds: CPF where it names a CPF and
// no CNPJ ("CPF do cliente"), CNPJ the other way round, and either where it
// names both or neither ("CNPJ/CPF", "documento"); case and accents folded
// as for names.
core::Tipo kindOfColumn(const std::string &field);

#endif // COLUMNMATCH_H
