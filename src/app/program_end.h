// The one way the program ends. Every request to end it (the menu's
// "выход", a termination signal, the session's end, a close request from the
// window system or from Windows) calls EndProgram(), at any moment of
// start-up or of the run: whatever box is open is closed as cancelled, the
// save runs once, and every event loop is left, the main one included, even
// when it has not started yet.
#pragma once

#include <functional>

/// Ends the program: closes open boxes as cancelled, runs the save once
/// (at once when one is set, else as soon as one is set) and leaves every
/// event loop. Further requests change nothing.
void EndProgram();

/// True once EndProgram() has been called in this run.
bool ProgramEndRequested();

/// The save that ending runs; an empty function clears it. Set while the
/// window exists; set after a request it runs at once.
void SetProgramEndSave(std::function<void()> save);

/// A new run: no end requested, no save set.
void ResetProgramEnd();
