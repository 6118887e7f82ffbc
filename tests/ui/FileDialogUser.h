#pragma once
// A user of the toolkit's own file dialog on a real desktop.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

// Once the toolkit's file dialog has the focus, types `path` into its name
// field and presses Enter, as a user would wait for it; true once done.
class FileDialogUser {
public:
    explicit FileDialogUser(QString path) : path_(std::move(path))
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
        QTimer::singleShot(60000, [] {
            if (QWidget* top = QApplication::activeModalWidget())
                top->close();
        });
    }
    bool answered() const { return answered_; }

private:
    void answer()
    {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files || answered_ || !files->isActiveWindow())
            return;
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        answered_ = true;
        timer_.stop();
        QMetaObject::invokeMethod(
            qApp,
            [name, path = path_] {
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, path);
                QTest::keyClick(name, Qt::Key_Return);
            },
            Qt::QueuedConnection);
    }

    QString path_;
    QTimer timer_;
    bool answered_ = false;
};

