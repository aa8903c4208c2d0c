// SPDX-License-Identifier: MIT
#include "BuiltInBoxIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyleOption>

#include <cstring>

namespace {

// An icon whose images are views of the program's own bytes: each becomes a
// pixmap only when a size of it is asked for, so the sizes a box never
// shows cost nothing. Sizes are chosen and scaled as Qt's own icons of
// several images choose and scale theirs, and other modes are made by the
// style, as Qt's are.
struct KeptImage
{
    QSize size; // as the icon gives it
    QImage image;
};

class KeptPixelsEngine : public QIconEngine
{
public:
    explicit KeptPixelsEngine(QList<KeptImage> images) : m_images(std::move(images)) { }

    QIconEngine *clone() const override { return new KeptPixelsEngine(m_images); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const KeptImage &kept : std::as_const(m_images))
            sizes << kept.size;
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const KeptImage *kept = bestFor(size);
        return kept ? fitted(kept->size, size) : QSize();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const KeptImage *kept = bestFor(size);
        if (!kept)
            return QPixmap();
        QPixmap pixmap = QPixmap::fromImage(kept->image);
        const QSize actual = fitted(pixmap.size(), size);
        if (pixmap.size() != actual)
            pixmap = pixmap.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QSize size = rect.size() * ratio;
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

private:
    // Shrunk to fit the size asked for, keeping its aspect; never grown.
    static QSize fitted(QSize own, const QSize &asked)
    {
        if (own.width() > asked.width() || own.height() > asked.height())
            own.scale(asked, Qt::KeepAspectRatio);
        return own;
    }

    // The smallest image at least as large as the size asked for, or else
    // the largest one.
    const KeptImage *bestFor(const QSize &size) const
    {
        const auto area = [](const QSize &s) { return qint64(s.width()) * s.height(); };
        const KeptImage *best = nullptr;
        for (const KeptImage &kept : m_images) {
            if (kept.size == size)
                return &kept;
            if (!best) {
                best = &kept;
                continue;
            }
            const qint64 a = area(best->size);
            const qint64 b = area(kept.size);
            const qint64 wanted = area(size);
            const qint64 chosen = qMin(a, b) >= wanted ? qMin(a, b) : qMax(a, b);
            if (chosen == b && chosen != a)
                best = &kept;
        }
        return best;
    }

    QList<KeptImage> m_images;
};

} // namespace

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
        QList<KeptImage> images;
        for (quint32 i = 0; i < count; ++i) {
            quint32 givenWidth = 0;
            quint32 givenHeight = 0;
            quint32 width = 0;
            quint32 height = 0;
            if (!take(givenWidth) || !take(givenHeight) || !take(width) || !take(height)
                || width > 1024 || height > 1024 || at + qint64(width) * height * 4 > size)
                return QIcon();
            if (storedKind == quint32(kind))
                images << KeptImage{ QSize(int(givenWidth), int(givenHeight)),
                                     QImage(data + at, int(width), int(height), int(width) * 4,
                                            QImage::Format_ARGB32_Premultiplied) };
            at += qint64(width) * height * 4;
        }
        if (storedKind == quint32(kind))
            return QIcon(new KeptPixelsEngine(std::move(images)));
    }
    return QIcon();
}

} // namespace BuiltInBoxIcons
