#include "ReportToolkit.h"

#include "CommandLine.h"
#include "Fonts.h"

#include <clocale>
#include <cstdio>

namespace calc {

std::unique_ptr<QGuiApplication> StartReportToolkit(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the program's own lines only; the toolkit's
    // notes about its environment are not for the user of a batch.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(message));
    });
    auto toolkit = std::make_unique<QGuiApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // the toolkit takes the user's; the batch reads numbers itself
    // The same faces as the window's sketch, whatever fontconfig's aliases say.
    InstallFontSubstitutes();
    return toolkit;
}

}  // namespace calc
