// QIcon -> StatusNotifierItem pictures. The protocol fixes the byte order, not
// the machine's: QImage's ARGB32 words are written out big-endian.
#include "tray/gui/dbus/icon_pixmaps.h"

#include <QImage>
#include <QPixmap>
#include <QtEndian>
#include <algorithm>

namespace {
// The sizes trays ask for, for icons that hold no pictures of fixed sizes.
const int kCommonSizes[] = {16, 22, 24, 32, 48};
} // namespace

IconPixmap ToIconPixmap(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    IconPixmap out;
    out.Width = argb.width();
    out.Height = argb.height();
    out.Argb.resize(qsizetype(out.Width) * out.Height * 4);
    auto* target = reinterpret_cast<uchar*>(out.Argb.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            qToBigEndian(row[x], target);
            target += 4;
        }
    }
    return out;
}

QList<IconPixmap> IconPixmaps(const QIcon& icon) {
    if (icon.isNull())
        return {};
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        for (int size : kCommonSizes)
            sizes.append(QSize(size, size));
    std::sort(sizes.begin(), sizes.end(),
              [](QSize a, QSize b) { return a.width() * a.height() < b.width() * b.height(); });
    QList<IconPixmap> out;
    for (const QSize size : sizes) {
        const QPixmap pixmap = icon.pixmap(size, 1.0);
        if (pixmap.isNull())
            continue;
        IconPixmap picture = ToIconPixmap(pixmap.toImage());
        const bool known = std::any_of(out.cbegin(), out.cend(), [&](const IconPixmap& p) {
            return p.Width == picture.Width && p.Height == picture.Height;
        });
        if (!known)
            out.append(std::move(picture));
    }
    return out;
}
