#include "common/ErrorReporter.h"

#include "common/MessageBoxes.h"

#include <QList>

QString ErrorBoxText(const QString& message)
{
    if (message.isEmpty())
        return message;
    const QList<uint> characters = message.toUcs4();
    if (!characters.isEmpty() && characters.last() > uint('.'))
        return message + QLatin1Char('.');
    return message;
}

void ReportError(const std::exception& error)
{
    Boxes().ShowError(ErrorBoxText(QString::fromUtf8(error.what())));
}

bool RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ReportError(error);
        return false;
    }
}
