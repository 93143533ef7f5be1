// The single-instance guard and the show requests on kernel objects of the
// session's namespace: a second start of the same user in the same session
// finds them, other sessions have their own.
#include "platform/windows/single_instance.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace platform_windows {
namespace {

constexpr UINT kShowRequestMessage = WM_APP + 1;
const wchar_t* const kWindowClass = L"TaviroShowRequests";

HANDLE AsHandle(void* handle) {
    return static_cast<HANDLE>(handle);
}

} // namespace

struct SingleInstance::Access {
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kShowRequestMessage) {
            auto* self =
                reinterpret_cast<SingleInstance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (self)
                self->DeliverRequest();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

SingleInstance::SingleInstance(std::wstring name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
    if (waiter_.joinable()) {
        SetEvent(AsHandle(stopEvent_));
        waiter_.join();
    }
    if (window_)
        DestroyWindow(static_cast<HWND>(window_));
    for (void* handle : {stopEvent_, requestEvent_, shownEvent_})
        if (handle)
            CloseHandle(AsHandle(handle));
}

InstanceResult SingleInstance::Acquire(const std::wstring& suffix) {
    if (held_)
        return InstanceResult::First;
    failure_.clear();
    if (!suffix.empty() && !name_.ends_with(suffix))
        name_ += suffix;
    // Backed by the paging file, 32 bytes, read-only: only its name matters.
    HANDLE mapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 32, name_.c_str());
    const DWORD error = GetLastError();
    if (!mapping) {
        failure_ = "Не удалось создать объект \"" + Narrow(name_) +
                   "\", который не даёт запустить Тавиро дважды: " + ErrorText(error) +
                   ". Тавиро работает без этой защиты.";
        return InstanceResult::Failed;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        return InstanceResult::AlreadyRunning;
    }
    // Never closed: the guard ends with the process.
    held_ = true;
    // Made now, so that a request from a start during our own start-up waits
    // in the event until the watch begins.
    requestEvent_ = CreateEventW(nullptr, FALSE, FALSE, (name_ + L" show request").c_str());
    shownEvent_ = CreateEventW(nullptr, FALSE, FALSE, (name_ + L" shown").c_str());
    return InstanceResult::First;
}

bool SingleInstance::AskHolderToShow(unsigned long waitMs) const {
    HANDLE request = OpenEventW(EVENT_MODIFY_STATE, FALSE, (name_ + L" show request").c_str());
    HANDLE shown = OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, (name_ + L" shown").c_str());
    bool answered = false;
    if (request && shown) {
        // An answer to an earlier start that gave up waiting is not ours.
        ResetEvent(shown);
        answered = SetEvent(request) && WaitForSingleObject(shown, waitMs) == WAIT_OBJECT_0;
    }
    for (HANDLE handle : {request, shown})
        if (handle)
            CloseHandle(handle);
    return answered;
}

void SingleInstance::WatchShowRequests(std::function<void()> onRequest) {
    onRequest_ = std::move(onRequest);
    if (!held_ || !requestEvent_ || !shownEvent_ || window_)
        return;
    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Access::WindowProc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass); // fails harmlessly when already registered
    // A message-only window of this thread: the thread's message loop (the
    // program's event loop) delivers the requests in order with its other work.
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  module, nullptr);
    if (!window)
        return;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
    stopEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!stopEvent_)
        return;
    waiter_ = std::thread(&SingleInstance::WaitForRequests, this);
}

void SingleInstance::WaitForRequests() {
    const HANDLE events[] = {AsHandle(stopEvent_), AsHandle(requestEvent_)};
    while (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
        PostMessageW(static_cast<HWND>(window_), kShowRequestMessage, 0, 0);
}

void SingleInstance::DeliverRequest() {
    if (onRequest_)
        onRequest_();
    SetEvent(AsHandle(shownEvent_));
}

} // namespace platform_windows
