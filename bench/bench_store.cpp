// The profile store against a naive store that reads the whole file for
// every call and rewrites it for every write, as the platform's profile
// functions do, on generated data files of one and of ten years of use
// (3 users, 20 watched programs, one key per day in every per-day section).
// Set TAVIRO_BENCH_DIR to choose the folder (default /tmp); compare a disk
// with tmpfs (/dev/shm) to see what the store's fsyncs cost.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "store/cp1251.h"
#include "store/data_file.h"
#include "store/day_key.h"
#include "store/ini_syntax.h"
#include "store/profile_store.h"

namespace {

const std::vector<std::string> kUsers = {"user1", "гость", "user3"};
constexpr int kPrograms = 20;
constexpr int kLastYear = 2024;
const std::string kBusyUser = "гость";

std::string Cp(const std::string& utf8) {
    std::string out;
    cp1251::FromUtf8(utf8, out);
    return out;
}

std::vector<LocalDateTime> Days(int years) {
    std::vector<LocalDateTime> days;
    for (int y = kLastYear - years + 1; y <= kLastYear; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(m, y); ++d)
                days.push_back({y, m, d, 0, 0, 0});
    return days;
}

std::string Folder() {
    const char* dir = std::getenv("TAVIRO_BENCH_DIR");
    return dir && *dir ? dir : "/tmp";
}

std::map<int, std::string> files; // generated data files by years of use

// The data file of `years` of use, generated once per run.
const std::string& Master(int years) {
    auto it = files.find(years);
    if (it != files.end())
        return it->second;
    const std::vector<LocalDateTime> days = Days(years);
    std::string text =
        "[options]\r\nalpha=255\r\nRefresh=5\r\nTabIndex=0\r\n[Window]\r\nTop=100\r\n"
        "Left=100\r\nheight=300\r\nwidth=460\r\n[Users]\r\n" +
        Cp(datafile::kAllUsers) + "=0\r\n";
    for (const auto& u : kUsers)
        text += Cp(u) + "=" + (u == kBusyUser ? "1" : "0") + "\r\n";
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    auto daySection = [&](const std::string& name, unsigned range) {
        text += "[" + Cp(name) + "]\r\n";
        for (std::size_t i = 0; i < days.size(); ++i) {
            // Today's counter of the busy user stays seven digits long for
            // millions of increments.
            const bool today = i + 1 == days.size();
            text +=
                DayKey(days[i]) + "=" + std::to_string(today ? 1000000 : next() % range) + "\r\n";
        }
    };
    for (const auto& u : kUsers) {
        daySection(datafile::DatsSection(u), 1440);
        daySection(datafile::InternetSection(u), 1440);
        for (const char* link : {datafile::kModemWord, datafile::kLanWord})
            for (bool in : {true, false})
                daySection(datafile::TrafficSection(u, link, in), 4000000);
        text += "[" + Cp(datafile::WatchedSection(u)) + "]\r\n";
        for (int p = 0; p < kPrograms; ++p)
            text += "prog" + std::to_string(p) + "=1\r\n";
        for (int p = 0; p < kPrograms; ++p)
            daySection(datafile::ProcessDaysSection(u, "prog" + std::to_string(p)), 600);
    }
    const std::string path = Folder() + "/taviro_bench_master_" + std::to_string(years) + ".ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    if (files.empty())
        std::atexit([] {
            for (const auto& [y, p] : files)
                std::filesystem::remove(p);
        });
    return files[years] = path;
}

// A fresh copy of the master file for one benchmark, removed afterwards.
class WorkFile {
public:
    explicit WorkFile(int years)
        : path_(Folder() + "/taviro_bench_work_" + std::to_string(getpid()) + ".ini") {
        std::filesystem::copy_file(Master(years), path_,
                                   std::filesystem::copy_options::overwrite_existing);
        size_ = std::filesystem::file_size(path_);
    }
    ~WorkFile() {
        std::filesystem::remove(path_);
        std::filesystem::remove(path_ + ".tmp");
    }
    const std::string& Path() const { return path_; }
    double MegaBytes() const { return static_cast<double>(size_) / 1e6; }

private:
    std::string path_;
    std::uintmax_t size_ = 0;
};

// Bytes this process has passed to write calls so far.
long long BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "wchar:")
            return value;
    return 0;
}

// The platform profile functions' way: no memory between calls.
class NaiveStore {
public:
    explicit NaiveStore(std::string path) : DataFilePath(std::move(path)) {}
    std::string DataFilePath, CurrentSection, TodayKey;

