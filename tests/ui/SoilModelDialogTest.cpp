// "Modelo de terreno" as a user drives it: readings pasted, typed or
// imported, the fit shown without freezing the window, a bad cell named,
// "Usar este modelo" filling the design window's layer fields and "Cerrar"
// leaving them.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"

#include "Soil/SoilModelDialog.h"
#include "Soil/SoilPlot.h"
#include "common/RegionalNumbers.h"
#include "support/DesignExamples.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QStandardPaths>

namespace {

// Published readings made from a known model: about 1000 over 200 Ω·m,
// the interface at about 5 m (a in m, ρa in Ω·m).
const QString kReadings = QStringLiteral("N\t1\t996\nN\t2\t974\nN\t4\t858\nN\t6\t696\nN\t8\t549\nN\t12\t361\n"
                                         "N\t16\t276\nN\t22\t230\nN\t32\t210\n");

// Polls until the dialog reports no pending fit, for at most 10 seconds. QTest::qWaitFor runs the
// event loop between polls, so timers and queued results still reach the dialog. It returns true
// at once when nothing is pending, so call it after the change that starts a fit.
bool waitForFit(SoilModelDialog& dialog)
{
    return QTest::qWaitFor([&] { return !dialog.FitPending(); }, 10000);
}

}  // namespace

// The three-layer readings as rows pasted from a spreadsheet.
QString threeLayerReadings()
{
    QString text;
    // Each reading becomes one line of traverse, spacing and value separated by tabs, in the
    // column order the table is pasted in.
    for (const core::ReadingTexts& r : examples::ThreeLayerReadings("S"))
        text += QString::fromStdString(r.traverse + '\t' + r.a + '\t' + r.value + '\n');
    return text;
}

// Opens the dialog from the menu, pastes `readings` as ρa and, once they
// are fitted, closes it with `button` ("Usar este modelo" or "Cerrar").
// True when the dialog was answered.
bool answerWithReadings(TfrmPrincipal& w, const QString& readings, QPushButton* SoilModelDialog::*button)
{
    // Stays false when a check inside the lambda fails, because QVERIFY there returns only from
    // the lambda. Callers therefore wrap the result in their own QVERIFY.
    bool answered = false;
    // Queued before the menu action, since trigger() returns only after the modal dialog closes.
    // The lambda runs inside the dialog's own event loop, when activeModalWidget() can find it.
    QTimer::singleShot(0, [&] {
        // Taken before the first check, because a failing QVERIFY leaves the lambda early and
        // trigger() below would keep waiting on an open dialog.
        const auto guard = CloseModalWhenDone();
        auto* dialog = qobject_cast<SoilModelDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Index 1 is ρa. It is chosen before the paste so that the numbers are fitted as apparent
        // resistivities, not as resistances.
        dialog->cmbValor->setCurrentIndex(1);
        dialog->tblLecturas->setCurrentCell(0, 0);
        dialog->PasteText(readings);
        QVERIFY(waitForFit(*dialog));
        answered = true;
        // The button arrives as a pointer to member because the dialog does not exist yet when the
        // caller picks it.
        QTest::mouseClick(dialog->*button, Qt::LeftButton);
    });
    w.actModeloTerreno->trigger();
    return answered;
}

// The same path with kReadings, whose nine rows are the count of 9 that the tests check
// afterwards.
bool answerWithThePublishedReadings(TfrmPrincipal& w, QPushButton* SoilModelDialog::*button)
{
    return answerWithReadings(w, kReadings, button);
}

