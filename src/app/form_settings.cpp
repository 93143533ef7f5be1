// TForm1's settings page and window preferences: refresh period, opacity,
// list and icon colours, autorun, window geometry, the popup menu's commands.
#include <QFileInfo>
#include <QPalette>
#include <initializer_list>
#include <vector>

#include "app/about_links.h"
#include "app/control_text.h"
#include "app/dialogs.h"
#include "app/form.h"
#include "app/palette_style.h"
#include "app/qt_text.h"
#include "core/app_texts.h"
#include "store/data_file.h"
#include "tray/gui/tray_host.h"

namespace {

// The refresh period in panel 1: after a change with a Latin "c", while the
// mouse is over the group with a Cyrillic "с".
const char* const kRefreshChangedSuffix = " c.";
const char* const kRefreshHoverSuffix = " с.";

/// The digit the background-colour preview shows.
const char* const kPreviewText = "0";

// Disabled controls keep their greyed look.
void SetPaletteColour(QWidget* w, std::initializer_list<QPalette::ColorRole> roles,
                      const QColor& colour) {
    QPalette palette = w->palette();
    for (QPalette::ColorRole role : roles) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
    }
    w->setPalette(palette);
}

} // namespace

// The edit boxes, drop-down lists and lists that take the list colours;
// date pickers, labels and charts keep their own.
std::vector<QWidget*> TForm1::ListColouredControls() const {
    return {UsersTab->E1,           SettingsTab->Edit1,  UsersTab->CB1,     ProcessTab->E2,
            SettingsTab->IconStyle, InternetTab->EditIP, TrafficTab->Edit3, SettingsTab->CB5,
            SettingsTab->CB6,       TrafficTab->C3,      ProcessTab->CLB1,  ProcessTab->TypeProc1};
}

void TForm1::ConnectSettings() {
    connect(SettingsTab->Refresh, &QSlider::valueChanged, this, &TForm1::RefreshChange);
    connect(SettingsTab->TrackAlpha, &QSlider::valueChanged, this, &TForm1::TrackAlphaChange);
    connect(SettingsTab->LB_Text, &ColourSwatch::Pressed, this, &TForm1::LB_TextMouseDown);
    connect(SettingsTab->LB_BG, &ColourSwatch::Pressed, this, &TForm1::LB_BGMouseDown);
    connect(SettingsTab->Text_color, &ColourSwatch::Pressed, this, &TForm1::Text_colorMouseDown);
    connect(SettingsTab->bg_color, &ColourSwatch::Pressed, this, &TForm1::bg_colorMouseDown);
    connect(SettingsTab->CB2, &QCheckBox::toggled, this, &TForm1::CB2Click);
    connect(SettingsTab->CB4, &QCheckBox::toggled, this, &TForm1::CB4Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::PopupMenu1Popup);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    connect(N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(N10, &QAction::triggered, this, &TForm1::N10Click);
    // GroupBox4MouseMove runs from TForm1::eventFilter (GroupBox4 tracks the
    // mouse); FormCanResize from the program's own moves and, once a drag
    // of the user's pauses, from GeometrySaveDelay.
    connect(GeometrySaveDelay, &QTimer::timeout, this, [this] { FormCanResize(Bounds()); });
}

void TForm1::RefreshChange() {
    Run.Config().Write(setting::kRefresh, SettingsTab->Refresh->value());
    Timer2->start(SettingsTab->Refresh->value() * 1000);
    SetStatusText(1, QString::number(SettingsTab->Refresh->value()) + ToQt(kRefreshChangedSuffix));
}

void TForm1::GroupBox4MouseMove() {
    SetStatusText(1, QString::number(SettingsTab->Refresh->value()) + ToQt(kRefreshHoverSuffix));
}

void TForm1::TrackAlphaChange() {
    ApplyWindowOpacity();
    Run.Config().Write(setting::kAlpha, SettingsTab->TrackAlpha->value());
}

void TForm1::ApplyWindowOpacity() {
    const double opacity = SettingsTab->TrackAlpha->value() / 255.0;
    if (OwnOpacity)
        OwnOpacity->SetOpacity(opacity);
    else
        setWindowOpacity(opacity);
}

void TForm1::LB_TextMouseDown() {
    if (PickColour(SettingsTab->LB_Text->Colour())) {
        SettingsTab->LB_Text->SetColour(LastChosenColour);
        ApplyListTextColour();
    }
}

void TForm1::LB_BGMouseDown() {
    if (PickColour(SettingsTab->LB_BG->Colour())) {
        SettingsTab->LB_BG->SetColour(LastChosenColour);
        ApplyListBackColour();
    }
}

void TForm1::Text_colorMouseDown() {
    // The icon takes the colour at the next refresh.
    if (PickColour(SettingsTab->Text_color->Colour()))
        SettingsTab->Text_color->SetColour(LastChosenColour);
}

void TForm1::bg_colorMouseDown() {
    // A preview whatever the icon style, until the next refresh redraws.
    if (PickColour(SettingsTab->bg_color->Colour())) {
        SettingsTab->bg_color->SetColour(LastChosenColour);
        ShowRenderedIcon(RenderTextIcon(kPreviewText));
    }
}

void TForm1::ApplyListTextColour() {
    const QColor colour = SettingsTab->LB_Text->ToQColor();
    for (QWidget* w : ListColouredControls())
        SetPaletteColour(w, {QPalette::Text, QPalette::ButtonText}, colour);
}

void TForm1::ApplyListBackColour() {
    const QColor colour = SettingsTab->LB_BG->ToQColor();
    std::vector<QComboBox*> lists;
    for (QWidget* w : ListColouredControls()) {
        SetPaletteColour(w, {QPalette::Base, QPalette::Button}, colour);
        if (auto* list = qobject_cast<QComboBox*>(w))
            lists.push_back(list);
        else if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            KeepScrollBarsInWindowColours(*area);
    }
    LetListsShowTheirColours(*this, lists);
}

void TForm1::CB2Click() {
    const bool ticked = SettingsTab->CB2->isChecked();
    Run.Config().Write(setting::kAutorun, TextOf(UsersTab->CB1), ticked);
    // As with the data-file flag, a failed registration is not reported.
    Sys.SetAutorun(ticked);
}

void TForm1::CB4Click() {
    // The "always on top" box is hidden and does nothing.
}

bool TForm1::FormCanResize(const QRect& after) {
    if (!GeometrySaveEnabled)
        return true;
    Run.SaveWindowBounds({after.top(), after.left(), after.height(), after.width(),
                          WindowSystem.KnowsWindowPosition});
    return true;
}

void TForm1::PopupMenu1Popup() {
    N4->setEnabled(IsMainWindowVisible());
    // A mail item without an address would start an empty mail.
    N10->setVisible(!MailItemTarget(Links).empty());
}

void TForm1::N4Click() {
    // Without a tray there is no icon to bring a hidden window back: the
    // window goes to the task bar instead.
    if (!Tray.IsAvailable()) {
        showMinimized();
        return;
    }
    hide();
}

void TForm1::N5Click() {
    Dlg.Message(this, ToQt(kAppTitle), ToQt(AboutText(Links)));
}

void TForm1::N9Click() {
    Sys.OpenUrl(PageItemTarget(Links, Sys.ExecutablePath(), [](const std::string& path) {
        return QFileInfo(ToQt(path)).isFile();
    }));
}

void TForm1::N10Click() {
    const std::string target = MailItemTarget(Links);
    if (!target.empty())
        Sys.OpenUrl(target);
}
