// The watch of the compositor's ext_idle_notifier_v1 (newer compositors; none
// in Debian 12 offers it) against a compositor written for the test: a
// Wayland server in a thread of its own that offers a seat and the notifier,
// and sends "idled" and "resumed" when the test says so.
#include "platform/linux/wayland_idle_watch.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/wait_for_events.h"

#include "ext-idle-notify-v1-server-protocol.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wayland-server-core.h>
#include <wayland-server-protocol.h>

namespace {

// Runs a small Wayland server on its own thread, listening on a socket in the test's temporary
// folder, and checks how WaylandIdleWatch reacts to it. While the server runs, the test thread
// makes no libwayland calls on its display: it writes one-letter commands into a pipe, and the
// server's event loop reads them and sends the events. In the other direction, the server thread
// records timeouts and live notifications under a mutex for the test to read. The fixture points
// WAYLAND_DISPLAY at the socket, so a compositor must be listening before Start is called.
class IdleCompositor {
public:
    /// Listens on `path`; withNotifier false offers a seat only.
    IdleCompositor(const std::string& path, bool withNotifier) {
        display_ = wl_display_create();
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // On success the display owns fd and closes it when destroyed; on failure it is still ours
        // to close.
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd, 4) != 0 || wl_display_add_socket_fd(display_, fd) != 0) {
            close(fd);
            return;
        }
        wl_global_create(display_, &wl_seat_interface, 1, this, &BindSeat);
        if (withNotifier)
            wl_global_create(display_, &ext_idle_notifier_v1_interface, 1, this, &BindNotifier);
        if (pipe(commands_) != 0)
            return;
        wl_event_loop_add_fd(wl_display_get_event_loop(display_), commands_[0], WL_EVENT_READABLE,
                             &OnCommand, this);
        // Started last, once the globals and the pipe are registered, so that setup never runs
        // beside the event loop. The socket already listens, so a client may connect as soon as
        // the constructor returns.
        thread_ = std::thread([this] { wl_display_run(display_); });
        listening_ = true;
    }
    ~IdleCompositor() {
        // No thread runs if the constructor gave up early, and then there is nobody to read a 'q'.
        if (thread_.joinable()) {
            Send('q');
            thread_.join();
        }
        // Must follow the join: destroying clients calls Forget for each notification left, which
        // changes notifications_ from this thread.
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
        close(commands_[0]);
        close(commands_[1]);
    }
    bool Listening() const { return listening_; }
    /// The timeouts of the notifications clients asked for, in order.
    std::vector<std::uint32_t> Timeouts() {
        std::lock_guard<std::mutex> lock(mutex_);
        return timeouts_;
    }
    /// Notifications not destroyed yet.
    int Live() {
        std::lock_guard<std::mutex> lock(mutex_);
        return live_;
    }
    void SendIdled() { Send('i'); }
    void SendResumed() { Send('r'); }

