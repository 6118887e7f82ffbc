// The baseline of the start-up benchmark: a program of the same toolkit that
// shows one empty maximised window and runs its event loop.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline window"));
    window.showMaximized();
    return app.exec();
}
