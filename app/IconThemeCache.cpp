// SPDX-License-Identifier: MIT
#include "IconThemeCache.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstring>

// The layout, all numbers big-endian: a 16-bit major version (1) and minor
// version (0), then the offsets of the hash table and of the folder list.
// The hash table is a count of buckets and, for each, the offset of its
// first icon; an icon is the offset of the next one in its bucket (or
// 0xffffffff), the offset of its name and that of its list of images.

namespace {

constexpr quint32 None = 0xffffffff;

// The hash that the cache's writer files names under.
quint32 nameHash(QByteArrayView name)
{
    if (name.isEmpty())
        return 0;
    quint32 h = quint32(qint32(static_cast<signed char>(name[0])));
    for (qsizetype i = 1; i < name.size(); ++i)
        h = (h << 5) - h + quint32(qint32(static_cast<signed char>(name[i])));
    return h;
}

} // namespace

IconThemeCache::IconThemeCache(const QString &themeFolder)
    : m_file(themeFolder + QStringLiteral("/icon-theme.cache"))
{
    const QFileInfo folder(themeFolder);
    const QFileInfo cache(m_file);
    if (!cache.isFile() || cache.lastModified() < folder.lastModified())
        return;
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() < 12)
        return;
    const uchar *data = m_file.map(0, m_file.size());
    if (!data)
        return;
    // Version 1.0 is the only one there is.
    if (data[0] != 0 || data[1] != 1 || data[2] != 0 || data[3] != 0)
        return;
    m_data = data;
    m_size = m_file.size();
}

quint32 IconThemeCache::word(qint64 offset, bool &ok) const
{
    if (offset < 0 || offset + 4 > m_size) {
        ok = false;
        return None;
    }
    const uchar *p = m_data + offset;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

bool IconThemeCache::contains(QByteArrayView name) const
{
    if (!isValid())
        return false;
    bool ok = true;
    const quint32 table = word(4, ok);
    const quint32 buckets = word(table, ok);
    if (!ok || buckets == 0)
        return false;
    quint32 icon = word(qint64(table) + 4 + 4 * qint64(nameHash(name) % buckets), ok);
    // A cache that loops is broken; no bucket holds more icons than fit in it.
    for (qint64 steps = 0; ok && icon != None && steps < m_size / 12; ++steps) {
        const quint32 nameAt = word(qint64(icon) + 4, ok);
        if (!ok || nameAt >= m_size)
            return false;
        const char *stored = reinterpret_cast<const char *>(m_data + nameAt);
        const qint64 room = m_size - nameAt;
        if (name.size() < room && std::memcmp(stored, name.data(), size_t(name.size())) == 0
            && stored[name.size()] == '\0')
            return true;
        icon = word(icon, ok);
    }
    return false;
}
