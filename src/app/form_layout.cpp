// Builds TForm1's pages, controls and menus with their captions, hints,
// ranges and design values. Every control's object name is its member name.
// Dense columns sit in scroll areas so the window keeps its minimum size.
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/form.h"
#include "app/radio_group.h"
#include "store/data_file.h"

namespace {

// Window and pages.
const char* const kCaption = "Тавиро";
const char* const kPageUsers = "пользователи";
const char* const kPageProcesses = "процессы";
const char* const kPageInternet = "интернет";
const char* const kPageTraffic = "трафик";
const char* const kPageSettings = "настройка";
const char* const kPageTaviro = "Тавиро";
const char* const kPageNet = "сети/интернет";
const char* const kPageCharts = "графиков";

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
const char* const kPlayMode = "способ воспроизведения";
const char* const kPlayModes[] = {"1 раз", "пока не выключат", "выкл. при движении мыши"};
const char* const kLinkLan = "сеть";
const char* const kLinkModem = "интернет";
const char* const kWatchModem = "модем";
const char* const kWatchLan = "сеть";
const char* const kTransferSpeed = "скорость передачи";

// Settings page.
const char* const kAutorun = "запускать 'Тавиро' при старте системы";
const char* const kNoPause = "не переходить в режим паузы при \"все пользователи\"";
const char* const kNoPauseHint = "если текущий пользователь = \"все пользователи\", то время "
                                 "продолжает считаться но только для суммарного времени "
                                 "пользователей";
const char* const kAutoUser = "выкл. автосмену пользователей";
const char* const kAutoUserHint = "программа не будет сменять автоматически пользователя";
const char* const kDetectUser = "определять пользователя windows, если он есть в списке "
                                "пользователей";
const char* const kDetectUserHint = "делать активным по умолчанию в Тавиро текущего "
                                    "пользователя windows";
const char* const kIconGroup = "выбор иконки в трее";
const char* const kIconStyles[] = {"иконка \"Тавиро\"", "счётчик проведённого времени",
                                   "объем свободной ОП", "процент загруженности ОП",
                                   "объем свободной виртуальной памяти"};
const char* const kIconColoursGroup = "выбор цветов для иконки в цифровом стиле";
const char* const kIconText = "текст иконки";
const char* const kIconBack = "фон иконки";
const char* const kListColoursGroup = "выбор цвета для списков и полей ввода";
const char* const kListText = "текст";
const char* const kListBack = "фон";
const char* const kRefreshGroup = "частота обновления(сек.) ";
const char* const kAlphaGroup = "Прозрачность(только XP/2k)";
const char* const kOnTop = "поверх всех окон";
const char* const kColumnLan = "сеть";
const char* const kColumnModem = "интернет";
const char* const kRowInterface = "интерфейс:";
const char* const kRowSpeed = "скорость бит/с:";
const char* const kRowReceived = "получено:";
const char* const kRowSent = "отправлено:";
const char* const kLanIpLabel = "введите свой сетевой IP";
const char* const kLanIpHint = "один из адресов на вкладке 'интернет'";
const char* const kTimeColourGroup = "выбор цвета для графиков времени";
const char* const kTrafficColourGroup = "выбор цвета для графиков трафика";
const char* const kIncoming = "входящий";
const char* const kOutgoing = "исходящий";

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
constexpr int kInterfaceLabelWidth = 145;

template <class W> W* Named(const char* name, W* widget) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* Caption(const char* text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text));
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QPushButton* Button(const char* name, const char* text, const char* hint = nullptr) {
    auto* button = Named(name, new QPushButton(QString::fromUtf8(text)));
    if (hint)
        button->setToolTip(QString::fromUtf8(hint));
    return button;
}

QCheckBox* Check(const char* name, const char* text, const char* hint = nullptr) {
    auto* box = Named(name, new QCheckBox(QString::fromUtf8(text)));
    if (hint)
        box->setToolTip(QString::fromUtf8(hint));
    return box;
}

QSlider* Slider(const char* name, int min, int max, int value, int tick) {
    auto* slider = Named(name, new QSlider(Qt::Horizontal));
    slider->setRange(min, max);
    slider->setSingleStep(1);
    slider->setPageStep(tick);
    slider->setTickInterval(tick);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setValue(value);
    return slider;
}

