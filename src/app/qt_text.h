// The one crossing between Qt text and the core's text. The core keeps text
// as UTF-8 std::string (the store converts to the data file's code page);
// the window keeps QString. Every conversion between the two goes through
// these, so none is implicit (the build forbids Qt's casts from char*).
#pragma once

#include <QString>
#include <string>
#include <string_view>

/// Core text (UTF-8) as Qt text.
inline QString ToQt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/// Qt text as core text (UTF-8).
inline std::string ToCore(const QString& text) {
    return text.toStdString();
}
