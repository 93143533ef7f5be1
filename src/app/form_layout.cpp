// Builds TForm1's pages, controls and menus with their captions, hints,
// ranges and design values (the settings page: form_layout_settings.cpp).
// Every control's object name is its member name. Pages scroll when the
// window is smaller than their content, so it keeps its minimum size.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/form.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "core/app_texts.h"
#include "network/network_texts.h"

namespace {

// Window and pages.
const char* const kPageUsers = "пользователи";
const char* const kPageProcesses = "процессы";
const char* const kPageInternet = "интернет";
const char* const kPageTraffic = "трафик";

// Chart pages.
const char* const kAxisDays = "дни";
const char* const kAxisMinutes = "время, мин";
const char* const kUsersChartTitle = "Время проведённое за компьютером";
const char* const kProcessChartTitle = "Количество времени для процессов пользователя";
const char* const kInternetChartTitle = "Количество времени проведённое в интернете";
const char* const kTrafficChartTitle = "Количество полученных/отправленных Kбайт информации";
const char* const kAxisKbytes = "Kбайт";
const char* const kTrafficChartHint = "первый столбик - полученно Кб, 2-ой - отправлено Кб";
const char* const kDeleteMonth = "удалить даты";
const char* const kDeleteMonthHint = "удалить даты за текущий месяц";
const char* const kDeleteAll = "удалить все";
const char* const kDeleteAllUserHint = "удалить ВСЕ даты текущего пользователя";
const char* const kDeleteAllInternetHint = "удалить ВСЕ даты интернета";
const char* const kDeleteAllTrafficHint = "удалить ВСЕ даты трафика ";

// Users page.
const char* const kAddUserLabel = "добавить пользователя :";
const char* const kActiveUserLabel = "активный пользователь :";
const char* const kAddUser = "добавить";
const char* const kDeleteUser = "удалить";
const char* const kStatistics = "статистика";
const char* const kRecordZero = "Рекорд: 0";
const char* const kRecordHint = "за текущий месяц";
const char* const kMinimumZero = "Минимум: 0";

// Processes page.
const char* const kProcessListHint = "список процессов";
const char* const kTypicalView = "типичные процессы";
const char* const kAddProcess = "добавить процесс";
const char* const kRemoveProcess = "удалить процесс";
const char* const kKillProcess = "убить процесс";

// Internet and traffic pages, alarms.
const char* const kYourIp = "ваш IP";
const char* const kYourIpHint = "может быть несколько";
const char* const kInetAlarmGroup = "определение входа в интернет и оповещение пользователя";
const char* const kIdleAlarmGroup = "оповещение при отсутствии трафика ";
const char* const kAlarmOn = "включить оповещение";
const char* const kFileButton = "файл";
const char* const kPlayButton = "проиграть";
const char* const kLinkLan = "сеть";
const char* const kWatchModem = "модем";
const char* const kWatchLan = "сеть";
const char* const kTransferSpeed = "скорость передачи";

// Popup menu.
const char* const kMenuHide = "свернуть в значок";
const char* const kMenuUsers = "пользователи";
const char* const kMenuAlarm = "вкл. оповещение";
const char* const kMenuDeleteAll = "удалить все данные";
const char* const kMenuAbout = "о программе";
const char* const kMenuSite = "сходить на сайт";
const char* const kMenuMail = "письмо автору";
const char* const kMenuExit = "выход";

constexpr int kMinWidth = 453;
constexpr int kMinHeight = 285;
/// How long the window stays put before a drag of the user's is stored.
constexpr int kGeometrySaveDelayMs = 400;

/// A month chart: the days along the bottom, `valueAxis` up the side.
MonthChartView* MonthChart(const char* name, const char* title, const char* valueAxis) {
    auto* chart = layout::Named(name, new MonthChartView);
    chart->SetTitles(ToQt(title), ToQt(kAxisDays), ToQt(valueAxis));
    return chart;
}

} // namespace

