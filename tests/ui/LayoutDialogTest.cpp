// The layout dialog and the layout import, offscreen: a cell edited (and
// one refused), undone and redone by the keys; the selection from the table
// to the plan and from a click on the plan to the table, Delete on the plan;
// a shape replacing an edited table only after the question; "Aceptar"
// giving the design its layout and "Cancelar" leaving it; and a DXF drawing
// in millimetres imported through the menu, its layers mapped, calculated.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"

#include "Layout/DxfImportDialog.h"
#include "Layout/LayoutDialog.h"
#include "Layout/LayoutPlanView.h"
#include "DesignSession.h"
#include "LayoutFigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace core;

namespace {

const LayoutDefaults kDefaults{0.5, 3, 0.0105, 0.016};

// A 10 by 20 m grid with three conductors each way: 3 × 10 + 3 × 20 = 90 m in six elements, the
// figures the tests read back. It is built anew on each call, so a dialog's layout can be compared
// with it to see that it is back at its start.
GridLayout rectangle() { return RectangleLayout({10, 20, 0.5, 3, 3, 0.01}); }

// Setting an item's text makes the table emit itemChanged, so the dialog treats it as an edit
// before this returns. The cell must already hold an item, since item() gives null for an empty
// one.
void typeInto(QTableWidget* table, int row, int column, const QString& text)
{
    table->item(row, column)->setText(text);
}

}  // namespace

class LayoutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void aCellIsEditedRefusedUndoneAndRedone()
    {
        // The dialog is built without the window, yet the fixture is needed: its boxes record
        // messages and questions in `shown` and take the replies from `answers`.
        DesignWindowFixture f;
        LayoutDialog dialog(rectangle(), std::nullopt, kDefaults);
        dialog.show();
        QCOMPARE(dialog.table->rowCount(), 6);
        QCOMPARE(dialog.table->item(0, 0)->text(), QStringLiteral("conductor"));

        // Cells are written with a decimal comma, and column 5 is the depth: "0,8" becomes 0.8 in
        // the element.
        typeInto(dialog.table, 0, 5, QStringLiteral("0,8"));
        QCOMPARE(dialog.Elements()[0].depth, 0.8);
        QVERIFY(dialog.Source().edited);
        // A refused text costs one message, which counts rows from 1 (row 1 is "Fila 2"), and the
        // cell goes back to the text it had.
        typeInto(dialog.table, 1, 3, QStringLiteral("x"));
        QCOMPARE(f.boxes.shown.size(), qsizetype(1));
        QCOMPARE(f.boxes.shown[0], QStringLiteral("message: Fila 2, columna x2: \"x\" no es un número."));
        QCOMPARE(dialog.table->item(1, 3)->text(), QStringLiteral("10"));

        // Shortcuts are matched against the active window, so the keys below would do nothing
        // until the dialog is active.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.table->setFocus();
        // One undo takes the depth from 0,8 straight to 0,5, so the refused "x" left no step of
        // its own in the history.
        QTest::keyClick(dialog.table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(dialog.Elements()[0].depth, 0.5);
        QCOMPARE(dialog.table->item(0, 5)->text(), QStringLiteral("0,5"));
        QTest::keyClick(dialog.table, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(dialog.Elements()[0].depth, 0.8);
        QTest::keyClick(dialog.table, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(dialog.table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(dialog.Elements()[0].depth, 0.8);
        QVERIFY(dialog.figures->text().contains(QStringLiteral("LC 90,00 m")));
    }

    void theSelectionGoesBothWaysAndDeleteRemovesIt()
    {
        DesignWindowFixture f;
        LayoutDialog dialog(rectangle(), std::nullopt, kDefaults);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // visualItemRect is given in the viewport's coordinates, so the click goes to the viewport
        // and not to the table.
        QTest::mouseClick(dialog.table->viewport(), Qt::LeftButton, {},
                          dialog.table->visualItemRect(dialog.table->item(2, 1)).center());
        QVERIFY(dialog.plan->Selection() == std::set<int>{2});

        // The middle of the fifth conductor, clicked on the plan.
        const LayoutElement& e = dialog.Elements()[4];
        // ToScreen turns metres into the plan's own pixels, so the click lands on the conductor at
        // whatever scale the plan is drawn.
        const QPointF middle = dialog.plan->ToScreen({(e.a.x + e.b.x) / 2, (e.a.y + e.b.y) / 2});
        QTest::mouseClick(dialog.plan, Qt::LeftButton, {}, middle.toPoint());
        QVERIFY(dialog.plan->Selection() == std::set<int>{4});
        const QModelIndexList rows = dialog.table->selectionModel()->selectedRows();
        QCOMPARE(rows.size(), qsizetype(1));
        QCOMPARE(rows[0].row(), 4);

        // The key goes to the plan, yet elements and table both lose the row: 6 - 1 = 5. A single
        // undo must then give back a layout equal to the starting one.
        QTest::keyClick(dialog.plan, Qt::Key_Delete);
        QCOMPARE(dialog.Elements().size(), std::size_t{5});
        QCOMPARE(dialog.table->rowCount(), 5);
        dialog.Undo();
        QCOMPARE(dialog.Layout(), rectangle());
        const double before = dialog.plan->PixelsPerMetre();
        QTest::keyClick(dialog.plan, Qt::Key_Plus);
        QVERIFY(dialog.plan->PixelsPerMetre() > before);
        // This compares equal only if the plan stood at its fitted scale when `before` was read.
        QTest::mouseClick(dialog.btnAjustar, Qt::LeftButton);
        QCOMPARE(dialog.plan->PixelsPerMetre(), before);
    }

    void aShapeReplacesAnEditedTableOnlyAfterTheQuestion()
    {
        DesignWindowFixture f;
        LayoutDialog dialog(rectangle(), std::nullopt, kDefaults);
        dialog.shapeKind->setCurrentIndex(static_cast<int>(ShapeKind::L));
        for (const auto& [field, text] : {std::pair{dialog.edtAncho, "70"}, {dialog.edtLargo, "105"},
                                          {dialog.edtCorteAncho, "35"}, {dialog.edtCorteLargo, "70"},
                                          {dialog.edtSeparacionAncho, "7"}, {dialog.edtSeparacionLargo, "7"}})
            field->setText(QString::fromUtf8(text));
        // The layout was given without a source, so it is asked about although no cell was typed
        // in. The reply must be queued before GenerateShape asks; false keeps the old table.
        f.boxes.answers.push_back(false);
        dialog.GenerateShape();
        QCOMPARE(f.boxes.shown.size(), qsizetype(1));
        QCOMPARE(dialog.Layout(), rectangle());
        f.boxes.answers.push_back(true);
        dialog.GenerateShape();
        // The L is 70 by 105 m less a corner of 35 by 70 m, spaced 7 m both ways. Across: 6 × 70 +
        // 10 × 35 = 770 m; along: 6 × 105 + 5 × 35 = 805 m; together 1575 m.
        QCOMPARE(MeasureLayout(dialog.Layout()).conductorLength, 1575.0);
        QCOMPARE(dialog.Source().shape->kind, ShapeKind::L);
        // A shape over a shape is asked nothing.
        dialog.edtSeparacionAncho->setText(QStringLiteral("0"));
        dialog.GenerateShape();
        QCOMPARE(f.boxes.shown.last(),
                 QStringLiteral("message: No se puede generar la forma: La separación a lo ancho debe ser mayor que "
                                "0 m y no pasar de 100000 m."));
        dialog.edtSeparacionAncho->setText(QStringLiteral("14"));
        dialog.GenerateShape();
        // Two questions and the message about the spacing; the last generation adds nothing,
        // because it replaces a shape.
        QCOMPARE(f.boxes.shown.size(), qsizetype(3));
        QVERIFY(MeasureLayout(dialog.Layout()).conductorLength < 1575);
    }

    void acceptGivesTheDesignItsLayoutAndCancelLeavesIt()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        bool opened = false;
        // The trigger below blocks until the dialog closes, so the callback is queued first and
        // runs inside the dialog's own event loop. It must end by closing the dialog, or the
        // trigger would not return.
        WhenModalOpens<LayoutDialog>(opened, [](LayoutDialog& dialog) {
            dialog.chkCerco->setChecked(true);
            dialog.GenerateShape();
            QTest::mouseClick(dialog.btnAceptar, Qt::LeftButton);
        });
        w.actTrazado->trigger();
        QVERIFY(opened);
        QVERIFY(w.Layout().has_value());
        QCOMPARE(w.Layout()->fences.size(), std::size_t{4});
        QVERIFY(w.lblTrazado->text().startsWith(QStringLiteral("Rectángulo: ")));
        QVERIFY(w.edtNConductorLargo->text().isEmpty() && w.edtLargo->isReadOnly());

        const GridLayout kept = *w.Layout();
        // Cleared, since the true left by the first dialog would hide that a second one did not
        // open.
        opened = false;
        WhenModalOpens<LayoutDialog>(opened, [](LayoutDialog& dialog) {
            // The first removal comes before the callback has selected a row; the second takes row
            // 0, so Cancelar has an edit to throw away.
            dialog.RemoveSelectedRows();
            dialog.table->selectRow(0);
            dialog.RemoveSelectedRows();
            QTest::mouseClick(dialog.btnCancelar, Qt::LeftButton);
        });
        w.actTrazado->trigger();
        QVERIFY(opened);
        QCOMPARE(*w.Layout(), kept);

        // The way back: a shape is dropped without a question, the rectangle's texts return.
        w.actMallaRectangular->trigger();
        QVERIFY(!w.Layout());
        // The count was blank while the layout was in use, and Example A's 9 returns once the
        // layout is dropped.
        QCOMPARE(w.edtNConductorLargo->text(), QStringLiteral("9"));
        QVERIFY(!w.edtLargo->isReadOnly() && w.lblTrazado->isHidden());
        QVERIFY(f.boxes.shown.empty());
    }

    void aDrawingInMillimetresIsImportedMappedAndCalculated()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("patio.dxf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A closed outline of 30000 by 20000, a line up its middle, two block insertions and a
        // text; $INSUNITS 4 declares millimetres.
        file.write("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                   "0\nLWPOLYLINE\n8\nRED\n90\n4\n70\n1\n10\n0\n20\n0\n10\n30000\n20\n0\n10\n30000\n20\n20000\n10\n0\n20\n20000\n"
                   "0\nLINE\n8\nRED\n10\n15000\n20\n0\n30\n0\n11\n15000\n21\n20000.4\n31\n0\n"
                   "0\nINSERT\n8\nPICAS\n2\nBARRA\n10\n0\n20\n0\n30\n0\n"
                   "0\nINSERT\n8\nPICAS\n2\nBARRA\n10\n30000\n20\n20000\n30\n0\n"
                   "0\nTEXT\n8\nNOTAS\n10\n0\n20\n0\n1\nPatio\n"
                   "0\nENDSEC\n0\nEOF\n");
        file.close();

        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        w.SetLayoutFileChooser([path](QWidget*, const QString&) { return path; });
        bool opened = false;
        QString summary;
        WhenModalOpens<DxfImportDialog>(opened, [&summary](DxfImportDialog& dialog) {
            QCOMPARE(dialog.layers->rowCount(), 2);  // a layer of texts only is none of the layout's
            QCOMPARE(dialog.layers->item(1, 6)->text(), QStringLiteral("2"));  // PICAS: two blocks
            // The cast is unchecked, so this column must hold a combo box in the rows asked for.
            // The indices set below follow the values of LayerUse.
            const auto use = [&dialog](int row) {
                return static_cast<QComboBox*>(dialog.layers->cellWidget(row, DxfImportDialog::kUseColumn));
            };
            QVERIFY(!dialog.btnImportar->isEnabled());  // no layer is the grid's yet
            use(0)->setCurrentIndex(static_cast<int>(LayerUse::GridConductors));
            use(1)->setCurrentIndex(static_cast<int>(LayerUse::Rods));
            // Read after both layers are mapped and before the click that closes the dialog.
            summary = dialog.summary->text();
            QTest::mouseClick(dialog.btnImportar, Qt::LeftButton);
        });
        w.actImportarTrazado->trigger();
        QVERIFY(opened);
        // Four sides and the middle line make 5 conductors: 2 × (30 + 20) + 20 = 120 m, around 30
        // × 20 = 600 m².
        QVERIFY2(summary.startsWith(QStringLiteral("Se importarán 5 conductores y 2 barras de la malla (120 m, 600 m²)")),
                 qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Se unieron 0 extremos a menos de la tolerancia")), qPrintable(summary));
        QVERIFY(w.Layout().has_value());
        QCOMPARE(w.lblTrazado->text(), QStringLiteral("Trazado importado: 5 conductores, 2 barras, 120 m, 600 m²"));
        QCOMPARE(w.edtAncho->text(), QStringLiteral("30"));

        f.click(w.btnCalcular);
        QVERIFY2(f.boxes.shown.empty(), qPrintable(f.boxes.shown.join(QLatin1Char('\n'))));
        // A separate session calculates the window's document, and its result at index 3 must
        // match the resistance shown. The check for emptiness keeps two blank texts from passing
        // as equal.
        DesignSession session{RegionalFormat()};
        session.Open(w.CurrentDocument());
        session.Calculate();
        QCOMPARE(w.edtResistenciaMalla->text(), QString::fromStdString(*session.WrittenResults()[3]));
        QVERIFY(!w.edtResistenciaMalla->text().isEmpty());

        // The grid view: the layout's plan, its extents and length, no counts.
        bool shown = false;
        WhenModalOpens<TfrmMalla>(shown, [](TfrmMalla& grid) {
            // Only this field is waited for; the others are read at once, so they have to be
            // filled by the time it is.
            QTRY_COMPARE(grid.edtAnchoMalla->text(), QStringLiteral("30"));
            QCOMPARE(grid.edtLargoMalla->text(), QStringLiteral("20"));
            QVERIFY(grid.edtNX->text().isEmpty() && grid.edtDistanciaY->text().isEmpty());
            QCOMPARE(grid.edtLargoTotalMalla->text(), QStringLiteral("120,00"));
            if (const QByteArray dir = qgetenv("ZENDRILO_SHOTS"); !dir.isEmpty())
                grid.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmMalla-trazado.png"));
            QTest::mouseClick(grid.Button2, Qt::LeftButton);
        });
        f.click(w.btnViewMalla);
        QVERIFY(shown);

        // An imported layout is work: the way back asks first.
        f.boxes.answers.push_back(false);
        w.actMallaRectangular->trigger();
        QVERIFY(w.Layout().has_value());
        // No box had been shown up to the calculation, so the one counted here is the question,
        // and its false keeps the layout.
        QCOMPARE(f.boxes.shown.size(), qsizetype(1));
    }
};

QTEST_MAIN(LayoutDialogTest)
#include "LayoutDialogTest.moc"
