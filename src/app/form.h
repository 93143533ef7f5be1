// TForm1, the program's main window shell: the main page control, the status
// bar, the popup menu, the tray presenter, the timers, start-up and the end.
// Each page is a widget class of its subsystem's gui/ folder that builds and
// owns its controls (UsersPage, ProcessPage, InternetPage, TrafficPage,
// SettingsPage, and ChartPage for the chart column of the four chart pages);
// the state of the run is its Meter (src/core). The handlers, named as the
// controls they serve, are defined in each subsystem's gui/form_<name>.cpp.
//
// Tests find the controls by object name, which equals the control's name.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/gui/process_page.h"
#include "accounting/gui/users_page.h"
#include "app/about_links.h"
#include "app/colour_swatch.h"
#include "app/drawn_opacity.h"
#include "app/form_scale.h"
#include "app/gui/settings_page.h"
#include "app/window_system.h"
#include "charts/gui/chart_page.h"
#include "charts/gui/month_chart_view.h"
#include "core/meter.h"
#include "network/gui/internet_page.h"
#include "network/gui/traffic_page.h"
#include "platform/platform.h"
#include "store/clock.h"

class Dialogs;
class TrayHost;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the controls, connects the handlers and runs FormCreate: the
    /// start-up sequence runs when the window is created. The window is not
    /// shown. The data file is platform.DataFilePath().
    TForm1(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
           QWidget* parent = nullptr);
    /// The same with the data file at dataFilePath (the command line's
    /// choice), whatever the platform would use.
    TForm1(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
           const std::string& dataFilePath, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Services the window works through -------------------------------
    Platform& Sys;
    Dialogs& Dlg;
    TrayHost& Tray;
    const Clock& Clk;

    // ---- The run --------------------------------------------------------------
    Meter Run; ///< the data file and the state of the run; handlers call its operations

    // ---- Window state -----------------------------------------------------------
    /// The design sizes to the window's font (taken when the window is built).
    FormScale Scale;
    std::string StatusText0;
    std::string StatusText1;
    std::uint32_t LastChosenColour = 0;
    bool GeometrySaveEnabled = false;
    bool ShutdownDone = false;
    /// What the window system lets the window do, taken when it is made.
    const WindowSystemTraits WindowSystem = CurrentWindowSystem();
    /// The translucency the program draws where the window system ignores
    /// the window's opacity; null where it applies it.
    std::unique_ptr<DrawnOpacity> OwnOpacity;

    // ---- Main page control --------------------------------------------------
    QTabWidget* Page = nullptr;
    QWidget* TabSheet1 = nullptr; ///< 0 "пользователи"
    QWidget* TabSheet2 = nullptr; ///< 1 "процессы"
    QWidget* TabSheet4 = nullptr; ///< 2 "интернет"
    QWidget* TabSheet5 = nullptr; ///< 3 "трафик"
    QWidget* TabSheet3 = nullptr; ///< 4 "настройка"

    // ---- Pages (each owns its controls) ---------------------------------------
    UsersPage* UsersTab = nullptr;
    ProcessPage* ProcessTab = nullptr;
    InternetPage* InternetTab = nullptr;
    TrafficPage* TrafficTab = nullptr;
    SettingsPage* SettingsTab = nullptr;
    /// The chart column of each chart page.
    ChartPage* UsersChart = nullptr;
    ChartPage* ProcessChart = nullptr;
    ChartPage* InternetChart = nullptr;
    ChartPage* TrafficChart = nullptr;

    // ---- Popup menu of the tray icon and the pages ---------------------------
    // N7 is the menuAction() of the users submenu N7Menu; its items are
    // N7Menu's actions.
    QMenu* PopupMenu1 = nullptr;
    QAction* N4 = nullptr;
    QAction* N3 = nullptr;
    QMenu* N7Menu = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QAction* N2 = nullptr;
    QAction* N1 = nullptr;
    QAction* N6 = nullptr;
    QAction* N5 = nullptr;
    QAction* N9 = nullptr;
    QAction* N10 = nullptr;
    QAction* N21 = nullptr;

    // ---- Timers and status bar ----------------------------------------------
    QTimer* Timer1 = nullptr; ///< the minute tick, 60 000 ms
    QTimer* Timer2 = nullptr; ///< the refresh cycle, Refresh × 1000 ms
    /// A drag moves or resizes the window many times a second: its bounds
    /// are stored when it pauses, not at every step.
    QTimer* GeometrySaveDelay = nullptr;
    QStatusBar* StatusBar = nullptr; ///< created by StatusBarCreate
    QLabel* StatusPanel0 = nullptr;  ///< 200 pixels wide
    QLabel* StatusPanel1 = nullptr;  ///< the rest

    // ---- Users (src/accounting/gui/form_users.cpp) -------------------------------
    void ConnectUsers();
    void E1Change();
    void B1Click();
    void CB1Select();
    void BuildUsersMenu();
    void UsersMenuItemClick(QAction* item);
    /// The users submenu's item of the active user (CB1's entry) is marked.
    void MarkActiveUserInMenu();
    void B2Click();
    void N1Click();
    std::string GetWindowsUserName();
    void DetectWindowsUser();
    void AutoSwitchByTypicalProcess();
    void NEZamorozitClick();
    void AutoUserClick();
    void CheckBox3Click();
    void RestoreUsers();
    void SaveActiveUser();

    // ---- Minute tick (src/accounting/gui/form_tick.cpp) ------------------------
    /// Runs Meter::Tick with the window as its view.
    void Timer1Timer();
    /// The minute's inputs as the controls show them now.
    MinuteInputs ReadMinuteInputs();
    void CountMinute();

    // ---- Processes (src/accounting/gui/form_processes.cpp) ---------------------
    void ConnectProcesses();
    void RefreshProcessList();
    void CLB1ClickCheck();
    void CLB1Click();
    void B5Click();
    void E2Select();
    void B3Click();
    void B4Click();
    void LoadTypicalProcesses();
    void N11Click();
    void KillProcessByName(const std::string& name);

    // ---- Charts (src/charts/gui/form_charts.cpp, form_deletion.cpp) -------------
    void ConnectCharts();
    void RedrawUsersChart();
    void RedrawProcessChart();
    void RedrawInternetChart();
    void RedrawTrafficChart();
    void Chart1ClickSeries(int valueIndex);
    void Chart2ClickSeries(int valueIndex);
    void Chart3ClickSeries(int valueIndex);
    void Chart5ClickSeries(int valueIndex);
    void Shape1MouseDown();
    void Shape3MouseDown();
    void Shape5MouseDown();
    void VDatChange();
    void PDatChange();
    void IDatChange();
    void TDatChange();
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet4Show();
    void SetMonthLabels();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    /// A process page command that cannot act says why in the status bar:
    /// the all-users entry (for a deletion) or no program shown.
    void SayWhyProcessPageCannotAct(bool deleting);
    /// After a change of user on the process page: says so when the new
    /// user has no days of the program the page shows.
    void SayIfUserLacksShownProgram();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn11Click();
    void BitBtn12Click();
    /// Shows a bad-key notice of the run in status panel 1.
    void ReportBadDayKeys(const std::optional<std::string>& notice);
    /// The link word of the link chosen in C3: " modem" for "интернет", else " lan".
    const char* TrafficLinkWord() const;
    /// The process selected in CLB1; empty when none is.
    std::string SelectedProcessName() const;

    // ---- Export and program history (src/charts/gui/form_export.cpp,
    //      src/accounting/gui/form_program_history.cpp) -------------------------
    void ConnectExport();
    /// Saves the chart of `chart`'s page as CSV: the picker's month, or
    /// every month on record; the file is chosen in the save dialog.
    void ExportChartClick(ExportChart chart, bool everyMonth);
    void ConnectProgramHistory();
    /// ProgramHistory := the active user's programs with recorded minutes,
    /// the one the process chart shows selected. Only while the window
    /// shows the process page.
    void LoadProgramHistory();
    void ProgramHistorySelect();

    // ---- Refresh cycle (src/network/gui/form_refresh.cpp) ----------------------
    /// Runs Meter::Refresh with the window as its view.
    void Timer2Timer();
    /// Edit3 := empty: no speeds without a network address.
    void ClearSpeeds();
    /// The host has a network address: the first local address is not "127.0.0.1".
    bool HasNetworkAddress() const;

    // ---- Network (src/network/gui/form_network.cpp) ----------------------------
    // ---- A year at a glance (charts/gui/form_year.cpp) ----------------------
    // The box beside each chart page's month picker (ChartPage::WholeYear)
    // shows the picker's whole year, one bar per month.
    void ConnectYearView();
    void RedrawUsersYear();
    void RedrawProcessYear();
    void RedrawInternetYear();
    void RedrawTrafficYear();
    /// A bar-click message as it stands, with the bar's month in the year view.
    std::string WithBarPeriod(const std::string& text, int barDay, const ChartPage& page) const;
    /// The CSV of the year the page shows, for its "сохранить месяц…".
    std::string ExportYearCsv(ExportChart chart, int year);
    void ExportYearClick(ExportChart chart, int year);

    // ---- Chart pictures (charts/gui/form_chart_image.cpp) --------------------
    /// Items "<button>Png" and "<button>Svg" in each export button's menu.
    void ConnectChartImages();
    /// "taviro-users" and the like: the picture's offered name without ending.
    std::string ChartImageName(const QToolButton* button) const;
    void SaveChartImage(MonthChartView* chart, const QString& suggested, bool svg);

    // ---- Figures for Prometheus (metrics/gui/form_metrics.cpp) -------------
    void ConnectMetrics();
    void PromFolderChange();
    /// Writes taviro.prom into the chosen folder now; a new problem is told.
    void WriteMetricsFile();
    /// The status bar tells why taviro.prom could not be written.
    void ShowMetricsProblem(const std::string& problem);

    void ConnectNetwork();
    /// Rebuilds CB5, CB6 and the interface labels from the refresh's table read.
    void RebuildInterfacePage(const InterfaceRead& table);
    /// Counts the traffic of the refresh's table read.
    void AccountTraffic(const InterfaceRead& table);
    void ReloadTrafficBaselines();
    /// Start-up: today's stored traffic totals of the active user into Traffic.
    void LoadTodayTraffic();
    void CB5Change();
    void CB6Change();
    void C3Select();
    /// EditIP := the host's local addresses, item 0 selected.
    void RefreshLocalAddresses();
    /// EditIP := `addresses`, item 0 selected.
    void ShowLocalAddresses(const std::vector<std::string>& addresses);
    bool IsOnline();
    void Edit1Change();

    // ---- Alarms (src/network/gui/form_alarms.cpp) --------------------------------
    void ConnectAlarms();
    /// A sound that could not be played is told in status panel 1, with why.
    void ConnectSoundProblems();
    void PlayAlarmSound(const char* key);
    void CheckBox1Click();
    /// The connection alarm disarmed itself: CheckBox1 and N8 show it off,
    /// its controls disabled, without CheckBox1's handler.
    void ShowConnectionAlarmOff();
    /// N8 and the connection alarm's controls follow the alarm's switch.
    void ShowConnectionAlarmSwitch(bool on);
    void N8Click();
    void BitBtn5Click();
    void PlayClick();
    void RG1Click();
    /// RG1 lost its pick: the run has no connection alarm mode.
    void RG1Cleared();
    void CB3Click();
    void B13Click();
    void SB2Click();
    void RG2Click();
    /// RG2 lost its pick: the run has no idle alarm mode.
    void RG2Cleared();
    void TrackMinChange();
    void CB3MouseMove();
    void CheckBox2Click();
    void CheckBox4Click();

    // ---- Traffic quota (src/network/gui/form_quota.cpp) --------------------------
    void ConnectQuota();
    /// The quota controls show the link chosen in C3.
    void ShowQuotaSettings();
    void QuotaChange();
    void QuotaSoundClick();
    /// Step of every refresh: both links' quotas checked; a level first
    /// reached this billing month is said in the status bar (and sounded).
    void QuotaStep();
    /// Gives a link's quota notice as a desktop notification and keeps it
    /// in the status bar's notice panel until that link's next notice.
    void ShowQuotaNotice(const char* linkWord, const QString& text);
    QString LanQuotaNotice; ///< the last notice of each link
    QString ModemQuotaNotice;
    QLabel* QuotaNoticePanel = nullptr; ///< made at the first notice

    // ---- Tray (src/tray/gui/form_tray.cpp, form_tray_icon.cpp) ------------------
    void ConnectTray();
    void ToggleMainWindow();
    void ShowTrayMenu(QPoint globalPos);
    void TrayIconStep();
    void IconStyleChange();
    /// The digital icon: the text drawn in Text_color on bg_color, a picture
    /// for every tray size. A null icon when it cannot be made.
    QIcon RenderTextIcon(const std::string& text);
    /// The digital icon's pictures, one per tray size; none when they
    /// cannot be made.
    QList<QImage> RenderTextPictures(const std::string& text) const;
    /// Gives the tray a rendered icon (or null); the one shown before it is
    /// released only now that its successor shows.
    void ShowRenderedIcon(const QIcon& icon);
    /// The tray is given an icon or tooltip only when it differs from what
    /// it holds: every change makes a tray host read all of the icon's
    /// properties again.
    void SetTrayIcon(const QIcon& icon);
    void SetTrayToolTip(const QString& text);
    /// A tray that appears later is given the icon and tooltip of now.
    void ShowTrayAgain();
    /// What the tray was last given.
    QIcon TrayIconGiven;
    std::optional<QString> TrayToolTipGiven;
    /// The rendered icon the tray shows now; null while it shows the
    /// program's own icon (which is never released).
    QIcon RenderedIcon;
    /// The pictures of RenderedIcon when a refresh drew it; none after a
    /// preview, so the next refresh always redraws.
    QList<QImage> RenderedPictures;
    /// What a digital icon is drawn from.
    struct DigitalIconSource {
        std::string Text;
        std::uint32_t Colour = 0;
        std::uint32_t Background = 0;
        bool operator==(const DigitalIconSource&) const = default;
    };
    /// What RenderedPictures were drawn from; nothing after a preview.
    std::optional<DigitalIconSource> RenderedSource;

    // ---- Settings (src/app/form_settings.cpp) --------------------------------
    void ConnectSettings();
    void RefreshChange();
    void GroupBox4MouseMove();
    void TrackAlphaChange();
    /// The window's opacity := TrackAlpha's position out of 255, applied by
    /// the window system or drawn by the program.
    void ApplyWindowOpacity();
    void LB_TextMouseDown();
    void LB_BGMouseDown();
    void Text_colorMouseDown();
    void bg_colorMouseDown();
    void CB2Click();
    void CB4Click();
    /// Stores the window's bounds in section "Window" (Top, Left, height,
    /// width, in that order), so the window reopens as it was left. `after`
    /// is the rectangle (as Bounds()) the window has once the change is
    /// made: the program's own changes pass here just before they happen,
    /// the user's moves and resizes once they pause. Always allows it.
    /// Where the window system keeps the window's position from the
    /// program, only the size is stored and Top and Left stay as they are.
    bool FormCanResize(const QRect& after);
    /// Stores the bounds of the user's last move or resize now, if any wait.
    void SaveUserGeometry();
    void PopupMenu1Popup();
    void N4Click();
    void N5Click();
    void N9Click();
    void N10Click();
    void ApplyListTextColour();
    void ApplyListBackColour();
    /// The edit boxes, drop-down lists and lists that take the list colours.
    std::vector<QWidget*> ListColouredControls() const;
    /// The about box's links: the build's settings (tests set their own).
    AboutLinks Links = BuildAboutLinks();

    // ---- Shell (src/app/form.cpp, form_shell.cpp) ----------------------------
    void ConnectShell();
    void FormCreate();
    void Shutdown();
    void N21Click();
    void StatusBarCreate();
    /// Writes a status-bar panel (0 or 1) and StatusText0/StatusText1.
    void SetStatusText(int panel, const QString& text);
    /// Shows the data file's new problems in panel 1 and logs them; each
    /// cause is told once per run. Called after the steps that write.
    void ReportStoreProblems();
    /// The colour dialog, opened on `current` (the colour of the swatch being
    /// changed); LastChosenColour takes the dialog's colour, also when
    /// cancelled. True when confirmed.
    bool PickColour(std::uint32_t current);
    bool IsMainWindowVisible() const;
    /// The window's outer rectangle as stored in section "Window": the
    /// top-level position (pos(), frame included) and the size (size()).
    QRect Bounds() const;
    /// Moves the window's top edge, or left edge, passing FormCanResize with
    /// the new bounds first; nothing happens when the edge is already there.
    void MoveTopChecked(int top);
    void MoveLeftChecked(int left);
    /// Resizes the window (the minimum size applies) passing FormCanResize
    /// with the new bounds first.
    void ResizeChecked(int width, int height);
    /// A window whose title row lies on no screen moves onto the nearest one
    /// (PlaceOnScreens), through MoveTopChecked and MoveLeftChecked.
    void KeepOnScreen();
    /// Runs the shown handler of the current page (the window became visible).
    void ShowCurrentPage();
    /// A close request (the title bar's button, Alt+F4) while the tray shows
    /// the icon and the program is not ending: the window goes to the tray as
    /// "свернуть в значок" does, the first time with a notice that counting
    /// goes on there. True when it went; false means the close ends the run.
    bool CloseToTray();
    /// The notice of CloseToTray was shown in this run.
    bool CloseNoticeShown = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildUsersPage();
    void BuildProcessesPage();
    void BuildInternetPage();
    void BuildTrafficPage();
    void BuildSettingsPage();
    void BuildMenus();
};
