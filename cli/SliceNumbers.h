// SPDX-License-Identifier: MIT
#ifndef SLICENUMBERS_H
#define SLICENUMBERS_H

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The number of each slice's first text, for output that numbers its texts
// (--json): the first number of the slice before it plus the texts that
// one holds. Each worker counts its slice's texts as soon as it has read
// it, and hands the sum on in the order the slices were cut; so a slice
// waits here only for the reading and counting of the ones before it,
// never for their answers.
class SliceNumbers
{
public:
    // The first slice's first text is number `first`.
    void start(std::uint64_t first);
    // For the slice `index` (0 for the first, in the order they were cut),
    // which holds `texts` texts: waits until every slice before it has
    // counted its own, and gives its first text's number. Every slice
    // takes its number once, whether or not it could be read (then with
    // no text), so that the ones after it never wait in vain.
    std::uint64_t take(std::uint64_t index, std::uint64_t texts);

private:
    std::mutex m_lock;
    std::condition_variable m_counted;
    std::uint64_t m_nextIndex = 0;
    std::uint64_t m_nextNumber = 1;
};

#endif // SLICENUMBERS_H
