// The end of the Windows session and close requests, heard by a hidden
// top-level window of the program's own. The tray icon's window and the
// event dispatcher's are message-only windows, which Windows never asks
// about the end of a session, and the main window may never have been
// created natively (it stays hidden until the tray icon is clicked); so
// without this window a log-off would end the process with the shutdown's
// save lost.
#include "app/quit_signals_windows.h"
#include "app/quit_signals.h"

#include <QTimer>
#include <windows.h>

const wchar_t kQuitListenerClassName[] = L"TaviroQuitRequests";

struct QuitSignals::Listener {
    QuitSignals* Owner = nullptr;
    HWND Window = nullptr;
    bool Started = false;
    bool Pending = false;

    // Runs the shutdown before returning: once WM_ENDSESSION has been
    // answered, Windows may end the process at any moment.
    void Request() {
        if (Started)
            emit Owner->Received();
        else
            Pending = true;
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<Listener*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
        case WM_QUERYENDSESSION:
            // The session may end: save now (the window's close query does
            // the same) and let it end.
            self->Request();
            return TRUE;
        case WM_ENDSESSION:
            // Also heard when the query was skipped (a forced log-off);
            // FALSE means the end was called off.
            if (wParam)
                self->Request();
            return 0;
        case WM_CLOSE:
            // taskkill without /F: end as from the menu. The window stays,
            // so the session's end is still heard while the shutdown runs.
            self->Request();
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }
};

QuitSignals::QuitSignals(QObject* parent) : QObject(parent), listener_(new Listener) {
    listener_->Owner = this;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Listener::Proc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kQuitListenerClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return;
    // Top-level (no parent, not HWND_MESSAGE) so that the session's end
    // reaches it; a tool window that is never shown, so no task-bar button.
    listener_->Window = CreateWindowExW(WS_EX_TOOLWINDOW, kQuitListenerClassName, L"", WS_POPUP, 0,
                                        0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (listener_->Window)
        SetWindowLongPtrW(listener_->Window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(listener_.get()));
}

QuitSignals::~QuitSignals() {
    if (listener_->Window)
        DestroyWindow(listener_->Window);
}

bool QuitSignals::IsInstalled() const {
    return listener_->Window != nullptr;
}

void QuitSignals::Start() {
    listener_->Started = true;
    if (listener_->Pending) {
        listener_->Pending = false;
        QTimer::singleShot(0, this, [this] { emit Received(); });
    }
}
