// The program's logging category: store problems and other failures the
// user is told about go to the log as well (the journal when started from
// the desktop). Enable the debug level with QT_LOGGING_RULES="taviro.debug=true".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTaviro)
