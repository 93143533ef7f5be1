// Kills a writing process at random instants and checks that the data file
// always parses and holds every write that returned, and for the write in
// flight either its old or its new value.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/profile_store.h"
#include "unit_store_support.h"

namespace {

constexpr int kSections = 3;
constexpr int kKeys = 8;
const std::string kHead = "; kept by every write\r\n\r\n";

using Model = std::map<std::pair<std::string, std::string>, std::string>;

void Report(int fd, const std::string& line) {
    // One write of less than PIPE_BUF bytes reaches the pipe whole.
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        _exit(3);
}

// The writer: increments (mostly the same length), values of other lengths,
// new keys and removals, each announced before and confirmed after.
[[noreturn]] void Writer(const std::string& path, int out, unsigned seed) {
    std::mt19937 rng(seed);
    ProfileStore store(path);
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
        Report(out, "D\n");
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

TEST(StoreCrash, EveryReturnedWriteSurvivesAKill) {
    TempDataFile file;
    file.Put(kHead);
    Model model; // what the file must hold
    std::mt19937 rng(20240229);
    int completed = 0, inFlight = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file.Path(), fds[1], static_cast<unsigned>(round));
        }
        close(fds[1]);
        // The kill follows the writer's own progress, not the clock, so a slow
        // or busy machine meets it at as many points as a fast one: after a
        // random number of confirmed writes, while the next one is under way.
        const int confirmations = static_cast<int>(rng() % 6);
        std::string log;
        char buf[4096];
        int confirmed = 0;
        while (confirmed < confirmations) {
            const ssize_t r = read(fds[0], buf, sizeof buf);
            if (r <= 0)
                break;
            log.append(buf, static_cast<std::size_t>(r));
            for (ssize_t i = 0; i < r; ++i)
                confirmed += buf[i] == 'D';
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        for (ssize_t r; (r = read(fds[0], buf, sizeof buf)) > 0;)
            log.append(buf, static_cast<std::size_t>(r));
        close(fds[0]);

        std::optional<std::pair<std::pair<std::string, std::string>, std::string>> pending;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string tag, s, k, v;
            words >> tag >> s >> k >> v;
            if (tag == "I") {
                pending = {{s, k}, v};
            } else if (pending) {
                if (pending->second == "-")
                    model.erase(pending->first);
                else
                    model[pending->first] = pending->second;
                pending.reset();
                ++completed;
            }
        }

        const std::string text = file.Get();
        ExpectWellFormed(text);
        const Model actual = ReadAll(file.Path());
        Model accepted = model;
        if (pending) {
            ++inFlight;
            Model after = model;
            if (pending->second == "-")
                after.erase(pending->first);
            else
                after[pending->first] = pending->second;
            if (actual == after)
                accepted = after;
        }
        ASSERT_EQ(actual, accepted) << "round " << round << "\n" << text;
        model = actual;
        ASSERT_FALSE(HasFatalFailure());
    }
    // The kills must have met the writer both between and during writes.
    EXPECT_GT(completed, 200);
    EXPECT_GT(inFlight, 20);
}

} // namespace
