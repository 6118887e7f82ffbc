// A refused exit on a real X desktop: the toolkit's own modal error box
// appears, and once it is closed the focus, the help text and the field's
// text are those of the field that was refused, whether the user left it
// by Tab, by a click on another field or by a click on a button.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"

#include <QMessageBox>
#include <QTimer>

class RefusedExitRealBoxTest : public QObject {
    Q_OBJECT

private slots:
    void theRealBoxAppearsAndTheFieldKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("Tab") << QStringLiteral("tab");
        QTest::newRow("a click on another field") << QStringLiteral("edtLargo");
        QTest::newRow("a click on a button") << QStringLiteral("btnCalcular");
    }

    void theRealBoxAppearsAndTheFieldKeepsTheFocus()
    {
        QFETCH(QString, leaveBy);
        DesignWindowFixture f;
        QVERIFY(f.activated);
        SetBoxes(nullptr);  // the toolkit's boxes, not the fixture's recorder
        TfrmPrincipal& w = *f.window;
        w.edtRho1->setFocus();
        QTRY_COMPARE(f.focused(), w.edtRho1);
        const QString help = w.stHelp->text();
        f.type(QStringLiteral(",,"));

        // Every box that appears is read and answered with Enter, as a user would.
        QStringList boxes;
        QTimer watcher;
        watcher.setInterval(20);
        connect(&watcher, &QTimer::timeout, [&boxes] {
            const auto closeBox = CloseModalWhenDone();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        watcher.start();

        if (leaveBy == QLatin1String("tab"))
            f.tab();
        else
            f.click(w.findChild<QWidget*>(leaveBy));

        QTRY_COMPARE(boxes.size(), 1);
        // Captioned with the application title, from the executable's name.
        QCOMPARE(boxes.first(), QStringLiteral("Refusedexitrealboxtest: ',,' is not a valid floating point value."));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w));
        QTRY_COMPARE(f.focused(), w.edtRho1);
        // Give a deferred focus change time to show itself.
        QTest::qWait(200);
        QCOMPARE(f.focused(), w.edtRho1);
        QCOMPARE(w.stHelp->text(), help);
        QCOMPARE(w.edtRho1->text(), QStringLiteral(",,"));
        QCOMPARE(w.edtLargo->text(), QString());
        QCOMPARE(boxes.size(), 1);  // the refused click pressed no button

        // Corrected, the field lets the focus go.
        w.edtRho1->setText(QStringLiteral("100"));
        f.tab();
        QTRY_COMPARE(f.focused(), w.edtRho2);
        QCOMPARE(w.Design().Rho[1], 100.0);
        watcher.stop();
    }
};

QTEST_MAIN(RefusedExitRealBoxTest)
#include "RefusedExitRealBoxTest.moc"