QDateEdit* MonthPicker(const char* name) {
    auto* picker = Named(name, new QDateEdit);
    picker->setDisplayFormat(QStringLiteral("MM.yyyy"));
    picker->setMinimumDate(QDate(2002, 11, 1));
    picker->setCalendarPopup(true);
    return picker;
}

QComboBox* PickList(const char* name) {
    auto* box = Named(name, new QComboBox);
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

/// A radio group of the three play modes, no item checked.
QGroupBox* PlayModeGroup(const char* name, const char* groupName, QButtonGroup*& group) {
    auto* box = Named(name, new QGroupBox(QString::fromUtf8(kPlayMode)));
    group = Named(groupName, new QButtonGroup(box));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    int id = 0;
    for (const char* text : kPlayModes) {
        auto* radio = new QRadioButton(QString::fromUtf8(text));
        radio->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(id));
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    SetRadioIndex(group, -1);
    KeepRadioExclusive(group);
    return box;
}

/// A page of `tabs` whose content scrolls when the window is smaller than it.
QWidget* AddPage(QTabWidget* tabs, const char* name, const char* caption, QWidget* content) {
    auto* page = Named(name, new QWidget);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    tabs->addTab(page, QString::fromUtf8(caption));
    return page;
}

/// The chart column of a chart page: month label and picker above the chart,
/// the two delete buttons below it.
QWidget* ChartColumn(QLabel* month, QDateEdit* picker, MonthChartView* chart, QPushButton* delMonth,
                     QPushButton* delAll) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(month);
    top->addStretch(1);
    top->addWidget(picker);
    layout->addLayout(top);
    chart->setMinimumSize(180, 110);
    chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(chart, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(delMonth);
    bottom->addWidget(delAll);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    return column;
}

QWidget* SwatchRow(ColourSwatch* swatch, const char* text) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(swatch);
    layout->addWidget(Caption(text));
    layout->addStretch(1);
    return row;
}

} // namespace

void TForm1::BuildControls() {
    setWindowTitle(QString::fromUtf8(kCaption));
    // Title and border only: no minimise, maximise or close buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(kMinWidth, kMinHeight);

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

    BuildMenus();
}

void TForm1::BuildUsersPage() {
    E1 = Named("E1", new QLineEdit);
    B1 = Button("B1", kAddUser);
    B1->setEnabled(false);
    CB1 = PickList("CB1");
    B2 = Button("B2", kDeleteUser);

    GroupBoxStats = Named("GroupBoxStats", new QGroupBox(QString::fromUtf8(kStatistics)));
    Label8 = Named("Label8", new QLabel(QString::fromUtf8(kRecordZero)));
    Label8->setToolTip(QString::fromUtf8(kRecordHint));
    Label34 = Named("Label34", new QLabel(QString::fromUtf8(kMinimumZero)));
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
    Chart1 = Named("Chart1", new MonthChartView);
    Chart1->SetTitles(QString::fromUtf8(kUsersChartTitle), QString::fromUtf8(kAxisDays),
                      QString::fromUtf8(kAxisMinutes));
    BitBtn2 = Button("BitBtn2", kDeleteMonth, kDeleteMonthHint);
    BitBtn3 = Button("BitBtn3", kDeleteAll, kDeleteAllUserHint);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    auto* leftBox = new QWidget;
    leftBox->setLayout(left);
    leftBox->setMaximumWidth(190);
    left->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leftBox);
    layout->addWidget(ChartColumn(mesyac, VDat, Chart1, BitBtn2, BitBtn3), 1);
    TabSheet1 = AddPage(Page, "TabSheet1", kPageUsers, content);
}

void TForm1::BuildProcessesPage() {
    CLB1 = Named("CLB1", new QListWidget);
    CLB1->setToolTip(QString::fromUtf8(kProcessListHint));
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
    leftBox->setMaximumWidth(170);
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
    Chart2 = Named("Chart2", new MonthChartView);
    Chart2->SetTitles(QString::fromUtf8(kProcessChartTitle), QString::fromUtf8(kAxisDays),
                      QString::fromUtf8(kAxisMinutes));
    BitBtn1 = Button("BitBtn1", kDeleteMonth, kDeleteMonthHint);
    BitBtn4 = Button("BitBtn4", kDeleteAll, kDeleteAllUserHint);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->addWidget(leftBox);
    layout->addWidget(ChartColumn(mesyac1, PDat, Chart2, BitBtn1, BitBtn4), 1);
    TabSheet2 = AddPage(Page, "TabSheet2", kPageProcesses, content);
}