using namespace layout;

void TForm1::BuildControls() {
    setWindowTitle(ToQt(kAppTitle));
    // Title and border only: no minimise, maximise or close buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Scale = ScaleForFont(font());
    setMinimumSize(Scale.Size({kMinWidth, kMinHeight}));

    Page = Named("Page", new QTabWidget);
    setCentralWidget(Page);
    BuildUsersPage();
    BuildProcessesPage();
    BuildInternetPage();
    BuildTrafficPage();
    BuildSettingsPage();
    Page->setCurrentIndex(4);

    Timer1 = Named("Timer1", new QTimer(this));
    Timer1->setInterval(60000);
    Timer2 = Named("Timer2", new QTimer(this));
    Timer2->setInterval(Refresh->value() * 1000);
    GeometrySaveDelay = Named("GeometrySaveDelay", new QTimer(this));
    GeometrySaveDelay->setSingleShot(true);
    GeometrySaveDelay->setInterval(kGeometrySaveDelayMs);

    BuildMenus();
}

void TForm1::BuildUsersPage() {
    E1 = Named("E1", new QLineEdit);
    B1 = Button("B1", kAddUser);
    B1->setEnabled(false);
    CB1 = PickList("CB1");
    // Wide enough for the entry every list holds, "все пользователи".
    CB1->setMinimumContentsLength(16);
    B2 = Button("B2", kDeleteUser);

    GroupBoxStats = Named("GroupBoxStats", new QGroupBox(ToQt(kStatistics)));
    Label8 = Named("Label8", new QLabel(ToQt(kRecordZero)));
    Label8->setToolTip(ToQt(kRecordHint));
    Label34 = Named("Label34", new QLabel(ToQt(kMinimumZero)));
    Label13 = Named("Label13", new QLabel);
    auto* stats = new QVBoxLayout(GroupBoxStats);
    stats->addWidget(Label8);
    stats->addWidget(Label34);
    stats->addWidget(Label13);

    auto* left = new QVBoxLayout;
    left->addWidget(Caption(kAddUserLabel, E1));
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(E1, 1);
    addRow->addWidget(B1);
    left->addLayout(addRow);
    left->addWidget(Caption(kActiveUserLabel, CB1));
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(CB1, 1);
    userRow->addWidget(B2);
    left->addLayout(userRow);
    left->addWidget(GroupBoxStats);
    left->addStretch(1);

    mesyac = Named("mesyac", new QLabel);
    VDat = MonthPicker("VDat");
    Chart1 = MonthChart("Chart1", kUsersChartTitle, kAxisMinutes);
    BitBtn2 = Button("BitBtn2", kDeleteMonth, kDeleteMonthHint);
    BitBtn3 = Button("BitBtn3", kDeleteAll, kDeleteAllUserHint);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    auto* leftBox = new QWidget;
    leftBox->setLayout(left);
    leftBox->setMaximumWidth(Scale.Width(190));
    left->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leftBox);
    ExportUsers = ExportButton("ExportUsers");
    layout->addWidget(ChartColumn(mesyac, VDat, Chart1, BitBtn2, BitBtn3, 110, ExportUsers), 1);
    TabSheet1 = AddPage(Page, "TabSheet1", kPageUsers, content);
}

