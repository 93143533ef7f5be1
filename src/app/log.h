// The program's log: one Qt logging category for everything Тавиро reports,
// and a message handler that writes one line per message to standard error.
// Started from the desktop under systemd, standard error is the journal's
// stream; each line then carries its priority so the journal keeps it.
//
//   qCWarning(lcTaviro) << "cannot write" << path;
//
// Debug messages are off unless QT_LOGGING_RULES="taviro.debug=true".
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcTaviro)

/// Installs the handler for every Qt message of the process. Call once, first
/// thing in main().
void InstallLogHandler();

/// The bytes written for one message: "taviro: warning: text\n", the
/// category named when it is one of Qt's modules, every line of a
/// multi-line text prefixed with "<priority>" when `journal` is true.
QByteArray FormatLogLine(QtMsgType type, const char* category, const QString& message,
                         bool journal);
