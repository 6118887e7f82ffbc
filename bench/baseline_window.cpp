// The baseline of the start-up benchmark: a program of the same toolkit that
// shows one empty maximised window and runs its event loop. With --text the
// window also holds one label and one edit field, which brings in the
// toolkit's fonts and text layout: a second reference, closer to a window
// that shows anything.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline window"));
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        (new QLabel(QStringLiteral("Resistencia malla"), &window))->move(20, 20);
        (new QLineEdit(QStringLiteral("0,6"), &window))->move(20, 50);
    }
    window.showMaximized();
    return app.exec();
}
