#pragma once
// Every box the windows show goes through this interface, so tests can
// answer them without a modal loop.

#include <QString>

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Caption: the application title; one "OK".
    virtual void ShowMessage(const QString& text) = 0;
    // Caption "Confirm", question icon, "&Yes" and "&No"; true only for Yes.
    virtual bool Confirm(const QString& text) = 0;
    // Caption "Information", information icon, one "OK".
    virtual void Inform(const QString& text) = 0;
    // Caption: the application title, stop icon, one "OK".
    virtual void ShowError(const QString& text) = 0;

    enum class SaveAnswer { Save, Discard, Cancel };
    // Caption: the application title, warning icon, "Guardar", "No guardar"
    // and "Cancelar"; Escape and the close box answer Cancel.
    virtual SaveAnswer AskToSave(const QString& text) = 0;
};

// The boxes in use: the toolkit's unless a test installed its own.
MessageBoxes& Boxes();
// Installs `boxes` (not owned); nullptr restores the toolkit's boxes.
void SetBoxes(MessageBoxes* boxes);
