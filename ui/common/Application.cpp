#include "common/Application.h"

#include "common/ErrorReporter.h"
#include "core/NumberText.h"

#include <QLocale>

void ReadRegionalSymbols()
{
    const QLocale regional = QLocale::system();
    core::SetDecimalSymbol(core::ChooseDecimalSymbol(regional.decimalPoint().toStdString()));
    core::SetGroupSymbol(core::ChooseGroupSymbol(regional.groupSeparator().toStdString()));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(error);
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
