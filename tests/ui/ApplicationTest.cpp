// The application object's last line of defence: an error that escapes an
// event handler or a slot, of the program's kinds or of none, is shown in
// the error box and the event loop goes on. It
// needs its own application object, hence a plain program.
#include "common/Application.h"
#include "Errors.h"
#include "RecordingBoxes.h"

#include <QTimer>

#include <cstdio>
#include <stdexcept>

using namespace core;

namespace {

class Throwing : public QObject {
    Q_OBJECT

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw EOverflow();
        if (event->type() == QEvent::User + 1)
            throw 42;  // not an exception class at all
        return QObject::event(event);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    RecordingBoxes boxes;
    Throwing thrower;
    bool loopWentOn = false;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
    QTimer::singleShot(0, [] { throw std::runtime_error("a slot failed"); });
    QTimer::singleShot(0, [&] {
        loopWentOn = true;
        QCoreApplication::quit();
    });
    app.exec();

    const QStringList expected = {QStringLiteral("error: Floating point overflow."),
                                  QStringLiteral("error: Error desconocido."),
                                  QStringLiteral("error: a slot failed.")};
    const bool passed = loopWentOn && boxes.shown == expected;
    std::printf("%s: error box %s, loop %s\n", passed ? "PASS" : "FAIL", qPrintable(boxes.shown.join(QLatin1Char('|'))),
                loopWentOn ? "went on" : "stopped");
    return passed ? 0 : 1;
}

#include "ApplicationTest.moc"
