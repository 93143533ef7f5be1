// A tray icon as the pictures a StatusNotifierItem host reads: one per size
// the icon has, each pixel four bytes A, R, G, B in that order (network byte
// order), rows top to bottom.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QList>

struct IconPixmap {
    int Width = 0;
    int Height = 0;
    QByteArray Argb; ///< Width * Height * 4 bytes

    friend bool operator==(const IconPixmap&, const IconPixmap&) = default;
};

/// Every size the icon holds, smallest first, drawn at its own size (no
/// screen scaling). An icon that names no sizes of its own (one drawn on
/// request) gives the sizes trays commonly ask for. A null icon gives none.
QList<IconPixmap> IconPixmaps(const QIcon& icon);

/// The picture's pixels in the host's byte order; any format is converted.
IconPixmap ToIconPixmap(const QImage& image);
