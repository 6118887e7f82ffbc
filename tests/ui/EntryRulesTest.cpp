// Typing into the design window: the key filters and their messages, the
// Enter chain, the help panel, the layer count and its rows.
#include "DesignWindowFixture.h"

#include <QLabel>

using namespace core;

namespace {

struct TypedDesign {
    const char* largo;
    const char* nConductorLargo;
    const char* ancho;
    const char* nConductorAncho;
    const char* nEstratos;
    QStringList resistivities;
    QStringList thicknesses;
    int doseIndex;
};

}  // namespace

Q_DECLARE_METATYPE(TypedDesign)

class EntryRulesTest : public QObject {
    Q_OBJECT

private slots:
    void wholeDesignThroughTheEnterChain_data()
    {
        QTest::addColumn<TypedDesign>("design");
        QTest::addColumn<QStringList>("results");  // bags, grid resistance
        QTest::newRow("A two layers") << TypedDesign{"20", "9", "10", "5", "2", {"100", "300"}, {"2"}, 1}
                                      << QStringList{"190,00", "0,42"};
        QTest::newRow("B three layers")
            << TypedDesign{"30", "6", "20", "4", "3", {"50", "200", "1000"}, {"1.5", "4"}, 2}
            << QStringList{"480,00", "0,19"};
        QTest::newRow("C four layers")
            << TypedDesign{"50", "11", "30", "6", "4", {"800", "250", "1500", "3000"}, {"0,5", "2", "6"}, 0}
            << QStringList{"315,00", "1,73"};
    }

    void wholeDesignThroughTheEnterChain()
    {
        QFETCH(TypedDesign, design);
        QFETCH(QStringList, results);
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.chooseDose(design.doseIndex);
        f.tabToDepth();

        f.type(QStringLiteral("0,6"));
        f.enter();
        QCOMPARE(f.focused(), w.edtLargo);
        f.type(QString::fromLatin1(design.largo));
        f.enter();
        f.type(QString::fromLatin1(design.nConductorLargo));
        f.enter();
        f.type(QString::fromLatin1(design.ancho));
        f.enter();
        f.type(QString::fromLatin1(design.nConductorAncho));
        f.enter();
        QCOMPARE(f.focused(), w.edtNEstratos);
        f.type(QString::fromLatin1(design.nEstratos));
        QCOMPARE(f.focused(), w.edtRho1);
        for (const QString& rho : design.resistivities) {
            f.type(rho);
            f.enter();
        }
        QCOMPARE(f.focused(), w.edtEspesor1);
        for (const QString& thickness : design.thicknesses) {
            f.type(thickness);
            f.enter();
        }
        QCOMPARE(f.focused(), w.btnCalcular);
        f.enter();

        QCOMPARE(f.boxes.shown, QStringList());
        QCOMPARE(w.edtNEstratos->text(), QString::fromLatin1(design.nEstratos));
        QCOMPARE(w.edtBolsas->text(), results[0]);
        QCOMPARE(w.edtResistenciaMalla->text(), results[1]);
    }

