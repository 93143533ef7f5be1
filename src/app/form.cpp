// TForm1's construction, its window events and the shell's connections.
#include "app/form.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHideEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include "app/program_end.h"
#include "app/screen_placement.h"
#include "tray/gui/tray_host.h"

TForm1::TForm1(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
               QWidget* parent)
    : TForm1(platform, dialogs, tray, clock, platform.DataFilePath(), parent) {}

TForm1::TForm1(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
               const std::string& dataFilePath, QWidget* parent)
    : QMainWindow(parent), Sys(platform), Dlg(dialogs), Tray(tray), Clk(clock),
      Run(platform, clock, dataFilePath) {
    setObjectName(QStringLiteral("TForm1"));
    BuildControls();
    if (!WindowSystem.AppliesWindowOpacity) {
        OwnOpacity = std::make_unique<DrawnOpacity>(*this);
        OwnOpacity->Cover(Page); // the status bar joins it when it is made
    }
    ConnectShell();
    ConnectUsers();
    ConnectProcesses();
    ConnectCharts();
    ConnectExport();
    ConnectProgramHistory();
    ConnectNetwork();
    ConnectAlarms();
    ConnectSoundProblems();
    ConnectQuota();
    ConnectTray();
    ConnectSettings();
    ConnectMetrics();
    ConnectYearView();
    ConnectChartImages();
    // Both timers run from the window's creation, so ticks and refreshes
    // also run inside the first-user prompt at the end of start-up.
    Timer1->start();
    Timer2->start();
    // Set before start-up's boxes open, so that ending the program from
    // inside one of them saves this window's state.
    SetProgramEndSave([this] { Shutdown(); });
    FormCreate();
}

TForm1::~TForm1() {
    // Children are destroyed after this body, while their signals are still
    // connected; a tab or list emitting on its way out must not reach
    // handlers of a half-destroyed window.
    TrafficTab->CB3->removeEventFilter(this);
    SettingsTab->GroupBox4->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    Tray.disconnect(this);
    // The watch's callback and the sound's report write into this window's state.
    Sys.StopActivityWatch();
    Sys.SetSoundProblemReport(nullptr);
    // The run ends with its window.
    ResetProgramEnd();
}

void TForm1::ConnectShell() {
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(N21, &QAction::triggered, this, &TForm1::N21Click);
}

void TForm1::N21Click() {
    EndProgram();
}

bool TForm1::IsMainWindowVisible() const {
    return isVisible();
}

QRect TForm1::Bounds() const {
    return {pos(), size()};
}

void TForm1::MoveTopChecked(int top) {
    if (top == y())
        return;
    FormCanResize(QRect(QPoint(x(), top), size()));
    move(x(), top);
}

void TForm1::MoveLeftChecked(int left) {
    if (left == x())
        return;
    FormCanResize(QRect(QPoint(left, y()), size()));
    move(left, y());
}

void TForm1::ResizeChecked(int width, int height) {
    const QSize target = QSize(width, height).expandedTo(minimumSize());
    if (target == size())
        return;
    FormCanResize(QRect(pos(), target));
    resize(target);
}

void TForm1::KeepOnScreen() {
    const QPoint reachable = PlaceOnScreens(Bounds(), AvailableScreenAreas());
    MoveTopChecked(reachable.y());
    MoveLeftChecked(reachable.x());
}

void TForm1::ShowCurrentPage() {
    switch (Page->currentIndex()) {
    case 0:
        TabSheet1Show();
        break;
    case 1:
        TabSheet2Show();
        break;
    case 2:
        TabSheet4Show();
        break;
    default:
        break; // the traffic and settings pages have no shown handler
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (CloseToTray()) {
        event->ignore();
        return;
    }
    EndProgram();
    event->accept();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only a show made by the program (not a window-system restore) counts
    // as the window being shown with the current page.
    if (!event->spontaneous())
        ShowCurrentPage();
    PopupMenu1Popup(); // a D-Bus tray shows the menu's items without asking first
}

// The user's moves and resizes arrive from the window system after the fact
// (a drag of the left or top edge as a resize followed by its move); they are
// stored once the drag pauses. Changes the program makes pass FormCanResize
// before they happen.
void TForm1::resizeEvent(QResizeEvent* event) {
    if (event->spontaneous() && event->oldSize().isValid() && GeometrySaveEnabled)
        GeometrySaveDelay->start();
    QMainWindow::resizeEvent(event);
}

void TForm1::moveEvent(QMoveEvent* event) {
    // Where the window system keeps the position, a move has nothing to store.
    if (event->spontaneous() && GeometrySaveEnabled && WindowSystem.KnowsWindowPosition)
        GeometrySaveDelay->start();
    QMainWindow::moveEvent(event);
}

// A window dragged and then hidden at once reopens where it was left.
void TForm1::hideEvent(QHideEvent* event) {
    SaveUserGeometry();
    QMainWindow::hideEvent(event);
    PopupMenu1Popup();
}

void TForm1::SaveUserGeometry() {
    if (!GeometrySaveDelay->isActive())
        return;
    GeometrySaveDelay->stop();
    FormCanResize(Bounds());
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->exec(event->globalPos());
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == TrafficTab->CB3)
            CB3MouseMove();
        else if (watched == SettingsTab->GroupBox4)
            GroupBox4MouseMove();
    }
    return QMainWindow::eventFilter(watched, event);
}
