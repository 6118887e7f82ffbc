// Start-up: the splash window at once, two seconds of it, then the design
// window (the main window), and the event loop until the design window
// closes; the grid view is made when it is first asked for. `zendrilo FILE` opens the design file FILE once the
// design window is up.
#include "Fonts.h"
#include "Globals.h"
#include "Version.h"
#include "Malla/TfrmMalla.h"
#include "Splash/TSplashForm.h"
#include "common/Application.h"
#include "common/RegionalNumbers.h"
#include "common/Controls.h"
#include "frmMain/TfrmPrincipal.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

int main(int argc, char** argv)
{
    // Answered before the toolkit starts, so it needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", kZendriloProgram);
            return 0;
        }
    }

    Application app(argc, argv);
    // The window class and the Wayland application id name the program the
    // same way whatever the file it was started as (the desktop entry's
    // StartupWMClass and file name say these).
    QCoreApplication::setApplicationName(QStringLiteral("Zendrilo"));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kZendriloAppId));
    // Closing the design window ends the run even while the splash is shown.
    app.setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    ReadRegionalSymbols();

    const auto splash = std::make_unique<TSplashForm>(SplashPicture());
    SplashForm = splash.get();
    splash->ShowAndPaint();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));

    std::unique_ptr<TfrmPrincipal> principal;
    std::unique_ptr<TfrmMalla> malla;
    principal = std::make_unique<TfrmPrincipal>([&principal, &malla] {
        if (!malla) {
            malla = std::make_unique<TfrmMalla>(*principal);
            frmMalla = malla.get();
        }
        malla->ShowModal();
    });
    frmPrincipal = principal.get();
    QObject::connect(principal.get(), &TfrmPrincipal::closed, &app, &QCoreApplication::quit);

    principal->showMaximized();
    // The toolkit has taken its own options out of the arguments by now.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty()) {
        const QString path = arguments.constFirst();
        QTimer::singleShot(0, principal.get(), [&principal, path] { principal->AbrirDiseno(path); });
    }
    const int status = app.exec();

    malla.reset();
    frmMalla = nullptr;
    frmPrincipal = nullptr;
    SplashForm = nullptr;
    return status;
}