    void refusedCharactersShowTheFieldsMessage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        const QString numbers = QStringLiteral("Por favor introduzca numeros");
        for (const char* real : {"edtProfundidad", "edtLargo", "edtRho1", "edtEspesor1"}) {
            for (const char* key : {"-", "+", "e", " ", "a"})
                QTest::addRow("%s %s", real, key) << real << key << numbers;
        }
        QTest::newRow("comma in length count") << "edtNConductorLargo" << "," << numbers;
        QTest::newRow("comma in width count") << "edtNConductorAncho" << ","
                                              << "Por favor introduzca solo numeros enteros";
        QTest::newRow("point in width count") << "edtNConductorAncho" << "."
                                              << "Por favor introduzca solo numeros enteros";
        for (const char* key : {"1", "5", "0", "a"})
            QTest::addRow("layer count %s", key) << "edtNEstratos" << key << "ingrese solo numeros entre 2 .. 4";
    }

    void refusedCharactersShowTheFieldsMessage()
    {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, message);
        DesignWindowFixture f;
        auto* edit = f.window->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setText(QStringLiteral("12"));
        edit->setFocus();
        edit->setCursorPosition(1);
        f.type(key);
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("message: ") + message}));
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(edit->cursorPosition(), 1);
        QCOMPARE(f.focused(), edit);
        QCOMPARE(f.window->Design().NEstratos, 0);
    }

    void separatorKeysGiveTheLocalesSeparator_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("point under comma") << "," << "1.5" << "1,5";
        QTest::newRow("comma under comma") << "," << "1,5" << "1,5";
        QTest::newRow("comma under point") << "." << "1,5" << "1.5";
        QTest::newRow("two separators pass") << "," << "1,2.3" << "1,2,3";
    }

    void separatorKeysGiveTheLocalesSeparator()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DesignWindowFixture f(decimal, QString());
        f.type(typed);
        QCOMPARE(f.window->edtProfundidad->text(), shown);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void aSeparatorOtherThanCommaOrPointRefusesBoth()
    {
        DesignWindowFixture f(QStringLiteral("/"), QString());
        f.type(QStringLiteral(","));
        f.type(QStringLiteral("."));
        QCOMPARE(f.boxes.shown.size(), 2);
        QCOMPARE(f.window->edtProfundidad->text(), QStringLiteral("0,6"));
    }

    void fieldsWithoutAFilter()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtDosis->setFocus();
        f.type(QStringLiteral("x-1"));
        QCOMPARE(w.edtDosis->text(), QStringLiteral("x-1"));  // the dose field takes any typing
        w.edtBolsas->setText(QStringLiteral("190,00"));
        w.edtBolsas->setFocus();
        f.type(QStringLiteral("5"));
        QCOMPARE(w.edtBolsas->text(), QStringLiteral("190,00"));  // read-only
        w.edtResistenciaMalla->setFocus();
        f.type(QStringLiteral("ab"));
        QCOMPARE(w.edtResistenciaMalla->text(), QStringLiteral("ab"));
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void enterInAnEmptyFieldStays()
    {
        DesignWindowFixture f;
        f.tab();
        QCOMPARE(f.focused(), f.window->edtLargo);
        f.enter();
        QCOMPARE(f.focused(), f.window->edtLargo);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void enterTargetsFollowTheLayerCount_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("2: rho2 to E1") << "2" << "edtRho2" << "edtEspesor1";
        QTest::newRow("2: E1 to Calcular") << "2" << "edtEspesor1" << "btnCalcular";
        QTest::newRow("3: rho2 to rho3") << "3" << "edtRho2" << "edtRho3";
        QTest::newRow("3: rho3 to E1") << "3" << "edtRho3" << "edtEspesor1";
        QTest::newRow("3: E1 to E2") << "3" << "edtEspesor1" << "edtEspesor2";
        QTest::newRow("3: E2 to Calcular") << "3" << "edtEspesor2" << "btnCalcular";
        QTest::newRow("4: rho3 to rho4") << "4" << "edtRho3" << "edtRho4";
        QTest::newRow("4: rho4 to E1") << "4" << "edtRho4" << "edtEspesor1";
        QTest::newRow("4: E2 to E3") << "4" << "edtEspesor2" << "edtEspesor3";
        QTest::newRow("4: E3 to Calcular") << "4" << "edtEspesor3" << "btnCalcular";
        QTest::newRow("no count: rho2 to E1") << "" << "edtRho2" << "edtEspesor1";
        QTest::newRow("no count: E1 to Calcular") << "" << "edtEspesor1" << "btnCalcular";
    }

    void enterTargetsFollowTheLayerCount()
    {
        QFETCH(QString, count);
        QFETCH(QString, from);
        QFETCH(QString, to);
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        if (!count.isEmpty()) {
            w.edtNEstratos->setFocus();
            f.type(count);
        }
        auto* field = w.findChild<QLineEdit*>(from);
        field->setFocus();
        f.type(QStringLiteral("7"));
        f.enter();
        QCOMPARE(f.focused()->objectName(), to);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void typingACountShowsItsRows()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtNEstratos->setFocus();
        f.type(QStringLiteral("3"));
        QCOMPARE(w.Design().NEstratos, 3);
        QCOMPARE(f.focused(), w.edtRho1);
        QVERIFY(w.stHelp->text().contains(QStringLiteral("Primer estrato, el cual se ingresa en Ohm")));
        QCOMPARE(w.edtNEstratos->text(), QStringLiteral("3"));
        QVERIFY(w.edtRho3->isVisibleTo(&w) && w.Label13->isVisibleTo(&w) && w.Label17->isVisibleTo(&w));
        QVERIFY(!w.edtRho4->isVisibleTo(&w));
        QVERIFY(w.edtEspesor2->isVisibleTo(&w) && w.lblE2->isVisibleTo(&w));
        QVERIFY(!w.edtEspesor3->isVisibleTo(&w));
    }

    void rowsHideAndShowWithTheirTexts()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.click(w.edtNEstratos);
        f.type(QStringLiteral("4"));
        w.edtRho4->setText(QStringLiteral("3000"));
        w.edtEspesor3->setText(QStringLiteral("6"));
        f.click(w.edtNEstratos);
        QCOMPARE(w.edtNEstratos->selectedText(), QStringLiteral("4"));
        f.type(QStringLiteral("2"));
        QCOMPARE(w.edtNEstratos->text(), QStringLiteral("2"));
        QVERIFY(!w.edtRho3->isVisibleTo(&w) && !w.edtRho4->isVisibleTo(&w));
        QVERIFY(!w.edtEspesor2->isVisibleTo(&w) && !w.edtEspesor3->isVisibleTo(&w));
        f.click(w.edtNEstratos);
        f.type(QStringLiteral("4"));
        QVERIFY(w.edtRho4->isVisibleTo(&w));
        QCOMPARE(w.edtRho4->text(), QStringLiteral("3000"));
        QCOMPARE(w.edtEspesor3->text(), QStringLiteral("6"));
    }

    void backspaceInTheCountFieldKeepsTheCount()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtNEstratos->setFocus();
        f.type(QStringLiteral("3"));
        f.click(w.edtNEstratos);
        f.backspace();
        QCOMPARE(w.edtNEstratos->text(), QString());
        QCOMPARE(f.focused(), w.edtRho1);
        QCOMPARE(w.Design().NEstratos, 3);
        QVERIFY(w.edtRho3->isVisibleTo(&w));
    }

    void aSecondDigitBehindTheCaretIsAppended()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtNEstratos->setFocus();
        f.type(QStringLiteral("3"));
        f.click(w.edtNEstratos);
        QTest::keyClick(w.edtNEstratos, Qt::Key_End);
        f.type(QStringLiteral("2"));
        QCOMPARE(w.edtNEstratos->text(), QStringLiteral("32"));
        QCOMPARE(w.Design().NEstratos, 2);
    }

    void leavingTheCountFieldBeforeACountKeepsTwoLayers()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtNEstratos->setFocus();
        f.tab();  // into edtRho1: the rows are laid out for the count not yet given
        QCOMPARE(f.focused(), w.edtRho1);
        QCOMPARE(w.Design().NEstratos, 0);
        QVERIFY(w.edtRho1->isVisibleTo(&w) && w.edtRho2->isVisibleTo(&w) && w.edtEspesor1->isVisibleTo(&w));
        QVERIFY(!w.edtRho3->isVisibleTo(&w));
    }

    void aClickSelectsOnlyTheCountField()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtNEstratos->setText(QStringLiteral("3"));
        w.edtLargo->setText(QStringLiteral("25"));
        f.click(w.edtLargo);
        QCOMPARE(w.edtLargo->selectedText(), QString());
        QVERIFY(w.stHelp->text().contains(QStringLiteral("largo de la malla")));
        f.click(w.edtNEstratos);
        QCOMPARE(w.edtNEstratos->selectedText(), QStringLiteral("3"));
    }

    void helpTextsOfTheControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("help");
        QTest::newRow("width") << "edtAncho"
                               << "Este es el valor del ancho de la malla, el cual se ingresa en metros. ";
        QTest::newRow("width count")
            << "edtNConductorAncho"
            << "Este es el número de conductores ubicados a lo ancho de la malla, el cual se ingresa en unidades.";
        QTest::newRow("fourth stratum")
            << "edtRho4"
            << "Este es el valor de la resistividad de terreno del Cuarto estrato, el cual se ingresa en Ohm-Metros.";
        QTest::newRow("third thickness")
            << "edtEspesor3" << "Este es el valor del espesor del Tercer estrato, el cual se ingresa en Metros.";
    }

    void helpTextsOfTheControls()
    {
        QFETCH(QString, control);
        QFETCH(QString, help);
        DesignWindowFixture f;
        auto* edit = f.window->findChild<QLineEdit*>(control);
        edit->show();
        edit->setFocus();
        QCOMPARE(f.window->stHelp->text(), help);
        // Controls without a help text leave the panel as it is.
        f.window->edtDosis->setFocus();
        QCOMPARE(f.window->stHelp->text(), help);
    }

    void aBadResistivityStopsTheEnterChainAndIsReportedOnce()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtRho1->setFocus();
        f.type(QStringLiteral("100"));
        f.enter();
        QCOMPARE(w.Design().Rho[1], 100.0);
        f.click(w.edtRho1);
        QTest::keyClick(w.edtRho1, Qt::Key_End);
        f.type(QStringLiteral(",2,3"));
        f.enter();
        QCOMPARE(f.boxes.shown,
                 QStringList({QStringLiteral("error: '100,2,3' is not a valid floating point value.")}));
        QCOMPARE(f.focused(), w.edtRho1);
        QCOMPARE(w.edtRho1->text(), QStringLiteral("100,2,3"));
        QCOMPARE(w.Design().Rho[1], 100.0);
        QVERIFY(w.stHelp->text().contains(QStringLiteral("Primer estrato")));

        // The same by Tab and by a click elsewhere: reported once, focus kept.
        f.tab();
        f.click(w.edtLargo);
        QCOMPARE(f.boxes.shown.size(), 3);
        QCOMPARE(f.focused(), w.edtRho1);

        // Once corrected, the field can be left and its value is stored.
        f.click(w.edtNEstratos);
        QCOMPARE(f.boxes.shown.size(), 4);
        w.edtRho1->setText(QStringLiteral("120,5"));
        f.tab();
        QCOMPARE(f.focused(), w.edtRho2);
        QCOMPARE(w.Design().Rho[1], 120.5);
    }

    void aClickRefusedByAnExitErrorDoesNotPressTheButton()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtRho1->setFocus();
        f.type(QStringLiteral("1,2,3"));
        f.click(w.btnCalcular);
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("error: '1,2,3' is not a valid floating point value.")}));
        QCOMPARE(f.focused(), w.edtRho1);
        // A later click on the same button works as usual.
        w.edtRho1->setText(QStringLiteral("100"));
        f.click(w.btnCalcular);
        QCOMPARE(f.boxes.shown.last(), QStringLiteral("message: Por Favor ingrese valores a todos los campos"));
    }

    void aBadThicknessIsReportedWhenLeft()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtEspesor1->setFocus();
        f.type(QStringLiteral(",,"));
        f.tab();
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("error: ',,' is not a valid floating point value.")}));
        QCOMPARE(f.focused(), w.edtEspesor1);
    }

    void emptyResistivityKeepsTheStoredValue()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtRho2->setFocus();
        f.type(QStringLiteral("300"));
        f.tab();
        w.edtRho2->clear();
        w.edtRho2->setFocus();
        f.tab();
        QCOMPARE(w.Design().Rho[2], 300.0);
    }
};

QTEST_MAIN(EntryRulesTest)
#include "EntryRulesTest.moc"
