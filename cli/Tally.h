// SPDX-License-Identifier: MIT
#ifndef TALLY_H
#define TALLY_H

#include <Rules.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// One checked column's answers, for the summary's block of it.
struct ColumnTally
{
    std::uint64_t counts[5] = {};
    std::uint64_t reasons[core::motivos] = {};
    std::uint64_t repairable = 0;

    void add(const core::Explicacao &e)
    {
        ++counts[static_cast<int>(e.resultado)];
        ++reasons[static_cast<std::size_t>(e.motivo)];
        repairable += e.tamanhoDoReparo != 0;
    }

    ColumnTally &operator+=(const ColumnTally &other)
    {
        for (int i = 0; i < 5; ++i)
            counts[i] += other.counts[i];
        for (std::size_t m = 0; m < core::motivos; ++m)
            reasons[m] += other.reasons[m];
        repairable += other.repairable;
        return *this;
    }
};

// How many texts got each answer, and how many line ends were read with
// them (for messages that name a line).
struct Tally
{
    std::uint64_t counts[5] = {};
    // Answers with a repair, and each reason's answers, counted only for
    // the summary.
    std::uint64_t repairable = 0;
    std::uint64_t reasons[core::motivos] = {};
    // With several checked columns and the summary: each column's own.
    std::vector<ColumnTally> columns;
    std::uint64_t lines = 0;
    // CSV records with more fields than the header, and the line the first
    // of them starts on, counted from this tally's first line.
    std::uint64_t longRecords = 0;
    std::uint64_t firstLongLine = 0;

    void add(core::Resultado r) { ++counts[static_cast<int>(r)]; }

    std::uint64_t total() const
    {
        return counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
    }

    bool allValid() const
    {
        return counts[int(core::Resultado::SemDigito)] == 0
                && counts[int(core::Resultado::CPFInvalido)] == 0
                && counts[int(core::Resultado::CNPJInvalido)] == 0;
    }

    Tally &operator+=(const Tally &other)
    {
        for (int i = 0; i < 5; ++i)
            counts[i] += other.counts[i];
        repairable += other.repairable;
        for (std::size_t m = 0; m < core::motivos; ++m)
            reasons[m] += other.reasons[m];
        if (columns.size() < other.columns.size())
            columns.resize(other.columns.size());
        for (std::size_t c = 0; c < other.columns.size(); ++c)
            columns[c] += other.columns[c];
        if (longRecords == 0 && other.longRecords != 0)
            firstLongLine = lines + other.firstLongLine;
        longRecords += other.longRecords;
        lines += other.lines;
        return *this;
    }
};

#endif // TALLY_H
