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
#include "app/form.h"
#include "app/program_icon.h"
#include "app/radio_group.h"
#include "store/data_file.h"
#include "tray/gui/tray_host.h"

namespace {

const char* const kVersionSuffix = " " TAVIRO_VERSION;
const char* const kAppTitle = "Тавиро";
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

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

/// The file-name part of a stored path (after the last "/").
QString FileNamePart(const std::string& path) {
    return QFileInfo(Utf8(path)).fileName();
}

QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

} // namespace

void TForm1::FormCreate() {
    using namespace datafile;
    // Geometry; each value applies before the next default is computed.
    Store.CurrentSection = kWindow;
    const QSize screen = ScreenSize();
    ResizeChecked(width(), Store.ReadInt(kHeight, kDesignHeight));
    ResizeChecked(Store.ReadInt(kWidth, kDesignWidth), height());
    MoveLeftChecked(Store.ReadInt(kLeft, screen.width() / 2 - width() / 2));
    MoveTopChecked(Store.ReadInt(kTop, screen.height() / 2 - height() / 2));

    GeometrySaveEnabled = true;
    SharedKeyList.clear();
    setWindowTitle(windowTitle() + QString::fromUtf8(kVersionSuffix));

    // The settings, from section "options". Restoring a check box, radio
    // group, track bar or edit box runs its handler through its signal when
    // the value changes (and the handler may change the current section, so
    // it is set before every read); combo boxes and the page run nothing.
    Store.CurrentSection = kOptions;
    TrackAlpha->setValue(Store.ReadInt(kAlpha, 255));
    setWindowOpacity(TrackAlpha->value() / 255.0);
    Store.CurrentSection = kOptions;
    Edit1->setText(Utf8(Store.ReadString(kLanIp, kNone)));

    StatusBarCreate();

    Store.CurrentSection = kOptions;
    AutoUser->setChecked(Store.ReadBool(kAutoUser, false));
    Store.CurrentSection = kOptions;
    CheckBox2->setChecked(Store.ReadBool(kDetectModem, false));
    Store.CurrentSection = kOptions;
    CheckBox4->setChecked(Store.ReadBool(kDetectLan, false));

    Store.CurrentSection = kOptions;
    C3->setCurrentIndex(Store.ReadInt(kWhoOnline, 0) == 1 ? 1 : 0);

    Store.CurrentSection = kOptions;
    Refresh->setValue(Store.ReadInt(kRefresh, 5));
    Timer2->setInterval(Refresh->value() * 1000);
    Store.CurrentSection = kOptions;
    TrackMin->setValue(Store.ReadInt(kAlarmMin, 5));

    // Colours are 0x00BBGGRR integers, kept bit for bit.
    Store.CurrentSection = kOptions;
    Shape1->SetColour(static_cast<std::uint32_t>(Store.ReadInt(kChartUserProcInet, 255)));
    Shape3->SetColour(static_cast<std::uint32_t>(Store.ReadInt(kChartTraficIn, 255)));
    Shape5->SetColour(static_cast<std::uint32_t>(Store.ReadInt(kChartTraficOut, 48896)));

    // An index outside the pages leaves the design page (settings).
    {
        const QSignalBlocker quiet(Page);
        Page->setCurrentIndex(Store.ReadInt(kTabIndex, 0));
    }

    Store.CurrentSection = kOptions;
    Text_color->SetColour(static_cast<std::uint32_t>(Store.ReadInt(kTextIcon, 65280)));
    bg_color->SetColour(static_cast<std::uint32_t>(Store.ReadInt(kBgIcon, 0)));
    LB_Text->SetColour(static_cast<std::uint32_t>(Store.ReadInt(kTextLb, 65280)));
    LB_BG->SetColour(static_cast<std::uint32_t>(Store.ReadInt(kBgLb, 0)));

    // The alarm controls start disabled; a stored tick enables them through
    // its handler.
    Store.CurrentSection = kOptions;
    CheckBox1->setChecked(Store.ReadBool(kInetDetect, false));
    Store.CurrentSection = kOptions;
    CB3->setChecked(Store.ReadBool(kTrafficDetect, false));

    // The sound files: the name as the caption, the whole path as the hint.
    Store.CurrentSection = kOptions;
    const std::string playFile = Store.ReadString(kPlayFile, "");
    const std::string playFileTraffic = Store.ReadString(kPlayFileTraffic, "");
    PlayFile->setText(FileNamePart(playFile));
    PlayFile->setToolTip(Utf8(playFile));
    E4->setText(FileNamePart(playFileTraffic));
    E4->setToolTip(Utf8(playFileTraffic));

    // A stored index the group does not have selects nothing.
    Store.CurrentSection = kOptions;
    SetRadioIndex(RG1Group, Store.ReadInt(kOpovehenie, 0));
    Store.CurrentSection = kOptions;
    SetRadioIndex(RG2Group, Store.ReadInt(kOpovehenieTraffic, 0));

    Store.CurrentSection = kOptions;
    NEZamorozit->setChecked(Store.ReadBool(kNeZamorozit, false));
    Store.CurrentSection = kOptions;
    CheckBox3->setChecked(Store.ReadBool(kDetectWinUser, true));

    RestoreUsers();

    Store.CurrentSection = kOptions;
    CB2->setChecked(Store.ReadBool(kAutorunPrefix + TextOf(CB1), false));

    RefreshProcessList();
    ActiveProcessKey = TextOf(CB1) + " " +
                       (CLB1->count() > 0 ? CLB1->item(0)->text().toStdString() : std::string());

    // The window is hidden, so these redraw nothing yet.
    RedrawInternetChart();
    RedrawProcessChart();
    LoadTypicalProcesses();
    RedrawUsersChart();

    ApplyListBackColour();
    ApplyListTextColour();

    SetMonthLabels();

    const LocalDateTime now = Clk.Now();
    VDat->setDate(QDate(now.Year, now.Month, now.Day));
    PDat->setDate(VDat->date());
    IDat->setDate(VDat->date());
    TDat->setDate(VDat->date());

    RefreshLocalAddresses();
    BuildUsersMenu();
    LoadTodayTraffic();

    // Multi-line hints break lines with "\n".
    RG1->setToolTip(QString::fromUtf8(kPlayModesHint));
    RG2->setToolTip(QString::fromUtf8(kPlayModesHint));
    GroupBox4->setToolTip(QString::fromUtf8(kRefreshHint));

    Tray.SetIcon(ProgramIcon());
    Tray.SetToolTip(QString::fromUtf8(kAppTitle));
    Tray.Show();

    // The window is not shown at start, so no task-bar entry exists until
    // the user opens it from the tray.

    // Asked on every start until a named user exists.
    if (CB1->count() == 1 && IsAllUsers(CB1->itemText(0).toStdString()))
        Dlg.Message(this, QString::fromUtf8(kAppTitle), QString::fromUtf8(kFirstUserPrompt));
}

