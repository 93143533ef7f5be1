// TForm1's tray icon step (icon and tooltip on every refresh), the digital
// icon as a QIcon and the icon style choice.
#include <QByteArray>
#include <QImage>
#include <QPixmap>

#include "app/control_text.h"
#include "app/form.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "store/data_file.h"
#include "tray/gui/tray_host.h"
#include "tray/icon_image.h"
#include "tray/icon_style.h"

QImage TForm1::RenderTextPicture(const std::string& text) const {
    const auto file = TextIconFile(text, Text_color->Colour(), bg_color->Colour());
    if (!file) {
        return {};
    }
    return QImage::fromData(QByteArray(reinterpret_cast<const char*>(file->data()),
                                       static_cast<qsizetype>(file->size())),
                            "ICO");
}

QIcon TForm1::RenderTextIcon(const std::string& text) {
    const QImage image = RenderTextPicture(text);
    if (image.isNull()) {
        return {};
    }
    return QIcon(QPixmap::fromImage(image));
}

void TForm1::ShowRenderedIcon(const QIcon& icon) {
    Tray.SetIcon(icon);
    RenderedPicture = QImage();
    RenderedSource.reset();
    // Assigning drops the predecessor only after the tray holds the new icon.
    RenderedIcon = icon;
}

void TForm1::TrayIconStep() {
    const TrayFigures figures = Run.TrayStep(TextOf(CB1));
    switch (figures.Plan.Kind) {
    case TrayIconKind::ProgramIcon:
        Tray.SetIcon(ProgramIcon());
        RenderedIcon = QIcon();
        break;
    case TrayIconKind::Digital: {
        // Every icon the tray paints leaves its pixmap in Qt's pixmap cache
        // long after it is released; a new icon each refresh grew the
        // process steadily. The number changes once a minute at most, so
        // the shown icon stays until its picture changes; and as long as
        // its text and colours stay, it is not even drawn again.
        DigitalIconSource source{figures.Plan.Text, Text_color->Colour(), bg_color->Colour()};
        if (!RenderedIcon.isNull() && RenderedSource == source)
            break;
        const QImage picture = RenderTextPicture(figures.Plan.Text);
        if (RenderedIcon.isNull() || picture.isNull() || picture != RenderedPicture) {
            ShowRenderedIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
            RenderedPicture = picture;
        }
        RenderedSource = std::move(source);
        break;
    }
    case TrayIconKind::Unchanged:
        break;
    }
    Tray.SetToolTip(ToQt(figures.Tooltip));
}

void TForm1::IconStyleChange() {
    Run.Options().WriteInt(datafile::kIcon, IconStyle->currentIndex());
}
