// SPDX-License-Identifier: MIT
#ifndef ICONTHEMECACHE_H
#define ICONTHEMECACHE_H

#include <QByteArrayView>
#include <QFile>
#include <QString>

// The cache that the system keeps in an icon theme's folder
// (icon-theme.cache, rewritten by gtk-update-icon-cache whenever icons are
// installed there): it tells whether the theme holds an icon of some name
// without reading the theme's index or any of its folders.
class IconThemeCache
{
public:
    // The cache of the theme in that folder. It is not valid where there is
    // none, where it is older than the folder (icons came or went since it
    // was written), or where it is not one.
    explicit IconThemeCache(const QString &themeFolder);

    IconThemeCache(const IconThemeCache &) = delete;
    IconThemeCache &operator=(const IconThemeCache &) = delete;

    bool isValid() const { return m_data != nullptr; }

    // Whether the theme holds an icon of that name, in any size; false where
    // the cache is not valid.
    bool contains(QByteArrayView name) const;

private:
    quint32 word(qint64 offset, bool &ok) const;

    QFile m_file;
    const uchar *m_data = nullptr;
    qint64 m_size = 0;
};

#endif // ICONTHEMECACHE_H