void TForm1::Shutdown() {
    using namespace datafile;
    if (ShutdownDone)
        return;
    ShutdownDone = true;

    Store.CurrentSection = kOptions;
    Store.WriteInt(kTextIcon, static_cast<int>(Text_color->Colour()));
    Store.WriteInt(kBgIcon, static_cast<int>(bg_color->Colour()));
    Store.WriteInt(kTextLb, static_cast<int>(LB_Text->Colour()));
    Store.WriteInt(kBgLb, static_cast<int>(LB_BG->Colour()));
    Store.WriteInt(kChartUserProcInet, static_cast<int>(Shape1->Colour()));
    Store.WriteInt(kChartTraficIn, static_cast<int>(Shape3->Colour()));
    Store.WriteInt(kChartTraficOut, static_cast<int>(Shape5->Colour()));
    Store.WriteInt(kTabIndex, Page->currentIndex());

    SaveActiveUser();
    Tray.Hide();
    SharedKeyList.clear();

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
    StatusPanel0->setFixedWidth(kStatusPanel0Width);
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
    StatusPanel0->setText(Utf8(StatusText0));
    StatusPanel1->setText(Utf8(StatusText1));
}

void TForm1::SetStatusText(int panel, const QString& text) {
    QLabel* label = panel == 0 ? StatusPanel0 : StatusPanel1;
    (panel == 0 ? StatusText0 : StatusText1) = text.toStdString();
    if (label)
        label->setText(text);
}

bool TForm1::PickColour() {
    QColor chosen;
    const bool confirmed = Dlg.PickColor(this, ColourToQColor(LastChosenColour), chosen);
    if (chosen.isValid())
        LastChosenColour = QColorToColour(chosen);
    return confirmed;
}
