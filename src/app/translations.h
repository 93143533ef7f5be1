// Qt's own texts in Russian: the buttons of message boxes, the colour and
// file dialogs. The window speaks Russian, so they do too, whatever the
// system locale says.
#pragma once

/// Loads Qt's Russian catalogue into the running application. False (and a
/// warning in the log) when the catalogue is not installed; the dialogs are
/// then in English and nothing else changes.
bool InstallRussianTranslations();