void TForm1::BuildProcessesPage() {
    CLB1 = Named("CLB1", new QListWidget);
    CLB1->setToolTip(ToQt(kProcessListHint));
    CLB1->setContextMenuPolicy(Qt::CustomContextMenu);
    E2 = PickList("E2");
    B3 = Button("B3", kAddProcess);
    B3->setEnabled(false);
    TypeProc1 = Named("TypeProc1", new QListWidget);
    B4 = Button("B4", kRemoveProcess);
    B5 = Button("B5", kTypicalView);
    E2->hide();
    B3->hide();
    TypeProc1->hide();
    B4->hide();

    auto* leftBox = new QWidget;
    leftBox->setMaximumWidth(Scale.Width(170));
    auto* left = new QVBoxLayout(leftBox);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(CLB1, 1);
    left->addWidget(E2);
    left->addWidget(B3);
    left->addWidget(TypeProc1, 1);
    left->addWidget(B4);
    left->addWidget(B5);

    mesyac1 = Named("mesyac1", new QLabel);
    PDat = MonthPicker("PDat");
    Chart2 = MonthChart("Chart2", kProcessChartTitle, kAxisMinutes);
    BitBtn1 = Button("BitBtn1", kDeleteMonth, kDeleteMonthHint);
    BitBtn4 = Button("BitBtn4", kDeleteAll, kDeleteAllUserHint);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->addWidget(leftBox);
    ExportProcesses = ExportButton("ExportProcesses");
    layout->addWidget(ChartColumn(mesyac1, PDat, Chart2, BitBtn1, BitBtn4, 110, ExportProcesses,
                                  BuildProgramHistory()),
                      1);
    TabSheet2 = AddPage(Page, "TabSheet2", kPageProcesses, content);
}

void TForm1::BuildInternetPage() {
    EditIP = PickList("EditIP");
    EditIP->setToolTip(ToQt(kYourIpHint));
    auto* ipLabel = Caption(kYourIp, EditIP);
    ipLabel->setToolTip(ToQt(kYourIpHint));

    GroupBoxInetAlarm = Named("GroupBoxInetAlarm", new QGroupBox(ToQt(kInetAlarmGroup)));
    CheckBox1 = Check("CheckBox1", kAlarmOn);
    BitBtn5 = Button("BitBtn5", kFileButton);
    Play = Button("Play", kPlayButton);
    PlayFile = NameLabel("PlayFile");
    RG1 = PlayModeGroup("RG1", "RG1Group", RG1Group);
    BitBtn5->setEnabled(false);
    Play->setEnabled(false);
    RG1->setEnabled(false);
    auto* alarm = new QGridLayout(GroupBoxInetAlarm);
    alarm->addWidget(CheckBox1, 0, 0, 1, 2);
    alarm->addWidget(BitBtn5, 1, 0);
    alarm->addWidget(Play, 1, 1);
    alarm->addWidget(PlayFile, 2, 0, 1, 2);
    alarm->addWidget(RG1, 0, 2, 4, 1);
    alarm->setRowStretch(3, 1);
    alarm->setColumnStretch(3, 1);

    Label7 = Named("Label7", new QLabel);
    IDat = MonthPicker("IDat");
    Chart3 = MonthChart("Chart3", kInternetChartTitle, kAxisMinutes);
    BitBtn6 = Button("BitBtn6", kDeleteMonth, kDeleteMonthHint);
    BitBtn7 = Button("BitBtn7", kDeleteAll, kDeleteAllInternetHint);

    // The chart fills what the window offers; the alarm settings follow
    // below it and scroll into view in a small window.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* ipRow = new QHBoxLayout;
    ipRow->addWidget(ipLabel);
    ipRow->addWidget(EditIP);
    ipRow->addStretch(1);
    layout->addLayout(ipRow);
    ExportInternet = ExportButton("ExportInternet");
    layout->addWidget(ChartColumn(Label7, IDat, Chart3, BitBtn6, BitBtn7, 160, ExportInternet), 1);
    layout->addWidget(GroupBoxInetAlarm);
    TabSheet4 = AddPage(Page, "TabSheet4", kPageInternet, content);
}

