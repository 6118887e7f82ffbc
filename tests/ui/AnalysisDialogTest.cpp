// "Análisis → Análisis numérico…": nothing runs without a current
// calculation or with safety values that cannot be used; settings out of
// range are refused; a run shows its figures beside the simplified ones and
// its map; "Cancelar" and closing stop a run.
#include "DesignFile.h"
#include "DesignWindowFixture.h"
#include "ModalGuard.h"
#include "support/DesignExamples.h"
#include "Analysis/AnalysisDialog.h"
#include "Report/ReportDialog.h"
#include "Safety/SafetyPanel.h"
#include "Safety/SafetyStudyDialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The whole entry as `f.boxes.shown` records it, "message: " prefix included, because the test
// compares the full list and not just the wording.
const QString kCalculateFirst = QStringLiteral("message: Presione Calcular antes del análisis numérico.");

// Opens the dialog by its shortcut's action; hands it to `use`, then closes
// it. Returns whether it opened.
template <typename Use> bool analyse(DesignWindowFixture& f, Use use)
{
    // Set through the hook below. Callers must check the returned value, since a dialog that never
    // opens would skip every check in `use` without a failure.
    bool opened = false;
    // The hook has to be in place before the action is triggered. A QVERIFY that fails inside
    // `use` returns from that lambda only, so the click on `btnCerrar` still follows and the
    // dialog does not stay open.
    WhenModalOpens<AnalysisDialog>(opened, [&use](AnalysisDialog& dialog) {
        use(dialog);
        QTest::mouseClick(dialog.btnCerrar, Qt::LeftButton);
    });
    f.window->actAnalisisNumerico->trigger();
    QCoreApplication::processEvents();
    return opened;
}

// The example's design with a grid current and rods at the corners.
void studyWithRods(DesignWindowFixture& f)
{
    // Starts from the default entries and changes two fields, so the other safety values stay
    // usable. The rods are what later make `rodShare` greater than zero, and 1000 is the current
    // that later steps move away from and back to.
    core::DesignReportEntries entries = ReportDialog::StartEntries();
    entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "1000";
    entries.safety[static_cast<std::size_t>(core::SafetyField::Rods)] = "esquinas";
    f.window->KeepReportEntries(entries);
}

}  // namespace

