// Ends a writing process (TerminateProcess) at random points of its work and
// checks that the data file always parses and holds every write that
// returned, and for the write in flight either its old or its new value.
// The kill is placed by the writer's own reports and by its measured pace,
// so a slow or busy machine meets the writer at as many points as a fast one.
#include "platform/windows/wide_text.h"
#include "store/profile_store.h"
#include "windows/child_process.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSections = 3;
constexpr int kKeys = 8;
const std::string kHead = "; kept by every write\r\n\r\n";

using Model = std::map<std::pair<std::string, std::string>, std::string>;
using Clock = std::chrono::steady_clock;

void Report(HANDLE out, const std::string& line) {
    // One small write reaches the pipe whole.
    DWORD written = 0;
    if (!WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ||
        written != line.size())
        ExitProcess(3);
}

/// The writer: increments (mostly the same length), values of other lengths,
/// new keys and removals, each announced before and confirmed after, with a
/// short rest after some of them as the program rests between its writes.
TAVIRO_CHILD_MODE(writer) {
    const std::string path = platform_windows::Narrow(args.at(0));
    const auto seed = static_cast<unsigned>(std::stoul(args.at(1)));
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    std::mt19937 rng(seed);
    ProfileStore store(path);
    Report(out, "R\n");
    for (int n = 0;; ++n) {
        const std::string section = "s" + std::to_string(rng() % kSections);
        const std::string key = "k" + std::to_string(rng() % kKeys);
        store.CurrentSection = section;
        const unsigned op = rng() % 10;
        if (op < 6) {
            store.TodayKey = key;
            Report(out, "I " + section + " " + key + " " +
                            std::to_string(store.ReadInt(key, 0) + 1) + "\n");
            store.IncrementToday();
        } else if (op < 8) {
            const int value = static_cast<int>(rng() % 100000);
            Report(out, "I " + section + " " + key + " " + std::to_string(value) + "\n");
            if (!store.WriteInt(key, value))
                ExitProcess(4);
        } else if (op < 9) {
            const std::string fresh = "n" + std::to_string(seed) + "_" + std::to_string(n);
            Report(out, "I " + section + " " + fresh + " 1\n");
            if (!store.WriteInt(fresh, 1))
                ExitProcess(4);
        } else {
            Report(out, "I " + section + " " + key + " -\n");
            if (!store.DeleteKey(section, key))
                ExitProcess(4);
        }
        Report(out, "D\n");
        if (rng() % 2)
            Sleep(1);
    }
}

