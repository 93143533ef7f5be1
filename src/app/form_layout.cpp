// Builds TForm1's shell: the main page control with the pages (each page
// builds its own controls), the timers and the popup menu. Pages scroll when
// the window is smaller than their content, so it keeps its minimum size.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/gui/process_page.h"
#include "accounting/gui/users_page.h"
#include "app/form.h"
#include "app/gui/settings_page.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "charts/gui/chart_page.h"
#include "core/app_texts.h"
#include "network/gui/internet_page.h"
#include "network/gui/traffic_page.h"

namespace {

// Window and pages.
const char* const kPageUsers = "пользователи";
const char* const kPageProcesses = "процессы";
const char* const kPageInternet = "интернет";
const char* const kPageTraffic = "трафик";
const char* const kPageSettings = "настройка";

// Popup menu.
const char* const kMenuHide = "свернуть в значок";
const char* const kMenuUsers = "пользователи";
const char* const kMenuAlarm = "вкл. оповещение";
const char* const kMenuDeleteAll = "удалить все данные";
const char* const kMenuAbout = "о программе";
const char* const kMenuSite = "сходить на сайт";
const char* const kMenuMail = "письмо автору";
const char* const kMenuExit = "выход";

// ResizeChecked also raises its target to this minimum, so a request for 300 x 400 becomes 453 x
// 400.
constexpr int kMinWidth = 453;
constexpr int kMinHeight = 285;
/// How long the window stays put before a drag of the user's is stored.
constexpr int kGeometrySaveDelayMs = 400;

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
    Timer2->setInterval(SettingsTab->Refresh->value() * 1000);
    GeometrySaveDelay = Named("GeometrySaveDelay", new QTimer(this));
    GeometrySaveDelay->setSingleShot(true);
    GeometrySaveDelay->setInterval(kGeometrySaveDelayMs);

    BuildMenus();
}

void TForm1::BuildUsersPage() {
    UsersTab = new UsersPage;
    UsersChart = UsersTab->Charts;
    TabSheet1 = AddPage(Page, "TabSheet1", kPageUsers, UsersTab);
}

void TForm1::BuildProcessesPage() {
    ProcessTab = new ProcessPage;
    ProcessChart = ProcessTab->Charts;
    TabSheet2 = AddPage(Page, "TabSheet2", kPageProcesses, ProcessTab);
}

void TForm1::BuildInternetPage() {
    InternetTab = new InternetPage;
    InternetChart = InternetTab->Charts;
    TabSheet4 = AddPage(Page, "TabSheet4", kPageInternet, InternetTab);
}

void TForm1::BuildTrafficPage() {
    TrafficTab = new TrafficPage;
    TrafficChart = TrafficTab->Charts;
    TrafficTab->CB3->installEventFilter(this);
    TabSheet5 = AddPage(Page, "TabSheet5", kPageTraffic, TrafficTab);
}

void TForm1::BuildSettingsPage() {
    SettingsTab = new SettingsPage;
    SettingsTab->GroupBox4->installEventFilter(this);
    TabSheet3 = SettingsTab;
    Page->addTab(TabSheet3, ToQt(kPageSettings));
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
}
