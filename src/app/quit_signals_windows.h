// The window class of the hidden window that hears Windows' requests to end
// the program (quit_signals_windows.cpp), for whoever must find that window.
#pragma once

extern const wchar_t kQuitListenerClassName[];
