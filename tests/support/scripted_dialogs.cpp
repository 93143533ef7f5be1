// The scripted dialog answers.
#include "support/scripted_dialogs.h"

namespace {
// Answers dialog calls without opening a window: a call is recorded first, then the front of the
// matching queue is used up. An empty queue gives AnswerWhenNoneLeft for a question and a cancel
// for the colour and file dialogs. Message and PickColor also run a one-time hook before they
// return.
void RunOnce(std::function<void()>& hook) {
    if (!hook)
        return;
    // The hook is emptied before it runs, so a dialog call made inside it does not start it again,
    // and a new hook it sets survives.
    auto run = std::move(hook);
    hook = nullptr;
    run();
}
} // namespace

void ScriptedDialogs::Message(QWidget*, const QString& title, const QString& text) {
    Messages.push_back({title, text});
    RunOnce(InsideNextMessage);
}

bool ScriptedDialogs::Ask(QWidget*, const QString& title, const QString& text) {
    Questions.push_back({title, text});
    if (QuestionAnswers.empty())
        return AnswerWhenNoneLeft;
    const bool yes = QuestionAnswers.front();
    QuestionAnswers.pop_front();
    return yes;
}

bool ScriptedDialogs::PickColor(QWidget*, QColor initial, QColor& chosen) {
    ColourSeeds.push_back(initial);
    // Runs before the queue is examined, so the hook can still add the answer this very call
    // returns.
    RunOnce(InsideNextColour);
    if (ColourAnswers.empty()) {
        chosen = initial;
        return false;
    }
    const ColourAnswer answer = ColourAnswers.front();
    ColourAnswers.pop_front();
    chosen = answer.Colour;
    return answer.Confirmed;
}

bool ScriptedDialogs::OpenFile(QWidget*, const QString& title, const QString& filter,
                               QString& path) {
    FileDialogTitles.push_back(title);
    FileDialogFilters.push_back(filter);
    if (FileAnswers.empty())
        return false;
    const std::optional<QString> answer = FileAnswers.front();
    FileAnswers.pop_front();
    // An empty path counts as a cancel too, and the caller's path stays untouched.
    if (!answer || answer->isEmpty())
        return false;
    path = *answer;
    return true;
}

bool ScriptedDialogs::SaveFile(QWidget*, const QString& title, const QString& suggested,
                               const QString& filter, QString& path) {
    FileDialogTitles.push_back(title);
    FileDialogFilters.push_back(filter);
    SaveSuggestions.push_back(suggested);
    if (SaveAnswers.empty())
        return false;
    const std::optional<QString> answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    if (!answer || answer->isEmpty())
        return false;
    path = *answer;
    return true;
}
