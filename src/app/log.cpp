// The log's category, its line format and the handler that writes them.
#include "app/log.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcTaviro, "taviro", QtInfoMsg)

namespace {

struct Level {
    const char* Word;
    int Priority; ///< syslog priority, as the journal reads it from a "<n>" prefix
};

Level LevelOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return {"debug", 7};
    case QtInfoMsg:
        return {"info", 6};
    case QtWarningMsg:
        return {"warning", 4};
    case QtCriticalMsg:
        return {"error", 3};
    case QtFatalMsg:
        return {"fatal", 2};
    }
    return {"warning", 4};
}

// systemd names the journal stream it connected in JOURNAL_STREAM as
// "device:inode"; standard error is that stream only when they match (a
// program started from a terminal inherits the variable but not the stream).
bool StderrIsJournal() {
    const char* stream = std::getenv("JOURNAL_STREAM");
    if (stream == nullptr || *stream == '\0')
        return false;
    struct stat st {};
    if (fstat(fileno(stderr), &st) != 0)
        return false;
    const QByteArray expected = QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ':' +
                                QByteArray::number(static_cast<qulonglong>(st.st_ino));
    return expected == QByteArray(stream);
}

bool journalStream = false;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray line = FormatLogLine(type, context.category, message, journalStream);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

QByteArray FormatLogLine(QtMsgType type, const char* category, const QString& message,
                         bool journal) {
    const Level level = LevelOf(type);
    QByteArray head = "taviro: ";
    // Messages of Qt's modules ("qt.qpa.xcb" ...) say where they come from;
    // the program's own and plain qWarning() ones ("default") need not.
    if (category != nullptr && std::strcmp(category, lcTaviro().categoryName()) != 0 &&
        std::strcmp(category, "default") != 0)
        head += QByteArray(category) + ": ";
    head += QByteArray(level.Word) + ": ";
    const QByteArray prefix = journal ? "<" + QByteArray::number(level.Priority) + ">" : "";

    QByteArray out;
    const QStringList lines = message.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += prefix;
        if (i == 0)
            out += head;
        else
            out += "  ";
        out += lines[i].toUtf8() + '\n';
    }
    return out;
}

void InstallLogHandler() {
    journalStream = StderrIsJournal();
    qInstallMessageHandler(Handle);
}