void TForm1::BuildInternetPage() {
    EditIP = PickList("EditIP");
    EditIP->setToolTip(QString::fromUtf8(kYourIpHint));
    auto* ipLabel = Caption(kYourIp, EditIP);
    ipLabel->setToolTip(QString::fromUtf8(kYourIpHint));

    GroupBoxInetAlarm =
        Named("GroupBoxInetAlarm", new QGroupBox(QString::fromUtf8(kInetAlarmGroup)));
    CheckBox1 = Check("CheckBox1", kAlarmOn);
    BitBtn5 = Button("BitBtn5", kFileButton);
    Play = Button("Play", kPlayButton);
    PlayFile = Named("PlayFile", new QLabel);
    RG1 = PlayModeGroup("RG1", "RG1Group", RG1Group);
    BitBtn5->setEnabled(false);
    Play->setEnabled(false);
    RG1->setEnabled(false);
    auto* alarm = new QVBoxLayout(GroupBoxInetAlarm);
    alarm->addWidget(CheckBox1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(BitBtn5);
    fileRow->addWidget(Play);
    alarm->addLayout(fileRow);
    alarm->addWidget(PlayFile);
    alarm->addWidget(RG1);

    auto* leftBox = new QWidget;
    leftBox->setMaximumWidth(200);
    auto* left = new QVBoxLayout(leftBox);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(ipLabel);
    left->addWidget(EditIP);
    left->addWidget(GroupBoxInetAlarm);
    left->addStretch(1);

    Label7 = Named("Label7", new QLabel);
    IDat = MonthPicker("IDat");
    Chart3 = Named("Chart3", new MonthChartView);
    Chart3->SetTitles(QString::fromUtf8(kInternetChartTitle), QString::fromUtf8(kAxisDays),
                      QString::fromUtf8(kAxisMinutes));
    BitBtn6 = Button("BitBtn6", kDeleteMonth, kDeleteMonthHint);
    BitBtn7 = Button("BitBtn7", kDeleteAll, kDeleteAllInternetHint);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->addWidget(leftBox);
    layout->addWidget(ChartColumn(Label7, IDat, Chart3, BitBtn6, BitBtn7), 1);
    TabSheet4 = AddPage(Page, "TabSheet4", kPageInternet, content);
}

void TForm1::BuildTrafficPage() {
    C3 = PickList("C3");
    C3->addItem(QString::fromUtf8(kLinkLan));
    C3->addItem(QString::fromUtf8(kLinkModem));
    C3->setCurrentIndex(-1);
    Edit3 = PickList("Edit3");

    GroupBoxIdleAlarm =
        Named("GroupBoxIdleAlarm", new QGroupBox(QString::fromUtf8(kIdleAlarmGroup)));
    CB3 = Check("CB3", kAlarmOn);
    CB3->setMouseTracking(true);
    CB3->installEventFilter(this);
    CheckBox4 = Check("CheckBox4", kWatchLan);
    CheckBox2 = Check("CheckBox2", kWatchModem);
    B13 = Button("B13", kFileButton);
    SB2 = Button("SB2", kPlayButton);
    E4 = Named("E4", new QLabel);
    RG2 = PlayModeGroup("RG2", "RG2Group", RG2Group);
    TrackMin = Slider("TrackMin", 1, 30, 5, 1);
    Label16 = Named("Label16", new QLabel);
    Label15 = Named("Label15", new QLabel);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBox2, CheckBox4, B13, SB2, RG2, TrackMin})
        w->setEnabled(false);
    auto* alarm = new QVBoxLayout(GroupBoxIdleAlarm);
    alarm->addWidget(CB3);
    auto* links = new QHBoxLayout;
    links->addWidget(CheckBox4);
    links->addWidget(CheckBox2);
    alarm->addLayout(links);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(B13);
    fileRow->addWidget(SB2);
    alarm->addLayout(fileRow);
    alarm->addWidget(E4);
    alarm->addWidget(RG2);
    alarm->addWidget(TrackMin);
    alarm->addWidget(Label16);
    alarm->addWidget(Label15);

    auto* leftBox = new QWidget;
    leftBox->setMaximumWidth(200);
    auto* left = new QVBoxLayout(leftBox);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(C3);
    left->addWidget(Caption(kTransferSpeed, Edit3));
    left->addWidget(Edit3);
    left->addWidget(GroupBoxIdleAlarm);
    left->addStretch(1);

    Label11 = Named("Label11", new QLabel);
    TDat = MonthPicker("TDat");
    Chart5 = Named("Chart5", new MonthChartView);
    Chart5->SetTitles(QString::fromUtf8(kTrafficChartTitle), QString::fromUtf8(kAxisDays),
                      QString::fromUtf8(kAxisKbytes));
    Chart5->setToolTip(QString::fromUtf8(kTrafficChartHint));
    BitBtn11 = Button("BitBtn11", kDeleteMonth, kDeleteMonthHint);
    BitBtn12 = Button("BitBtn12", kDeleteAll, kDeleteAllTrafficHint);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->addWidget(leftBox);
    layout->addWidget(ChartColumn(Label11, TDat, Chart5, BitBtn11, BitBtn12), 1);
    TabSheet5 = AddPage(Page, "TabSheet5", kPageTraffic, content);
}

