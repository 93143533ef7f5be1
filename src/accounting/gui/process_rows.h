// The rows of the process list: a ticked program that no longer runs keeps
// its row (so it can be unticked), marked as not running, and is never taken
// for a running one.
#pragma once

#include <QListWidgetItem>

/// The row's data role that marks a program not running.
inline constexpr int kNotRunningRole = Qt::UserRole + 1;

inline bool IsRunningRow(const QListWidgetItem* item) {
    return !item->data(kNotRunningRole).toBool();
}

/// Marks a row as a ticked program that is not running (in italics, said
/// in its hint and to accessibility clients; its text stays the name), or
/// as a running one again. A row already so is left as it is.
void MarkRunning(QListWidgetItem* item, bool running);
