// The watch of the user's activity on Linux against the real services: GNOME's
// idle monitor and logind mocked by python3-dbusmock on a bus of the test's
// own, a headless sway for the compositor's idle notifications (wtype types
// on its virtual keyboard), and the cursor of the offscreen platform. Every
// daemon a test starts ends with the test.
#include "platform/linux/activity_sources.h"
#include "platform/linux/activity_watch.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/wayland_idle_watch.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/wait_for_events.h"

#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves the declaration of environ to the program; Daemon's constructor copies its entries
// for the child.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// No socket stands behind this path, so a connection fails, and a test can rule out one bus while
// the other stays real.
constexpr const char* kNoBus = "unix:path=/nonexistent/taviro-test-bus";
constexpr const char* kPython = "/usr/bin/python3"; // Debian's, with dbusmock
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

/// A program started for the test, ended (and reaped) with the object.
class Daemon {
public:
    Daemon(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
        // The test's environment, with extraEnv's variables in place of its own.
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            // The name keeps its '=', so that an override matches the whole name: "HOME=" replaces
            // "HOME=/root" but leaves "HOMEPAGE=x" alone.
            const std::string name = entry.substr(0, entry.find('=') + 1);
            if (std::none_of(extraEnv.begin(), extraEnv.end(),
                             [&](const std::string& x) { return x.rfind(name, 0) == 0; }))
                env.push_back(entry);
        }
        // These arrays only borrow the characters of args and env, so both must stay unchanged
        // until the spawn call has returned. Each ends with the null pointer that exec expects.
        std::vector<char*> argv, envp;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 goes to /dev/null, which keeps the daemons' chatter out of the test's
        // report; stderr is still inherited, so their errors show.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // A bare name such as "sway" is searched for in PATH. The call returns an error number
        // instead of setting errno, and pid_ may hold anything after a failure, hence the reset to
        // -1.
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // The wait blocks until the child has ended, so whatever is torn down next, such as its
    // temporary folder, is no longer in use by it.
    ~Daemon() {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // A copy would signal and reap the same process a second time.
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;
    bool Started() const { return pid_ > 0; }
    /// Whether the program is still running.
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    // Stays -1 when nothing was started; the destructor then does nothing, as kill with -1 would
    // signal every process the user may signal.
    pid_t pid_ = -1;
};

bool Installed(const char* path) {
    return access(path, X_OK) == 0;
}

// Gives each test a fresh application and a counter of reported activity. The application is built
// before the test body runs, so a ScopedEnv in the body changes what the watches find but not the
// platform Qt has loaded.
class WithApp : public testing::Test {
protected:
    // QGuiApplication keeps references to argc and argv, so these members are declared before app
    // and outlive it.
    int appArgc = 1;
    char appName[16] = "linux_activity";
    char* appArgv[2] = {appName, nullptr};
    QGuiApplication app{appArgc, appArgv};
    int fired = 0;
    // Handed to the watches as their callback. It holds this, so a watch must not outlive the
    // fixture.
    std::function<void()> count = [this] { ++fired; };
};

// A private bus with the services a test mocks on it.
class WithMockBus : public WithApp {
protected:
    void SetUp() override {
        if (!Installed("/usr/bin/dbus-daemon") || !Installed(kPython) ||
            !fs::exists("/usr/lib/python3/dist-packages/dbusmock"))
            GTEST_SKIP() << "needs dbus-daemon and python3-dbusmock (scripts/install-deps)";
        // The slash binds before the plus: the socket is named "bus" inside the temporary folder,
        // which keeps it apart from the desktop's own buses.
        address = "unix:path=" + folder / "bus";
        daemons.push_back(std::make_unique<Daemon>(
            std::vector<std::string>{"dbus-daemon", "--config-file=/usr/share/dbus-1/session.conf",
                                     "--nofork", "--address=" + address},
            std::vector<std::string>{}));
        // The daemon needs a moment to create its socket, so connecting is tried again until it
        // succeeds.
        ASSERT_TRUE(WaitFor([&] {
            bus = QDBusConnection::connectToBus(QString::fromStdString(address),
                                                QStringLiteral("test"));
            // A failed connection stays registered under its name, and connectToBus would hand the
            // same dead one back at the next try.
            if (!bus.isConnected())
                QDBusConnection::disconnectFromBus(QStringLiteral("test"));
            return bus.isConnected();
        }));
    }
    // Runs after a skipped SetUp too, when there are no daemons. Qt closes a connection only once
    // no QDBusConnection object refers to it, so bus is first pointed at an unregistered name; the
    // daemons end after that.
    void TearDown() override {
        bus = QDBusConnection(QStringLiteral("none"));
        QDBusConnection::disconnectFromBus(QStringLiteral("test"));
        daemons.clear();
    }

