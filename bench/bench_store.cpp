// The profile store against a naive store that reads the whole file for
// every call and rewrites it for every write, as the platform's profile
// functions do, on generated data files of one and of ten years of use
// (3 users, 20 watched programs, one key per day in every per-day section).
// Set TAVIRO_BENCH_DIR to choose the folder (default /tmp); compare a disk
// with tmpfs (/dev/shm) to see what the store's fsyncs cost.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "charts/export_command.h"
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
    // The all-users sections come early: they are made by the first minute.
    daySection(datafile::DatsSection(datafile::kAllUsers), 4000);
    daySection(datafile::InternetSection(datafile::kAllUsers), 4000);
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
    const std::string path = Folder() + "/taviro_bench_master_" + std::to_string(getpid()) + "_" +
                             std::to_string(years) + ".ini";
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
    explicit WorkFile(int years, const char* tag = "")
        : path_(Folder() + "/taviro_bench_work_" + std::to_string(getpid()) + tag + ".ini") {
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

// Bytes this process has read through read calls so far.
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return 0;
}

// The floor of any write that replaces the file: its bytes written to a new
// file, flushed, renamed over it, the folder flushed.
double ReplaceFloorSeconds(const WorkFile& f) {
    std::ifstream in(f.Path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto start = std::chrono::steady_clock::now();
    const std::string temp = f.Path() + ".floor";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        fsync(fd) != 0 || close(fd) != 0 || rename(temp.c_str(), f.Path().c_str()) != 0)
        std::abort();
    const int dir = open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fsync(dir);
    close(dir);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Deleting the busy user as the users page does: his days subtracted from
// the all-users minutes day by day, his sections erased, his name removed.
// maxDays > 0: only that many days, for the one-commit-per-key way.
void DeleteBusyUser(ProfileStore& store, std::size_t maxDays = 0) {
    std::vector<std::string> days;
    store.CurrentSection = datafile::DatsSection(kBusyUser);
    store.ReadSectionKeys(days);
    if (maxDays > 0 && days.size() > maxDays)
        days.resize(maxDays);
    for (const std::string& day : days) {
        store.CurrentSection = datafile::DatsSection(kBusyUser);
        const int minutes = store.ReadInt(day, 0);
        store.CurrentSection = datafile::DatsSection(datafile::kAllUsers);
        store.WriteInt(day, store.ReadInt(day, 0) - minutes);
    }
    if (maxDays > 0)
        return;
    store.EraseSection(datafile::DatsSection(kBusyUser));
    store.EraseSection(datafile::InternetSection(kBusyUser));
    for (const char* link : {datafile::kModemWord, datafile::kLanWord})
        for (bool in : {true, false})
            store.EraseSection(datafile::TrafficSection(kBusyUser, link, in));
    store.DeleteKey(datafile::kUsers, kBusyUser);
}

// A ten-year user deletion from the press to the file: as one batch, and as
// one commit per key, beside one replace of the file (replace_floor_ms). The
// per-key way makes a commit for each of 3653 days, each a replace of the
// whole file, so it runs for the first 100 days only; total_s is its time
// per day times the user's days.
void UserDeletion(benchmark::State& state) {
    const bool batched = state.range(1) != 0;
    constexpr std::size_t kPerKeyDays = 100;
    double floor = 0, wall = 0;
    std::size_t days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkFile f(static_cast<int>(state.range(0)));
        floor += ReplaceFloorSeconds(f);
        ProfileStore store(f.Path());
        store.CurrentSection = datafile::DatsSection(kBusyUser);
        std::vector<std::string> keys;
        store.ReadSectionKeys(keys); // loaded before the press
        days = keys.size();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (batched) {
            ProfileStore::Batch batch(store);
            DeleteBusyUser(store);
            if (!batch.Commit())
                state.SkipWithError("the batch failed");
        } else {
            DeleteBusyUser(store, kPerKeyDays);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["replace_floor_ms"] = benchmark::Counter(floor * 1e3 / n);
    state.counters["total_s"] =
        benchmark::Counter(wall / n * (batched ? 1.0 : static_cast<double>(days) / kPerKeyDays));
}
BENCHMARK(UserDeletion)
    ->ArgsProduct({{10}, {1, 0}})
    ->ArgNames({"years", "batch"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The first minute of a day at ten years: the minute's increments and the
// refresh's traffic totals, all new day keys, committed as one batch. The
// figure to compare is ratio_to_floor: the batch's time over one replace of
// a copy of the file, measured alternately in the same run. The store has
// its sections in use read already, as the running program has.
void FirstMinuteOfADay(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    WorkFile floorCopy(static_cast<int>(state.range(0)), "_floor");
    const std::vector<std::string> counted = {datafile::DatsSection(kBusyUser),
                                              datafile::DatsSection(datafile::kAllUsers),
                                              datafile::InternetSection(kBusyUser),
                                              datafile::InternetSection(datafile::kAllUsers),
                                              datafile::ProcessDaysSection(kBusyUser, "prog0"),
                                              datafile::ProcessDaysSection(kBusyUser, "prog1")};
    std::vector<std::string> traffic;
    for (const char* link : {datafile::kModemWord, datafile::kLanWord})
        for (bool in : {true, false})
            traffic.push_back(datafile::TrafficSection(kBusyUser, link, in));
    ProfileStore store(f.Path());
    // Yesterday's minutes and traffic were read and written in these sections.
    for (const std::vector<std::string>* list :
         {&counted, static_cast<const std::vector<std::string>*>(&traffic)})
        for (const std::string& section : *list) {
            store.CurrentSection = section;
            store.ReadInt(DayKey({kLastYear, 12, 31, 0, 0, 0}), 0);
        }
    int day = 0;
    // One first minute of a day; its time in seconds.
    auto minute = [&] {
        // A day after the last one of the file, new each time.
        store.TodayKey =
            DayKey({kLastYear + 1 + day / 336, 1 + day / 28 % 12, 1 + day % 28, 0, 0, 0});
        ++day;
        const auto start = std::chrono::steady_clock::now();
        {
            ProfileStore::Batch batch(store);
            for (const std::string& section : counted) {
                store.CurrentSection = section;
                store.IncrementToday();
            }
            for (const std::string& section : traffic) {
                store.CurrentSection = section;
                store.WriteInt(store.TodayKey, 1234);
            }
            if (!batch.Commit())
                state.SkipWithError("the batch failed");
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // A first, untimed round of both: the first write of a file's pages
    // costs more, and a short run would show mostly that.
    minute();
    ReplaceFloorSeconds(floorCopy);
    double batchSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        batchSeconds += minute();
        state.PauseTiming();
        floorSeconds += ReplaceFloorSeconds(floorCopy);
        state.ResumeTiming();
    }
    state.counters["replace_floor_ms"] =
        benchmark::Counter(floorSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio_to_floor"] = benchmark::Counter(batchSeconds / floorSeconds);
}
BENCHMARK(FirstMinuteOfADay)->Arg(10)->Unit(benchmark::kMillisecond);

// Start-up with a file changed a moment ago (50 ms: the previous copy's
// exit): the first read and the start-up's writes (most of them change
// nothing). reads_of_file: how many times the whole file was read.
void StartUpAfterARecentChange(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    const double size = f.MegaBytes() * 1e6;
    long long read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ProfileStore touch(f.Path()); // a change just before the start
            touch.CurrentSection = datafile::kOptions;
            touch.WriteInt(datafile::kAlpha, 200 + static_cast<int>(state.iterations() % 50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const long long before = BytesRead();
        state.ResumeTiming();
        ProfileStore store(f.Path());
        store.CurrentSection = datafile::kOptions;
        benchmark::DoNotOptimize(store.ReadInt(datafile::kRefresh, 5));
        store.WriteInt(datafile::kRefresh, 5);
        store.WriteInt(datafile::kTabIndex, 0);
        store.CurrentSection = datafile::kUsers;
        store.WriteInt(datafile::kAllUsers, 0);
        store.CurrentSection = datafile::kWindow;
        store.WriteInt(datafile::kTop, 100);
        read += BytesRead() - before;
    }
    state.counters["reads_of_file"] = benchmark::Counter(static_cast<double>(read) / size /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(StartUpAfterARecentChange)->Arg(10)->Unit(benchmark::kMillisecond);

// One field of /proc/self/io ("write_bytes:": what this process handed to
// the storage layer, counted by the page as it is dirtied).
long long ProcIo(const char* field) {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == field)
            return value;
    return 0;
}

// An ordinary minute at ten years: the minute's increments of the busy user
// (his minutes, the all-users minutes, both online counters, two programs),
// every value the same length, committed as the program's tick does, as one
// batch. Beside it the day's first minute (new keys: one replace) for the
// same sections. bytes_per_minute: what the store wrote per minute;
// storage_bytes_per_minute: what the kernel counted as handed to storage
// (whole pages; 0 on tmpfs); file_ratio: the first over the file's size.
void OrdinaryMinute(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    const std::vector<std::string> counted = {datafile::DatsSection(kBusyUser),
                                              datafile::DatsSection(datafile::kAllUsers),
                                              datafile::InternetSection(kBusyUser),
                                              datafile::InternetSection(datafile::kAllUsers),
                                              datafile::ProcessDaysSection(kBusyUser, "prog0"),
                                              datafile::ProcessDaysSection(kBusyUser, "prog1")};
    ProfileStore store(f.Path());
    store.TodayKey = DayKey({kLastYear, 12, 31, 0, 0, 0});
    auto minute = [&] {
        ProfileStore::Batch batch(store);
        for (const std::string& section : counted) {
            store.CurrentSection = section;
            store.IncrementToday();
        }
        if (!batch.Commit())
            state.SkipWithError("the batch failed");
    };
    minute(); // the sections read, as in the running program
    const StoreWrites before = store.Writes();
    const long long storage = ProcIo("write_bytes:");
    std::vector<double> each;
    for (auto _ : state) {
        const std::uint64_t was = store.Writes().Bytes;
        minute();
        each.push_back(static_cast<double>(store.Writes().Bytes - was));
    }
    const StoreWrites after = store.Writes();
    // A value whose changed digits lie on both sides of a sector boundary
    // takes the replace: the mean shows that, the median the usual minute.
    std::nth_element(each.begin(), each.begin() + static_cast<long>(each.size() / 2), each.end());
    state.counters["median_bytes_per_minute"] = each[each.size() / 2];
    const double n = static_cast<double>(state.iterations());
    const double bytes = static_cast<double>(after.Bytes - before.Bytes) / n;
    state.counters["bytes_per_minute"] = bytes;
    state.counters["storage_bytes_per_minute"] =
        static_cast<double>(ProcIo("write_bytes:") - storage) / n;
    state.counters["replaces_per_minute"] =
        static_cast<double>(after.Replaces - before.Replaces) / n;
    state.counters["file_ratio"] = bytes / (f.MegaBytes() * 1e6);

    // The day's first minute: new keys in the same sections.
    store.TodayKey = DayKey({kLastYear + 1, 1, 1, 0, 0, 0});
    const StoreWrites first = store.Writes();
    minute();
    state.counters["first_minute_replaces"] =
        static_cast<double>(store.Writes().Replaces - first.Replaces);
}
BENCHMARK(OrdinaryMinute)->Arg(10)->Unit(benchmark::kMillisecond);

// The command-line export of every program's every month of the busy user,
// against one read of the file (opened, read whole, closed), measured
// alternately in the same run. ratio_to_read is the figure to compare.
void ExportEveryMonth(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    ExportRequest request;
    request.Chart = static_cast<ExportChart>(state.range(1));
    request.User = kBusyUser;
    auto readOnce = [&] {
        const auto start = std::chrono::steady_clock::now();
        const int fd = open(f.Path().c_str(), O_RDONLY | O_CLOEXEC);
        std::string bytes(static_cast<std::size_t>(f.MegaBytes() * 1e6) + 1, '\0');
        std::size_t got = 0;
        for (ssize_t r; (r = read(fd, bytes.data() + got, bytes.size() - got)) > 0;)
            got += static_cast<std::size_t>(r);
        close(fd);
        benchmark::DoNotOptimize(got);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    readOnce();
    std::size_t csv = 0;
    {
        std::ostringstream out, err;
        RunCommandLineExport(request, f.Path(), "", out, err);
        csv = out.str().size();
    }
    double exportSeconds = 0, readSeconds = 0;
    for (auto _ : state) {
        // Written to a stream as the command line's standard output is.
        std::ofstream out("/dev/null");
        std::ostringstream err;
        const auto start = std::chrono::steady_clock::now();
        if (RunCommandLineExport(request, f.Path(), "", out, err) != 0)
            state.SkipWithError("the export failed");
        exportSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        readSeconds += readOnce();
        state.ResumeTiming();
    }
    state.counters["read_ms"] =
        benchmark::Counter(readSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio_to_read"] = benchmark::Counter(exportSeconds / readSeconds);
    state.counters["csv_bytes"] = static_cast<double>(csv);
}
BENCHMARK(ExportEveryMonth)
    ->ArgsProduct({{10},
                   {static_cast<int>(ExportChart::Users), static_cast<int>(ExportChart::Processes),
                    static_cast<int>(ExportChart::Internet),
                    static_cast<int>(ExportChart::Traffic)}})
    ->ArgNames({"years", "chart"})
    ->Unit(benchmark::kMillisecond);

// Heap bytes in use (what malloc handed out and was not given back).
double HeapInUse() {
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
}

// The memory of the parsed file, as a share of the file's size: the store
// after its first read (load_ratio), after the sections the running program
// uses were listed and read (running_ratio: every section of the active user
// listed, as the process page and the charts do, a month of each read by
// key), and after every section of the file was read by key (all_ratio).
void ParsedFileMemory(benchmark::State& state) {
    WorkFile f(static_cast<int>(state.range(0)));
    const double size = f.MegaBytes() * 1e6;
    double load = 0, running = 0, all = 0;
    for (auto _ : state) {
        const double before = HeapInUse();
        auto store = std::make_unique<ProfileStore>(f.Path());
        store->CurrentSection = datafile::kOptions;
        benchmark::DoNotOptimize(store->ReadInt(datafile::kRefresh, 0));
        load = HeapInUse() - before;
        std::vector<std::string> keys;
        auto readMonth = [&](const std::string& section) {
            store->CurrentSection = section;
            for (int d = 1; d <= 28; ++d)
                benchmark::DoNotOptimize(store->ReadInt(DayKey({kLastYear, 6, d, 0, 0, 0}), 0));
        };
        for (const std::string& s :
             {datafile::DatsSection(kBusyUser), datafile::InternetSection(kBusyUser),
              datafile::TrafficSection(kBusyUser, datafile::kLanWord, true),
              datafile::TrafficSection(kBusyUser, datafile::kLanWord, false)})
            readMonth(s);
        store->CurrentSection = datafile::WatchedSection(kBusyUser);
        std::vector<std::string> programs;
        store->ReadSectionKeys(programs);
        for (const std::string& p : programs) {
            store->CurrentSection = datafile::ProcessDaysSection(kBusyUser, p);
            store->ReadSectionKeys(keys);
        }
        readMonth(datafile::ProcessDaysSection(kBusyUser, programs.front()));
        running = HeapInUse() - before;
        for (const auto& u : kUsers)
            for (int p = 0; p < kPrograms; ++p)
                readMonth(datafile::ProcessDaysSection(u, "prog" + std::to_string(p)));
        for (const auto& u : kUsers) {
            readMonth(datafile::DatsSection(u));
            readMonth(datafile::InternetSection(u));
            for (const char* link : {datafile::kModemWord, datafile::kLanWord})
                for (bool in : {true, false})
                    readMonth(datafile::TrafficSection(u, link, in));
        }
        all = HeapInUse() - before;
    }
    state.counters["load_ratio"] = load / size;
    state.counters["running_ratio"] = running / size;
    state.counters["all_ratio"] = all / size;
    state.counters["file_MB"] = size / 1e6;
}
BENCHMARK(ParsedFileMemory)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

#define STORE_BENCH(fn)                                                                            \
    BENCHMARK_TEMPLATE(fn, ProfileStore)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);          \
    BENCHMARK_TEMPLATE(fn, NaiveStore)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)

STORE_BENCH(ReadInt);
STORE_BENCH(IncrementToday);
STORE_BENCH(MonthListingAndReads);
STORE_BENCH(FirstRead);
STORE_BENCH(NewDayKey);

} // namespace
