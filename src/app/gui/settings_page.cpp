// Builds the settings page "настройка" with its three inner pages.
#include "app/gui/settings_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/form_scale.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "core/app_texts.h"
#include "store/data_file.h"

namespace {

// Creates the controls of the settings page in one constructor and lays them out on three
// scrolling tabs. The builders of app/layout_helpers.h make the widgets without a parent; placing
// them in layouts, and finally PageControl2 in the page's own layout, puts the whole tree under
// the page, which then deletes it. The pointers stay in private members that TForm1 reaches as a
// friend. No signal is connected and no stored setting is read here, so the values given are only
// starting ones.
const char* const kPageNet = "сети/интернет";
const char* const kPageCharts = "графиков";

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
// The position here becomes the item's index in IconStyle, 0 for the first and 4 for the last, so
// inserting or reordering texts changes what an index stands for.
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
const char* const kPromGroup = "показатели для Prometheus";
const char* const kPromFolderLabel = "папка для файла taviro.prom (пусто — не писать):";
const char* const kPromFolderHint = "каждую минуту сюда записывается taviro.prom для textfile "
                                    "collector у node_exporter";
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

// Unscaled: ScaleForFont turns it into the real width for the page's font before it is applied to
// Label36 and Label37.
constexpr int kInterfaceLabelWidth = 145;

} // namespace

using namespace layout;

