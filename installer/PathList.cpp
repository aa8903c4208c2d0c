// SPDX-License-Identifier: MIT
#include "PathList.h"

#include <cstddef>
#include <cwctype>

namespace {

// The folder an entry names, for comparing: without the quotes that may
// surround it and without trailing backslashes (C:\a\ is C:\a).
std::wstring folderOf(std::wstring entry)
{
    if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"')
        entry = entry.substr(1, entry.size() - 2);
    while (entry.size() > 1 && (entry.back() == L'\\' || entry.back() == L'/'))
        entry.pop_back();
    return entry;
}

bool sameFolder(const std::wstring &a, const std::wstring &b)
{
    const std::wstring x = folderOf(a);
    const std::wstring y = folderOf(b);
    // An empty name matches nothing, not even another empty one, so the empty entries of a PATH
    // are never found or removed. Equal sizes also keep y[i] in range below.
    if (x.size() != y.size() || x.empty())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::towupper(wint_t(x[i])) != std::towupper(wint_t(y[i])))
            return false;
    }
    return true;
}

// Calls f(begin, end) for each entry, empty ones too, in order.
template <typename F>
void forEachEntry(const std::wstring &path, F f)
{
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = path.find(L';', begin);
        // The last entry has no separator after it and ends with the text: "A;" gives (0, 1) and
        // then the empty (2, 2), and an empty path gives (0, 0) once.
        if (!f(begin, end == std::wstring::npos ? path.size() : end))
            return;
        if (end == std::wstring::npos)
            return;
        begin = end + 1;
    }
}

} // namespace

namespace PathList {

bool contains(const std::wstring &path, const std::wstring &entry)
{
    bool found = false;
    forEachEntry(path, [&](std::size_t begin, std::size_t end) {
        found = sameFolder(path.substr(begin, end - begin), entry);
        // False ends the walk, so a later entry cannot overwrite the match.
        return !found;
    });
    return found;
}

std::wstring withEntry(const std::wstring &path, const std::wstring &entry)
{
    if (contains(path, entry))
        return path;
    if (path.empty())
        return entry;
    // A final ';' already separates: "A;" with B becomes "A;B", not "A;;B".
    if (path.back() == L';')
        return path + entry;
    return path + L';' + entry;
}

std::wstring withoutEntry(const std::wstring &path, const std::wstring &entry)
{
    std::wstring kept;
    kept.reserve(path.size());
    // A flag, since kept is still empty after a leading empty entry: ";A;B" without B must stay
    // ";A", not "A".
    bool first = true;
    bool removed = false;
    forEachEntry(path, [&](std::size_t begin, std::size_t end) {
        const std::wstring item = path.substr(begin, end - begin);
        if (sameFolder(item, entry)) {
            removed = true;
        } else {
            if (!first)
                kept += L';';
            kept += item;
            first = false;
        }
        return true;
    });
    return removed ? kept : path;
}

} // namespace PathList
