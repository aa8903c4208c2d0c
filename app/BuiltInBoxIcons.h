// SPDX-License-Identifier: MIT
#ifndef BUILTINBOXICONS_H
#define BUILTINBOXICONS_H

#include <QIcon>
#include <QStyle>

// Qt's own icons for the program's message boxes, as the Fusion style draws
// them where the icon theme holds none, kept as plain pixels. Qt makes them
// from images that it can read only after loading every image-format plugin
// to ask each whether it knows the format, and only after it has read the
// whole index of the icon theme: together over a megabyte, which the
// program would need before its first box. The pixels are written at build
// time, from the very Qt the program runs on (tools/BoxIconsWriter.cpp).
namespace BuiltInBoxIcons {

// The icons kept: those the program's boxes show, with the names the
// styles look them up by in the icon theme.
struct Kept
{
    QStyle::StandardPixmap kind;
    const char *themeName;
};
inline constexpr Kept Icons[] = {
    { QStyle::SP_MessageBoxInformation, "dialog-information" },
    { QStyle::SP_MessageBoxCritical, "dialog-error" },
    { QStyle::SP_DialogOkButton, "dialog-ok" },
};

// What the file of pixels starts with; then, for each icon, its kind, the
// number of its sizes and, for each size, the width and height the icon
// gives for it, its image's own width and height, and the image's
// premultiplied ARGB pixels, each a native 32-bit word.
inline constexpr char Magic[4] = { 'V', 'B', 'I', '1' };

// The icon of that kind as Fusion draws it without a theme, or a null icon
// where it is not kept.
QIcon icon(QStyle::StandardPixmap kind);

} // namespace BuiltInBoxIcons

#endif // BUILTINBOXICONS_H