    /// Starts python3-dbusmock with `args` on the bus and waits for `service`.
    void Mock(const std::vector<std::string>& args, const QString& service) {
        std::vector<std::string> argv{kPython, "-m", "dbusmock"};
        argv.insert(argv.end(), args.begin(), args.end());
        // Both variables lead to the private bus, so a mock lands there whether it asks for the
        // session bus or, as the logind template does, for the system bus.
        daemons.push_back(std::make_unique<Daemon>(
            argv, std::vector<std::string>{"DBUS_SESSION_BUS_ADDRESS=" + address,
                                           "DBUS_SYSTEM_BUS_ADDRESS=" + address}));
        // A call sent before the mock owns its name would fail. The ASSERT returns from Mock
        // alone; the caller goes on with the test marked as failed.
        ASSERT_TRUE(WaitFor([&] { return bus.interface()->isServiceRegistered(service).value(); }))
            << "the mock of " << service.toStdString() << " never came up";
    }
    QDBusMessage Call(const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(args);
        // Blocks until the mock has answered, so successive calls take effect in order. The
        // signals they cause reach a watch later, through the event loop, which is why the tests
        // wait for them.
        QDBusMessage reply = bus.call(call);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << method.toStdString() << ": " << reply.errorMessage().toStdString();
        return reply;
    }