void TForm1::BuildTrafficPage() {
    C3 = PickList("C3");
    C3->addItem(ToQt(kLinkLan));
    // The item the traffic code compares with to tell the modem link.
    C3->addItem(ToQt(nettext::kShownModem));
    C3->setCurrentIndex(-1);
    Edit3 = PickList("Edit3");
    Edit3->setMinimumContentsLength(10);

    GroupBoxIdleAlarm = Named("GroupBoxIdleAlarm", new QGroupBox(ToQt(kIdleAlarmGroup)));
    CB3 = Check("CB3", kAlarmOn);
    CB3->setMouseTracking(true);
    CB3->installEventFilter(this);
    CheckBox4 = Check("CheckBox4", kWatchLan);
    CheckBox2 = Check("CheckBox2", kWatchModem);
    B13 = Button("B13", kFileButton);
    SB2 = Button("SB2", kPlayButton);
    E4 = NameLabel("E4");
    RG2 = PlayModeGroup("RG2", "RG2Group", RG2Group);
    TrackMin = Slider("TrackMin", 1, 30, 5, 1);
    Label16 = Named("Label16", new QLabel);
    Label15 = Named("Label15", new QLabel);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBox2, CheckBox4, B13, SB2, RG2, TrackMin})
        w->setEnabled(false);
    auto* alarm = new QGridLayout(GroupBoxIdleAlarm);
    alarm->addWidget(CB3, 0, 0, 1, 2);
    alarm->addWidget(CheckBox4, 1, 0);
    alarm->addWidget(CheckBox2, 1, 1);
    alarm->addWidget(B13, 2, 0);
    alarm->addWidget(SB2, 2, 1);
    alarm->addWidget(E4, 3, 0, 1, 2);
    alarm->addWidget(RG2, 0, 2, 3, 1);
    alarm->addWidget(TrackMin, 3, 2);
    alarm->addWidget(Label16, 4, 0, 1, 3);
    alarm->addWidget(Label15, 5, 0, 1, 3);
    alarm->setColumnStretch(3, 1);

    Label11 = Named("Label11", new QLabel);
    TDat = MonthPicker("TDat");
    Chart5 = MonthChart("Chart5", kTrafficChartTitle, kAxisKbytes);
    Chart5->setToolTip(ToQt(kTrafficChartHint));
    BitBtn11 = Button("BitBtn11", kDeleteMonth, kDeleteMonthHint);
    BitBtn12 = Button("BitBtn12", kDeleteAll, kDeleteAllTrafficHint);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(C3);
    linkRow->addWidget(Caption(kTransferSpeed, Edit3));
    linkRow->addWidget(Edit3);
    linkRow->addStretch(1);
    layout->addLayout(linkRow);
    ExportTraffic = ExportButton("ExportTraffic");
    layout->addWidget(ChartColumn(Label11, TDat, Chart5, BitBtn11, BitBtn12, 160, ExportTraffic),
                      1);
    layout->addWidget(GroupBoxIdleAlarm);
    layout->addWidget(BuildQuotaGroup());
    TabSheet5 = AddPage(Page, "TabSheet5", kPageTraffic, content);
}

void TForm1::BuildMenus() {
    PopupMenu1 = Named("PopupMenu1", new QMenu(this));
    auto item = [this](const char* name, const char* text) {
        QAction* action = PopupMenu1->addAction(ToQt(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    N4 = item("N4", kMenuHide);
    N3 = Named("N3", PopupMenu1->addSeparator());
    N7Menu = Named("N7Menu", PopupMenu1->addMenu(ToQt(kMenuUsers)));
    N7 = Named("N7", N7Menu->menuAction());
    N8 = item("N8", kMenuAlarm);
    N8->setCheckable(true);
    N2 = Named("N2", PopupMenu1->addSeparator());
    N1 = item("N1", kMenuDeleteAll);
    N6 = Named("N6", PopupMenu1->addSeparator());
    N5 = item("N5", kMenuAbout);
    N9 = item("N9", kMenuSite);
    N10 = item("N10", kMenuMail);
    N21 = item("N21", kMenuExit);

    PMenuProc = Named("PMenuProc", new QMenu(this));
    N11 = PMenuProc->addAction(ToQt(kKillProcess));
    N11->setObjectName(QStringLiteral("N11"));
}
