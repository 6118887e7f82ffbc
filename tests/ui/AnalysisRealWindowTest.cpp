// On a real X desktop, as a user: with a calculated design, open the
// Análisis menu from a field with Alt+N and pick "Verificación de
// seguridad…" with the keyboard; then Ctrl+Shift+T opens "Análisis
// numérico", Alt+A starts it, the figures come, and Escape closes it.
// Ctrl+Shift+O opens "Optimizar diseño": its values typed after their
// labels' keys, Alt+O searches, Alt+P applies the cheapest. Ctrl+Shift+M
// opens "Lista de materiales": Alt+M reaches the currency, Escape leaves
// the prices as they were.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"

#include "Analysis/AnalysisDialog.h"
#include "Costs/MaterialsDialog.h"
#include "Optimiser/OptimiserDialog.h"
#include "Report/ReportDialog.h"
#include "Safety/SafetyStudyDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>

// Drives the design window and its dialogs by key presses, one test for the safety study and the
// analysis, the other for the list of materials and the optimiser. Both start from the example
// design, calculated, with a grid current kept in the report entries. The steps inside a dialog
// are queued on a zero timer before the key that opens it, so that they run from the event loop
// while it is up. They set a flag when they get through, and the test waits for that flag and then
// for the dialog to be gone.
class AnalysisRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theAnalysisMenuAndItsDialogsByKeyboard()
    {
        DesignWindowFixture f;
        QVERIFY(f.activated);
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        f.click(w.btnCalcular);
        core::DesignReportEntries entries = ReportDialog::StartEntries();
        // The safety entries are texts indexed by field, hence the cast. They must be in the
        // window before a dialog that starts from them is opened.
        entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "1000";
        w.KeepReportEntries(entries);
        f.click(w.edtLargo);

        // Alt+N opens "Análisis"; Enter on its first entry opens the study.
        bool studied = false;
        // A failed check inside a lambda returns from that lambda only; the test itself learns of
        // it from `studied` staying false.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            // Queued before Return is sent, because that key click may not come back until the
            // dialog it opens is closed.
            QTimer::singleShot(0, [&] {
                // Lives to the end of the lambda, on an early return by a failed check too.
                const auto close = CloseModalWhenDone();
                QTRY_VERIFY(qobject_cast<SafetyStudyDialog*>(QApplication::activeModalWidget()));
                studied = true;
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            });
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        });
        QTest::keyClick(w.edtLargo, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(studied);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // Ctrl+Shift+T, then Alt+A, as a user who waits for the figures.
        bool analysed = false;
        QTimer::singleShot(0, [&] {
            const auto close = CloseModalWhenDone();
            QTRY_VERIFY(qobject_cast<AnalysisDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<AnalysisDialog*>(QApplication::activeModalWidget());
            // Alt+A is matched as a shortcut only in the active window, so the desktop must have
            // activated the dialog first.
            QTRY_VERIFY(dialog->isActiveWindow());
            QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier);
            // The calculation gets 20 seconds in place of the macro's usual five.
            QTRY_VERIFY_WITH_TIMEOUT(dialog->Result().has_value(), 20000);
            QVERIFY(!dialog->lblVeredicto->text().isEmpty());
            analysed = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(w.edtLargo, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(analysed);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The finished analysis stays with the window after Escape has closed the dialog.
        QVERIFY(w.ReportableAnalysis());
        QCOMPARE(f.boxes.shown, QStringList());
    }

    void theListOfMaterialsAndTheOptimiserByKeyboard()
    {
        DesignWindowFixture f;
        QVERIFY(f.activated);
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        f.click(w.btnCalcular);
        core::DesignReportEntries entries = ReportDialog::StartEntries();
        entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "200";
        w.KeepReportEntries(entries);
        f.click(w.edtLargo);
        bool listed = false;
        QTimer::singleShot(0, [&] {
            const auto close = CloseModalWhenDone();
            QTRY_VERIFY(qobject_cast<MaterialsDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<MaterialsDialog*>(QApplication::activeModalWidget());
            QTRY_VERIFY(dialog->isActiveWindow());
            QVERIFY(dialog->tblMateriales->rowCount() > 0);
            // The text goes to whatever has the focus after Alt+M, so the comparison below also
            // proves that the key led to the currency field.
            QTest::keyClick(dialog, Qt::Key_M, Qt::AltModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("USD"));
            QCOMPARE(dialog->edtMoneda->text(), QStringLiteral("USD"));
            listed = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(w.edtLargo, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(listed);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The typed USD is dropped by Escape: the document still has no costs.
        QVERIFY(!w.CurrentDocument().costs);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        f.click(w.edtLargo);
        const core::DesignDocument before = w.CurrentDocument();
        bool applied = false;
        QTimer::singleShot(0, [&] {
            const auto close = CloseModalWhenDone();
            QTRY_VERIFY(qobject_cast<OptimiserDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<OptimiserDialog*>(QApplication::activeModalWidget());
            QTRY_VERIFY(dialog->isActiveWindow());
            // Alt+E has to lead to edtElemento and Alt+A to edtPasoMalla. Ctrl+A selects what the
            // field holds, so that the digit replaces it instead of being added to it.
            for (const auto& [key, text] : {std::pair{Qt::Key_E, "2"}, std::pair{Qt::Key_A, "1"}}) {
                QTest::keyClick(dialog, key, Qt::AltModifier);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
            }
            QCOMPARE(dialog->edtElemento->text(), QStringLiteral("2"));
            QCOMPARE(dialog->edtPasoMalla->text(), QStringLiteral("1"));
            QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY_WITH_TIMEOUT(dialog->Result().has_value(), 20000);
            QTRY_VERIFY(dialog->btnAplicar->isEnabled());
            QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
            applied = true;
        });
        QTest::keyClick(w.edtLargo, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(applied);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(w.CurrentDocument() != before);
        // The applied design counts as calculated, though Calcular was not clicked again.
        QVERIFY(w.ReportableDesign());
        QCOMPARE(f.boxes.shown, QStringList());
    }
};

QTEST_MAIN(AnalysisRealWindowTest)
#include "AnalysisRealWindowTest.moc"
