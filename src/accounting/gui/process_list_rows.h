// The running-program list on the process page: a refresh changes only the
// rows whose program came or went, the check marks and the not-running marks
// that changed; every other row keeps its item and its place.
#pragma once

#include <vector>

class QListWidget;
struct ProcessLine;

class ProcessListRows {
public:
    explicit ProcessListRows(QListWidget& list) : list_(list) {}
    /// Makes the list show the programs in this order, with their marks.
    /// The caller blocks the list's signals: nothing here is the user's act.
    void Show(const std::vector<ProcessLine>& programs);

private:
    QListWidget& list_;
};
