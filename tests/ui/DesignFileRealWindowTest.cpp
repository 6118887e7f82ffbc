// On a real X desktop, as a user: type a design, press Ctrl+S, type a name
// without its extension into the toolkit's own file dialog, and find the
// design file under the name with ".zendrilo" added, the caption naming it.
#include "DesignWindowFixture.h"

#include "DesignFile.h"

#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

class DesignFileRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void ctrlSSavesThroughTheFileDialog()
    {
        DesignWindowFixture f;
        QVERIFY(f.activated);
        SetBoxes(nullptr);  // the toolkit's own boxes
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        QTemporaryDir dir;
        const QString typed = dir.filePath(QStringLiteral("malla-norte"));
        bool answered = false;
        // Types the name once the dialog has the focus, as a user would wait for it.
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files || answered || !files->isActiveWindow())
                return;
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            answered = true;
            QMetaObject::invokeMethod(
                qApp,
                [name, typed] {
                    name->setFocus();
                    name->selectAll();
                    QTest::keyClicks(name, typed);
                    QTest::keyClick(name, Qt::Key_Return);
                },
                Qt::QueuedConnection);
        });
        user.start();
        QTimer::singleShot(60000, [] {
            if (QWidget* top = QApplication::activeModalWidget())
                top->close();
        });
        w.edtLargo->setFocus();
        QTest::keyClick(w.edtLargo, Qt::Key_S, Qt::ControlModifier);
        user.stop();

        QVERIFY(answered);
        QFile saved(typed + QStringLiteral(".zendrilo"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const core::DesignDocument design = core::ReadDesignFile(saved.readAll().toStdString(), {",", "."});
        QCOMPARE(design[core::InputField::Largo], std::string("20"));
        QCOMPARE(design[core::InputField::Rho2], std::string("300"));
        QCOMPARE(w.windowTitle(), QStringLiteral("malla-norte.zendrilo[*] — Producto  Zendrilo"));
        QVERIFY(!w.isWindowModified());
    }
};

QTEST_MAIN(DesignFileRealWindowTest)
#include "DesignFileRealWindowTest.moc"