    TempFolder folder;
    std::string address;
    // No connection has this name, so the object is a disconnected placeholder until SetUp; the
    // class has no default constructor.
    QDBusConnection bus{QStringLiteral("none")};
    std::vector<std::unique_ptr<Daemon>> daemons;
};

// The same string serves as the service's name and as its interface.
const QString kMutter = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kMutterPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kLoginPath = QStringLiteral("/org/freedesktop/login1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");

// Mocks a monitor that gives each watch the id 7, so a firing of 7 is ours and one of any other id
// is a stranger's.
class GnomeIdleMonitor : public WithMockBus {
protected:
    void SetUp() override {
        WithMockBus::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function alone; without
        // this check the mock would be started with no bus to join.
        if (IsSkipped() || HasFatalFailure())
            return;
        Mock({"--session", kMutter.toStdString(), kMutterPath.toStdString(), kMutter.toStdString()},
             kMutter);
        // The arguments are interface, method, input signature (none), output signature and the
        // Python code that sets the reply.
        Call(kMutter, kMutterPath, kMockInterface, QStringLiteral("AddMethod"),
             {kMutter, QStringLiteral("AddUserActiveWatch"), QString(), QStringLiteral("u"),
              QStringLiteral("ret = dbus.UInt32(7)")});
    }
    // Has the mock emit WatchFired. The id must travel as an unsigned integer to match the
    // signature "u", hence uint and not int.
    void Fire(uint id) {
        Call(kMutter, kMutterPath, kMockInterface, QStringLiteral("EmitSignal"),
             {kMutter, QStringLiteral("WatchFired"), QStringLiteral("u"),
              QVariantList{QVariant::fromValue(id)}});
    }
    // Asks the mock for its log of AddUserActiveWatch calls and counts the entries. A reply
    // without arguments gives -1, so that a failed query is not taken for zero calls.
    int WatchesPlaced() {
        QDBusMessage reply =
            Call(kMutter, kMutterPath, kMockInterface, QStringLiteral("GetMethodCalls"),
                 {QStringLiteral("AddUserActiveWatch")});
        if (reply.arguments().isEmpty())
            return -1;
        // a(tav): the time and the arguments of each call.
        const QDBusArgument calls = reply.arguments()[0].value<QDBusArgument>();
        // Qt has no ready type for this array of structures and leaves it undecoded. Each entry
        // must be read through to its end for the cursor to reach the next one.
        int n = 0;
        calls.beginArray();
        while (!calls.atEnd()) {
            qulonglong time = 0;
            QVariantList args;
            calls.beginStructure();
            calls >> time >> args;
            calls.endStructure();
            ++n;
        }
        calls.endArray();
        return n;
    }
};

TEST_F(GnomeIdleMonitor, EachFiringOfOurWatchIsActivityAndTheWatchIsPlacedAgain) {
    // The environment is set before the watch starts. With no system bus and no Wayland display,
    // the mocked monitor on the session bus is what can be found.
    ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", address.c_str());
    ScopedEnv system("DBUS_SYSTEM_BUS_ADDRESS", kNoBus);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    LinuxPlatform platform;
    ASSERT_EQ(platform.StartActivityWatch(count), ActivitySource::GnomeIdleMonitor);
    // Signals of one sender arrive in the order sent, so this one has been delivered by the time
    // the first 7 is counted; were it taken for ours, fired would end at 3.
    Fire(99); // another client's watch
    Fire(7);
    ASSERT_TRUE(WaitFor([&] { return fired > 0; }));
    Fire(7);
    ASSERT_TRUE(WaitFor([&] { return fired > 1; }));
    EXPECT_EQ(fired, 2);
    // One watch is placed at the start and one after each of the two firings of 7, 1 + 1 + 1 = 3;
    // the firing of 99 must place none.
    EXPECT_EQ(WatchesPlaced(), 3)
        << "a user-active watch fires once, so each firing places another";
    platform.StopActivityWatch();
}

// Mocks logind with a session c1 of the current user, whose object is at kSessionPath. Tests
// change the idle hint on that session or on the manager.
class Logind : public WithMockBus {
protected:
    void SetUp() override {
        WithMockBus::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Mock({"--template", "logind"}, kLogin);
        // The arguments are the session's id, its seat, the user's id, the user's name and whether
        // it is active.
        Call(kLogin, kLoginPath, kMockInterface, QStringLiteral("AddSession"),
             {QStringLiteral("c1"), QStringLiteral("seat0"),
              QVariant::fromValue(static_cast<uint>(getuid())), QStringLiteral("u"), true});
    }
    // UpdateProperties sets the value and also emits PropertiesChanged, the signal by which a
    // client learns of the change without asking.
    void SetIdleHint(const QString& path, const QString& interface, bool idle) {
        Call(kLogin, path, kMockInterface, QStringLiteral("UpdateProperties"),
             {interface, QVariantMap{{QStringLiteral("IdleHint"), idle}}});
    }
};

TEST_F(Logind, TheIdleHintTurningBackToFalseIsActivityOfOurSessionOrOfAll) {
    ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    ScopedEnv system("DBUS_SYSTEM_BUS_ADDRESS", address.c_str());
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
    const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
    // The mock knows no process: the manager's hint of all sessions first.
    LinuxPlatform platform;
    // GetSessionByPID has not been added to the mock yet, so the watch has to settle for the
    // manager.
    ASSERT_EQ(platform.StartActivityWatch(count), ActivitySource::LogindIdleHint);
    SetIdleHint(kSessionPath, sessionInterface, true);
    SetIdleHint(kSessionPath, sessionInterface, false); // not the one watched
    // A false that follows no true; the pair below makes the turn from idle to active that the
    // wait is for.
    SetIdleHint(kLoginPath, manager, false);
    SetIdleHint(kLoginPath, manager, true);
    SetIdleHint(kLoginPath, manager, false);
    ASSERT_TRUE(WaitFor([&] { return fired > 0; }));

    // With our process in session c1, that session's hint.
    Call(kLogin, kLoginPath, kMockInterface, QStringLiteral("AddMethod"),
         {manager, QStringLiteral("GetSessionByPID"), QStringLiteral("u"), QStringLiteral("o"),
          QStringLiteral("ret = dbus.ObjectPath('%1')").arg(kSessionPath)});
    // Starting again on the same platform must replace the manager's watch, so the count begins
    // afresh.
    fired = 0;
    ASSERT_EQ(platform.StartActivityWatch(count), ActivitySource::LogindIdleHint);
    SetIdleHint(kLoginPath, manager, true);
    SetIdleHint(kLoginPath, manager, false); // not the one watched now
    SetIdleHint(kSessionPath, sessionInterface, true);
    SetIdleHint(kSessionPath, sessionInterface, false);
    ASSERT_TRUE(WaitFor([&] { return fired > 0; }));
    SetIdleHint(kSessionPath, sessionInterface, true);
    SetIdleHint(kSessionPath, sessionInterface, false);
    ASSERT_TRUE(WaitFor([&] { return fired > 1; }));
    // Two turns of the session's hint give 2. The manager's turn was sent before them, so it would
    // already have been counted here if the old watch were still alive.
    EXPECT_EQ(fired, 2);
}

TEST_F(Logind, GnomesMonitorComesBeforeLogindAndNothingAtAllIsNone) {
    // Puts the monitor beside logind on the same bus, so the choice below is one of order and not
    // of what is there. Nothing fires, so the id in the reply does not matter.
    Mock({"--session", kMutter.toStdString(), kMutterPath.toStdString(), kMutter.toStdString()},
         kMutter);
    Call(kMutter, kMutterPath, kMockInterface, QStringLiteral("AddMethod"),
         {kMutter, QStringLiteral("AddUserActiveWatch"), QString(), QStringLiteral("u"),
          QStringLiteral("ret = dbus.UInt32(1)")});
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    LinuxPlatform platform;
    {
        // Both variables get their old values back at the closing brace, before the next pair is
        // set.
        ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", address.c_str());
        ScopedEnv system("DBUS_SYSTEM_BUS_ADDRESS", address.c_str());
        EXPECT_EQ(platform.StartActivityWatch(count), ActivitySource::GnomeIdleMonitor);
    }
    // No bus, no display, and a window system without a global cursor.
    ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    ScopedEnv system("DBUS_SYSTEM_BUS_ADDRESS", kNoBus);
    EXPECT_EQ(platform.StartActivityWatch(count), ActivitySource::None);
    // Starting, replacing and failing to find a source must not count as activity.
    EXPECT_EQ(fired, 0);
}

TEST_F(WithApp, TheCursorWatchReportsEachMoveOfThePointer) {
    // Puts the pointer at a known place before the watch starts, so that the moves below are real
    // changes.
    QCursor::setPos(10, 10);
    auto watch = platform_linux::StartCursorWatch(count);
    ASSERT_EQ(watch->Source(), ActivitySource::Cursor);
    // One pixel along x alone, then two along y alone: either axis counts, however small the step.
    // Each move is awaited before the next, so two cannot melt into one report.
    QCursor::setPos(11, 10);
    ASSERT_TRUE(WaitFor([&] { return fired > 0; }));
    QCursor::setPos(11, 12);
    ASSERT_TRUE(WaitFor([&] { return fired > 1; }));
    EXPECT_EQ(fired, 2);
}

// sway refuses to run as root; as root the test runs it as nobody.
class HeadlessSway : public WithApp {
protected:
    void SetUp() override {
        if (!Installed("/usr/bin/sway") || !Installed("/usr/bin/wtype"))
            GTEST_SKIP() << "needs sway and wtype (scripts/install-deps)";
        runtime = folder / "runtime";
        fs::create_directory(runtime);
        // The XDG rules ask that the runtime folder be open to its owner alone.
        chmod(runtime.c_str(), 0700);
        // With an empty configuration named explicitly, sway does not read the user's or the
        // system's, which could start programs or bind keys.
        std::ofstream(folder / "config") << "";
        std::vector<std::string> argv{"sway", "-c", folder / "config"};
        // As another user sway must own the runtime folder to create its socket there, and must be
        // able to enter the folder above it. The ids given to setpriv have to stay those of
        // kNobody. setpriv replaces itself with sway, so the Daemon's pid remains the one to
        // signal.
        if (geteuid() == 0) {
            ASSERT_EQ(chown(runtime.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(chmod(folder.path.c_str(), 0755), 0);
            argv.insert(argv.begin(),
                        {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        }
        // Headless backend, no input devices required and software rendering: sway then needs no
        // screen, seat or graphics card. The empty display variables replace those of the
        // surrounding desktop.
        sway = std::make_unique<Daemon>(
            argv, std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime, "HOME=" + runtime,
                                           "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1",
                                           "WLR_RENDERER=pixman", "WAYLAND_DISPLAY=", "DISPLAY="});
        // Sway picks the socket's name itself, so the folder is searched for it. The wait also
        // ends when sway has exited, so that a failed start is reported without sitting out the
        // time limit.
        ASSERT_TRUE(WaitFor([&] {
            for (const auto& entry : fs::directory_iterator(runtime)) {
                const std::string file = entry.path().filename().string();
                // Beside a socket such as wayland-1 lies wayland-1.lock, which has the same prefix
                // and is no display.
                if (file.rfind("wayland-", 0) == 0 && entry.path().extension() != ".lock")
                    display = entry.path().string();
            }
            return !display.empty() || !sway->Running();
        }));
        ASSERT_FALSE(display.empty()) << "sway did not start";
    }
    // Ends sway while its runtime folder still exists; after a skipped SetUp there is nothing to
    // reset.
    void TearDown() override { sway.reset(); }

    TempFolder folder;
    std::string runtime;
    std::string display;
    std::unique_ptr<Daemon> sway;
};

TEST_F(HeadlessSway, AKeyAfterTheSeatWentIdleIsActivity) {
    // The display is a full path, which Wayland clients take as it is, so the test's own
    // XDG_RUNTIME_DIR need not change.
    ScopedEnv wayland("WAYLAND_DISPLAY", display.c_str());
    {
        // A Wayland session comes before the buses.
        LinuxPlatform platform;
        // The inner scope ends this platform before the second watch is given the same counter.
        EXPECT_EQ(platform.StartActivityWatch(count), ActivitySource::KdeIdle)
            << "sway 1.7 offers org_kde_kwin_idle";
    }
    auto watch = platform_linux::WaylandIdleWatch::Start(count);
    ASSERT_TRUE(watch);
    // The key must come after the seat has gone idle, since it is the return from idle that is
    // reported; going idle must itself count as nothing.
    ASSERT_TRUE(WaitFor([&] { return watch->SeatIdle(); }));
    EXPECT_EQ(fired, 0);
    // wtype types one key and exits by itself; the object's destructor reaps it at the end of the
    // test.
    Daemon key({"wtype", "a"}, {"WAYLAND_DISPLAY=" + display});
    ASSERT_TRUE(WaitFor([&] { return fired > 0; }));
    EXPECT_FALSE(watch->SeatIdle());
}

TEST(ActivitySourceOrder, BestFirstForEachKindOfSession) {
    using platform_linux::SourceKind;
    using Order = std::vector<SourceKind>;
    // The cursor stands alone under plain X11, comes last when X11 and Wayland are both there, and
    // is left out without X11. The idle services keep the same relative order wherever they
    // appear.
    const struct {
        bool x11, wayland;
        Order order;
    } cases[] = {
        {true, false, {SourceKind::Cursor}},
        {true,
         true, // XWayland
         {SourceKind::WaylandIdle, SourceKind::GnomeIdle, SourceKind::LogindIdle,
          SourceKind::Cursor}},
        {false, true, {SourceKind::WaylandIdle, SourceKind::GnomeIdle, SourceKind::LogindIdle}},
        {false, false, {SourceKind::GnomeIdle, SourceKind::LogindIdle}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_linux::SourceOrder(c.x11, c.wayland), c.order)
            << "x11 " << c.x11 << " wayland " << c.wayland;
}

TEST_F(WithApp, WithoutACompositorThereIsNoWaylandWatch) {
    // An absolute path is not joined to XDG_RUNTIME_DIR, so a compositor running on the desktop
    // cannot be found by chance.
    ScopedEnv wayland("WAYLAND_DISPLAY", "/nonexistent/wayland-9");
    EXPECT_FALSE(platform_linux::WaylandIdleWatch::Start(count));
}

} // namespace
