// The digital tray icon's pictures decoded by Qt and joined into one QIcon.
#include "tray/gui/digital_icon.h"

#include <QByteArray>
#include <QPixmap>

#include "tray/icon_image.h"

// Each tray size is built as a complete .ico file in memory, read back through Qt's ICO decoder
// and collected in a list that DigitalIcon turns into one icon. A single failed size drops the
// whole list, so callers get a full set or nothing.
QList<QImage> DigitalIconPictures(const std::string& text, std::uint32_t textColour,
                                  std::uint32_t backColour) {
    QList<QImage> pictures;
    for (int size : kTrayIconSizes) {
        const auto file = TextIconFileAt(size, text, textColour, backColour);
        if (!file) {
            return {};
        }
        QImage picture = QImage::fromData(QByteArray(reinterpret_cast<const char*>(file->data()),
                                                     static_cast<qsizetype>(file->size())),
                                          "ICO");
        // Null also when Qt's ICO image plugin is absent at run time.
        if (picture.isNull()) {
            return {};
        }
        pictures.append(std::move(picture));
    }
    return pictures;
}

QIcon DigitalIcon(const QList<QImage>& pictures) {
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}
