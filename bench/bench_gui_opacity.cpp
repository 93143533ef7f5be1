// Cost of the translucency the program draws itself (where the window system
// ignores a window's opacity) against the window system's own: a whole
// repaint of the shown window on the users page, with its chart, and a
// refresh cycle with its redraws. Arg 0: the window system applies the
// opacity (the program draws nothing extra); 1: the program draws it at
// alpha 150. Read the figures as the ratio of the two within one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/form.h"
#include "app/window_system.h"
#include "platform/fake/fake_platform.h"
#include "quiet_window_services.h"

namespace {

class FixedClock final : public Clock {
public:
    LocalDateTime Now() const override { return {2024, 3, 15, 12, 0, 0}; }
};

struct ShownWindow {
    explicit ShownWindow(bool drawnOpacity) {
        dir = std::filesystem::temp_directory_path() /
              ("taviro_bench_gui_opacity_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        platform.DataPath = (dir / "taviro.ini").string();
        std::ofstream(platform.DataPath, std::ios::binary)
            << "[options]\r\nTabIndex=0\r\nalpha=150\r\n[Users]\r\nguest=1\r\n"
            << "[Dats guest]\r\n01.03.2024=120\r\n02.03.2024=300\r\n15.03.2024=45\r\n";
        SetWindowSystemForTests(
            WindowSystemTraits{.KnowsWindowPosition = true, .AppliesWindowOpacity = !drawnOpacity});
        form = std::make_unique<TForm1>(platform, dialogs, tray, clock);
        SetWindowSystemForTests(std::nullopt);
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

void BM_WholeRepaint(benchmark::State& state) {
    ShownWindow w(state.range(0) != 0);
    for (auto _ : state)
        w.form->repaint();
}
BENCHMARK(BM_WholeRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShownRefresh(benchmark::State& state) {
    ShownWindow w(state.range(0) != 0);
    for (auto _ : state) {
        w.form->Timer2Timer();
        w.form->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShownRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
