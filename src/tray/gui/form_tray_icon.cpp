// TForm1's tray icon step (icon and tooltip on every refresh), the digital
// icon as a QIcon, what the tray is given and the icon style choice.
#include "app/control_text.h"
#include "app/form.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "store/data_file.h"
#include "tray/gui/digital_icon.h"
#include "tray/gui/tray_host.h"
#include "tray/icon_style.h"

QList<QImage> TForm1::RenderTextPictures(const std::string& text) const {
    return DigitalIconPictures(text, SettingsTab->Text_color->Colour(),
                               SettingsTab->bg_color->Colour());
}

QIcon TForm1::RenderTextIcon(const std::string& text) {
    return DigitalIcon(RenderTextPictures(text));
}

void TForm1::ShowRenderedIcon(const QIcon& icon) {
    SetTrayIcon(icon);
    RenderedPictures.clear();
    RenderedSource.reset();
    // Assigning drops the predecessor only after the tray holds the new icon.
    RenderedIcon = icon;
}

void TForm1::SetTrayIcon(const QIcon& icon) {
    // An icon keeps its key while it is unchanged; a rendered one is new.
    if (icon.cacheKey() == TrayIconGiven.cacheKey())
        return;
    Tray.SetIcon(icon);
    TrayIconGiven = icon;
}

void TForm1::SetTrayToolTip(const QString& text) {
    if (TrayToolTipGiven == text)
        return;
    Tray.SetToolTip(text);
    TrayToolTipGiven = text;
}

void TForm1::ShowTrayAgain() {
    // Given before the icon is added, so a tray that reads the icon's
    // properties when it is added finds them current.
    Tray.SetIcon(TrayIconGiven);
    if (TrayToolTipGiven)
        Tray.SetToolTip(*TrayToolTipGiven);
    Tray.Show();
}

void TForm1::TrayIconStep() {
    const TrayFigures figures = Run.TrayStep(TextOf(UsersTab->CB1));
    switch (figures.Plan.Kind) {
    case TrayIconKind::ProgramIcon:
        SetTrayIcon(ProgramIcon());
        RenderedIcon = QIcon();
        break;
    case TrayIconKind::Digital: {
        // Every icon the tray paints leaves its pixmaps in Qt's pixmap cache
        // long after it is released; a new icon each refresh grew the
        // process steadily. The number changes once a minute at most, so
        // the shown icon stays until its pictures change; and as long as
        // its text and colours stay, it is not even drawn again.
        DigitalIconSource source{figures.Plan.Text, SettingsTab->Text_color->Colour(),
                                 SettingsTab->bg_color->Colour()};
        if (!RenderedIcon.isNull() && RenderedSource == source)
            break;
        const QList<QImage> pictures = RenderTextPictures(figures.Plan.Text);
        if (RenderedIcon.isNull() || pictures.isEmpty() || pictures != RenderedPictures) {
            ShowRenderedIcon(DigitalIcon(pictures));
            RenderedPictures = pictures;
        }
        RenderedSource = std::move(source);
        break;
    }
    case TrayIconKind::Unchanged:
        break;
    }
    SetTrayToolTip(ToQt(figures.Tooltip));
}

void TForm1::IconStyleChange() {
    Run.Config().Write(setting::kIcon, SettingsTab->IconStyle->currentIndex());
}