private:
    void Send(char command) {
        if (write(commands_[1], &command, 1) != 1)
            ADD_FAILURE() << "the compositor's command pipe";
    }
    static int OnCommand(int fd, std::uint32_t, void* data) {
        auto* self = static_cast<IdleCompositor*>(data);
        char command = 0;
        // One byte per call; the loop calls again while bytes remain, so commands take effect in
        // the order they were sent.
        if (read(fd, &command, 1) != 1)
            return 0;
        if (command == 'q') {
            wl_display_terminate(self->display_);
            return 0;
        }
        // No timeout is measured here: every live notification gets the event at once, whatever
        // idle time its client asked for, so the test need not sit idle.
        for (wl_resource* notification : self->notifications_) {
            if (command == 'i')
                ext_idle_notification_v1_send_idled(notification);
            else
                ext_idle_notification_v1_send_resumed(notification);
        }
        wl_display_flush_clients(self->display_);
        return 0;
    }
    // The seat gives clients an object to name when they ask for a notification; it announces no
    // capabilities.
    static void BindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
        wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    }
    static void BindNotifier(wl_client* client, void* data, std::uint32_t version,
                             std::uint32_t id) {
        wl_resource* notifier = wl_resource_create(client, &ext_idle_notifier_v1_interface,
                                                   static_cast<int>(version), id);
        wl_resource_set_implementation(notifier, &kNotifier, data, nullptr);
    }
    static void Destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }
    static void GetNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                std::uint32_t timeout, wl_resource*) {
        auto* self = static_cast<IdleCompositor*>(wl_resource_get_user_data(notifier));
        wl_resource* notification = wl_resource_create(client, &ext_idle_notification_v1_interface,
                                                       wl_resource_get_version(notifier), id);
        // Forget is the resource's destroy handler, so it runs both when the client destroys the
        // notification and when its connection ends. Live() counts down in either case.
        wl_resource_set_implementation(notification, &kNotification, self, &Forget);
        self->notifications_.push_back(notification);
        // The lock covers just what the test thread reads; notifications_ above needs none while
        // the server thread alone uses it.
        std::lock_guard<std::mutex> lock(self->mutex_);
        self->timeouts_.push_back(timeout);
        ++self->live_;
    }
    static void Forget(wl_resource* notification) {
        auto* self = static_cast<IdleCompositor*>(wl_resource_get_user_data(notification));
        std::erase(self->notifications_, notification);
        std::lock_guard<std::mutex> lock(self->mutex_);
        --self->live_;
    }
    // The struct keyword is needed because the protocol header gives the same name to a
    // wl_interface object. The handlers stand in the order of the protocol's requests.
    static constexpr struct ext_idle_notifier_v1_interface kNotifier { &Destroy, &GetNotification };
    static constexpr struct ext_idle_notification_v1_interface kNotification { &Destroy };

    wl_display* display_ = nullptr;
    int commands_[2] = {-1, -1};
    std::thread thread_;
    bool listening_ = false;
    std::vector<wl_resource*> notifications_; ///< the server thread's own
    std::mutex mutex_;
    std::vector<std::uint32_t> timeouts_;
    int live_ = 0;
};

class WaylandIdleNotify : public testing::Test {
protected:
    int appArgc = 1;
    char appName[20] = "linux_wayland_idle";
    char* appArgv[2] = {appName, nullptr};
    // QGuiApplication keeps references to argc and argv, so they are declared before it and
    // outlive it.
    QGuiApplication app{appArgc, appArgv};
    TempFolder folder;
    std::string path = folder / "wayland-test";
    // Set after the application is built, so Qt has already chosen its own display connection and
    // just later connections go to the test's socket. It is restored before the folder is removed.
    ScopedEnv wayland{"WAYLAND_DISPLAY", path.c_str()};
    int fired = 0;
};

TEST_F(WaylandIdleNotify, ResumedAfterIdledIsActivityEachTime) {
    IdleCompositor compositor(path, true);
    ASSERT_TRUE(compositor.Listening());
    auto watch = platform_linux::WaylandIdleWatch::Start([this] { ++fired; });
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->Source(), ActivitySource::IdleNotify);
    // Read without waiting, so this also requires that the server has handled the request by the
    // time Start returns.
    ASSERT_EQ(compositor.Timeouts().size(), 1u);
    EXPECT_LE(compositor.Timeouts()[0], 5000u) << "a short idle time: the user is heard soon";
    for (int round = 1; round <= 2; ++round) {
        compositor.SendIdled();
        ASSERT_TRUE(WaitFor([&] { return watch->SeatIdle(); }));
        // Going idle is not activity: in round 2 fired is still 1 here and becomes 2 after the
        // resume. The second round shows that one notification serves repeatedly.
        EXPECT_EQ(fired, round - 1);
        compositor.SendResumed();
        ASSERT_TRUE(WaitFor([&] { return fired == round; }));
        EXPECT_FALSE(watch->SeatIdle());
    }
    watch.reset();
    // The count drops on the server thread, which wakes no Qt loop; the 20 ms timer in WaitFor
    // makes the condition be looked at again.
    EXPECT_TRUE(WaitFor([&] { return compositor.Live() == 0; }))
        << "the watch ends with its object";
}

TEST_F(WaylandIdleNotify, ACompositorWithoutIdleProtocolsGivesNoWatch) {
    IdleCompositor compositor(path, false);
    ASSERT_TRUE(compositor.Listening());
    EXPECT_FALSE(platform_linux::WaylandIdleWatch::Start([this] { ++fired; }));
}

} // namespace
