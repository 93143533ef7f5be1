// Cost of the traffic accounting of one refresh (a run every few seconds,
// the main load on the data file) over a file that holds four years of days
// in each of the four traffic sections.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "network/interface_page.h"
#include "network/traffic_accounting.h"
#include "store/profile_store.h"

namespace {

// Only the interface table is asked for; the rest answers nothing.
class TablePlatform final : public Platform {
public:
    std::vector<InterfaceRow> Rows;
    bool ProcessSnapshot(std::vector<ProcessEntry>&) override { return false; }
    bool Terminate(std::uint32_t) override { return false; }
    IfTableResult LoadInterfaceTable(std::vector<InterfaceRow>& rows) override {
        rows = Rows;
        return IfTableResult::Success;
    }
    std::vector<std::string> LocalAddresses() override { return {"10.0.0.2"}; }
    std::string UserName() override { return "n/a"; }
    MemoryStatus Memory() override { return {}; }
    ActivitySource StartActivityWatch(std::function<void()>) override {
        return ActivitySource::None;
    }
    void StopActivityWatch() override {}
    void PlaySoundFile(const std::string&) override {}
    bool SetAutorun(bool) override { return false; }
    bool AutorunRegistered() override { return false; }
    void OpenUrl(const std::string&) override {}
    std::string ExecutablePath() override { return {}; }
    std::string DataFilePath() override { return {}; }
    std::string UserDataFilePath() override { return {}; }
    InstanceResult AcquireSingleInstance(const std::string&) override {
        return InstanceResult::First;
    }
    std::string SingleInstanceFailure() override { return {}; }
    bool AskRunningCopyToShow() override { return false; }
    void WatchShowRequests(std::function<void()>) override {}
};

// Addresses differ in the last byte only: Row(1, n) has the address that the data file and the
// inputs write as 00-1A-2B-3C-4D-01. The out counter is a third of the in counter, rounded down,
// so 1000 in gives 333 out.
InterfaceRow Row(std::uint8_t last, std::uint64_t octets) {
    InterfaceRow row;
    row.Description = "eth";
    row.PhysAddr = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, last};
    row.Speed = 100000000;
    row.InOctets = octets;
    row.OutOctets = octets / 3;
    return row;
}

// Days stop at 28 so that every month yields valid dates without a calendar: 4 years x 12 months x
// 28 days make 1344 keys a section, 5376 in all. The last is 28.12.2023, so the day being counted,
// 15.01.2024, starts without a key.
std::string WriteDataFile(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / "taviro.ini";
    std::ofstream out(path);
    out << "[Users]\ngast=1\n[options]\nphyslaninterface=00-1A-2B-3C-4D-01\n"
           "physinternetinterface=00-1A-2B-3C-4D-02\n";
    for (const char* section :
         {"lan trafficIN", "lan trafficOUT", "modem trafficIN", "modem trafficOUT"}) {
        out << "[Dats gast " << section << "]\n";
        for (int year = 2020; year < 2024; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= 28; ++day) {
                    char key[16];
                    std::snprintf(key, sizeof key, "%02d.%02d.%04d", day, month, year);
                    out << key << "=" << day * 1000 << "\n";
                }
    }
    return path.string();
}

} // namespace

static void BM_AccountTraffic(benchmark::State& state) {
    // mkdtemp writes the chosen name over the XXXXXX in place, so it needs a writable buffer, and
    // from then on tmpl names the folder that is filled and finally removed.
    std::string tmpl = (std::filesystem::temp_directory_path() / "taviro-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    ProfileStore store(WriteDataFile(tmpl));
    TablePlatform platform;
    // Declared outside the loop, so what a run leaves here is still there for the next one.
    TrafficState traffic;
    std::vector<InterfaceRow> table;
    const LocalDateTime now{2024, 1, 15, 12, 0, 0};
    // The date key and the clock value must name the same day, and "Dats gast" must match the
    // start of the section names written above.
    TrafficInputs in{"gast", "Dats gast", "00-1A-2B-3C-4D-01", "00-1A-2B-3C-4D-02",
                     "сеть", 5,           "15.01.2024",        now};
    std::uint64_t octets = 1u << 30;
    for (auto _ : state) {
        // Counters grow before every run, so there is always new traffic: link 1 gains 123456 in
        // and 41152 out, link 2 half of each. Link 0 matches neither chosen address.
        octets += 123456;
        platform.Rows = {Row(0, 0), Row(1, octets), Row(2, octets / 2)};
        TrafficRun run = AccountTraffic(store, platform, traffic, table, in);
        benchmark::DoNotOptimize(run);
    }
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_AccountTraffic);

static void BM_BuildInterfacePage(benchmark::State& state) {
    // Filled once, before timing. Last bytes run from 0 to 7, so the two addresses passed below
    // match the rows at index 3 and 5.
    std::vector<InterfaceRow> rows;
    for (std::uint8_t i = 0; i < 8; ++i)
        rows.push_back(Row(i, 1000u * i));
    for (auto _ : state) {
        InterfacePage page = BuildInterfacePage(IfTableResult::Success, rows, "00-1A-2B-3C-4D-03",
                                                "00-1A-2B-3C-4D-05");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_BuildInterfacePage);
