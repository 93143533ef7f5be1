// Sound of the Linux platform layer, which need a running GUI
// application (offscreen under CTest, usually without any sound output).
#include "platform/linux/linux_platform.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The application lives for one test; Qt tears down badly when it is a
// static destroyed after its own globals.
class WithApp : public testing::Test {
protected:
    int argc = 1;
    char name[24] = "linux_platform_sound";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

// A sound server of the test's own with a sink that plays into nothing, so
// the WAV path really opens an output. Absent when pulseaudio is not
// installed; the sounds then take the no-output path.
struct PrivateSoundServer {
    TempFolder folder;
    std::string dir = folder.path.string();
    pid_t pid = -1;
    bool up = false;

    PrivateSoundServer() {
        std::string socket = dir + "/sock";
        std::string home = "HOME=" + dir, runtime = "XDG_RUNTIME_DIR=" + dir;
        std::string native =
            "--load=module-native-protocol-unix socket=" + socket + " auth-anonymous=1";
        std::vector<std::string> args{"pulseaudio",
                                      "-n",
                                      "--daemonize=no",
                                      "--exit-idle-time=-1",
                                      "--use-pid-file=no",
                                      "--load=module-null-sink",
                                      native};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        char* envp[] = {home.data(), runtime.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid, "pulseaudio", &quiet, nullptr, argv.data(), envp);
        posix_spawn_file_actions_destroy(&quiet);
        if (rc != 0) {
            pid = -1;
            return;
        }
        // The server needs a moment before its socket accepts clients; the
        // deadline is one only a hang misses, however busy the machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!up && std::chrono::steady_clock::now() < deadline) {
            up = fs::exists(socket);
            timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        if (up)
            setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    }
    ~PrivateSoundServer() {
        unsetenv("PULSE_SERVER");
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

class WithSoundServer : public testing::Test {
protected:
    PrivateSoundServer server; // before the application, which looks for it
    int argc = 1;
    char name[24] = "linux_platform_sound";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

// A short, valid 8 kHz mono 16-bit WAV file of silence.
std::string TinyWav() {
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    const std::uint32_t samples = 800, dataBytes = samples * 2;
    return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) +
           std::string(dataBytes, '\0');
}

} // namespace

TEST_F(WithSoundServer, AnyFileOrNoneReturnsAtOnceWithoutHarm) {
    if (server.up) {
        // The server lists its sink a little after its socket appears; a busy
        // machine (sanitizer builds, parallel tests) needs a few tries.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (QMediaDevices::defaultAudioOutput().isNull() &&
               std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            timespec pause{0, 20 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        EXPECT_FALSE(QMediaDevices::defaultAudioOutput().isNull());
    }
    TempFolder folder;
    const fs::path& dir = folder.path;
    WriteFile(dir / "ok.wav", TinyWav());
    WriteFile(dir / "junk.wav", "not a sound");

    LinuxPlatform platform;
    // Each new sound stops the one before; missing and broken files give the
    // alert instead, also when the machine has no sound output at all.
    for (fs::path file : {dir / "ok.wav", dir / "missing.wav", dir / "junk.wav", dir, fs::path(),
                          dir / "ok.wav", dir / "ok.wav"}) {
        platform.PlaySoundFile(file.string());
        QCoreApplication::processEvents();
    }
    // The files go while the player still holds the last sound.
    fs::remove_all(dir);
    QCoreApplication::processEvents();
}

// Only a regular file is a sound; a FIFO (which would wait for a writer),
// a folder or a device is the missing-file case, at once.
TEST(LinuxSound, OnlyARegularFileIsPlayed) {
    TempFolder folder;
    const fs::path& dir = folder.path;
    WriteFile(dir / "ok.wav", TinyWav());
    fs::create_symlink(dir / "ok.wav", dir / "link.wav");
    ASSERT_EQ(mkfifo((dir / "fifo.wav").c_str(), 0600), 0);
    fs::create_symlink(dir / "fifo.wav", dir / "link-to-fifo.wav");
    fs::create_directory(dir / "folder.wav");
    const struct {
        fs::path path;
        bool playable;
    } cases[] = {
        {dir / "ok.wav", true},
        {dir / "link.wav", true},
        {dir / "missing.wav", false},
        {dir / "fifo.wav", false},
        {dir / "link-to-fifo.wav", false},
        {dir / "folder.wav", false},
        {"/dev/null", false},
        {"", false},
    };
    // A check that waited on the FIFO would end the test here, not hang it.
    alarm(60);
    for (const auto& c : cases)
        EXPECT_EQ(platform_linux::IsPlayableFile(c.path.string()), c.playable) << c.path;

    int argc = 1;
    char name[] = "linux_platform_sound";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    platform_linux::SoundPlayer player;
    std::vector<std::pair<SoundProblem, std::string>> reported;
    player.SetProblemReport([&](SoundProblem problem, const std::string& path) {
        reported.emplace_back(problem, path);
    });
    // Each one is told, with its path; without any sound output that is the cause.
    const SoundProblem expected = QMediaDevices::defaultAudioOutput().isNull()
                                      ? SoundProblem::NoOutput
                                      : SoundProblem::FileMissing;
    for (const auto& c : cases) {
        if (c.playable)
            continue;
        reported.clear();
        player.Play(c.path.string());
        EXPECT_EQ(player.LastOutcome(), platform_linux::SoundPlayer::Outcome::Alert) << c.path;
        ASSERT_EQ(reported.size(), 1u) << c.path;
        EXPECT_EQ(reported[0].first, expected) << c.path;
        EXPECT_EQ(reported[0].second, c.path.string());
    }
    alarm(0);
}