void TForm1::BuildSettingsPage() {
    PageControl2 = Named("PageControl2", new QTabWidget);

    // "Тавиро": program-wide settings.
    CB2 = Check("CB2", kAutorun);
    NEZamorozit = Check("NEZamorozit", kNoPause, kNoPauseHint);
    CheckBox3 = Check("CheckBox3", kDetectUser, kDetectUserHint);
    AutoUser = Check("AutoUser", kAutoUser, kAutoUserHint);
    CB4 = Check("CB4", kOnTop);
    CB4->hide();

    GroupBoxIcon = Named("GroupBoxIcon", new QGroupBox(QString::fromUtf8(kIconGroup)));
    IconStyle = PickList("IconStyle");
    for (const char* text : kIconStyles)
        IconStyle->addItem(QString::fromUtf8(text));
    IconStyle->setCurrentIndex(-1);
    GroupBoxIconColours =
        Named("GroupBoxIconColours", new QGroupBox(QString::fromUtf8(kIconColoursGroup)));
    Text_color = Named("Text_color", new ColourSwatch);
    Text_color->SetColour(65280);
    bg_color = Named("bg_color", new ColourSwatch);
    bg_color->SetColour(0);
    auto* iconColours = new QHBoxLayout(GroupBoxIconColours);
    iconColours->addWidget(SwatchRow(Text_color, kIconText));
    iconColours->addWidget(SwatchRow(bg_color, kIconBack));
    auto* icon = new QVBoxLayout(GroupBoxIcon);
    icon->addWidget(IconStyle);
    icon->addWidget(GroupBoxIconColours);

    GroupBoxListColours =
        Named("GroupBoxListColours", new QGroupBox(QString::fromUtf8(kListColoursGroup)));
    LB_Text = Named("LB_Text", new ColourSwatch);
    LB_Text->SetColour(65280);
    LB_BG = Named("LB_BG", new ColourSwatch);
    LB_BG->SetColour(0);
    auto* listColours = new QHBoxLayout(GroupBoxListColours);
    listColours->addWidget(SwatchRow(LB_Text, kListText));
    listColours->addWidget(SwatchRow(LB_BG, kListBack));

    GroupBox4 = Named("GroupBox4", new QGroupBox(QString::fromUtf8(kRefreshGroup)));
    GroupBox4->setMouseTracking(true);
    GroupBox4->installEventFilter(this);
    Refresh = Slider("Refresh", 1, 20, 5, 1);
    (new QVBoxLayout(GroupBox4))->addWidget(Refresh);

    GroupBoxAlpha = Named("GroupBoxAlpha", new QGroupBox(QString::fromUtf8(kAlphaGroup)));
    TrackAlpha = Slider("TrackAlpha", 150, 255, 230, 3);
    (new QVBoxLayout(GroupBoxAlpha))->addWidget(TrackAlpha);

    auto* taviro = new QWidget;
    auto* grid = new QGridLayout(taviro);
    grid->addWidget(CB2, 0, 0, 1, 2);
    grid->addWidget(NEZamorozit, 1, 0, 1, 2);
    grid->addWidget(CheckBox3, 2, 0, 1, 2);
    grid->addWidget(AutoUser, 3, 0, 1, 2);
    grid->addWidget(GroupBoxIcon, 4, 0, 2, 1);
    grid->addWidget(GroupBoxListColours, 4, 1);
    grid->addWidget(GroupBox4, 5, 1);
    grid->addWidget(GroupBoxAlpha, 6, 1);
    grid->addWidget(CB4, 6, 0);
    grid->setRowStretch(7, 1);
    TabSheet6 = AddPage(PageControl2, "TabSheet6", kPageTaviro, taviro);

    // "сети/интернет": the two links side by side, then the LAN address.
    CB5 = PickList("CB5");
    CB6 = PickList("CB6");
    auto numberLabel = [](const char* name) {
        auto* label = Named(name, new QLabel(QStringLiteral("0")));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    Label36 = Named("Label36", new QLabel);
    Label36->setFixedWidth(kInterfaceLabelWidth);
    Label37 = Named("Label37", new QLabel);
    Label37->setFixedWidth(kInterfaceLabelWidth);
    Label23 = numberLabel("Label23");
    Label30 = numberLabel("Label30");
    Label18 = numberLabel("Label18");
    Label24 = numberLabel("Label24");
    Label32 = numberLabel("Label32");
    Label31 = numberLabel("Label31");
    Edit1 = Named("Edit1", new QLineEdit(QString::fromUtf8(datafile::kNone)));
    Edit1->setToolTip(QString::fromUtf8(kLanIpHint));
    auto* lanIpLabel = Caption(kLanIpLabel, Edit1);
    lanIpLabel->setToolTip(QString::fromUtf8(kLanIpHint));

    auto* net = new QWidget;
    auto* netGrid = new QGridLayout(net);
    netGrid->addWidget(Caption(kColumnLan), 0, 1);
    netGrid->addWidget(Caption(kColumnModem), 0, 2);
    netGrid->addWidget(CB5, 1, 1);
    netGrid->addWidget(CB6, 1, 2);
    const char* rows[] = {kRowInterface, kRowSpeed, kRowReceived, kRowSent};
    QLabel* lan[] = {Label36, Label23, Label30, Label18};
    QLabel* modem[] = {Label37, Label24, Label32, Label31};
    for (int r = 0; r < 4; ++r) {
        netGrid->addWidget(Caption(rows[r]), r + 2, 0);
        netGrid->addWidget(lan[r], r + 2, 1);
        netGrid->addWidget(modem[r], r + 2, 2);
    }
    netGrid->addWidget(lanIpLabel, 6, 0, 1, 2);
    netGrid->addWidget(Edit1, 6, 2);
    netGrid->setRowStretch(7, 1);
    netGrid->setColumnStretch(3, 1);
    TabSheet7 = AddPage(PageControl2, "TabSheet7", kPageNet, net);

    // "графиков": the bar colours.
    Shape1 = Named("Shape1", new ColourSwatch);
    Shape1->SetColour(255);
    Shape3 = Named("Shape3", new ColourSwatch);
    Shape3->SetColour(255);
    Shape5 = Named("Shape5", new ColourSwatch);
    Shape5->SetColour(48896);
    auto* timeGroup = new QGroupBox(QString::fromUtf8(kTimeColourGroup));
    (new QHBoxLayout(timeGroup))->addWidget(SwatchRow(Shape1, ""));
    auto* trafficGroup = new QGroupBox(QString::fromUtf8(kTrafficColourGroup));
    auto* trafficRow = new QHBoxLayout(trafficGroup);
    trafficRow->addWidget(SwatchRow(Shape3, kIncoming));
    trafficRow->addWidget(SwatchRow(Shape5, kOutgoing));
    auto* charts = new QWidget;
    auto* chartsLayout = new QVBoxLayout(charts);
    chartsLayout->addWidget(timeGroup);
    chartsLayout->addWidget(trafficGroup);
    chartsLayout->addStretch(1);
    TabSheet8 = AddPage(PageControl2, "TabSheet8", kPageCharts, charts);

    TabSheet3 = Named("TabSheet3", new QWidget);
    auto* settings = new QVBoxLayout(TabSheet3);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->addWidget(PageControl2);
    Page->addTab(TabSheet3, QString::fromUtf8(kPageSettings));
}

void TForm1::BuildMenus() {
    PopupMenu1 = Named("PopupMenu1", new QMenu(this));
    auto item = [this](const char* name, const char* text) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    N4 = item("N4", kMenuHide);
    N3 = Named("N3", PopupMenu1->addSeparator());
    N7Menu = Named("N7Menu", PopupMenu1->addMenu(QString::fromUtf8(kMenuUsers)));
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
    N11 = PMenuProc->addAction(QString::fromUtf8(kKillProcess));
    N11->setObjectName(QStringLiteral("N11"));
}
