#pragma once
// The application object: the last line of defence for errors (an error
// escaping any event handler is shown in the error box and the program goes
// on) and the reader of the regional number symbols.

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};
