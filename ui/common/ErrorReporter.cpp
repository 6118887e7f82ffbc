#include "common/ErrorReporter.h"

#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"

#include "Errors.h"

QString ErrorBoxText(const QString& message)
{
    return QString::fromStdString(core::ErrorBoxText(message.toStdString()));
}

void ReportError(const std::exception& error) { Boxes().ShowError(ErrorBoxText(QString::fromUtf8(error.what()))); }

void ReportUnknownError() { Boxes().ShowError(box::kUnknownError.Text()); }

bool RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ReportError(error);
        return false;
    } catch (...) {
        ReportUnknownError();
        return false;
    }
}
