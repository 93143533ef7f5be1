// The one way GUI tests reach a control: by its object name, which is the
// control's name in the window (CB1, BitBtn11, Chart5...), wherever the page
// that owns it keeps it.
#pragma once

#include <QObject>
#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace gui_test {

/// The descendant of `root` named `objectName`. A missing control fails the
/// test at once (it throws, so the test stops here instead of crashing).
template <class T> T* Find(const QObject& root, const char* objectName) {
    T* found = root.findChild<T*>(QString::fromLatin1(objectName));
    if (!found) {
        ADD_FAILURE() << "no control named " << objectName;
        throw std::runtime_error(std::string("no control named ") + objectName);
    }
    return found;
}

} // namespace gui_test
