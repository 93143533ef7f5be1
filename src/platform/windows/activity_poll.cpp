// The activity poll on a message-only window's timer: any message loop of
// the thread (Qt's included) runs it, and nothing runs while no alarm waits.
#include "platform/windows/activity_poll.h"

#include <windows.h>

namespace platform_windows {
namespace {

// Reports user activity by comparing the last input time and the cursor position with the values
// kept from the previous look. Start makes a hidden window, ties it to the object and records the
// starting values; each timer message then reaches Look through WindowProc. Look calls the
// callback only when something changed. Stop undoes this and also runs first in Start and in the
// destructor, so one object has at most one window.
const wchar_t* const kWindowClass = L"TaviroActivityPoll";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kPollMs = 500;

DWORD LastInputTime() {
    LASTINPUTINFO info{};
    // The call fails unless cbSize is filled in first.
    info.cbSize = sizeof info;
    return GetLastInputInfo(&info) ? info.dwTime : 0;
}

} // namespace

struct ActivityPoll::Access {
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_TIMER && wParam == kTimerId) {
            if (auto* self =
                    reinterpret_cast<ActivityPoll*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
                self->Look();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

ActivityPoll::~ActivityPoll() {
    Stop();
}

ActivitySource ActivityPoll::Start(std::function<void()> onActive) {
    Stop();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Access::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass); // fails harmlessly when already registered
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window)
        return ActivitySource::None;
    // Set before the timer starts, so that a tick finds its object. The window keeps this raw
    // address, which is why the destructor must destroy the window.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (!SetTimer(window, kTimerId, kPollMs, nullptr)) {
        DestroyWindow(window);
        return ActivitySource::None;
    }
    window_ = window;
    onActive_ = std::move(onActive);
    // Taken now so that input from before Start is not reported at the first tick.
    lastInput_ = LastInputTime();
    POINT cursor{};
    GetCursorPos(&cursor);
    lastX_ = cursor.x;
    lastY_ = cursor.y;
    return ActivitySource::InputTime;
}

void ActivityPoll::Stop() {
    if (!window_)
        return;
    HWND window = static_cast<HWND>(window_);
    KillTimer(window, kTimerId);
    DestroyWindow(window);
    window_ = nullptr;
    onActive_ = nullptr;
}

void ActivityPoll::Look() {
    const DWORD input = LastInputTime();
    POINT cursor{};
    // A cursor moved by a remote-control or touch program counts too.
    const bool cursorRead = GetCursorPos(&cursor) != 0;
    const bool moved = cursorRead && (cursor.x != lastX_ || cursor.y != lastY_);
    // Tested for inequality, not for a later time, so the tick count's wrap from 4294967295 to 0
    // still counts as a change.
    if (input == lastInput_ && !moved)
        return;
    lastInput_ = input;
    // After a failed read the old position stays, so a move made meanwhile is noticed at the next
    // successful look.
    if (cursorRead) {
        lastX_ = cursor.x;
        lastY_ = cursor.y;
    }
    // Called last, with the new values already stored. The callback must not call Start or Stop,
    // since both clear onActive_ while it is still running.
    onActive_();
}

} // namespace platform_windows
