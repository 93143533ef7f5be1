// Cost of the charts in the shown window: one users chart redraw, a month
// switch of the users chart, and a whole refresh cycle (every chart redrawn,
// as every few seconds while the window is open), over data files holding
// one and ten years of days.
// With nothing new counted each chart shows its kept month again, so the
// refresh should cost about the same whatever the years stored; after a
// minute's count the changed sections are filled anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/dialogs.h"
#include "app/form.h"
#include "platform/fake/fake_platform.h"
#include "quiet_window_services.h"
#include "tray/gui/tray_host.h"

namespace {

class FixedClock final : public Clock {
public:
    LocalDateTime Now() const override { return {2024, 3, 15, 12, 0, 0}; }
};

// Every chart's section with one key per day for `years` years.
void WriteDataFile(const std::string& path, int years) {
    std::ofstream out(path, std::ios::binary);
    out << "[options]\r\nTabIndex=0\r\nphyslaninterface=02-00-00-00-00-01\r\n"
        << "[Users]\r\nguest=1\r\n";
    const char* sections[] = {"Dats guest", "Dats guest internet", "guest notepad",
                              "Dats guest lan trafficIN", "Dats guest lan trafficOUT"};
    const QDate last(2024, 3, 15);
    for (const char* section : sections) {
        out << '[' << section << "]\r\n";
        for (QDate d = last.addYears(-years); d <= last; d = d.addDays(1))
            out << d.toString(QStringLiteral("dd.MM.yyyy")).toStdString() << '='
                << d.dayOfYear() % 400 << "\r\n";
    }
}

struct ShownWindow {
    explicit ShownWindow(int years) {
        dir = std::filesystem::temp_directory_path() /
              ("taviro_bench_gui_charts_" + std::to_string(getpid()) + "_" + std::to_string(years));
        std::filesystem::create_directories(dir);
        platform.DataPath = (dir / "taviro.ini").string();
        WriteDataFile(platform.DataPath, years);
        platform.Addresses = {"192.168.1.5"};
        platform.Processes = {{100, "notepad"}};
        InterfaceRow lan;
        lan.Description = "eth0";
        lan.PhysAddr = {2, 0, 0, 0, 0, 1};
        platform.Interfaces = {lan};
        form = std::make_unique<TForm1>(platform, dialogs, tray, clock);
        form->resize(760, 460);
        form->show();
        QApplication::processEvents();
    }
    ~ShownWindow() {
        form.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    FakePlatform platform;
    NoDialogs dialogs;
    NoTray tray;
    FixedClock clock;
    std::unique_ptr<TForm1> form;
};

void BM_RedrawUsersChart(benchmark::State& state) {
    ShownWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.form->RedrawUsersChart();
    state.counters["bars"] = w.form->Run.Series1.Count();
}
BENCHMARK(BM_RedrawUsersChart)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The window stays open and nothing was counted since the last refresh.
void BM_ShownRefresh(benchmark::State& state) {
    ShownWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.form->Timer2Timer();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShownRefresh)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// A minute was counted before each refresh, so the users chart has a new
// bar height to draw.
void BM_ShownRefreshAfterTick(benchmark::State& state) {
    ShownWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.form->Run.Store.CurrentSection = "Dats guest";
        w.form->Run.Store.TodayKey = "15.03.2024";
        w.form->Run.Store.IncrementToday();
        w.form->Timer2Timer();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShownRefreshAfterTick)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The user picks another month of the users chart and it is drawn: the
// month's days read from the data file, the bars shown and painted.
void BM_MonthSwitchInWindow(benchmark::State& state) {
    ShownWindow w(static_cast<int>(state.range(0)));
    const QDate months[] = {QDate(2024, 2, 10), QDate(2024, 1, 10)};
    int month = 0;
    for (auto _ : state) {
        month = 1 - month;
        w.form->findChild<QDateEdit*>(QStringLiteral("VDat"))->setDate(months[month]);
        QApplication::processEvents();
    }
    state.counters["bars"] = w.form->Run.Series1.Count();
}
BENCHMARK(BM_MonthSwitchInWindow)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
