// A close message posted to this thread's listening window.
#include "support/quit_request.h"

#include <string>
#include <windows.h>

#include "app/quit_signals_windows.h"

// Finds the listening window among the calling thread's own windows by class name and posts
// WM_CLOSE, which waits in the queue until the message loop runs.
void PostQuitRequest() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) != kQuitListenerClassName)
                return TRUE;
            PostMessageW(window, WM_CLOSE, 0, 0);
            // Ends the search after the first match.
            return FALSE;
        },
        0);
}