// Each test builds its own window fixture, so no design, message list or analysis carries over
// from one slot to the next.
class AnalysisDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test, so that standard paths already point to Qt's test locations when
    // a window is created and the user's own settings are left alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void waitsForACalculationAndUsableSafetyValues()
    {
        DesignWindowFixture f;
        // Only fills the parameter: both calls below expect the dialog not to open.
        const auto ignore = [](AnalysisDialog&) {};
        QVERIFY(!analyse(f, ignore));
        QCOMPARE(f.boxes.shown, QStringList{kCalculateFirst});
        // Emptied so that the count of one further down covers the second refusal alone.
        f.boxes.shown.clear();

        f.FillExampleA();
        f.click(f.window->btnCalcular);
        core::DesignReportEntries entries = ReportDialog::StartEntries();
        // The design is calculated by now, so a negative grid current is the only reason left for
        // refusing to open.
        entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "-5";
        f.window->KeepReportEntries(entries);
        QVERIFY(!analyse(f, ignore));
        QCOMPARE(f.boxes.shown.size(), 1);
        QVERIFY(f.boxes.shown[0].startsWith(QStringLiteral("message: Corrija los valores en Análisis")));
    }

    // The steps build on each other: the refused setting leaves the one message counted after the
    // dialog closes, and the run that follows leaves the analysis that the report and the safety
    // study are then checked against.
    void runsAndShowsItsFiguresBesideTheSimplifiedOnes()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        studyWithRods(f);
        QVERIFY(analyse(f, [&](AnalysisDialog& d) {
            // Settings out of range are refused, and nothing runs.
            d.edtElemento->setText(QStringLiteral("0"));
            // 0 lies below the lower limit of 0,05, so the click must end in the message and not
            // in a run.
            QTest::mouseClick(d.btnAnalizar, Qt::LeftButton);
            QCOMPARE(f.boxes.shown, QStringList{QStringLiteral(
                                        "message: El largo de los elementos debe ser un número de metros entre "
                                        "0,05 y 100.")});
            // A disabled cancel button shows that the refused click started nothing.
            QVERIFY(!d.btnCancelar->isEnabled());
            d.edtElemento->setText(QStringLiteral("1"));
            QTest::mouseClick(d.btnAnalizar, Qt::LeftButton);
            // Checked before waiting, because the button is enabled only while a run is under way;
            // the click returns with the analysis still going.
            QVERIFY(d.btnCancelar->isEnabled());
            d.WaitForAnalysis();
            QVERIFY(d.Result());
            QCOMPARE(d.barProgreso->value(), 100);
            QVERIFY(d.Result()->rodShare > 0);
            QCOMPARE(d.tblResultados->verticalHeaderItem(2)->text(), QStringLiteral("Contacto máximo / Em"));
            // The expected text is built from the result's own `touchMax`, so the test ties the
            // table to the result without fixing a computed figure. Column 0 holds the analysis,
            // column 1 the simplified value.
            QVERIFY(d.tblResultados->item(2, 0)->text().startsWith(
                QString::fromStdString(core::DigitsText(d.Result()->touchMax, 2, {",", "."})) + QStringLiteral(" V en (")));
            QVERIFY(d.tblResultados->item(2, 1)->text().endsWith(QStringLiteral(" V")));
            const QString verdict = d.lblVeredicto->text();
            // Either outcome passes; the wording is under test here, not whether this design
            // complies.
            QVERIFY(verdict.startsWith(QStringLiteral("Cumple: contacto máximo ")) ||
                    verdict.startsWith(QStringLiteral("No cumple: ")));
            // Every view draws.
            for (int i = 0; i < d.cmbMostrar->count(); ++i) {
                d.cmbMostrar->setCurrentIndex(i);
                QVERIFY(!d.imgMapa->grab().isNull());
            }
            // Saves a picture of the dialog only when the variable names a file; an ordinary run
            // skips this. The loop above left the last view selected, hence the return to the
            // first.
            if (const QByteArray out = qgetenv("ZENDRILO_ANALYSIS_PICTURE"); !out.isEmpty()) {
                d.cmbMostrar->setCurrentIndex(0);
                d.grab().save(QString::fromLocal8Bit(out));
            }
        }));
        QCOMPARE(f.boxes.shown.size(), 1);  // only the refusal

        // The report carries the analysis while the design and its safety
        // values are those it ran on.
        const std::optional<ReportAnalysis> kept = f.window->ReportableAnalysis();
        QVERIFY(kept);
        QVERIFY(kept->result.touchMax > 0);
        QCOMPARE(kept->settings.elementLength, 1.0);
        // The analysis is matched by value and not thrown away at the first edit: 21 hides it, and
        // typing 20 again brings it back without a new calculation or run.
        f.window->edtLargo->setText(QStringLiteral("21"));
        QVERIFY(!f.window->ReportableAnalysis());
        f.window->edtLargo->setText(QStringLiteral("20"));
        QVERIFY(f.window->ReportableAnalysis());

        // The safety study names the analysis's verdict as the conclusion
        // while its values are those the analysis ran on; the simplified
        // check is then its cross-check.
        bool studied = false;
        // Set up before the action is triggered further down; `studied` then proves that the
        // checks inside really ran.
        WhenModalOpens<SafetyStudyDialog>(studied, [](SafetyStudyDialog& dialog) {
            SafetyPanel& s = *dialog.grpSeguridad;
            QVERIFY2(s.lblVeredicto->text().contains(QStringLiteral(" (análisis numérico): ")),
                     qPrintable(s.lblVeredicto->text()));
            QVERIFY(s.lblBaseVeredicto->text().startsWith(QStringLiteral("Verificación simplificada, como comprobación: ")));
            // One unit away from the 1000 of the run is enough to lose the analysis's verdict, and
            // the label follows the typing at once. Restoring 1000 restores the conclusion.
            s.edtCorriente->setText(QStringLiteral("999"));
            QVERIFY2(!s.lblVeredicto->text().contains(QStringLiteral("análisis numérico")), qPrintable(s.lblVeredicto->text()));
            s.edtCorriente->setText(QStringLiteral("1000"));
            QVERIFY(s.lblVeredicto->text().startsWith(QStringLiteral("Conclusión: ")));
            QTest::mouseClick(dialog.btnCerrar, Qt::LeftButton);
        });
        f.window->actVerificacion->trigger();
        QVERIFY(studied);

        // Edits a copy of the kept entries, so the grid current is the only difference from what
        // the analysis ran on.
        core::DesignReportEntries changed = *f.window->ReportEntries();
        changed.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "2000";
        f.window->KeepReportEntries(changed);
        QVERIFY(!f.window->ReportableAnalysis());
    }

    // A design with its own layout and a fence earthed apart: the table
    // gives the fence's potential, transferred voltage and touch.
    void aLayoutsSeparateMetalHasItsRows()
    {
        core::GridLayout layout;
        // k takes 0, 5 and 10, giving three conductors each way: a 10 × 10 m grid with 5 m meshes.
        for (int k = 0; k <= 10; k += 5) {
            layout.conductors.push_back({{static_cast<double>(k), 0}, {static_cast<double>(k), 10}, 0.6, 0.0105});
            layout.conductors.push_back({{0, static_cast<double>(k)}, {10, static_cast<double>(k)}, 0.6, 0.0105});
        }
        // The separate metal runs 2 m outside the grid's edge, with one rod at its start. The name
        // "cerco" links it to the fence on the next line and reappears in the row labels checked
        // below.
        layout.separate.push_back({"cerco", {{{-2, -2}, {12, -2}, 0.5, 0.0105}}, {{{-2, -2}, 0, 0.8, 0.05}}});
        layout.fences.push_back({{-2, -2}, {12, -2}, "cerco"});
        core::DesignDocument d = examples::LayoutDesign(layout);
        d.report.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = "1000";
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("cerco.zendrilo"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(core::WriteDesignFile(d, {",", "."})));
        // Closed before the window opens the file, so that buffered data has reached it.
        out.close();
        DesignWindowFixture f;
        QVERIFY(f.window->AbrirDiseno(file));
        f.click(f.window->btnCalcular);
        QVERIFY2(f.boxes.shown.isEmpty(), qPrintable(f.boxes.shown.join(QLatin1Char('|'))));
        QVERIFY2(analyse(f, [&](AnalysisDialog& dialog) {
            dialog.edtElemento->setText(QStringLiteral("2"));
            QTest::mouseClick(dialog.btnAnalizar, Qt::LeftButton);
            dialog.WaitForAnalysis();
            QVERIFY(dialog.Result());
            QCOMPARE(dialog.Result()->separate.size(), std::size_t{1});
            // Rows are looked up by label, so the test does not depend on their position in the
            // table.
            QStringList rows;
            for (int i = 0; i < dialog.tblResultados->rowCount(); ++i)
                rows << dialog.tblResultados->verticalHeaderItem(i)->text();
            for (const char* name : {"cerco: potencial", "cerco: tensión transferida", "cerco: contacto en su cerco"})
                QVERIFY2(rows.contains(QString::fromUtf8(name)), qPrintable(rows.join(QLatin1Char('|'))));
        }), qPrintable(f.boxes.shown.join(QLatin1Char('|'))));
        QVERIFY2(f.boxes.shown.isEmpty(), qPrintable(f.boxes.shown.join(QLatin1Char('|'))));
    }

    // The analysis kept with the design: saved, reopened, in the report and
    // the dialog at once after "Calcular"; a field changed drops it; a
    // damaged block leaves the design to open without it.
    void theAnalysisIsKeptWithTheDesignFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("con-analisis.zendrilo"));
        // Declared outside the block so that the figures outlive the first window and can be
        // compared with those read back.
        core::AnalysisResult ran;
        {
            // The block destroys the first window before the second opens the file, so what the
            // second shows can come only from the file.
            DesignWindowFixture f;
            f.FillExampleA();
            f.click(f.window->btnCalcular);
            studyWithRods(f);
            QVERIFY(analyse(f, [&](AnalysisDialog& d) {
                d.edtElemento->setText(QStringLiteral("2"));
                d.edtPasoMalla->setText(QStringLiteral("1"));
                QTest::mouseClick(d.btnAnalizar, Qt::LeftButton);
                d.WaitForAnalysis();
                QVERIFY(d.Result());
                ran = *d.Result();
            }));
            QVERIFY(f.window->CurrentDocument().analysis.has_value());
            // The save chooser answers with `path` directly, so no file dialog waits for a user.
            f.window->SetFileChoosers({}, [&](QWidget*, const QString&) { return path; });
            f.window->actGuardarComo->trigger();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        file.close();
        QVERIFY(saved.contains("\"version\": 6") && saved.contains("\"analisis\""));

        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        QVERIFY(w.AbrirDiseno(path));
        // Opening a design with a kept analysis must not count as an edit.
        QVERIFY(!w.HasUnsavedChanges());
        f.click(w.btnCalcular);
        const std::optional<ReportAnalysis> kept = w.ReportableAnalysis();
        QVERIFY(kept.has_value());
        QCOMPARE(kept->result.touchMax, ran.touchMax);
        QCOMPARE(kept->result.surface.values.size(), ran.surface.values.size());
        QCOMPARE(kept->settings.elementLength, 2.0);
        QVERIFY(kept->safety.gridCurrent > 0);
        // The dialog shows it without a run.
        QVERIFY(analyse(f, [&](AnalysisDialog& d) {
            QVERIFY(d.Result());
            // Tells a result taken from the design apart from one computed in this dialog.
            QVERIFY(!d.RanHere());
            QCOMPARE(d.Result()->rg, ran.rg);
            QVERIFY(d.lblEstado->text().startsWith(QStringLiteral("Análisis guardado con el diseño")));
        }));
        QVERIFY(w.ReportableAnalysis().has_value());
        w.edtDosis->setText(QStringLiteral("28"));
        QVERIFY(!w.ReportableAnalysis() && !w.CurrentDocument().analysis);

        // Works on a copy. Renaming the key keeps the block well formed but makes `rgx` unknown,
        // which is the path and reason the message below must name.
        QByteArray damaged = saved;
        damaged.replace("\"rg\":", "\"rgx\":");
        QFile bad(dir.filePath(QStringLiteral("danado.zendrilo")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(damaged);
        bad.close();
        // A new window, so its message list holds only what opening the damaged file produces.
        DesignWindowFixture g;
        QVERIFY(g.window->AbrirDiseno(bad.fileName()));
        QCOMPARE(g.boxes.shown.size(), qsizetype(1));
        QCOMPARE(g.boxes.shown[0], QStringLiteral("message: El análisis numérico guardado con el diseño no se pudo "
                                                  "leer (analisis.rgx: clave desconocida); el diseño se abrió sin él."));
        // The design's own fields must survive the loss of the analysis.
        QCOMPARE(g.window->edtLargo->text(), QStringLiteral("20"));
        QVERIFY(!g.window->CurrentDocument().analysis);
    }

    void cancellingAndClosingStopARun()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        studyWithRods(f);
        QVERIFY(analyse(f, [&](AnalysisDialog& d) {
            d.edtElemento->setText(QStringLiteral("0,1"));  // long enough to stop midway
            QTest::mouseClick(d.btnAnalizar, Qt::LeftButton);
            // Clicked with no wait in between, so the run is still going when it is cancelled. The
            // wait that follows must also return for a cancelled run, and no partial result may
            // remain.
            QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
            d.WaitForAnalysis();
            QVERIFY(!d.Result());
            QCOMPARE(d.lblEstado->text(), QStringLiteral("Análisis cancelado."));
            // Needed for the restart below, since a click on a disabled button would do nothing
            // and the closing case would go untested.
            QVERIFY(d.btnAnalizar->isEnabled());
            // Started again and closed while it runs: the dialog closes.
            QTest::mouseClick(d.btnAnalizar, Qt::LeftButton);
        }));
        // The lambda ended with a run still going and `analyse` then clicked `btnCerrar`; the
        // dialog must be gone and no message shown.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f.boxes.shown, QStringList());
    }
};

QTEST_MAIN(AnalysisDialogTest)
#include "AnalysisDialogTest.moc"
