#pragma once
// Stands in for the message boxes: records what would have been shown and
// answers confirmations from a queue (No when the queue is empty) and the
// save questions from another (Cancel when empty).

#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"

#include <QStringList>

#include <deque>

class RecordingBoxes : public MessageBoxes {
public:
    // A box as it is recorded: its kind, then its text.
    static QString Recorded(BoxKind kind, const QString& text)
    {
        switch (kind) {
            case BoxKind::Message: return QStringLiteral("message: ") + text;
            case BoxKind::Confirmation: return QStringLiteral("confirm: ") + text;
            case BoxKind::Information: return QStringLiteral("information: ") + text;
            case BoxKind::Error: return QStringLiteral("error: ") + text;
            case BoxKind::SaveQuestion: return QStringLiteral("save? ") + text;
        }
        return text;
    }

    RecordingBoxes() { SetBoxes(this); }
    ~RecordingBoxes() override { SetBoxes(nullptr); }

    void ShowMessage(const QString& text) override { shown << Recorded(BoxKind::Message, text); }
    bool Confirm(const QString& text) override
    {
        shown << Recorded(BoxKind::Confirmation, text);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void Inform(const QString& text) override { shown << Recorded(BoxKind::Information, text); }
    void ShowError(const QString& text) override { shown << Recorded(BoxKind::Error, text); }
    SaveAnswer AskToSave(const QString& text) override
    {
        shown << Recorded(BoxKind::SaveQuestion, text);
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
