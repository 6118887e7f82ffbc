// On a real X desktop, as a user with the keyboard only: Ctrl+M opens
// "Modelo de terreno", the value is switched to ρa, the field sheet is
// pasted from the clipboard with Ctrl+V, and once fitted Alt+U ("Usar este
// modelo") types the model into the design window.
#include "DesignWindowFixture.h"

#include "Soil/SoilModelDialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

class SoilModelRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theKeyboardTakesTheReadingsToTheDesign()
    {
        DesignWindowFixture f;
        QVERIFY(f.activated);
        SetBoxes(nullptr);
        TfrmPrincipal& w = *f.window;
        QApplication::clipboard()->setText(QStringLiteral("N\t1\t996\nN\t2\t974\nN\t4\t858\nN\t6\t696\nN\t8\t549\n"
                                                          "N\t12\t361\nN\t16\t276\nN\t22\t230\nN\t32\t210\n"));
        // What the user does next, each step once the dialog is ready for it.
        enum class Step { WaitForDialog, Pasted, Used };
        Step step = Step::WaitForDialog;
        QString seen;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<SoilModelDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow())
                return;
            if (step == Step::WaitForDialog && dialog->tblLecturas->hasFocus()) {
                step = Step::Pasted;
                QMetaObject::invokeMethod(
                    qApp,
                    [dialog] {
                        QTest::keyClick(dialog, Qt::Key_V, Qt::AltModifier);  // the value's label
                        QTest::keyClick(dialog->cmbValor, Qt::Key_Down);
                        QTest::keyClick(dialog->cmbValor, Qt::Key_Tab);
                        QTest::keyClick(dialog->tblLecturas, Qt::Key_V, Qt::ControlModifier);
                    },
                    Qt::QueuedConnection);
            } else if (step == Step::Pasted && !dialog->FitPending() && dialog->btnUsar->isEnabled()) {
                step = Step::Used;
                seen = dialog->lblModelo->text();
                QMetaObject::invokeMethod(
                    qApp, [dialog] { QTest::keyClick(dialog, Qt::Key_U, Qt::AltModifier); }, Qt::QueuedConnection);
            }
        });
        user.start();
        QTimer::singleShot(60000, [] {
            if (QWidget* top = QApplication::activeModalWidget())
                top->close();
        });
        w.edtLargo->setFocus();
        QTest::keyClick(w.edtLargo, Qt::Key_M, Qt::ControlModifier);
        user.stop();

        QVERIFY2(step == Step::Used, qPrintable(seen));
        QVERIFY2(seen.startsWith(QStringLiteral("Modelo de 2 estratos: ρ1 = 999,81 Ω·m")), qPrintable(seen));
        QCOMPARE(w.edtNEstratos->text(), QStringLiteral("2"));
        QCOMPARE(w.edtRho1->text(), QStringLiteral("999,81"));
        QCOMPARE(w.edtRho2->text(), QStringLiteral("200,07"));
        QCOMPARE(w.edtEspesor1->text(), QStringLiteral("5,00"));
        QVERIFY(w.HasUnsavedChanges());
    }
};

QTEST_MAIN(SoilModelRealWindowTest)
#include "SoilModelRealWindowTest.moc"
