// The four commands, the dose list and the error box, driven as a user does.
#include "DesignWindowFixture.h"
#include "ModalGuard.h"

#include <QSignalSpy>
#include <QTimer>

using namespace core;

namespace {

// The word before the colon is the kind of box in the fixture's log, so a match also shows that
// this is a plain message and not an error.
const QString kMissing = QStringLiteral("message: Por Favor ingrese valores a todos los campos");

}  // namespace

// Each test makes its own fixture, so fields, logged boxes and prepared answers start fresh and
// the tests can run in any order.
class DesignWindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void calcularAndVerMallaAskForEmptyFieldsAtStart()
    {
        DesignWindowFixture f;
        f.click(f.window->btnCalcular);
        f.click(f.window->btnViewMalla);
        // One entry per click shows that both commands check the fields themselves.
        QCOMPARE(f.boxes.shown, QStringList({kMissing, kMissing}));
        QCOMPARE(f.window->edtBolsas->text(), QString());
    }

    void camposVaciosCountsOnlyVisibleInputs()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        QVERIFY(!w.CamposVacios());  // hidden rows and empty results do not count
        // Only a text of length zero counts as empty; blanks pass this check.
        w.edtRho2->setText(QStringLiteral("   "));
        QVERIFY(!w.CamposVacios());  // spaces are not empty
        w.edtDosis->clear();
        QVERIFY(w.CamposVacios());
        w.edtDosis->setText(QStringLiteral("7"));
        f.click(w.edtNEstratos);
        // Typing 3 shows the third layer's row, whose resistivity is still empty, so the same
        // check that passed with two layers now fails.
        QTest::keyClick(w.edtNEstratos, '3');
        QVERIFY(w.edtRho3->isVisible());
        QVERIFY(w.CamposVacios());  // a shown row must hold text
    }

    void calcularWritesTheResults()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        f.click(f.window->btnCalcular);
        // Results use the comma and two decimals, trailing zeros included.
        QCOMPARE(f.window->edtBolsas->text(), QStringLiteral("190,00"));
        QCOMPARE(f.window->edtRhoEq->text(), QStringLiteral("207,58"));
        QCOMPARE(f.window->edtRhoEq_FactorR->text(), QStringLiteral("11,53"));
        QCOMPARE(f.window->edtResistenciaMalla->text(), QStringLiteral("0,42"));
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void aFailedCalculationShowsTheErrorBoxAndKeepsItsPartialWrites()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        // A marker text: if it survives, the calculation stopped before writing this field.
        w.edtResistenciaMalla->setText(QStringLiteral("previa"));
        // With both counts at zero, Bolsas is still written as 0,00 and the equivalent resistivity
        // as usual; the division fails after that, before the mesh resistance is written.
        w.edtNConductorAncho->setText(QStringLiteral("0"));
        w.edtNConductorLargo->setText(QStringLiteral("0"));
        f.click(w.btnCalcular);
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("error: Floating point division by zero.")}));
        QCOMPARE(w.edtBolsas->text(), QStringLiteral("0,00"));
        QCOMPARE(w.edtRhoEq->text(), QStringLiteral("207,58"));
        QCOMPARE(w.edtResistenciaMalla->text(), QStringLiteral("previa"));

        // The window goes on: a corrected design calculates.
        f.boxes.shown.clear();
        w.edtNConductorAncho->setText(QStringLiteral("5"));
        w.edtNConductorLargo->setText(QStringLiteral("9"));
        f.click(w.btnCalcular);
        QCOMPARE(w.edtResistenciaMalla->text(), QStringLiteral("0,42"));
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void conversionErrorsNameTheWholeText()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        // The field isn't empty, so the check for missing values lets it pass and the conversion
        // is what fails, before any result is written.
        w.edtDosis->setText(QStringLiteral("abc"));
        f.click(w.btnCalcular);
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("error: 'abc' is not a valid integer value.")}));
        QCOMPARE(w.edtBolsas->text(), QString());
    }

    void aCountOutsideTheLayersIsRefused()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        // 32 is a valid integer, so this reaches the range check and not the conversion error. The
        // design keeps its layer count of 0, so the refused value is never taken over.
        w.edtNEstratos->setText(QStringLiteral("32"));
        f.click(w.btnCalcular);
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("error: ingrese solo numeros entre 2 .. 4.")}));
        QCOMPARE(w.Design().NEstratos, 0);
        QCOMPARE(w.edtBolsas->text(), QString());
    }

    void doseListWritesTheDoseCode()
    {
        DesignWindowFixture f;
        const char* codes[] = {"7", "14", "28", "42", "56"};
        f.chooseDose(0);
        QCOMPARE(f.window->edtDosis->text(), QStringLiteral("7"));
        // Starts at 1 because row 0 was chosen above; each Down key moves one row and must write
        // that row's code at once, without Enter.
        for (int i = 1; i < 5; ++i) {
            QTest::keyClick(f.window->lstDosis, Qt::Key_Down);
            QCOMPARE(f.window->edtDosis->text(), QString::fromLatin1(codes[i]));
        }
        QCOMPARE(f.focused(), f.window->lstDosis);
        QVERIFY(f.window->stHelp->text().startsWith(QStringLiteral("Seleccione Dosis")));
    }

    void limpiarAnsweredYesEmptiesEveryField()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        f.click(w.btnCalcular);
        f.chooseDose(2);
        // Taken after the calculation, to show that Limpiar empties the fields but leaves the
        // calculated design alone.
        const DesignState before = w.Design();
        f.boxes.answers = {true};
        f.click(w.btnClear);
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("confirm: Esta seguro de borrar todos los datos")}));
        for (QLineEdit* field : w.EditFields()) {
            // The dose is skipped because the list keeps its selection, and Limpiar writes that
            // dose back.
            if (field != w.edtDosis)
                QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        }
        QCOMPARE(w.edtDosis->text(), QStringLiteral("28"));  // the chosen dose again
        QCOMPARE(w.Design(), before);
        QVERIFY(!w.edtRho3->isVisibleTo(&w));
    }

    void limpiarWithoutADoseLeavesTheDoseEmpty()
    {
        DesignWindowFixture f;
        f.boxes.answers = {true};
        f.click(f.window->btnClear);
        QCOMPARE(f.window->edtDosis->text(), QString());
        f.click(f.window->btnCalcular);
        // The confirmation is logged first, so the message about empty fields is the last entry
        // and not the only one.
        QCOMPARE(f.boxes.shown.last(), kMissing);
    }

    void limpiarAnsweredNoChangesNothing()
    {
        DesignWindowFixture f;
        f.FillExampleA();
        // The answer is prepared before the click, because the box is answered during the click.
        f.boxes.answers = {false};
        f.click(f.window->btnClear);
        QCOMPARE(f.window->edtLargo->text(), QStringLiteral("20"));
        QCOMPARE(f.window->edtProfundidad->text(), QStringLiteral("0,6"));
    }

    void salirAnsweredYesInformsAndCloses()
    {
        DesignWindowFixture f;
        QSignalSpy closed(f.window.get(), &TfrmPrincipal::closed);
        // The first click is refused and the second accepted in the same window, so a refusal must
        // leave Salir usable. That is why the question appears twice in the log.
        f.boxes.answers = {false};
        f.click(f.window->btnSalir);
        QVERIFY(f.window->isVisible());
        QCOMPARE(closed.count(), 0);
        f.boxes.answers = {true};
        f.click(f.window->btnSalir);
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("confirm: Desea terminar la aplicación"),
                                             QStringLiteral("confirm: Desea terminar la aplicación"),
                                             QStringLiteral("information: Cerrando aplicación.")}));
        QVERIFY(!f.window->isVisible());
        QCOMPARE(closed.count(), 1);
    }

    void enterPressesAFocusedButton()
    {
        DesignWindowFixture f;
        f.window->btnCalcular->setFocus();
        f.enter();
        QCOMPARE(f.boxes.shown, QStringList({kMissing}));
        // Goes to whatever has the focus after the box, so the second message shows that the focus
        // came back to the button.
        QTest::keyClick(f.focused(), Qt::Key_Space);
        QCOMPARE(f.boxes.shown.size(), 2);
    }

    void verMallaOpensTheGridViewModally()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.FillExampleA();
        // Collected inside the timer's lambda but compared after the click returns, because a
        // failed check inside the lambda would leave only the lambda.
        bool wasModal = false;
        QString spacing;
        // The click on Ver Malla returns only when the grid view closes, so the checks are queued
        // first and run from the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            // Kept in a local so that it lasts until the lambda ends, also when one of the QTRY
            // checks returns early; a dialog left open would hold the click below forever.
            const auto closeGridView = CloseModalWhenDone();
            QTRY_VERIFY(f.grid->isVisible());
            QTRY_COMPARE(f.grid->edtAnchoMalla->text(), QStringLiteral("10"));
            wasModal = QApplication::activeModalWidget() == f.grid.get();
            spacing = f.grid->edtDistanciaX->text();
            f.click(f.grid->Button2);
        });
        f.click(w.btnViewMalla);
        QVERIFY(!f.grid->isVisible());
        QVERIFY(wasModal);
        // 9 conductors along 20 leave 8 gaps of 2,50, and 5 across 10 leave 4 gaps of the same
        // size.
        QCOMPARE(spacing, QStringLiteral("2,50"));
        QCOMPARE(f.grid->edtResistenciaMalla->text(), QString());  // no calculation yet
        QVERIFY(f.boxes.shown.isEmpty());
    }
};

QTEST_MAIN(DesignWindowCommandsTest)
#include "DesignWindowCommandsTest.moc"
