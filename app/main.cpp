// Start-up: the splash window at once, two seconds of it, then the design
// window (the main window) and the grid view, and the event loop until the
// design window closes.
#include "Application.h"
#include "Controls.h"
#include "Globals.h"
#include "TSplashForm.h"
#include "TfrmMalla.h"
#include "TfrmPrincipal.h"

#include <chrono>
#include <thread>

int main(int argc, char** argv)
{
    Application app(argc, argv);
    // Closing the design window ends the run even while the splash is shown.
    app.setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    ReadRegionalSymbols();

    SplashForm = new TSplashForm(SplashPicture());
    SplashForm->ShowAndPaint();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));

    frmPrincipal = new TfrmPrincipal;
    QObject::connect(frmPrincipal, &TfrmPrincipal::closed, &app, &QCoreApplication::quit);
    frmMalla = new TfrmMalla;

    frmPrincipal->showMaximized();
    app.exec();

    delete frmMalla;
    delete frmPrincipal;
    delete SplashForm;
    return 0;
}
