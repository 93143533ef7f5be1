// The Windows requests to end the program: the session's end and a close
// request reach the program as QuitSignals::Received; a called-off end does
// not; a request before Start() waits for the event loop. The messages are
// sent to the listening window as Windows (or taskkill) sends them.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <windows.h>

#include "app/quit_signals.h"
#include "app/quit_signals_windows.h"

namespace {

// The listener's window among this thread's windows, found by its class.
HWND ListenerWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) != kQuitListenerClassName)
                return TRUE;
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

struct MessageCase {
    const char* Name;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
    int Received;
    LRESULT Result;
};

class QuitMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QuitMessage, RunsTheShutdownBeforeAnswering) {
    const MessageCase& c = GetParam();
    QuitSignals quit;
    ASSERT_TRUE(quit.IsInstalled());
    quit.Start();
    int received = 0;
    QObject::connect(&quit, &QuitSignals::Received, [&received] { ++received; });
    const HWND window = ListenerWindow();
    ASSERT_NE(window, nullptr);
    // No event loop turn in between: at the session's end the process may
    // be ended as soon as the message is answered.
    EXPECT_EQ(SendMessageW(window, c.Message, c.WParam, c.LParam), c.Result);
    EXPECT_EQ(received, c.Received);
    // The window outlives a close request and never shows (no task-bar button).
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, QuitMessage,
    ::testing::Values(MessageCase{"LogOffQuery", WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, 1, TRUE},
                      MessageCase{"ShutdownQuery", WM_QUERYENDSESSION, 0, 0, 1, TRUE},
                      MessageCase{"SessionEnds", WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, 1, 0},
                      MessageCase{"EndCalledOff", WM_ENDSESSION, FALSE, 0, 0, 0},
                      MessageCase{"CloseRequest", WM_CLOSE, 0, 0, 1, 0}),
    [](const ::testing::TestParamInfo<MessageCase>& row) { return std::string(row.param.Name); });

TEST(QuitSignalsTest, RequestBeforeStartWaitsForTheLoop) {
    QuitSignals quit;
    int received = 0;
    QObject::connect(&quit, &QuitSignals::Received, [&received] { ++received; });
    const HWND window = ListenerWindow();
    ASSERT_NE(window, nullptr);
    SendMessageW(window, WM_CLOSE, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, 0);
    quit.Start();
    EXPECT_EQ(received, 0); // not inside Start(), which runs before the loop
    for (int i = 0; i < 10 && received == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(received, 1);
    // A later request is heard as well.
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(received, 2);
}

TEST(QuitSignalsTest, WindowGoesWithItsListener) {
    auto first = std::make_unique<QuitSignals>();
    const HWND firstWindow = ListenerWindow();
    first.reset();
    EXPECT_FALSE(IsWindow(firstWindow));
    QuitSignals second; // the window class is registered once per process
    EXPECT_TRUE(second.IsInstalled());
}

} // namespace
