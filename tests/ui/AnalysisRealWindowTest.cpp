// On a real X desktop, as a user: with a calculated design, open the
// Análisis menu from a field with Alt+N and pick "Verificación de
// seguridad…" with the keyboard; then Ctrl+Shift+T opens "Análisis
// numérico", Alt+A starts it, the figures come, and Escape closes it.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"

#include "Analysis/AnalysisDialog.h"
#include "Report/ReportDialog.h"
#include "Safety/SafetyStudyDialog.h"

#include <QLabel>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>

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
        entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "1000";
        w.KeepReportEntries(entries);
        f.click(w.edtLargo);

        // Alt+N opens "Análisis"; Enter on its first entry opens the study.
        bool studied = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            QTimer::singleShot(0, [&] {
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
            QTRY_VERIFY(dialog->isActiveWindow());
            QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier);
            QTRY_VERIFY_WITH_TIMEOUT(dialog->Result().has_value(), 20000);
            QVERIFY(!dialog->lblVeredicto->text().isEmpty());
            analysed = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(w.edtLargo, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(analysed);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(w.ReportableAnalysis());
        QCOMPARE(f.boxes.shown, QStringList());
    }
};

QTEST_MAIN(AnalysisRealWindowTest)
#include "AnalysisRealWindowTest.moc"
