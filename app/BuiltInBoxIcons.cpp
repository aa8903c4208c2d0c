// SPDX-License-Identifier: MIT
#include "BuiltInBoxIcons.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstring>

namespace BuiltInBoxIcons {

QIcon icon(QStyle::StandardPixmap kind)
{
    // Read in place: the resource is stored uncompressed.
    const QResource resource(QStringLiteral(":/boxicons/boxicons.bin"));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QIcon();
    const uchar *data = resource.data();
    const qint64 size = resource.size();
    if (size < qint64(sizeof Magic) || std::memcmp(data, Magic, sizeof Magic) != 0)
        return QIcon();

    qint64 at = sizeof Magic;
    const auto take = [&](quint32 &value) {
        if (at + 4 > size)
            return false;
        std::memcpy(&value, data + at, 4);
        at += 4;
        return true;
    };
    quint32 storedKind = 0;
    quint32 count = 0;
    while (take(storedKind) && take(count)) {
        QIcon found;
        for (quint32 i = 0; i < count; ++i) {
            quint32 width = 0;
            quint32 height = 0;
            if (!take(width) || !take(height) || width > 1024 || height > 1024
                || at + qint64(width) * height * 4 > size)
                return QIcon();
            if (storedKind == quint32(kind)) {
                const QImage image(data + at, int(width), int(height), int(width) * 4,
                                   QImage::Format_ARGB32_Premultiplied);
                found.addPixmap(QPixmap::fromImage(image));
            }
            at += qint64(width) * height * 4;
        }
        if (storedKind == quint32(kind))
            return found;
    }
    return QIcon();
}

} // namespace BuiltInBoxIcons
