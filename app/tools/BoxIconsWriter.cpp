// SPDX-License-Identifier: MIT
// Run at build time: writes the pixels of Qt's own message-box icons, as the
// Fusion style draws them where no icon theme holds them, to one file that
// the program carries as a resource (BuiltInBoxIcons.h says why).
//
//   BoxIconsWriter OUTPUT

#include "BuiltInBoxIcons.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    // No display and no icon theme: Qt's own icons, whatever the machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QIcon::setThemeName(QString());
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!fusion || !QIcon::themeName().isEmpty()) {
        std::fprintf(stderr, "BoxIconsWriter: no Fusion style, or an icon theme set\n");
        return 1;
    }

    QByteArray out(BuiltInBoxIcons::Magic, sizeof BuiltInBoxIcons::Magic);
    const auto put = [&out](quint32 value) { out.append(reinterpret_cast<const char *>(&value), 4); };
    for (const BuiltInBoxIcons::Kept &kept : BuiltInBoxIcons::Icons) {
        const QStyle::StandardPixmap kind = kept.kind;
        const QIcon icon = fusion->standardIcon(kind);
        const QList<QSize> sizes = icon.availableSizes();
        if (sizes.isEmpty()) {
            std::fprintf(stderr, "BoxIconsWriter: Fusion has no icon %d\n", int(kind));
            return 1;
        }
        put(quint32(kind));
        put(quint32(sizes.size()));
        for (const QSize &size : sizes) {
            const QImage image = icon.pixmap(size).toImage().convertToFormat(
                    QImage::Format_ARGB32_Premultiplied);
            // The size the icon says it has, which its image may fall short
            // of, keeping its aspect.
            put(quint32(size.width()));
            put(quint32(size.height()));
            put(quint32(image.width()));
            put(quint32(image.height()));
            for (int y = 0; y < image.height(); ++y)
                out.append(reinterpret_cast<const char *>(image.constScanLine(y)),
                           image.width() * 4);
        }
    }

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "BoxIconsWriter: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
