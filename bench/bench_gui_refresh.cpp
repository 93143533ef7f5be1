// CPU of one whole refresh cycle of the window on the real Linux platform
// (real /proc, /sys/class/net, addresses and memory), hidden in the tray and
// with each page shown, against the floor of a refresh (floor_walk.h) done
// in the same loop, both paced once a second as the program's refresh is. The data file holds ten
// years of three users with twenty watched programs and their traffic. Each case prints both CPU
// times and their ratio; absolute times depend on the machine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "app/dialogs.h"
#include "app/form.h"
#include "floor_walk.h"
#include "network/interface_table.h"
#include "platform/linux/interfaces.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/local_addresses.h"
#include "platform/linux/memory.h"
#include "platform/linux/processes.h"
#include "quiet_window_services.h"
#include "store/clock.h"
#include "tray/gui/tray_host.h"

namespace {

// The real platform for everything the refresh reads; the data file in a
// folder of the benchmark's own, and nothing played, opened or registered.
// With NothingKept, every read is made whole, as before the platform kept
// what cannot have changed between refreshes.
class BenchPlatform final : public Platform {
public:
    LinuxPlatform Real;
    std::string DataPath;
    bool NothingKept = false;

    bool ProcessSnapshot(std::vector<ProcessEntry>& out) override {
        return NothingKept ? platform_linux::ReadProcessSnapshot("/proc", out)
                           : Real.ProcessSnapshot(out);
    }
    bool Terminate(std::uint32_t) override { return false; }
    IfTableResult LoadInterfaceTable(std::vector<InterfaceRow>& rows) override {
        return NothingKept ? platform_linux::ReadInterfaceTable("/sys/class/net", rows)
                           : Real.LoadInterfaceTable(rows);
    }
    std::vector<std::string> LocalAddresses() override {
        return NothingKept ? platform_linux::ReadLocalAddresses() : Real.LocalAddresses();
    }
    std::string UserName() override { return Real.UserName(); }
    MemoryStatus Memory() override {
        return NothingKept ? platform_linux::ReadMemoryStatus() : Real.Memory();
    }
    ActivitySource StartActivityWatch(std::function<void()>) override {
        return ActivitySource::None;
    }
    void StopActivityWatch() override {}
    void PlaySoundFile(const std::string&) override {}
    bool SetAutorun(bool) override { return true; }
    bool AutorunRegistered() override { return false; }
    void OpenUrl(const std::string&) override {}
    std::string ExecutablePath() override { return Real.ExecutablePath(); }
    std::string DataFilePath() override { return DataPath; }
    std::string UserDataFilePath() override { return {}; }
    InstanceResult AcquireSingleInstance(const std::string&) override {
        return InstanceResult::First;
    }
    std::string SingleInstanceFailure() override { return {}; }
    bool AskRunningCopyToShow() override { return false; }
    void WatchShowRequests(std::function<void()>) override {}
};

// Ten years of days up to today for three users: minutes, online minutes,
// the traffic of both links and twenty watched programs each. The LAN link
// is the first real link with an address, so the accounting runs.
void WriteDataFile(BenchPlatform& platform) {
    std::vector<InterfaceRow> rows;
    platform.Real.LoadInterfaceTable(rows);
    std::string lan = "нет";
    for (const auto& row : rows)
        if (!row.PhysAddr.empty()) {
            lan = FormatPhysAddress(row.PhysAddr);
            break;
        }
    std::vector<ProcessEntry> processes;
    platform.Real.ProcessSnapshot(processes);
    std::set<std::string> programs;
    for (const auto& p : processes)
        if (programs.size() < 20 && p.ExeName.find_first_of("[]=;") == std::string::npos)
            programs.insert(p.ExeName.substr(0, p.ExeName.rfind('.')));

    std::ofstream out(platform.DataPath, std::ios::binary);
    out << "[options]\r\nRefresh=20\r\nphyslaninterface=" << lan
        << "\r\nphysinternetinterface=" << lan << "\r\n[Users]\r\nann=0\r\nbob=0\r\nguest=1\r\n";
    const QDate today = QDate::currentDate();
    auto days = [&](const std::string& section) {
        out << '[' << section << "]\r\n";
        for (QDate d = today.addYears(-10); d <= today; d = d.addDays(1))
            out << d.toString(QStringLiteral("dd.MM.yyyy")).toStdString() << '='
                << d.dayOfYear() % 400 + 1 << "\r\n";
    };
    for (const char* user : {"ann", "bob", "guest"}) {
        const std::string dats = std::string("Dats ") + user;
        for (const char* suffix : {"", " internet", " lan trafficIN", " lan trafficOUT",
                                   " modem trafficIN", " modem trafficOUT"})
            days(dats + suffix);
        out << '[' << user << " process]\r\n";
        for (const auto& program : programs)
            out << program << "=1\r\n";
        for (const auto& program : programs)
            days(std::string(user) + " " + program);
    }
}

struct Window {
    Window() {
        dir = std::filesystem::temp_directory_path() /
              ("taviro_bench_gui_refresh_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        platform.DataPath = (dir / "taviro.ini").string();
        WriteDataFile(platform);
        form = std::make_unique<TForm1>(platform, dialogs, tray, clock);
        // The loop below drives the refreshes; the timers would add their own.
        form->Timer1->stop();
        form->Timer2->stop();
        form->resize(760, 460);
    }
    ~Window() {
        form.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    BenchPlatform platform;
    NoDialogs dialogs;
    NoTray tray;
    SystemClock clock;
    std::unique_ptr<TForm1> form;
};

// range(0): -1 hidden in the tray, else the index of the page shown;
// range(1): 1 for a platform that keeps nothing between refreshes.
void BM_RefreshAgainstFloor(benchmark::State& state) {
    Window w;
    w.platform.NothingKept = state.range(1) != 0;
    const int page = static_cast<int>(state.range(0));
    if (page >= 0) {
        w.form->Page->setCurrentIndex(page);
        w.form->show();
    }
    auto refresh = [&] {
        w.form->Timer2Timer();
        QApplication::processEvents();
    };
    refresh(); // the first refresh learns what stays
    floor_walk::Floor walk;
    const timespec pace = floor_walk::Pace();
    double floor = 0, ours = 0;
    for (auto _ : state) {
        floor_walk::Sleep(pace);
        const double t0 = floor_walk::ProcessCpuSeconds();
        benchmark::DoNotOptimize(walk.Walk());
        const double t1 = floor_walk::ProcessCpuSeconds();
        refresh();
        const double t2 = floor_walk::ProcessCpuSeconds();
        floor += t1 - t0;
        ours += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = floor / n * 1e6;
    state.counters["refresh_us"] = ours / n * 1e6;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    state.SetLabel((page < 0 ? "hidden" : "page " + std::to_string(page) + " shown") +
                   (w.platform.NothingKept ? ", nothing kept" : ""));
}
BENCHMARK(BM_RefreshAgainstFloor)
    ->ArgsProduct({benchmark::CreateDenseRange(-1, 4, 1), {0}})
    ->Args({-1, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(floor_walk::PacedRounds())
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
