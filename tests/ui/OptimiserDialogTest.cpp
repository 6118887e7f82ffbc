// "Análisis → Lista de materiales…" and "Análisis → Optimizar diseño…":
// neither opens without a current calculation (nor the optimiser without a
// usable safety study or an outline to search in); prices are typed,
// refused when they are none, kept with the design and in the settings;
// the optimiser lists the safe grids by cost, the cheapest selected with
// its plan, "Aplicar" makes it the design with its bill in the report, and
// a site nothing makes safe says how near the best came.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"
#include "Costs/MaterialsDialog.h"
#include "Costs/WindowCosts.h"
#include "DesignOptimiser.h"
#include "Layout/LayoutPlanView.h"
#include "Optimiser/OptimiserDialog.h"
#include "Report/ReportDialog.h"
#include "support/DesignExamples.h"
#include "SafetyDefaults.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {

// Opens `Dialog` by `action`, hands it to `use`; `use` closes it.
template <typename Dialog, typename Use> bool openBy(QAction* action, Use use)
{
    // Lives in this frame and is written by the queued callback through a reference, so the
    // callback must have run before the function returns.
    bool opened = false;
    // Queued before the trigger, which blocks for as long as the dialog is open; the callback then
    // runs inside the dialog's event loop.
    WhenModalOpens<Dialog>(opened, use);
    action->trigger();
    // When the action opens nothing, the queued callback may still be waiting. Running it here
    // lets it find no dialog and leave `opened` false; otherwise it would fire later, write to a
    // variable that is gone, or seize the dialog of a later call.
    QCoreApplication::processEvents();
    return opened;
}

// Hands the window a fresh set of safety entries with just the grid current replaced, so a second
// call does not build on the first. It goes past the report dialog, which lets a test keep a value
// such as "-5".
void keepSafety(DesignWindowFixture& f, const char* current)
{
    core::DesignReportEntries entries = ReportDialog::StartEntries();
    entries.safety[static_cast<std::size_t>(core::SafetyField::GridCurrent)] = current;
    f.window->KeepReportEntries(entries);
}

// A fast search: coarse elements and map.
void quickSearch(OptimiserDialog& d)
{
    // These fields are read when the search starts, so this has to be called before btnOptimizar
    // is clicked. The semicolon separates the rod lengths, as the comma is the decimal mark.
    d.edtElemento->setText(QStringLiteral("2"));
    d.edtPasoMalla->setText(QStringLiteral("1"));
    d.edtLargosBarras->setText(QStringLiteral("3; 6"));
}

// Finds a price by its row's header, so the tests don't depend on the order of the rows. The
// callers pass the result straight to item(), so the label must match the header to the letter; -1
// has no item.
int priceRow(const MaterialsDialog& d, const QString& label)
{
    for (int row = 0; row < d.tblCostos->rowCount(); ++row) {
        if (d.tblCostos->verticalHeaderItem(row)->text() == label)
            return row;
    }
    return -1;
}

}  // namespace

class OptimiserDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void eachWaitsForWhatItNeeds()
    {
        DesignWindowFixture f;
        // One callback serves both dialogs, as each converts to QDialog. If it is ever called the
        // test is marked as failed, and the guard in WhenModalOpens then rejects the dialog, so
        // the trigger returns.
        const auto never = [](QDialog&) { QFAIL("opened"); };
        QVERIFY(!openBy<MaterialsDialog>(f.window->actListaMateriales, never));
        QVERIFY(!openBy<OptimiserDialog>(f.window->actOptimizar, never));
        QCOMPARE(f.boxes.shown, (QStringList{QStringLiteral("message: Presione Calcular antes de la lista de materiales."),
                                             QStringLiteral("message: Presione Calcular antes de optimizar el diseño.")}));
        f.boxes.shown.clear();
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        // The calculation is current by now, so what stops the optimiser is the negative grid
        // current.
        keepSafety(f, "-5");
        QVERIFY(!openBy<OptimiserDialog>(f.window->actOptimizar, never));
        QCOMPARE(f.boxes.shown.size(), qsizetype(1));
        QVERIFY(f.boxes.shown[0].startsWith(QStringLiteral("message: Corrija los valores en Análisis")));
        f.boxes.shown.clear();
        // A layout that comes from no shape has no outline to search in.
        keepSafety(f, "1000");
        // The form is a plain rectangle, but it is handed over with no source: the refusal depends
        // on where the layout came from and not on how it looks. The current was made usable just
        // before, so it cannot be the cause.
        core::GridLayout drawn = core::RectangleLayout({20, 10, 0.6, 5, 9, 0.0105});
        f.window->UsarTrazado(drawn, std::nullopt);
        // Calculated again for the new layout, so that the message is about its outline and not
        // about pressing Calcular.
        f.click(f.window->btnCalcular);
        QVERIFY(!openBy<OptimiserDialog>(f.window->actOptimizar, never));
        QCOMPARE(f.boxes.shown.size(), qsizetype(1));
        QVERIFY(f.boxes.shown[0].startsWith(QStringLiteral("message: El trazado no viene de una forma")));
    }

    void pricesAreTypedRefusedAndKeptWithTheDesignAndTheSettings()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        // No prices kept from an earlier run.
        KeepWindowCosts({});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("precios.zendrilo"));
        // Both choosers answer with the same path, so no file dialog opens and the design is
        // written to and read from one file.
        f.window->SetFileChoosers([&](QWidget*, const QString&) { return path; },
                                  [&](QWidget*, const QString&) { return path; });
        // Saving first gives an unmodified window, so the modified mark checked after the prices
        // are accepted comes from them.
        f.window->actGuardarComo->trigger();
        QVERIFY(!f.window->isWindowModified());
        const bool unsavedBefore = f.window->HasUnsavedChanges();
        const core::UnitCosts before = WindowCosts();
        // Cancelar leaves both as they were.
        QVERIFY(openBy<MaterialsDialog>(f.window->actListaMateriales, [](MaterialsDialog& d) {
            // A price is typed before cancelling, so there is something to discard; the design
            // must still have no costs and the kept ones must equal `before`.
            d.tblCostos->item(0, 0)->setText(QStringLiteral("99"));
            QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
        }));
        QVERIFY(!f.window->CurrentDocument().costs);
        QCOMPARE(WindowCosts(), before);
        QCOMPARE(f.window->HasUnsavedChanges(), unsavedBefore);

        QVERIFY(openBy<MaterialsDialog>(f.window->actListaMateriales, [&](MaterialsDialog& d) {
            // Example A: 5 conductors of 20 m and 9 of 10 m in the default
            // 2/0, their crossings, and the bags of dose 14.
            QCOMPARE(d.tblMateriales->item(0, 0)->text(), QStringLiteral("Conductor 2/0 AWG"));
            // 5 × 20 + 9 × 10 = 190 m.
            QCOMPARE(d.tblMateriales->item(0, 1)->text(), QStringLiteral("190,00"));
            QCOMPARE(d.tblMateriales->item(0, 3)->text(), QStringLiteral("sin precio"));
            d.edtMoneda->setText(QStringLiteral("USD"));
            d.tblCostos->item(priceRow(d, QStringLiteral("Conductor 2/0 AWG (por m)")), 0)->setText(QStringLiteral("12,5"));
            // A negative price is taken into the cell, but the total is withheld at once.
            // Accepting then shows a message naming the row and leaves the dialog open, so the
            // price can be corrected below.
            d.tblCostos->item(priceRow(d, QStringLiteral("Unión soldada (cada una)")), 0)->setText(QStringLiteral("-3"));
            QVERIFY(d.lblTotal->text().startsWith(QStringLiteral("Hay un precio que no es un número")));
            QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
            QCOMPARE(f.boxes.shown, QStringList{QStringLiteral(
                                        "message: El precio de «Unión soldada (cada una)» debe ser un número mayor o "
                                        "igual que cero, o quedar vacío.")});
            QVERIFY(d.isVisible());
            d.tblCostos->item(priceRow(d, QStringLiteral("Unión soldada (cada una)")), 0)->setText(QStringLiteral("40"));
            // 190 m at 12,5 and 45 welds at 40; the rest has no price.
            QCOMPARE(d.tblMateriales->item(0, 4)->text(), QStringLiteral("2.375,00 USD"));
            // 190 × 12,5 = 2.375 and 5 × 9 = 45 welds × 40 = 1.800, together 4.175. Lines without
            // a price add zero, and the label says so.
            QCOMPARE(d.lblTotal->text(), QStringLiteral("Costo total: 4.175,00 USD (hay líneas sin precio, que "
                                                        "cuentan como cero)"));
            QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
        }));
        const std::optional<core::UnitCosts> kept = f.window->CurrentDocument().costs;
        QVERIFY(kept);
        QCOMPARE(kept->currency, std::string("USD"));
        // Index 3 is the place of the 2/0 conductor, whose row was priced at 12,5 above.
        QCOMPARE(*kept->conductorBySize[3], 12.5);
        QCOMPARE(*kept->joint, 40.0);
        // A price left blank is kept as no price, which is different from a price of zero.
        QVERIFY(!kept->bag);
        // Accepting writes the same costs to two places, the design and the window's kept costs;
        // the end of the test relies on the second.
        QCOMPARE(WindowCosts(), *kept);
        QVERIFY(f.window->HasUnsavedChanges());
        QVERIFY(f.window->isWindowModified());
        // Saved with the design and read back from its file.
        f.window->actGuardar->trigger();
        {
            // A second window reads the file, so the costs compared come from disk and not from
            // the first window's memory.
            DesignWindowFixture g;
            QVERIFY(g.window->AbrirDiseno(path));
            QCOMPARE(g.window->CurrentDocument().costs, kept);
        }

        // The report lists the bill with those prices.
        ReportDialog report(*f.window->ReportableDesign(), f.window.get(), f.window->ReportEntries(), std::nullopt,
                            f.window->DesignCosts());
        // The report dialog is not shown; its input is gathered as soon as it is built, and
        // pricing that bill must give the 4175 seen in the materials list.
        const ReportInput input = report.Input();
        QVERIFY(input.materials);
        QCOMPARE(core::PriceBill(input.materials->bill, input.materials->costs).total, 4175.0);

        // A new design without prices of its own is costed with the window's.
        f.window->actNuevo->trigger();
        QVERIFY(!f.window->CurrentDocument().costs);
        // The new document holds no costs, so DesignCosts falls back to those kept for the window.
        QCOMPARE(f.window->DesignCosts(), *kept);
    }

    void aFailingSiteIsOptimisedAndTheCheapestAppliedWithItsBill()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        keepSafety(f, "200");
        // The prices as the engineer accepts them in the list.
        QVERIFY(openBy<MaterialsDialog>(f.window->actListaMateriales, [&](MaterialsDialog& d) {
            const QString prices[][2] = {{"Conductor de otra sección (por m)", "10"}, {"Zanja y relleno (por m)", "4"},
                                         {"Unión soldada (cada una)", "25"},           {"Barra (cada una)", "60"},
                                         {"Barra (por m)", "15"},                      {"Bolsa de producto (cada una)", "30"}};
            // Rows not listed here keep whatever price they show. The arrays hold QString, so the
            // labels can go to priceRow as they are.
            for (const auto& [label, price] : prices)
                d.tblCostos->item(priceRow(d, label), 0)->setText(price);
            QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
        }));
        QCOMPARE(f.window->DesignCosts().conductorPerMetre, std::optional<double>(10));
        // Taken after the prices are accepted, so a difference found later comes from applying the
        // optimum and not from the costs.
        const core::DesignDocument before = f.window->CurrentDocument();

        // Filled inside the callback, because the result belongs to the dialog and is out of reach
        // once openBy returns.
        core::CandidateDesign applied;
        double appliedCost = 0;
        QVERIFY(openBy<OptimiserDialog>(f.window->actOptimizar, [&](OptimiserDialog& d) {
            quickSearch(d);
            // 120 lies outside the 0 to 100 range of the margin: one message is shown and no
            // search starts, as the disabled Cancelar button tells.
            d.edtMargen->setText(QStringLiteral("120"));
            QTest::mouseClick(d.btnOptimizar, Qt::LeftButton);
            QCOMPARE(f.boxes.shown.size(), qsizetype(1));
            QVERIFY(f.boxes.shown[0].startsWith(QStringLiteral("message: El margen (entre 0 y 100 %) debe ser")));
            QVERIFY(!d.btnCancelar->isEnabled());
            f.boxes.shown.clear();
            d.edtMargen->setText(QStringLiteral("5"));
            QTest::mouseClick(d.btnOptimizar, Qt::LeftButton);
            QVERIFY(d.btnCancelar->isEnabled() && !d.btnAplicar->isEnabled());
            // The search runs on another thread; the result is examined only after this wait.
            d.WaitForSearch();
            QVERIFY(d.Result());
            const core::OptimiserResult& r = *d.Result();
            QVERIFY2(r.Best(), qPrintable(d.lblResultado->text()));
            QVERIFY(!r.stopped);
            // The search has to settle the matter by analysing fewer than a quarter of its
            // candidates, so a change that made it try them all would fail here.
            QVERIFY(r.analysed < r.candidates / 4);
            QCOMPARE(d.tblCandidatos->rowCount(), static_cast<int>(r.passing.size()));
            // Costs may be equal but must not fall from one row to the next. The loop starts at 1
            // because each row is compared with the one above it.
            for (int row = 1; row < d.tblCandidatos->rowCount(); ++row)
                QVERIFY(r.passing[static_cast<std::size_t>(row - 1)].design.cost <=
                        r.passing[static_cast<std::size_t>(row)].design.cost);
            // The cheapest is selected, its plan shown, and it passes with the margin.
            QCOMPARE(d.Selected(), r.Best());
            QVERIFY(d.Selected()->passes && d.Selected()->worstShare <= 1);
            // The origin is a corner of the grid, so finding an element there shows that the plan
            // was filled for the selected candidate.
            QVERIFY(d.imgPlano->ElementAt(d.imgPlano->ToScreen({0, 0})).has_value());
            QVERIFY(d.lblEstado->text().contains(QStringLiteral(" de %1 candidatos analizados").arg(r.candidates)));
            QVERIFY(d.btnAplicar->isEnabled());
            // Copied before the click on Aplicar, which closes the dialog.
            applied = r.Best()->design;
            appliedCost = r.Best()->design.cost;
            QTest::mouseClick(d.btnAplicar, Qt::LeftButton);
        }));
        QVERIFY2(f.boxes.shown.isEmpty(), qPrintable(f.boxes.shown.join(QLatin1Char('|'))));
        TfrmPrincipal& w = *f.window;
        QVERIFY(w.HasUnsavedChanges());
        QVERIFY(w.CurrentDocument() != before);
        QVERIFY(w.ReportableDesign());  // calculated as applied
        const core::DesignReportEntries entries = *w.ReportEntries();
        // The rods are not written as a number: the chosen arrangement is kept among the safety
        // entries as its word.
        QCOMPARE(entries.safety[static_cast<std::size_t>(core::SafetyField::Rods)],
                 std::string(core::RodWord(applied.rods)));
        // With ratio 1 the design fits the window's plain fields, as two counts and no layout.
        // With another ratio the window must hold a layout instead.
        if (applied.ratio == 1) {
            QCOMPARE(w.edtNConductorAncho->text(), QString::number(applied.nAcross));
            QCOMPARE(w.edtNConductorLargo->text(), QString::number(applied.nAlong));
            QVERIFY(!w.Layout());
        } else {
            QVERIFY(w.Layout());
        }
        // The design's bill of materials costs what the search priced it at.
        ReportDialog report(*w.ReportableDesign(), &w, w.ReportEntries(), std::nullopt, w.DesignCosts());
        const ReportInput input = report.Input();
        QVERIFY(input.materials);
        QCOMPARE(core::PriceBill(input.materials->bill, input.materials->costs).total, appliedCost);
    }

    // A layout made from an L is searched within the L, and the optimum
    // applied is an L of its shape.
    void aLayoutsShapeIsSearchedAndAppliedAsThatShape()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        const core::ShapeValues ell = examples::LShape(0.6);
        // Unlike the drawn layout in the first test, this one carries its shape as source, which
        // gives the optimiser an outline to search in.
        f.window->UsarTrazado(core::LayoutOfShape(ell), core::LayoutSource{ell, std::nullopt, false});
        f.click(f.window->btnCalcular);
        keepSafety(f, "300");
        core::CandidateDesign applied;
        QVERIFY(openBy<OptimiserDialog>(f.window->actOptimizar, [&](OptimiserDialog& d) {
            quickSearch(d);
            QTest::mouseClick(d.btnOptimizar, Qt::LeftButton);
            d.WaitForSearch();
            QVERIFY2(d.Result() && d.Result()->Best(), qPrintable(d.lblResultado->text()));
            QCOMPARE(d.Space().outline.kind, core::ShapeKind::L);
            applied = d.Result()->Best()->design;
            QTest::mouseClick(d.btnAplicar, Qt::LeftButton);
        }));
        QVERIFY2(f.boxes.shown.isEmpty(), qPrintable(f.boxes.shown.join(QLatin1Char('|'))));
        const std::optional<core::LayoutSource> source = f.window->CurrentDocument().layoutSource;
        QVERIFY(f.window->Layout() && source && source->shape);
        QCOMPARE(source->shape->kind, core::ShapeKind::L);
        // The L is 30 m wide, and n conductors leave n - 1 gaps: 7 across would be spaced 30 / 6 =
        // 5 m. The 30.0 keeps the division from being done in integers.
        QCOMPARE(source->shape->spacingAcross, 30.0 / (applied.nAcross - 1));
        QVERIFY(f.window->ReportableDesign());
    }

    void aSiteNothingMakesSafeSaysHowNearTheBestCameAndChangesNothing()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        keepSafety(f, "6000");
        // Taken after the safety entries are kept, so that they cannot count as a change made by
        // the optimiser.
        const core::DesignDocument before = f.window->CurrentDocument();
        QVERIFY(openBy<OptimiserDialog>(f.window->actOptimizar, [&](OptimiserDialog& d) {
            quickSearch(d);
            QTest::mouseClick(d.btnOptimizar, Qt::LeftButton);
            d.WaitForSearch();
            // A finished search without a passing candidate still has a result; it is Best() that
            // comes back empty, so both are checked.
            QVERIFY(d.Result() && !d.Result()->Best());
            QVERIFY2(d.lblResultado->text().startsWith(QStringLiteral("Ningún candidato cumple: el mejor llega a ")),
                     qPrintable(d.lblResultado->text()));
            QCOMPARE(d.tblCandidatos->rowCount(), 0);
            QVERIFY(!d.btnAplicar->isEnabled());
            // A click on a disabled button does nothing, so the dialog stays open and has to be
            // closed by btnCerrar.
            QTest::mouseClick(d.btnAplicar, Qt::LeftButton);  // nothing to apply
            QVERIFY(d.isVisible());
            QTest::mouseClick(d.btnCerrar, Qt::LeftButton);
        }));
        QCOMPARE(f.window->CurrentDocument(), before);
    }

    // Cancelled before its worker starts (the thread pool's one thread held
    // until then), the search stops while its candidates are priced:
    // nothing analysed, nothing to apply, and it can start again.
    void cancellingStopsTheSearch()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        keepSafety(f, "200");
        QVERIFY(openBy<OptimiserDialog>(f.window->actOptimizar, [&](OptimiserDialog& d) {
            QThreadPool* const pool = QThreadPool::globalInstance();
            // The global pool is shared by the whole process, so its thread count is remembered
            // here and put back after the search ends.
            const int threads = pool->maxThreadCount();
            pool->setMaxThreadCount(1);
            QSemaphore held;
            // This task occupies the only thread until the semaphore is released, so the search
            // can be queued but not begun. It refers to `held`, which must therefore outlive it.
            pool->start([&held] { held.acquire(); });
            quickSearch(d);
            QTest::mouseClick(d.btnOptimizar, Qt::LeftButton);
            // Order matters from here: cancel while the worker is still queued, then release the
            // thread, then wait. Waiting before the release would block forever, and releasing
            // before the cancel could let some candidates be analysed.
            QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
            held.release();
            d.WaitForSearch();
            pool->setMaxThreadCount(threads);
            QVERIFY(d.Result());
            const core::OptimiserResult& r = *d.Result();
            QVERIFY(r.stopped);
            QCOMPARE(r.analysed, std::size_t{0});
            QVERIFY2(d.lblEstado->text().contains(QStringLiteral("búsqueda cancelada")), qPrintable(d.lblEstado->text()));
            // Compared with the result's own list, so table and Aplicar button must agree with it
            // even after a cancelled search.
            QCOMPARE(d.tblCandidatos->rowCount(), static_cast<int>(r.passing.size()));
            QCOMPARE(d.btnAplicar->isEnabled(), !r.passing.empty());
            QVERIFY(d.btnOptimizar->isEnabled() && !d.btnCancelar->isEnabled());
            QTest::mouseClick(d.btnCerrar, Qt::LeftButton);
        }));
    }
};

// Supplies a main() that creates the QApplication these widgets need and runs the private slots as
// tests.
QTEST_MAIN(OptimiserDialogTest)
#include "OptimiserDialogTest.moc"
