// Kills a writing process at chosen instants and checks that the data file
// always parses and holds every write that returned, and for the write in
// flight either its old or its new value; a batch is wholly in the file or
// not at all.
//
// The kills are placed by what the writer reports through a pipe, not by a
// guessed speed: the writer waits for a go from the test before each step,
// so a kill can be made while it is idle between writes, or right after it
// announced a write, after a delay drawn from the durations of that kind of
// write measured so far in the same run. Rounds go on until the kills have
// met the writer in both states often enough (within a bound on rounds).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/cp1251.h"
#include "store/data_file.h"
#include "store/day_key.h"
#include "store/profile_store.h"
#include "store/redo_file.h"
#include "support/run_as_nobody.h"
#include "support/temp_folder.h"
#include "unit_store_support.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kSections = 3;
constexpr int kKeys = 8;
const std::string kHead = "; kept by every write\r\n\r\n";

using Model = std::map<std::pair<std::string, std::string>, std::string>;

void Report(int fd, const std::string& line) {
    // One write of less than PIPE_BUF bytes reaches the pipe whole.
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        _exit(3);
}

// Waits for the test's go; the test closing the pipe ends the writer.
void AwaitGo(int in) {
    char c;
    ssize_t r;
    while ((r = read(in, &c, 1)) < 0 && errno == EINTR) {
    }
    if (r != 1)
        _exit(0);
}

