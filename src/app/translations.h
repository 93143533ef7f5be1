// Qt's own texts and formats in Russian: the buttons of message boxes, the
// colour and file dialogs, the calendars' names and the dates. The window
// speaks Russian, so they do too, whatever the system locale says.
#pragma once

/// Russian as the locale Qt gives every widget and dialog: month and day
/// names of the calendars, dates in the file dialog, the first day of the
/// week. Whatever the system locale. The data file is untouched by it: its
/// numbers and day keys are written without any locale.
void UseRussianLocale();

/// Loads Qt's Russian catalogue into the running application. False (and a
/// warning in the log) when the catalogue is not installed; the dialogs are
/// then in English and nothing else changes.
bool InstallRussianTranslations();
