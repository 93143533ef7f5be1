// Dialog answers for tests: records every message, answers the colour and
// file dialogs from queues, and can run code inside a dialog call, as a
// timer firing inside a real modal box would.
#pragma once

#include <QColor>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/dialogs.h"

class ScriptedDialogs final : public Dialogs {
public:
    struct MessageCall {
        QString Title;
        QString Text;
    };
    /// A colour dialog answer: the colour it ends on, and whether confirmed.
    struct ColourAnswer {
        QColor Colour;
        bool Confirmed = true;
    };

    std::vector<MessageCall> Messages;
    std::vector<MessageCall> Questions;             ///< every Ask, in order
    std::deque<bool> QuestionAnswers;               ///< true: "да"
    bool AnswerWhenNoneLeft = false;                ///< the answer once QuestionAnswers is empty
    std::vector<QColor> ColourSeeds;                ///< the initial colour of every colour dialog
    std::deque<ColourAnswer> ColourAnswers;         ///< empty: the dialog is cancelled
    std::deque<std::optional<QString>> FileAnswers; ///< nullopt or empty queue: cancelled
    std::vector<QString> FileDialogTitles;
    std::vector<QString> FileDialogFilters;
    std::deque<std::optional<QString>> SaveAnswers; ///< nullopt or empty queue: cancelled
    std::vector<QString> SaveSuggestions;           ///< the file name each save dialog offered

    /// Runs (once, then cleared) inside the next Message call, before it returns.
    std::function<void()> InsideNextMessage;
    /// Runs (once, then cleared) inside the next PickColor call.
    std::function<void()> InsideNextColour;

    void Message(QWidget* owner, const QString& title, const QString& text) override;
    bool Ask(QWidget* owner, const QString& title, const QString& text) override;
    bool PickColor(QWidget* owner, QColor initial, QColor& chosen) override;
    bool OpenFile(QWidget* owner, const QString& title, const QString& filter,
                  QString& path) override;
    bool SaveFile(QWidget* owner, const QString& title, const QString& suggested,
                  const QString& filter, QString& path) override;
};
