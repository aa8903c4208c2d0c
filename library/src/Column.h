// SPDX-License-Identifier: MIT
#ifndef LIBRARY_COLUMN_H
#define LIBRARY_COLUMN_H

#include "validador.h"

#include <cstdint>
#include <string_view>

namespace library {

// A batch's texts as the caller gave them, in Arrow's layout: checked once
// as a whole before anything is written, then read a run at a time.
class Column
{
public:
    // The size of the struct's first release: no caller's can be smaller.
    static constexpr std::size_t firstSize = sizeof(validador_textos);

    // VALIDADOR_OK, or why the batch cannot be read.
    static int check(const validador_textos *textos)
    {
        if (textos == nullptr || textos->tamanho < firstSize)
            return VALIDADOR_ERRO_ARGUMENTO;
        const bool narrow = textos->deslocamentos32 != nullptr;
        if (narrow == (textos->deslocamentos64 != nullptr))
            return VALIDADOR_ERRO_ARGUMENTO;
        const int status = narrow ? ordered(textos->deslocamentos32, textos->n)
                                  : ordered(textos->deslocamentos64, textos->n);
        if (status == VALIDADOR_OK && textos->dados == nullptr && !allEmpty(*textos))
            return VALIDADOR_ERRO_ARGUMENTO;
        return status;
    }

    explicit Column(const validador_textos &textos) : m_textos(textos) { }

    std::size_t size() const { return m_textos.n; }

    bool present(std::size_t i) const
    {
        if (m_textos.validade == nullptr)
            return true;
        const std::size_t bit = m_textos.inicio_da_validade + i;
        return (m_textos.validade[bit / 8] >> (bit % 8)) & 1;
    }

    std::string_view text(std::size_t i) const
    {
        std::int64_t start, end;
        if (m_textos.deslocamentos32 != nullptr) {
            start = m_textos.deslocamentos32[i];
            end = m_textos.deslocamentos32[i + 1];
        } else {
            start = m_textos.deslocamentos64[i];
            end = m_textos.deslocamentos64[i + 1];
        }
        if (start == end)
            return std::string_view("", 0);
        return std::string_view(m_textos.dados + start, std::size_t(end - start));
    }

private:
    template <typename Offset>
    static int ordered(const Offset *offsets, std::size_t n)
    {
        if (offsets[0] < 0)
            return VALIDADOR_ERRO_DESLOCAMENTOS;
        // One comparison a text, folded so that the loop has no branch.
        bool down = false;
        for (std::size_t i = 0; i < n; ++i)
            down |= offsets[i + 1] < offsets[i];
        return down ? VALIDADOR_ERRO_DESLOCAMENTOS : VALIDADOR_OK;
    }

    static bool allEmpty(const validador_textos &textos)
    {
        const std::size_t n = textos.n;
        return textos.deslocamentos32 ? textos.deslocamentos32[0] == textos.deslocamentos32[n]
                                      : textos.deslocamentos64[0] == textos.deslocamentos64[n];
    }

    const validador_textos &m_textos;
};

} // namespace library

#endif // LIBRARY_COLUMN_H
