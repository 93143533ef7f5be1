#include "app/program_end.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace {

struct EndState {
    bool Requested = false;
    bool Saved = false;
    std::function<void()> Save;
};

EndState& State() {
    static EndState state;
    return state;
}

// Open popups (a menu) and modal boxes are closed as cancelled, innermost
// first. A box that refuses to close is left: leaving its loop below still
// ends it.
void CloseOpenBoxes() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (int guard = 0; guard < 32; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    for (int guard = 0; guard < 32; ++guard) {
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal.data()))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

void RunSaveOnce() {
    EndState& state = State();
    if (state.Saved || !state.Save)
        return;
    state.Saved = true;
    // A copy: the save may clear or replace the one that is set.
    const std::function<void()> save = state.Save;
    save();
}

} // namespace

void EndProgram() {
    EndState& state = State();
    const bool first = !state.Requested;
    state.Requested = true;
    if (first)
        CloseOpenBoxes();
    RunSaveOnce();
    // Leaves every running loop; a loop entered later returns at once, and
    // the main loop is not entered once an end was requested.
    QCoreApplication::exit(0);
}

bool ProgramEndRequested() {
    return State().Requested;
}

void SetProgramEndSave(std::function<void()> save) {
    EndState& state = State();
    state.Save = std::move(save);
    if (state.Requested)
        RunSaveOnce();
}

void ResetProgramEnd() {
    State() = EndState{};
}