// Tests the dialog in two ways. Some tests build a SoilModelDialog directly and drive it without a
// modal loop; others open it from the design window's menu, where a queued lambda must answer it.
// Each test makes its own DesignWindowFixture, so no window state passes from one to the next.
class SoilModelDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Points QStandardPaths at its test locations, so a run does not read or write the user's own
    // settings and data there.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The report carries the survey while the layer fields hold its model;
    // the design file keeps the readings and the model.
    void theSurveyGoesWithTheReportAndTheDesignFile()
    {
        // Declared outside the inner block so that the directory, which is deleted with this
        // object, outlives the first window and the second can open the file.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("con-terreno.zendrilo"));
        core::DesignDocument saved;
        {
            // This window is gone before the second is made, so what the second one shows can have
            // come only from the file.
            DesignWindowFixture f;
            TfrmPrincipal& w = *f.window;
            f.FillExampleA();
            QVERIFY(answerWithThePublishedReadings(w, &SoilModelDialog::btnUsar));
            f.click(w.btnCalcular);
            QVERIFY(w.ReportableDesign() && w.ReportableDesign()->soil);
            QCOMPARE(w.ReportableDesign()->soil->readings.size(), std::size_t(9));
            // The model gave 999,81 for the first layer. With 1000 in the field the layers no
            // longer match the survey, and the next calculation drops it from the report while the
            // readings stay in the document.
            w.edtRho1->setText(QStringLiteral("1000"));
            f.click(w.btnCalcular);
            QVERIFY(w.ReportableDesign() && !w.ReportableDesign()->soil);
            // Puts back the text the model filled in, so the saved fields match the saved model
            // again and the reopened design can carry the survey in its report.
            w.edtRho1->setText(QStringLiteral("999,81"));
            QVERIFY(w.HasUnsavedChanges());
            w.SetFileChoosers({}, [&](QWidget*, const QString&) { return file; });
            w.actGuardar->trigger();
            // Copied after the save, to be compared as a whole with what the second window loads.
            saved = w.CurrentDocument();
            QCOMPARE(saved.soil.readings.size(), std::size_t(9));
            QVERIFY(saved.soil.model);
        }
        DesignWindowFixture g;
        QVERIFY(g.window->AbrirDiseno(file));
        QCOMPARE(g.window->CurrentDocument(), saved);
        g.click(g.window->btnCalcular);
        QVERIFY(g.window->ReportableDesign() && g.window->ReportableDesign()->soil);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            const auto guard = CloseModalWhenDone();
            auto* dialog = qobject_cast<SoilModelDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The last of the nine readings and the ρa choice must both come back, since the same
            // numbers taken as resistances would mean another soil.
            shown = dialog->Readings().size() == 9 && dialog->Readings()[8].value == "210" &&
                    dialog->cmbValor->currentIndex() == 1;
            dialog->reject();
        });
        g.window->actModeloTerreno->trigger();
        QVERIFY(shown);
        QVERIFY(!g.window->HasUnsavedChanges());  // looking at the readings changes nothing
    }

    void pastedReadingsAreFittedAndShown()
    {
        DesignWindowFixture f;
        SoilModelDialog dialog({}, core::ReadingValue::Resistance, f.window.get());
        dialog.cmbValor->setCurrentIndex(1);  // ρa
        dialog.tblLecturas->setCurrentCell(0, 0);
        dialog.PasteText(kReadings);
        // Checked before any event is processed: the paste alone must mark the fit as pending and
        // keep the button off until a model exists.
        QVERIFY(dialog.FitPending());
        QVERIFY(!dialog.btnUsar->isEnabled());
        QVERIFY(waitForFit(dialog));
        QVERIFY(dialog.CurrentModel());
        const core::SoilModelFit& m = *dialog.CurrentModel();
        QCOMPARE(m.Layers(), std::size_t(2));
        // The tolerances allow for readings rounded to whole numbers. The fitted 999,81 is 0.19
        // away from 1000, well inside the 20 allowed.
        QVERIFY(std::abs(m.soil.rho[0] - 1000) < 20 && std::abs(m.soil.rho[1] - 200) < 5 &&
                std::abs(m.soil.thickness[0] - 5) < 0.2);
        QVERIFY(!dialog.modelChoice->isVisibleTo(&dialog));  // two layers explain these readings
        QVERIFY(dialog.btnUsar->isEnabled());
        QVERIFY2(dialog.lblModelo->text().startsWith(QStringLiteral("Modelo de 2 estratos: ρ1 = 999,81 Ω·m")),
                 qPrintable(dialog.lblModelo->text()));
        QVERIFY(dialog.lblModelo->text().contains(QStringLiteral("Error RMS: 0,09 %")));
        QCOMPARE(dialog.plot->Data().readings.size(), std::size_t(9));
        QVERIFY(dialog.plot->Data().model);
        QCOMPARE(dialog.Readings().size(), std::size_t(9));
        // Index 2 is the third pasted row, "N 4 858", so its spacing is the text "4".
        QCOMPARE(dialog.Readings()[2].a, std::string("4"));
    }

    void aBadCellIsNamedAndLeavesNoModel_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("message");
        // The leading tab leaves the traverse cell empty and puts the next text in column a. Rows
        // in the message count from 1, so the "x" on the second line is in "Fila 2".
        QTest::newRow("a letter") << QStringLiteral("\t1\t20\n\tx\t30\n")
                                  << QStringLiteral("Fila 2, columna a (m): \"x\" no es un número.");
        QTest::newRow("a negative resistance") << QStringLiteral("\t1\t20\n\t2\t-3\n")
                                               << QStringLiteral("Fila 2, columna R (Ω): debe ser mayor que cero.");
        // Both rows are valid, but spacings 1 and 2 are only two distinct ones where three are
        // needed.
        QTest::newRow("too few spacings") << QStringLiteral("\t1\t20\n\t2\t30\n")
                                          << QStringLiteral("Se necesitan al menos 3 separaciones distintas para "
                                                            "ajustar un modelo.");
    }

    void aBadCellIsNamedAndLeavesNoModel()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        DesignWindowFixture f;
        SoilModelDialog dialog({}, core::ReadingValue::Resistance, f.window.get());
        // The value kind stays at resistance here, which is why the negative case names the column
        // "R (Ω)".
        dialog.tblLecturas->setCurrentCell(0, 0);
        dialog.PasteText(pasted);
        // The pending state must end for unusable readings too; the message is checked only after
        // that.
        QVERIFY(waitForFit(dialog));
        QCOMPARE(dialog.lblEstado->text(), message);
        QVERIFY(!dialog.CurrentModel());
        QVERIFY(!dialog.btnUsar->isEnabled());
    }

    void rowsAreAddedAndRemovedWithTheKeyboard()
    {
        DesignWindowFixture f;
        SoilModelDialog dialog({{"", "1", "20", "", 0}, {"", "2", "30", "", 0}}, core::ReadingValue::Resistance,
                               f.window.get());
        // The starting count is read from the table, not assumed to be two, and the later counts
        // are relative to it.
        const int rows = dialog.tblLecturas->rowCount();
        dialog.tblLecturas->setCurrentCell(0, 1);
        // Insert adds a row below the current one and moves to it. The reading with a = 2 shifts
        // from the second table row to the third; Readings() skips the empty row, so it keeps
        // index 1 but reports row 3.
        QTest::keyClick(dialog.tblLecturas, Qt::Key_Insert);
        QCOMPARE(dialog.tblLecturas->rowCount(), rows + 1);
        QCOMPARE(dialog.tblLecturas->currentRow(), 1);
        QCOMPARE(dialog.Readings()[1].a, std::string("2"));
        QCOMPARE(dialog.Readings()[1].row, 3);  // the new empty row sits between
        // Removes the new empty row, which is still current. Removing the first row next leaves
        // one row fewer than at the start (+1, -1, -1), with only a = 2 remaining.
        QTest::keyClick(dialog.tblLecturas, Qt::Key_Delete, Qt::ControlModifier);
        dialog.tblLecturas->setCurrentCell(0, 1);
        QTest::keyClick(dialog.tblLecturas, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(dialog.tblLecturas->rowCount(), rows - 1);
        QCOMPARE(dialog.Readings().size(), std::size_t(1));
        QCOMPARE(dialog.Readings()[0].a, std::string("2"));
    }

    // Readings of three layers: both models offered, three recommended and
    // chosen first; the choice changes what is shown and what is used.
    void threeLayersAreOfferedAndFillThreeLayers()
    {
        DesignWindowFixture f;
        {
            SoilModelDialog dialog({}, core::ReadingValue::ApparentResistivity, f.window.get());
            dialog.tblLecturas->setCurrentCell(0, 0);
            dialog.PasteText(threeLayerReadings());
            QVERIFY(waitForFit(dialog));
            QVERIFY(dialog.modelChoice->isVisibleTo(&dialog));
            QVERIFY(dialog.rbTresEstratos->isChecked());
            QVERIFY2(dialog.rbTresEstratos->text().endsWith(QStringLiteral("recomendado)")),
                     qPrintable(dialog.rbTresEstratos->text()));
            QVERIFY2(dialog.lblModelo->text().startsWith(QStringLiteral("Modelo de 3 estratos: ρ1 = ")),
                     qPrintable(dialog.lblModelo->text()));
            QVERIFY(dialog.lblModelo->text().contains(QStringLiteral("espesor h2 = ")));
            QCOMPARE(dialog.plot->Data().model->rho.size(), std::size_t(3));
            // A copy, so it still holds the three-layer result after the choice below changes the
            // current model.
            const core::SoilModelFit three = *dialog.CurrentModel();
            QVERIFY(std::abs(three.soil.rho[0] - 100) < 5 && std::abs(three.soil.thickness[0] - 2) < 0.2);
            f.click(dialog.rbDosEstratos);
            QVERIFY(dialog.lblModelo->text().startsWith(QStringLiteral("Modelo de 2 estratos: ")));
            QCOMPARE(dialog.plot->Data().model->rho.size(), std::size_t(2));
            QCOMPARE(dialog.CurrentModel()->Layers(), std::size_t(2));
            // While edited readings wait for their fit, neither the choice nor
            // "Usar este modelo" acts on the models of the old ones.
            dialog.tblLecturas->item(0, 0)->setText(QStringLiteral("S "));
            // The edit only added a space after the traverse name. Spacings and values are
            // unchanged, so the refit offers both models again, yet the edit alone must make the
            // old ones unusable.
            QVERIFY(dialog.FitPending());
            QVERIFY(!dialog.modelChoice->isEnabled() && !dialog.btnUsar->isEnabled());
            // Set from code because a disabled group takes no clicks. Even so, the button must
            // stay off until the new fit arrives.
            dialog.rbTresEstratos->setChecked(true);
            QVERIFY(!dialog.btnUsar->isEnabled());
            QVERIFY(waitForFit(dialog));
            QVERIFY(dialog.modelChoice->isEnabled() && dialog.btnUsar->isEnabled());
            QCOMPARE(dialog.CurrentModel()->Layers(), std::size_t(3));
        }
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        QVERIFY(answerWithReadings(w, threeLayerReadings(), &SoilModelDialog::btnUsar));
        QCOMPARE(w.edtNEstratos->text(), QStringLiteral("3"));
        // Three layers need ρ1 to ρ3 but only two thicknesses, as the last layer has no lower
        // limit. isVisibleTo() asks whether a field would show with its window, whatever the
        // window's own state.
        QVERIFY(w.edtRho3->isVisibleTo(&w) && w.edtEspesor2->isVisibleTo(&w) && !w.edtRho4->isVisibleTo(&w));
        const std::optional<core::LayeredSoil>& used = w.CurrentDocument().soil.model;
        QVERIFY(used && used->rho.size() == 3);
        // The expected texts are formatted from the stored model, so the test checks that fields
        // and model agree without fixing the fitted decimals.
        const core::SoilModelTexts texts = core::ModelTexts(*used, RegionalFormat());
        QCOMPARE(w.edtRho3->text().toStdString(), texts.rho[2]);
        QCOMPARE(w.edtEspesor2->text().toStdString(), texts.thickness[1]);
        QVERIFY(std::abs(used->rho[2] - 50) < 10);
        // The report carries the three-layer survey while the fields hold it.
        f.click(w.btnCalcular);
        QVERIFY(w.ReportableDesign() && w.ReportableDesign()->soil);
        QCOMPARE(w.ReportableDesign()->soil->fit.Layers(), std::size_t(3));
        // Changing one thickness is enough to separate the fields from the model, so the
        // recalculated design has no survey.
        w.edtEspesor2->setText(QStringLiteral("4"));
        f.click(w.btnCalcular);
        QVERIFY(w.ReportableDesign() && !w.ReportableDesign()->soil);
    }

    void csvIsImportedWithItsKindOrRefusedInABox()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("lecturas.csv"));
        const QString bad = dir.filePath(QStringLiteral("mala.csv"));
        {
            // The block closes the file, and so flushes it, before the dialog reads it.
            QFile file(good);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("recorrido;a;rho_aparente\nN;1;684\nN;2;611\nN;4;415\nN;6;294\nN;8;237\nN;16;189\nN;32;182\n");
        }
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a;ohmios\n1;2\n");
        }
        DesignWindowFixture f;
        SoilModelDialog dialog({}, core::ReadingValue::Resistance, f.window.get());
        // The chooser captures this by reference, so assigning another path below changes what the
        // next import opens.
        QString next = good;
        dialog.SetImportChooser([&](QWidget*) { return next; });
        f.click(dialog.btnImportar);
        // The dialog was made for resistances; the "rho_aparente" heading in the file switched it
        // to ρa.
        QCOMPARE(dialog.cmbValor->currentIndex(), 1);
        QCOMPARE(dialog.Readings().size(), std::size_t(7));
        QCOMPARE(dialog.Readings()[6].value, std::string("182"));
        QVERIFY(waitForFit(dialog));
        QVERIFY(dialog.CurrentModel());
        QVERIFY(std::abs(dialog.CurrentModel()->soil.rho[0] - 700) < 35);

        next = bad;
        f.click(dialog.btnImportar);
        QCOMPARE(f.boxes.shown, QStringList(QStringLiteral("error: No se pudo importar %1: línea 1: columna "
                                                           "desconocida \"ohmios\".")
                                                .arg(QDir::toNativeSeparators(bad))));
        QCOMPARE(dialog.Readings().size(), std::size_t(7));  // the table as it was
    }

    void usarEsteModeloFillsTheLayerFieldsAndCerrarLeavesThem_data()
    {
        QTest::addColumn<bool>("use");
        QTest::newRow("Usar este modelo") << true;
        QTest::newRow("Cerrar") << false;
    }

    void usarEsteModeloFillsTheLayerFieldsAndCerrarLeavesThem()
    {
        QFETCH(bool, use);
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // A four-layer design typed first.
        f.click(w.edtNEstratos);
        f.type(QStringLiteral("4"));
        w.edtRho1->setText(QStringLiteral("50"));
        w.edtRho3->setText(QStringLiteral("70"));
        QVERIFY(w.edtRho4->isVisibleTo(&w));
        // Both cases wait for the fit, so "Cerrar" is tested with a usable model on offer.
        QVERIFY(answerWithThePublishedReadings(w, use ? &SoilModelDialog::btnUsar : &SoilModelDialog::btnCerrar));
        if (use) {
            QCOMPARE(w.edtNEstratos->text(), QStringLiteral("2"));
            QCOMPARE(w.edtRho1->text(), QStringLiteral("999,81"));
            QCOMPARE(w.edtRho2->text(), QStringLiteral("200,07"));
            QCOMPARE(w.edtEspesor1->text(), QStringLiteral("5,00"));
            QVERIFY(!w.edtRho3->isVisibleTo(&w) && !w.edtEspesor2->isVisibleTo(&w));
            QCOMPARE(w.edtRho3->text(), QStringLiteral("70"));  // hidden, as typing the count leaves it
            // Rho counts layers from 1. The design holds the two-decimal value shown in the field.
            QCOMPARE(w.Design().Rho[1], 999.81);
        } else {
            QCOMPARE(w.edtNEstratos->text(), QStringLiteral("4"));
            QCOMPARE(w.edtRho1->text(), QStringLiteral("50"));
            QVERIFY(w.edtRho4->isVisibleTo(&w));
        }
        // The readings stay for the next opening.
        bool reopened = false;
        QTimer::singleShot(0, [&] {
            const auto guard = CloseModalWhenDone();
            auto* dialog = qobject_cast<SoilModelDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Holds for both cases: "Cerrar" discards the model for the fields but not the
            // readings or their kind.
            reopened = dialog->Readings().size() == 9 && dialog->cmbValor->currentIndex() == 1;
            dialog->reject();
        });
        w.actModeloTerreno->trigger();
        QVERIFY(reopened);
    }
};

QTEST_MAIN(SoilModelDialogTest)
#include "SoilModelDialogTest.moc"
