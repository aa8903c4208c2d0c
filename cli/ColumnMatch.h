// SPDX-License-Identifier: MIT
#ifndef COLUMNMATCH_H
#define COLUMNMATCH_H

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

#endif // COLUMNMATCH_H