// Every line the store writes is a header or key=value ending in CR LF.
void ExpectWellFormed(const std::string& text) {
    ASSERT_EQ(text.compare(0, kHead.size(), kHead), 0) << "bytes before the first section";
    std::istringstream in(text.substr(kHead.size()));
    std::string line;
    while (std::getline(in, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << line;
        line.pop_back();
        const bool header = line.size() > 2 && line.front() == '[' && line.back() == ']';
        ASSERT_TRUE(header || line.find('=') != std::string::npos) << line;
    }
    ASSERT_TRUE(text.empty() || text.back() == '\n');
}

Model ReadAll(const std::string& path) {
    Model m;
    ProfileStore store(path);
    for (int s = 0; s < kSections; ++s) {
        store.CurrentSection = "s" + std::to_string(s);
        std::vector<std::string> keys;
        store.ReadSectionKeys(keys);
        for (const auto& k : keys)
            m[{store.CurrentSection, k}] = store.ReadString(k, "<absent>");
    }
    return m;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The writer's report pipe, read line by line.
class ReportPipe {
public:
    ReportPipe() {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        if (CreatePipe(&read_, &write_, &inheritable, 0))
            SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
    }
    ~ReportPipe() {
        CloseWriteEnd();
        if (read_)
            CloseHandle(read_);
    }
    HANDLE WriteEnd() const { return write_; }
    void CloseWriteEnd() {
        if (write_)
            CloseHandle(write_);
        write_ = nullptr;
    }
    /// Reads until `count` more lines that start with `tag` came; false
    /// when the writer's end closed first.
    bool ReadUntil(char tag, int count) {
        while (count > 0) {
            if (scanned_ == log_.size() && !ReadSome())
                return false;
            for (; scanned_ < log_.size() && count > 0; ++scanned_)
                if (log_[scanned_] == tag && (scanned_ == 0 || log_[scanned_ - 1] == '\n'))
                    --count;
        }
        return true;
    }
    void ReadToEnd() {
        while (ReadSome()) {
        }
    }
    const std::string& Log() const { return log_; }

private:
    bool ReadSome() {
        char buffer[4096];
        DWORD got = 0;
        if (!ReadFile(read_, buffer, sizeof buffer, &got, nullptr) || got == 0)
            return false;
        log_.append(buffer, got);
        return true;
    }

    HANDLE read_ = nullptr;
    HANDLE write_ = nullptr;
    std::string log_;
    std::size_t scanned_ = 0;
};

/// Waits, without sleeping (a sleep lasts a clock tick), until `until`.
void SpinUntil(Clock::time_point until) {
    while (Clock::now() < until)
        YieldProcessor();
}

TEST(WindowsStoreCrash, EveryReturnedWriteSurvivesTerminateProcess) {
    windows_test::TempFolder folder;
    const std::filesystem::path path = folder.Path() / L"Данные" / L"taviro.ini";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << kHead;
    const std::string utf8Path = windows_test::Utf8(path);

    Model model; // what the file must hold
    std::mt19937 rng(20240229);
    int completed = 0, killedWriting = 0, killedResting = 0;
    // The writer's pace, measured here: the mean time from one confirmed
    // write to the next. Kills land anywhere within about two of them.
    double cycleUs = 2000;
    constexpr int kRounds = 200, kMostRounds = 1000, kEachState = 20;
    int round = 0;
    for (; round < kMostRounds; ++round) {
        if (round >= kRounds && killedWriting >= kEachState && killedResting >= kEachState)
            break;
        ReportPipe pipe;
        windows_test::ChildProcess writer(L"writer", {path.wstring(), std::to_wstring(round)}, {},
                                          pipe.WriteEnd());
        ASSERT_TRUE(writer.Started());
        pipe.CloseWriteEnd();
        ASSERT_TRUE(pipe.ReadUntil('R', 1)) << "the writer did not start";
        // After a random number of confirmed writes, a random part of a cycle.
        const int confirmations = static_cast<int>(rng() % 4);
        const Clock::time_point start = Clock::now();
        ASSERT_TRUE(pipe.ReadUntil('D', confirmations)) << "the writer stopped by itself";
        const Clock::time_point confirmedAt = Clock::now();
        if (confirmations > 0) {
            const double measured =
                std::chrono::duration<double, std::micro>(confirmedAt - start).count() /
                confirmations;
            cycleUs = 0.8 * cycleUs + 0.2 * measured;
        }
        const auto delay = std::chrono::microseconds(
            static_cast<long long>(std::uniform_real_distribution<>(0, 2 * cycleUs)(rng)));
        SpinUntil(confirmedAt + delay);
        ASSERT_TRUE(TerminateProcess(writer.Handle(), 9));
        ASSERT_EQ(writer.WaitForExit(), 9UL) << "the writer stopped by itself";
        pipe.ReadToEnd();

        std::optional<std::pair<std::pair<std::string, std::string>, std::string>> pending;
        std::istringstream in(pipe.Log());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string tag, s, k, v;
            words >> tag >> s >> k >> v;
            if (tag == "I") {
                pending = {{s, k}, v};
            } else if (tag == "D" && pending) {
                if (pending->second == "-")
                    model.erase(pending->first);
                else
                    model[pending->first] = pending->second;
                pending.reset();
                ++completed;
            }
        }

        const std::string text = ReadBytes(path);
        ExpectWellFormed(text);
        const Model actual = ReadAll(utf8Path);
        Model accepted = model;
        if (pending) {
            ++killedWriting;
            Model after = model;
            if (pending->second == "-")
                after.erase(pending->first);
            else
                after[pending->first] = pending->second;
            if (actual == after)
                accepted = after;
        } else {
            ++killedResting;
        }
        ASSERT_EQ(actual, accepted) << "round " << round << "\n" << text;
        model = actual;
        ASSERT_FALSE(HasFatalFailure());
    }
    std::printf("%d rounds: %d kills during a write, %d between writes, %d writes returned\n",
                round, killedWriting, killedResting, completed);
    // The kills must have met the writer both during and between writes.
    EXPECT_GE(killedWriting, kEachState) << round << " rounds";
    EXPECT_GE(killedResting, kEachState) << round << " rounds";
    EXPECT_GT(completed, kRounds);
}

} // namespace