SettingsPage::SettingsPage() {
    setObjectName(QStringLiteral("TabSheet3"));
    PageControl2 = Named("PageControl2", new QTabWidget);

    // "Тавиро": program-wide settings.
    CB2 = Check("CB2", kAutorun);
    NEZamorozit = Check("NEZamorozit", kNoPause, kNoPauseHint);
    CheckBox3 = Check("CheckBox3", kDetectUser, kDetectUserHint);
    AutoUser = Check("AutoUser", kAutoUser, kAutoUserHint);
    CB4 = Check("CB4", kOnTop);
    // Hidden explicitly, so showing the page does not bring it up. It still sits in the column
    // below, where a hidden widget takes no room, and its pointer stays usable.
    CB4->hide();

    GroupBoxIcon = Named("GroupBoxIcon", new QGroupBox(ToQt(kIconGroup)));
    IconStyle = PickList("IconStyle");
    for (const char* text : kIconStyles)
        IconStyle->addItem(ToQt(text));
    // Adding the first item to an empty combo box selects it, so the selection is cleared after
    // the loop; cleared before it, item 0 would end up chosen.
    IconStyle->setCurrentIndex(-1);
    // Colours are 0x00BBGGRR: 65280 is 0x00FF00, green 255 with no red or blue, and the 0 of the
    // next swatch is black.
    Text_color = Swatch("Text_color", 65280);
    bg_color = Swatch("bg_color", 0);
    GroupBoxIconColours =
        Named("GroupBoxIconColours",
              SwatchGroup(kIconColoursGroup, {{Text_color, kIconText}, {bg_color, kIconBack}}));
    auto* icon = new QVBoxLayout(GroupBoxIcon);
    icon->addWidget(IconStyle);
    icon->addWidget(GroupBoxIconColours);

    LB_Text = Swatch("LB_Text", 65280);
    LB_BG = Swatch("LB_BG", 0);
    GroupBoxListColours =
        Named("GroupBoxListColours",
              SwatchGroup(kListColoursGroup, {{LB_Text, kListText}, {LB_BG, kListBack}}));

    GroupBox4 = Named("GroupBox4", new QGroupBox(ToQt(kRefreshGroup)));
    // The group box itself gets mouse moves with no button held; the setting does not pass on to
    // the slider inside it.
    GroupBox4->setMouseTracking(true);
    Refresh = Slider("Refresh", 1, 20, 5, 1);
    (new QVBoxLayout(GroupBox4))->addWidget(Refresh);

    GroupBoxAlpha = Named("GroupBoxAlpha", new QGroupBox(ToQt(kAlphaGroup)));
    // The last argument is both the tick spacing and the page step, so one page step up from 230
    // gives 233.
    TrackAlpha = Slider("TrackAlpha", 150, 255, 230, 3);
    (new QVBoxLayout(GroupBoxAlpha))->addWidget(TrackAlpha);

    // Figures for node_exporter's textfile collector.
    GroupBoxProm = Named("GroupBoxProm", new QGroupBox(ToQt(kPromGroup)));
    PromFolder = Named("PromFolder", new QLineEdit);
    PromFolder->setToolTip(ToQt(kPromFolderHint));
    PromFolder->setClearButtonEnabled(true);
    auto* prom = new QVBoxLayout(GroupBoxProm);
    prom->addWidget(Caption(kPromFolderLabel, PromFolder));
    prom->addWidget(PromFolder);

    auto* taviro = new QWidget;
    auto* column = new QVBoxLayout(taviro);
    // The order of this list is the order on the page, top to bottom. The element type is spelled
    // out because the pointers are of different classes and a plain braced list would have no
    // common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{CB2, NEZamorozit, CheckBox3, AutoUser,
                                                      GroupBoxIcon, GroupBoxListColours, GroupBox4,
                                                      GroupBoxAlpha, GroupBoxProm, CB4})
        column->addWidget(w);
    // Takes the spare height of a tall page, so the controls stay together at the top.
    column->addStretch(1);
    TabSheet6 = AddPage(PageControl2, "TabSheet6", kAppTitle, taviro);

    // "сети/интернет": the two links side by side, then the LAN address.
    CB5 = PickList("CB5");
    CB6 = PickList("CB6");
    auto numberLabel = [](const char* name) {
        auto* label = Named(name, new QLabel(QStringLiteral("0")));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    Label36 = NameLabel("Label36");
    // A fixed width keeps the column from changing with the length of the interface name. It is
    // computed once from the font at construction and does not follow a later font change.
    Label36->setFixedWidth(ScaleForFont(font()).Width(kInterfaceLabelWidth));
    Label37 = NameLabel("Label37");
    Label37->setFixedWidth(ScaleForFont(font()).Width(kInterfaceLabelWidth));
    Label23 = numberLabel("Label23");
    Label30 = numberLabel("Label30");
    Label18 = numberLabel("Label18");
    Label24 = numberLabel("Label24");
    Label32 = numberLabel("Label32");
    Label31 = numberLabel("Label31");
    Edit1 = Named("Edit1", new QLineEdit(ToQt(datafile::kNone)));
    Edit1->setToolTip(ToQt(kLanIpHint));
    auto* lanIpLabel = Caption(kLanIpLabel, Edit1);
    lanIpLabel->setToolTip(ToQt(kLanIpHint));

    auto* net = new QWidget;
    auto* netGrid = new QGridLayout(net);
    netGrid->addWidget(Caption(kColumnLan), 0, 1);
    netGrid->addWidget(Caption(kColumnModem), 0, 2);
    netGrid->addWidget(CB5, 1, 1);
    netGrid->addWidget(CB6, 1, 2);
    const char* rows[] = {kRowInterface, kRowSpeed, kRowReceived, kRowSent};
    // Both arrays run parallel to rows, and the numbers in the names do not follow that order. For
    // r = 2 the caption is kRowReceived, with Label30 and Label32 beside it in grid row 4. A new
    // row needs an entry in all three arrays, a higher loop limit, and the fixed rows 6 and 7
    // below moved down.
    QLabel* lan[] = {Label36, Label23, Label30, Label18};
    QLabel* modem[] = {Label37, Label24, Label32, Label31};
    for (int r = 0; r < 4; ++r) {
        netGrid->addWidget(Caption(rows[r]), r + 2, 0);
        netGrid->addWidget(lan[r], r + 2, 1);
        netGrid->addWidget(modem[r], r + 2, 2);
    }
    // The loop ends at grid row 5, so this is the next free one. The caption spans columns 0 and
    // 1, leaving column 2 for the field.
    netGrid->addWidget(lanIpLabel, 6, 0, 1, 2);
    netGrid->addWidget(Edit1, 6, 2);
    // Row 7 and column 3 hold nothing; they absorb the spare space so that the grid stays compact
    // in the top left corner.
    netGrid->setRowStretch(7, 1);
    netGrid->setColumnStretch(3, 1);
    TabSheet7 = AddPage(PageControl2, "TabSheet7", kPageNet, net);

    // "графиков": the bar colours.
    Shape1 = Swatch("Shape1", 255);
    Shape3 = Swatch("Shape3", 255);
    // 48896 is 0x00BF00, a green of 191; the 255 of the two swatches above is 0x0000FF, full red,
    // since red is the low byte.
    Shape5 = Swatch("Shape5", 48896);
    auto* charts = new QWidget;
    auto* chartsLayout = new QVBoxLayout(charts);
    // The group's title already says what the single swatch is for, so its own caption is empty.
    chartsLayout->addWidget(SwatchGroup(kTimeColourGroup, {{Shape1, ""}}));
    chartsLayout->addWidget(
        SwatchGroup(kTrafficColourGroup, {{Shape3, kIncoming}, {Shape5, kOutgoing}}));
    chartsLayout->addStretch(1);
    TabSheet8 = AddPage(PageControl2, "TabSheet8", kPageCharts, charts);

    auto* settings = new QVBoxLayout(this);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->addWidget(PageControl2);
}