// A writer in a child process, killed by the test. It reads go bytes from
// one pipe and reports lines to another.
class Child {
public:
    template <class Body> explicit Child(Body body) {
        int go[2], log[2];
        if (pipe(go) != 0 || pipe(log) != 0)
            std::abort();
        pid_ = fork();
        if (pid_ < 0)
            std::abort();
        if (pid_ == 0) {
            close(go[1]);
            close(log[0]);
            body(go[0], log[1]);
            _exit(0);
        }
        close(go[0]);
        close(log[1]);
        go_ = go[1];
        log_ = log[0];
    }
    ~Child() {
        if (pid_ > 0)
            Kill();
        close(go_);
        close(log_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void Go(int steps = 1) {
        const std::string bytes(static_cast<std::size_t>(steps), 'g');
        if (write(go_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            ADD_FAILURE() << "the writer is gone";
    }
    /// Reads report lines until one starts with tag; false when the writer
    /// ended or fell silent for a minute (a hang, not slowness).
    bool AwaitLine(char tag) {
        for (;;) {
            const std::size_t nl = buffer_.find('\n', scanned_);
            if (nl != std::string::npos) {
                const char first = buffer_[scanned_];
                scanned_ = nl + 1;
                if (first == tag)
                    return true;
                continue;
            }
            pollfd p{log_, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0)
                return false;
            char buf[4096];
            const ssize_t r = read(log_, buf, sizeof buf);
            if (r <= 0)
                return false;
            buffer_.append(buf, static_cast<std::size_t>(r));
        }
    }
    /// Kills the writer and returns everything it reported.
    std::string Kill() {
        if (pid_ <= 0)
            return buffer_; // never kill(-1, ...): that would reach every process
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        killedBySignal_ = WIFSIGNALED(status);
        pid_ = -1;
        char buf[4096];
        for (ssize_t r; (r = read(log_, buf, sizeof buf)) > 0;)
            buffer_.append(buf, static_cast<std::size_t>(r));
        return buffer_;
    }
    bool KilledBySignal() const { return killedBySignal_; }

private:
    pid_t pid_ = -1;
    int go_ = -1, log_ = -1;
    std::string buffer_;
    std::size_t scanned_ = 0;
    bool killedBySignal_ = false;
};

// Durations of one kind of write seen so far; a kill delay drawn from them
// lands anywhere from the write's start to a little past its usual end.
class KillTiming {
public:
    void Add(Clock::duration d) { seen_.push_back(d); }
    /// A kill meant for the stage came after it ended: the stage runs
    /// faster now than when it was timed, so later draws are shorter.
    void TooLate() { scale_ *= 0.8; }
    /// A kill met the stage: draws drift back towards the timed length.
    void InTime() { scale_ = std::min(1.0, scale_ * 1.05); }
    Clock::duration Draw(std::mt19937& rng) {
        if (seen_.empty())
            return {};
        std::vector<Clock::duration> sorted = seen_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                         sorted.end());
        const auto median = sorted[sorted.size() / 2];
        std::uniform_real_distribution<double> share(0.0, 1.2);
        return std::chrono::duration_cast<Clock::duration>(median * (share(rng) * scale_));
    }

private:
    std::vector<Clock::duration> seen_;
    double scale_ = 1.0;
};

void Pause(Clock::duration d) {
    // A busy wait: a sleep would round the delay up to the scheduler's tick.
    const auto until = Clock::now() + d;
    while (Clock::now() < until) {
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

bool WellFormed(const std::string& text) {
    bool ok = true;
    [&] {
        ExpectWellFormed(text);
        ok = !testing::Test::HasFatalFailure();
    }();
    return ok;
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

// The writer of single writes: increments (mostly the same length), values
// of other lengths, new keys and removals, each announced before and
// confirmed after.
void SingleWriter(const std::string& path, int in, int out, unsigned seed, bool growOnly) {
    std::mt19937 rng(seed);
    ProfileStore store(path);
    for (int n = 0;; ++n) {
        AwaitGo(in);
        const std::string section = "s" + std::to_string(rng() % kSections);
        const std::string key = "k" + std::to_string(rng() % kKeys);
        store.CurrentSection = section;
        const unsigned op = growOnly ? 8 : rng() % 10;
        if (op < 6) {
            store.TodayKey = key;
            Report(out, "I " + section + " " + key + " " +
                            std::to_string(store.ReadInt(key, 0) + 1) + "\n");
            store.IncrementToday();
        } else if (op < 8) {
            const int value = static_cast<int>(rng() % 100000);
            Report(out, "I " + section + " " + key + " " + std::to_string(value) + "\n");
            if (!store.WriteInt(key, value))
                _exit(4);
        } else if (op < 9) {
            const std::string fresh = "n" + std::to_string(seed) + "_" + std::to_string(n);
            Report(out, "I " + section + " " + fresh + " 1\n");
            if (!store.WriteInt(fresh, 1))
                _exit(4);
        } else {
            Report(out, "I " + section + " " + key + " -\n");
            if (!store.DeleteKey(section, key))
                _exit(4);
        }
        std::string problems;
        for (const StoreProblem& p : store.TakeProblems())
            problems += " " + std::to_string(static_cast<int>(p.Cause));
        Report(out, "D" + problems + "\n");
    }
}

struct Outcome {
    bool InFlight = false; ///< a write was announced and not confirmed
    bool Damaged = false;  ///< the file is neither before nor after it
    bool NoSafeSaving = false;
    int Completed = 0;
};

// Replays the writer's log on the model and checks the file against it.
Outcome Check(const std::string& log, const TempDataFile& file, Model& model, bool expectWhole) {
    Outcome o;
    std::optional<std::pair<std::pair<std::string, std::string>, std::string>> pending;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag, s, k, v;
        words >> tag;
        if (tag == "I") {
            words >> s >> k >> v;
            pending = {{s, k}, v};
        } else if (tag == "D" && pending) {
            for (std::string cause; words >> cause;)
                o.NoSafeSaving |=
                    cause == std::to_string(static_cast<int>(StoreProblemCause::NoSafeSaving));
            if (pending->second == "-")
                model.erase(pending->first);
            else
                model[pending->first] = pending->second;
            pending.reset();
            ++o.Completed;
        }
    }
    const std::string text = file.Get();
    if (expectWhole) {
        ExpectWellFormed(text);
    }
    const Model actual = ReadAll(file.Path());
    Model accepted = model;
    if (pending) {
        o.InFlight = true;
        Model after = model;
        if (pending->second == "-")
            after.erase(pending->first);
        else
            after[pending->first] = pending->second;
        if (actual == after)
            accepted = after;
    }
    o.Damaged = !WellFormed(text) || actual != accepted;
    if (expectWhole) {
        EXPECT_EQ(actual, accepted) << text;
    }
    if (!o.Damaged)
        model = actual;
    return o;
}

// Kill rounds against a writer of single writes until both states were met
// `target` times (or the bound on rounds is reached). Returns the counts.
struct Tally {
    int Rounds = 0, Idle = 0, InFlight = 0, Damaged = 0, DamagedInFlight = 0, Completed = 0;
    bool NoSafeSaving = false;
};

template <class Spawn>
Tally KillRounds(const TempDataFile& file, Spawn spawn, int target, int maxRounds, bool expectWhole,
                 const std::function<void()>& beforeCheck = {}) {
    Tally t;
    const std::string initial = file.Get();
    Model model = ReadAll(file.Path());
    std::mt19937 rng(20240229);
    KillTiming timing;
    while (t.Rounds < maxRounds && (t.Idle < target || t.InFlight < target)) {
        const unsigned seed = static_cast<unsigned>(t.Rounds);
        Child child([&](int in, int out) { spawn(in, out, seed); });
        // A few whole writes first, timed for the kill delays.
        const int before = static_cast<int>(rng() % 4);
        bool alive = true;
        for (int i = 0; i < before && alive; ++i) {
            child.Go();
            alive = child.AwaitLine('I');
            const auto start = Clock::now();
            alive = alive && child.AwaitLine('D');
            timing.Add(Clock::now() - start);
        }
        EXPECT_TRUE(alive) << "the writer stopped";
        if (!alive)
            return t;
        // Half the kills find the writer idle, waiting for its next go; the
        // other half come during a write, at a drawn instant.
        if (rng() % 2 == 1) {
            child.Go();
            if (!child.AwaitLine('I')) {
                ADD_FAILURE() << "the writer stopped";
                return t;
            }
            Pause(timing.Draw(rng));
        }
        const std::string log = child.Kill();
        EXPECT_TRUE(child.KilledBySignal());
        if (beforeCheck)
            beforeCheck();
        const Outcome o = Check(log, file, model, expectWhole);
        if (testing::Test::HasFailure())
            return t;
        ++t.Rounds;
        t.Completed += o.Completed;
        t.NoSafeSaving |= o.NoSafeSaving;
        (o.InFlight ? t.InFlight : t.Idle)++;
        t.Damaged += o.Damaged;
        if (o.InFlight)
            t.DamagedInFlight += o.Damaged;
        if (o.Damaged) {
            // Start the next round from a sound file again.
            file.Put(initial);
            model = ReadAll(file.Path());
        }
    }
    return t;
}

TEST(StoreCrash, EveryReturnedWriteSurvivesAKill) {
    TempDataFile file;
    file.Put(kHead);
    const Tally t = KillRounds(
        file,
        [&](int in, int out, unsigned seed) { SingleWriter(file.Path(), in, out, seed, false); },
        40, 600, true);
    // The kills must have met the writer both between and during writes.
    EXPECT_GE(t.Idle, 40);
    EXPECT_GE(t.InFlight, 40);
    RecordProperty("kill_rounds", t.Rounds);
}

// In a folder that takes no new files a write that changes the file's length
// is made in place, after its new content went to a redo file in the user's
// own state folder; a start applies a redo file left by a kill before it
// reads the file, so a kill at any instant leaves the old or the new file.
// The writer is a user who is not root: root may create files in any folder.
TEST(StoreCrash, InPlaceRewritesInAFolderWithoutNewFiles) {
    if (!CanActAsSecondUser())
        GTEST_SKIP() << kNeedsRoot << " (root may create files in any folder)";
    TempDataFile file;
    // The writer's home, where his state folder is made.
    TempFolder home;
    ASSERT_EQ(chown(home.path.c_str(), kNobodyId, kNobodyId), 0);
    const std::string stateFolder = home / ".local/state/taviro";
    // A file of some size whose last section follows the others, so that a
    // change of length before it moves it all: the rewrite spans many pages
    // and a kill can meet it halfway.
    std::string text = kHead + "[s0]\r\n[s1]\r\n[s2]\r\n";
    for (int i = 0; i < 20000; ++i)
        text += "p" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    file.Put(text);
    ASSERT_EQ(chown(file.Path().c_str(), kNobodyId, kNobodyId), 0);
    ASSERT_EQ(chmod(file.Dir().c_str(), 0755), 0);
    int redoFound = 0;
    const Tally t = KillRounds(
        file,
        [&](int in, int out, unsigned seed) {
            // What the next start does before it reads the file.
            redo::ApplyPending(stateFolder, file.Path());
            setenv("HOME", home.path.c_str(), 1);
            if (setresgid(kNobodyId, kNobodyId, kNobodyId) != 0 ||
                setresuid(kNobodyId, kNobodyId, kNobodyId) != 0)
                _exit(5);
            SingleWriter(file.Path(), in, out, seed, true);
        },
        20, 300, true,
        [&] {
            redoFound += fs::exists(redo::PathFor(stateFolder, file.Path()));
            redo::ApplyPending(stateFolder, file.Path());
        });
    EXPECT_GE(t.InFlight, 20);
    EXPECT_GT(redoFound, 0) << "some kills met a rewrite that its redo file then completed";
    EXPECT_EQ(t.Damaged, 0) << "a kill at any instant leaves the old or the new file";
    EXPECT_FALSE(t.NoSafeSaving) << "saving is safe with the redo file";
    EXPECT_TRUE(fs::is_directory(stateFolder)) << "the redo files went to the state folder";
    RecordProperty("in_flight_kills", t.InFlight);
    RecordProperty("redo_files_found", redoFound);
}

// A user's deletion as the users page makes it: his days subtracted from the
// all-users minutes day by day, his sections erased, his name removed.
void DeleteUser(ProfileStore& store, const std::string& user) {
    std::vector<std::string> days;
    store.CurrentSection = datafile::DatsSection(user);
    store.ReadSectionKeys(days);
    for (const std::string& day : days) {
        store.CurrentSection = datafile::DatsSection(user);
        const int minutes = store.ReadInt(day, 0);
        store.CurrentSection = datafile::DatsSection(datafile::kAllUsers);
        store.WriteInt(day, store.ReadInt(day, 0) - minutes);
    }
    store.EraseSection(datafile::DatsSection(user));
    store.EraseSection(datafile::InternetSection(user));
    for (const char* link : {datafile::kModemWord, datafile::kLanWord})
        for (bool in : {true, false})
            store.EraseSection(datafile::TrafficSection(user, link, in));
    store.DeleteKey(datafile::kUsers, user);
}

// Ten years of days of two users and of all users (one traffic section
// each; the deletion erases the others too, which are absent here).
std::string TenYears() {
    std::string text = kHead + "[Users]\r\nu=1\r\nv=0\r\n";
    std::mt19937 rng(3);
    for (const std::string user : {"u", datafile::kAllUsers, "v"}) {
        std::vector<std::string> sections = {datafile::DatsSection(user),
                                             datafile::InternetSection(user)};
        if (user != datafile::kAllUsers)
            sections.push_back(datafile::TrafficSection(user, datafile::kLanWord, true));
        for (const std::string& section : sections) {
            text += "[" + section + "]\r\n";
            for (int y = 2015; y < 2025; ++y)
                for (int m = 1; m <= 12; ++m)
                    for (int d = 1; d <= DaysInMonth(m, y); ++d)
                        text += DayKey({y, m, d, 0, 0, 0}) + "=" + std::to_string(rng() % 1440) +
                                "\r\n";
        }
    }
    // The file holds cp1251.
    std::string cp;
    if (!cp1251::FromUtf8(text, cp))
        std::abort();
    return cp;
}

TEST(StoreCrash, UserDeletionBatchIsWhollyBeforeOrAfter) {
    TempDataFile file;
    const std::string before = TenYears();
    // What the deletion leaves, made in this process.
    std::string after;
    {
        TempDataFile copy;
        copy.Put(before);
        ProfileStore store(copy.Path());
        ProfileStore::Batch batch(store);
        DeleteUser(store, "u");
        ASSERT_TRUE(batch.Commit());
        after = copy.Get();
    }
    ASSERT_NE(after, before);

    KillTiming building, committing;
    std::mt19937 rng(5);
    int duringCommit = 0, wholeBefore = 0, wholeAfter = 0, rounds = 0;
    for (; rounds < 300 && (duringCommit < 12 || wholeBefore == 0 || wholeAfter == 0); ++rounds) {
        file.Put(before);
        Child child([&](int in, int out) {
            ProfileStore store(file.Path());
            store.CurrentSection = datafile::kUsers;
            store.ReadInt("u", 0); // the file loaded before the press
            AwaitGo(in);
            Report(out, "B\n");
            bool ok;
            {
                ProfileStore::Batch batch(store);
                DeleteUser(store, "u");
                Report(out, "C\n");
                ok = batch.Commit();
            }
            Report(out, ok ? "D\n" : "F\n");
            AwaitGo(in);
        });
        child.Go();
        ASSERT_TRUE(child.AwaitLine('B'));
        const auto start = Clock::now();
        // The first rounds run to the end, timing each stage; later ones
        // are killed while the batch is built or while it is committed.
        const int mode = rounds < 3 ? 0 : 1 + static_cast<int>(rng() % 4);
        if (mode == 1) {
            Pause(building.Draw(rng));
        } else {
            ASSERT_TRUE(child.AwaitLine('C'));
            const auto built = Clock::now();
            if (mode == 0) {
                ASSERT_TRUE(child.AwaitLine('D'));
                building.Add(built - start);
                committing.Add(Clock::now() - built);
            } else {
                Pause(committing.Draw(rng));
            }
        }
        const std::string log = child.Kill();
        ASSERT_EQ(log.find('F'), std::string::npos) << "the commit failed";
        const std::string text = file.Get();
        const bool isBefore = text == before, isAfter = text == after;
        ASSERT_TRUE(isBefore || isAfter)
            << "round " << rounds << ": a file neither before nor after";
        if (log.find('D') != std::string::npos) {
            ASSERT_TRUE(isAfter) << "a returned commit is in the file";
        }
        if (mode >= 2)
            log.find('D') != std::string::npos ? committing.TooLate() : committing.InTime();
        duringCommit += log.find('C') != std::string::npos && log.find('D') == std::string::npos;
        wholeBefore += isBefore;
        wholeAfter += isAfter;
    }
    EXPECT_GE(duringCommit, 12) << "kills during the commit";
    EXPECT_GT(wholeBefore, 0);
    EXPECT_GT(wholeAfter, 0);
    RecordProperty("kill_rounds", rounds);
}

} // namespace

namespace {

// A batch whose values all keep their length is written where it stands,
// range by range: a kill during that commit leaves every value of the batch
// wholly old or wholly new, and every batch that returned is in the file.
TEST(StoreCrash, SameLengthBatchLeavesEveryValueOldOrNew) {
    constexpr int kBatchSections = 6, kBatchKeys = 3, kStart = 1000000;
    TempDataFile file;
    std::string text = kHead;
    for (int s = 0; s < kBatchSections; ++s) {
        text += "[b" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < kBatchKeys; ++k)
            text += "k" + std::to_string(k) + "=" + std::to_string(kStart) + "\r\n";
        // Each section's values in sectors of their own.
        text += "pad=" + std::string(600, 'p') + "\r\n";
    }
    file.Put(text);
    struct stat before {};
    ASSERT_EQ(stat(file.Path().c_str(), &before), 0);

    KillTiming committing;
    std::mt19937 rng(9);
    int done = 0, inFlight = 0, mixed = 0, rounds = 0;
    for (; rounds < 300 && inFlight < 30; ++rounds) {
        Child child([&](int in, int out) {
            ProfileStore store(file.Path());
            for (;;) {
                AwaitGo(in);
                Report(out, "I\n");
                ProfileStore::Batch batch(store);
                for (int s = 0; s < kBatchSections; ++s)
                    for (int k = 0; k < kBatchKeys; ++k) {
                        store.CurrentSection = "b" + std::to_string(s);
                        store.TodayKey = "k" + std::to_string(k);
                        store.IncrementToday();
                    }
                Report(out, batch.Commit() ? "D\n" : "F\n");
            }
        });
        const bool timed = rounds < 3;
        const int whole = timed ? 2 : static_cast<int>(rng() % 2);
        for (int i = 0; i < whole; ++i) {
            child.Go();
            ASSERT_TRUE(child.AwaitLine('I'));
            const auto start = Clock::now();
            ASSERT_TRUE(child.AwaitLine('D'));
            committing.Add(Clock::now() - start);
        }
        child.Go();
        ASSERT_TRUE(child.AwaitLine('I'));
        Pause(committing.Draw(rng));
        const std::string log = child.Kill();
        ASSERT_EQ(log.find('F'), std::string::npos) << "a commit failed";
        done += whole;
        const bool returned = std::count(log.begin(), log.end(), 'D') > whole;
        returned ? committing.TooLate() : committing.InTime();
        done += returned;
        inFlight += !returned;

        ExpectWellFormed(file.Get());
        ProfileStore store(file.Path());
        int fresh = 0;
        for (int s = 0; s < kBatchSections; ++s)
            for (int k = 0; k < kBatchKeys; ++k) {
                store.CurrentSection = "b" + std::to_string(s);
                const int v = store.ReadInt("k" + std::to_string(k), -1);
                if (returned) {
                    ASSERT_EQ(v, kStart + done) << "a returned batch is in the file";
                } else {
                    ASSERT_TRUE(v == kStart + done || v == kStart + done + 1) << v;
                    fresh += v == kStart + done + 1;
                }
            }
        // A batch the kill cut short counts as the one it reached the file as.
        if (fresh == kBatchSections * kBatchKeys)
            ++done;
        else if (fresh > 0)
            ++mixed;
        if (fresh > 0 && fresh < kBatchSections * kBatchKeys) {
            // Start the next round from whole batches again.
            file.Put(text);
            done = 0;
        }
    }
    EXPECT_GE(inFlight, 30) << "kills during the commit";
    struct stat after {};
    ASSERT_EQ(stat(file.Path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the batches were written in place";
    RecordProperty("kill_rounds", rounds);
    std::printf("same-length batches: %d kills during the commit, %d left some values new\n",
                inFlight, mixed);
}

} // namespace
