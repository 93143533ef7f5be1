// The program's life inside the window: the start-up sequence (FormCreate),
// the shutdown sequence, the status bar and the colour dialog.
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>

#include "accounting/users.h"
#include "app/control_text.h"
#include "app/dialogs.h"
#include "app/fitting_size.h"
#include "app/form.h"
#include "app/log.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "app/radio_group.h"
#include "core/app_texts.h"
#include "store/data_file.h"
#include "tray/gui/tray_host.h"

namespace {

const char* const kVersionSuffix = " " TAVIRO_VERSION;
const char* const kPlayModesHint = "1: проигрывается 1 раз;\n"
                                   "2: проигрывается пока не подтвердите выключение\n"
                                   "3: проигрывается пока не подвигаете мышью";
const char* const kRefreshHint = "Влияет на обновление всех данных в программе.[5 с. по "
                                 "умолчанию]\n"
                                 "Чем меньше скорость обновления тем больше загруженность CPU";
const char* const kFirstUserPrompt =
    "Введите пользователя во вкладке \"пользователи\" для начала подсчёта. Желательно чтобы "
    "название совпадало с названием windows-пользователя.";

constexpr int kDesignHeight = 255;
constexpr int kDesignWidth = 445;
constexpr int kStatusPanel0Width = 200;

/// The file-name part of a stored path (after the last "/").
QString FileNamePart(const std::string& path) {
    return QFileInfo(ToQt(path)).fileName();
}

QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

// The screen's room for windows: without the panels, and without a title bar.
QSize AvailableScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    constexpr int kTitleBar = 32;
    return screen ? screen->availableGeometry().size() - QSize(0, kTitleBar)
                  : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

void TForm1::FormCreate() {
    using namespace datafile;
    // What the restores write back (options missing from the file, clamped
    // values) reaches the file as one change, before the icon appears.
    ProfileStore::Batch writeBacks(Run.Store);
    // Geometry; each value applies before the next default is computed.
    // Where the window system places the window itself, only the size is
    // restored; the stored place is kept for a desktop that lets it apply.
    StoreSection window = Run.Window();
    const QSize screen = ScreenSize();
    // Without a stored size the window opens where every page shows all it
    // holds, within the screen; a size the user chose is kept.
    const QSize start = Scale.Size({kDesignWidth, kDesignHeight})
                            .expandedTo(FittingSize(*this, *Page))
                            .boundedTo(AvailableScreenSize());
    ResizeChecked(width(), window.ReadInt(kHeight, start.height()));
    ResizeChecked(window.ReadInt(kWidth, start.width()), height());
    if (WindowSystem.KnowsWindowPosition) {
        MoveLeftChecked(window.ReadInt(kLeft, screen.width() / 2 - width() / 2));
        MoveTopChecked(window.ReadInt(kTop, screen.height() / 2 - height() / 2));
        KeepOnScreen();
    }

    GeometrySaveEnabled = true;
    Run.SharedKeyList.clear();
    setWindowTitle(windowTitle() + ToQt(kVersionSuffix));

    // The settings, from section "options". Restoring a check box, radio
    // group, track bar or edit box runs its handler through its signal when
    // the value changes (and the handler may change the current section, so
    // each read names its section); combo boxes and the page run nothing.
    Settings config = Run.Config();
    SettingsTab->TrackAlpha->setValue(config.Read(setting::kAlpha));
    ApplyWindowOpacity();
    SettingsTab->Edit1->setText(ToQt(config.Read(setting::kLanIp)));
    SettingsTab->PromFolder->setText(ToQt(config.Read(setting::kPromFolder)));

    StatusBarCreate();

    SettingsTab->AutoUser->setChecked(config.Read(setting::kAutoUser));
    TrafficTab->CheckBox2->setChecked(config.Read(setting::kDetectModem));
    TrafficTab->CheckBox4->setChecked(config.Read(setting::kDetectLan));

    TrafficTab->C3->setCurrentIndex(config.Read(setting::kWhoOnline) == 1 ? 1 : 0);
    ShowQuotaSettings();

    SettingsTab->Refresh->setValue(config.Read(setting::kRefresh));
    Timer2->setInterval(SettingsTab->Refresh->value() * 1000);
    TrafficTab->TrackMin->setValue(config.Read(setting::kAlarmMin));

    // Colours are 0x00BBGGRR integers, kept bit for bit.
    SettingsTab->Shape1->SetColour(
        static_cast<std::uint32_t>(config.Read(setting::kChartUserProcInet)));
    SettingsTab->Shape3->SetColour(
        static_cast<std::uint32_t>(config.Read(setting::kChartTraficIn)));
    SettingsTab->Shape5->SetColour(
        static_cast<std::uint32_t>(config.Read(setting::kChartTraficOut)));

    // An index outside the pages leaves the design page (settings).
    {
        const QSignalBlocker quiet(Page);
        Page->setCurrentIndex(config.Read(setting::kTabIndex));
    }

    SettingsTab->Text_color->SetColour(static_cast<std::uint32_t>(config.Read(setting::kTextIcon)));
    SettingsTab->bg_color->SetColour(static_cast<std::uint32_t>(config.Read(setting::kBgIcon)));
    SettingsTab->LB_Text->SetColour(static_cast<std::uint32_t>(config.Read(setting::kTextLb)));
    SettingsTab->LB_BG->SetColour(static_cast<std::uint32_t>(config.Read(setting::kBgLb)));

    // The alarm controls start disabled; a stored tick enables them through
    // its handler.
    InternetTab->CheckBox1->setChecked(config.Read(setting::kInetDetect));
    TrafficTab->CB3->setChecked(config.Read(setting::kTrafficDetect));

    // The sound files: the name as the caption, the whole path as the hint.
    const std::string playFile = config.Read(setting::kPlayFile);
    const std::string playFileTraffic = config.Read(setting::kPlayFileTraffic);
    InternetTab->PlayFile->setText(FileNamePart(playFile));
    InternetTab->PlayFile->setToolTip(ToQt(playFile));
    TrafficTab->E4->setText(FileNamePart(playFileTraffic));
    TrafficTab->E4->setToolTip(ToQt(playFileTraffic));
    Run.SetConnectionSoundChosen(!InternetTab->PlayFile->text().isEmpty());
    Run.SetIdleSoundChosen(!TrafficTab->E4->text().isEmpty());

    // A stored index the group does not have selects nothing.
    SetRadioIndex(InternetTab->RG1Group, config.Read(setting::kOpovehenie));
    SetRadioIndex(TrafficTab->RG2Group, config.Read(setting::kOpovehenieTraffic));

    SettingsTab->NEZamorozit->setChecked(config.Read(setting::kNeZamorozit));
    SettingsTab->CheckBox3->setChecked(config.Read(setting::kDetectWinUser));

    RestoreUsers();

    SettingsTab->CB2->setChecked(config.Read(setting::kAutorun, TextOf(UsersTab->CB1)));

    RefreshProcessList();
    Run.ChooseProcess(TextOf(UsersTab->CB1), ProcessTab->CLB1->count() > 0
                                                 ? ToCore(ProcessTab->CLB1->item(0)->text())
                                                 : std::string());

    // The window is hidden, so these redraw nothing yet.
    RedrawInternetChart();
    RedrawProcessChart();
    LoadTypicalProcesses();
    RedrawUsersChart();

    ApplyListBackColour();
    ApplyListTextColour();

    SetMonthLabels();

    const LocalDateTime now = Clk.Now();
    UsersChart->Picker->setDate(QDate(now.Year, now.Month, now.Day));
    ProcessChart->Picker->setDate(UsersChart->Picker->date());
    InternetChart->Picker->setDate(UsersChart->Picker->date());
    TrafficChart->Picker->setDate(UsersChart->Picker->date());

    RefreshLocalAddresses();
    BuildUsersMenu();
    LoadTodayTraffic();

    // Multi-line hints break lines with "\n".
    InternetTab->RG1->setToolTip(ToQt(kPlayModesHint));
    TrafficTab->RG2->setToolTip(ToQt(kPlayModesHint));
    SettingsTab->GroupBox4->setToolTip(ToQt(kRefreshHint));

    // The style list shows the stored style (a number it has no item for
    // selects none); set from code, it stores nothing.
    const int iconStyle = config.Read(setting::kIcon);
    QComboBox* styles = SettingsTab->IconStyle;
    styles->setCurrentIndex(iconStyle >= 0 && iconStyle < styles->count() ? iconStyle : -1);
    writeBacks.Commit();

    // The menu's items as they stand, before a D-Bus tray first reads them.
    PopupMenu1Popup();
    SetTrayIcon(ProgramIcon());
    SetTrayToolTip(ToQt(kAppTitle));
    Tray.Show();

    // The window is not shown at start, so no task-bar entry exists until
    // the user opens it from the tray.

    // The collector gets the figures from the start, not a minute later.
    WriteMetricsFile();
    ReportStoreProblems();

    // Asked on every start while the list holds a single entry (normally the
    // all-users one, until a named user exists).
    if (UsersTab->CB1->count() == 1)
        Dlg.Message(this, ToQt(kAppTitle), ToQt(kFirstUserPrompt));
}

void TForm1::Shutdown() {
    if (ShutdownDone)
        return;
    ShutdownDone = true;

    ExitSettings kept;
    kept.TextIcon = SettingsTab->Text_color->Colour();
    kept.BgIcon = SettingsTab->bg_color->Colour();
    kept.TextLb = SettingsTab->LB_Text->Colour();
    kept.BgLb = SettingsTab->LB_BG->Colour();
    kept.ChartUserProcInet = SettingsTab->Shape1->Colour();
    kept.ChartTraficIn = SettingsTab->Shape3->Colour();
    kept.ChartTraficOut = SettingsTab->Shape5->Colour();
    kept.TabIndex = Page->currentIndex();
    kept.ActiveUser = TextOf(UsersTab->CB1);
    Run.SaveAtExit(kept);
    SaveUserGeometry(); // a drag that ended just before
    ReportStoreProblems();
    Tray.Hide();
    Run.SharedKeyList.clear();

    // No tick or refresh may start after the last save.
    Timer1->stop();
    Timer2->stop();
    // Leaves every running event loop, nested ones (a modal box) included;
    // does nothing when no loop runs.
    QCoreApplication::exit(0);
}

void TForm1::StatusBarCreate() {
    StatusBar = new QStatusBar;
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    StatusPanel0 = new QLabel;
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(Scale.Width(kStatusPanel0Width));
    StatusPanel1 = new QLabel;
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // The panels show names of users and programs and stored keys: text as
    // it is, never markup.
    StatusPanel0->setTextFormat(Qt::PlainText);
    StatusPanel1->setTextFormat(Qt::PlainText);
    StatusPanel1->setMinimumWidth(1);
    StatusBar->addWidget(StatusPanel0);
    StatusBar->addWidget(StatusPanel1, 1);
    setStatusBar(StatusBar);
    if (OwnOpacity)
        OwnOpacity->Cover(StatusBar);
    StatusPanel0->setText(ToQt(StatusText0));
    StatusPanel1->setText(ToQt(StatusText1));
}

void TForm1::ReportStoreProblems() {
    for (const StoreProblem& problem : Run.Store.TakeProblems()) {
        qCWarning(lcTaviro).noquote() << ToQt(problem.Text) << "—" << ToQt(problem.Detail);
        SetStatusText(1, ToQt(problem.Text));
    }
}

void TForm1::SetStatusText(int panel, const QString& text) {
    QLabel* label = panel == 0 ? StatusPanel0 : StatusPanel1;
    (panel == 0 ? StatusText0 : StatusText1) = ToCore(text);
    if (label) {
        label->setText(text);
        // The panels are narrow at the window's smallest size: the whole
        // text is there to read on hover.
        label->setToolTip(text);
    }
}

bool TForm1::PickColour(std::uint32_t current) {
    QColor chosen;
    const bool confirmed = Dlg.PickColor(this, ColourToQColor(current), chosen);
    if (chosen.isValid())
        LastChosenColour = QColorToColour(chosen);
    return confirmed;
}
