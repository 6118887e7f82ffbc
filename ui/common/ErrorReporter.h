#pragma once
// The one place where an error that escapes a handler becomes the error box.
// Handlers that run inside the toolkit's own machinery (a signal, a focus
// change) are run through RunGuarded, so that no error unwinds through it.

#include <QString>

#include <exception>
#include <functional>

// The message with a full stop appended when its last character comes after
// the full stop in the character table.
QString ErrorBoxText(const QString& message);

void ReportError(const std::exception& error);
// An error that is no exception class: no message of its own to show.
void ReportUnknownError();

// Runs `handler`; an error it raises is reported. True when it ran to its end.
bool RunGuarded(const std::function<void()>& handler);