    int ReadInt(const std::string& key, int def) {
        const std::string text = Load();
        std::size_t b, e;
        int v;
        if (!Find(text, Cp(CurrentSection), Cp(key), b, e) ||
            !ini::ParseInt(std::string_view(text).substr(b, e - b), v))
            return def;
        return v;
    }
    void ReadSectionKeys(std::vector<std::string>& list) {
        list.clear();
        const std::string text = Load();
        Walk(text, Cp(CurrentSection), [&](std::string_view name, std::size_t, std::size_t) {
            list.push_back(cp1251::ToUtf8(name));
            return false;
        });
    }
    bool WriteString(const std::string& key, const std::string& value) {
        std::string text = Load();
        const std::string s = Cp(CurrentSection), k = Cp(key), v = Cp(value);
        std::size_t b, e;
        if (Find(text, s, k, b, e))
            text.replace(b, e - b, v);
        else
            text += "[" + s + "]\r\n" + k + "=" + v + "\r\n"; // enough for the bench
        const int fd = open(DataFilePath.c_str(), O_WRONLY | O_TRUNC);
        const bool ok =
            fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (fd >= 0)
            close(fd);
        return ok;
    }
    bool WriteInt(const std::string& key, int v) { return WriteString(key, std::to_string(v)); }
    void IncrementToday() { WriteInt(TodayKey, ReadInt(TodayKey, 0) + 1); }

private:
    std::string Load() const {
        std::ifstream in(DataFilePath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    template <class Visit>
    static void Walk(const std::string& t, const std::string& section, Visit visit) {
        bool inside = false;
        for (std::size_t pos = 0; pos < t.size();) {
            std::size_t end = t.find('\n', pos);
            if (end == std::string::npos)
                end = t.size();
            std::size_t ce = end > pos && t[end - 1] == '\r' ? end - 1 : end;
            if (t[pos] == '[') {
                const std::size_t rb = t.rfind(']', ce);
                inside =
                    rb != std::string::npos && rb > pos &&
                    cp1251::FoldEqual(std::string_view(t).substr(pos + 1, rb - pos - 1), section);
            } else if (inside && t[pos] != ';') {
                const std::size_t eq = t.find('=', pos);
                if (eq < ce && visit(std::string_view(t).substr(pos, eq - pos), eq + 1, ce))
                    return;
            }
            pos = end + 1;
        }
    }
    static bool Find(const std::string& t, const std::string& s, const std::string& k,
                     std::size_t& b, std::size_t& e) {
        bool found = false;
        Walk(t, s, [&](std::string_view name, std::size_t vb, std::size_t ve) {
            if (!cp1251::FoldEqual(name, k))
                return false;
            b = vb;
            e = ve;
            return found = true;
        });
        return found;
    }
};

template <class Store> void Finish(benchmark::State& state, const WorkFile& f, long long written) {
    state.counters["bytes_written_per_call"] = benchmark::Counter(
        static_cast<double>(BytesWritten() - written), benchmark::Counter::kAvgIterations);
    state.counters["file_MB"] = f.MegaBytes();
}

template <class Store> void ReadInt(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    Store store(f.Path());
    store.CurrentSection = datafile::TrafficSection(kBusyUser, datafile::kLanWord, false);
    const std::string key = DayKey({kLastYear, 6, 15, 0, 0, 0});
    benchmark::DoNotOptimize(store.ReadInt(key, 0)); // a first call may load the file
    const long long written = BytesWritten();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.ReadInt(key, 0));
    Finish<Store>(state, f, written);
}

template <class Store> void IncrementToday(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    Store store(f.Path());
    store.CurrentSection = datafile::DatsSection(kBusyUser);
    store.TodayKey = DayKey({kLastYear, 12, 31, 0, 0, 0});
    store.IncrementToday();
    const long long written = BytesWritten();
    for (auto _ : state)
        store.IncrementToday();
    Finish<Store>(state, f, written);
}

// What a chart redraw does: list a per-day section, read each day of a month.
template <class Store> void MonthListingAndReads(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    Store store(f.Path());
    const std::string section = datafile::DatsSection(kBusyUser);
    const std::string month = MonthStamp(3, kLastYear);
    std::vector<std::string> list;
    const long long written = BytesWritten();
    for (auto _ : state) {
        store.CurrentSection = section;
        store.ReadSectionKeys(list);
        int sum = 0, d, m, y;
        for (const auto& key : list)
            if (ParseDayKey(key, d, m, y) && MonthStamp(m, y) == month)
                sum += store.ReadInt(key, 0);
        benchmark::DoNotOptimize(sum);
    }
    Finish<Store>(state, f, written);
}

// Start-up, or the first read after an outside edit: the file is loaded.
template <class Store> void FirstRead(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    const std::string key = DayKey({kLastYear, 6, 15, 0, 0, 0});
    const long long written = BytesWritten();
    for (auto _ : state) {
        Store store(f.Path());
        store.CurrentSection = datafile::DatsSection(kBusyUser);
        benchmark::DoNotOptimize(store.ReadInt(key, 0));
    }
    Finish<Store>(state, f, written);
}

// The first minute of a new day: a key that makes the file longer.
template <class Store> void NewDayKey(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    Store store(f.Path());
    store.CurrentSection = datafile::DatsSection(kBusyUser);
    store.ReadInt("x", 0);
    int n = 0;
    const long long written = BytesWritten();
    for (auto _ : state)
        store.WriteInt("k" + std::to_string(n++), 1);
    Finish<Store>(state, f, written);
}

#define STORE_BENCH(fn)                                                                            \
    BENCHMARK_TEMPLATE(fn, ProfileStore)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);          \
    BENCHMARK_TEMPLATE(fn, NaiveStore)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)

STORE_BENCH(ReadInt);
STORE_BENCH(IncrementToday);
STORE_BENCH(MonthListingAndReads);
STORE_BENCH(FirstRead);
STORE_BENCH(NewDayKey);

} // namespace
