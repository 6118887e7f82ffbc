/*
 * Catches exceptions that escape event delivery and hands them to the error reporter, and renews
 * locale-dependent state when the locale changes.
 */
#include "common/Application.h"

#include "common/ErrorReporter.h"
#include "common/RegionalNumbers.h"

#include <QLocale>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(error);
        return true;
    } catch (...) {
        ReportUnknownError();
        // The event counts as handled, since its handler threw before giving a result.
        return true;
    }
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        // Follow the user's current settings, then take the symbols anew.
        QLocale::setDefault(QLocale::system());
        ReadRegionalSymbols();
    }
    return QApplication::event(event);
}
