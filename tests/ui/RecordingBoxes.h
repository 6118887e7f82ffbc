#pragma once
// Stands in for the message boxes: records what would have been shown and
// answers confirmations from a queue (No when the queue is empty) and the
// save questions from another (Cancel when empty).

#include "common/MessageBoxes.h"

#include <QStringList>

#include <deque>

class RecordingBoxes : public MessageBoxes {
public:
    RecordingBoxes() { SetBoxes(this); }
    ~RecordingBoxes() override { SetBoxes(nullptr); }

    void ShowMessage(const QString& text) override { shown << QStringLiteral("message: ") + text; }
    bool Confirm(const QString& text) override
    {
        shown << QStringLiteral("confirm: ") + text;
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void Inform(const QString& text) override { shown << QStringLiteral("information: ") + text; }
    void ShowError(const QString& text) override { shown << QStringLiteral("error: ") + text; }
    SaveAnswer AskToSave(const QString& text) override
    {
        shown << QStringLiteral("save? ") + text;
        if (saveAnswers.empty())
            return SaveAnswer::Cancel;
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    QStringList shown;
    std::deque<bool> answers;
    std::deque<SaveAnswer> saveAnswers;  // Cancel when empty
};
