// Typing into the design window: the key filters and their messages, the
// Enter chain, the help panel, the layer count and its rows.
#include "DesignWindowFixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QScrollBar>

using namespace core;

namespace {

// One design as the keys to be typed, kept as text so that separators reach the key filter
// unchanged. nEstratos must equal the number of resistivities, and there is one thickness fewer,
// as the last layer has none: design A has 2, two and one. doseIndex counts the rows of the dose
// list from 0.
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

// Lets the struct travel through the test table as a QVariant. The macro has to stand at global
// scope, which is why it follows the unnamed namespace.
Q_DECLARE_METATYPE(TypedDesign)

class EntryRulesTest : public QObject {
    Q_OBJECT

private slots:
    void wholeDesignThroughTheEnterChain_data()
    {
        QTest::addColumn<TypedDesign>("design");
        QTest::addColumn<QStringList>("results");  // bags, grid resistance
        // The bags are the conductor metres times the dose. Here 9 conductors of 10 m and 5 of 20
        // m make 190 m, and the result of 190,00 means one bag per metre for list row 1.
        QTest::newRow("A two layers") << TypedDesign{"20", "9", "10", "5", "2", {"100", "300"}, {"2"}, 1}
                                      << QStringList{"190,00", "0,42"};
        // 6 x 20 + 4 x 30 = 240 m, at two bags per metre 480,00. The thickness 1.5 is typed with a
        // point on purpose, although the decimal symbol is a comma.
        QTest::newRow("B three layers") << TypedDesign{"30",         "6", "20", "4", "3", {"50", "200", "1000"},
                                                       {"1.5", "4"}, 2}
                                        << QStringList{"480,00", "0,19"};
        // 11 x 30 + 6 x 50 = 630 m, at half a bag per metre 315,00. With four layers every layer
        // row is in use.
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
        // Choosing the dose leaves the focus in the list, so the chain has to be brought round to
        // the depth field by Tab before typing starts.
        f.chooseDose(design.doseIndex);
        f.tabToDepth();

        // Tab has selected the old text, so the typed one replaces it. Without that selection the
        // field would hold both.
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
        // No Enter follows: the accepted digit itself moves the focus to edtRho1. An Enter here
        // would go to that still empty field.
        f.type(QString::fromLatin1(design.nEstratos));
        QCOMPARE(f.focused(), w.edtRho1);
        // Each Enter moves on to the next resistivity that the count has made visible, and from
        // the last of them to the first thickness.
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
        // The focus is on the button, so this Enter presses it and starts the calculation.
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
        // Four fields times five keys give 20 rows. Signs and the exponent letter are refused
        // although they could be part of a floating point number.
        for (const char* real : {"edtProfundidad", "edtLargo", "edtRho1", "edtEspesor1"}) {
            for (const char* key : {"-", "+", "e", " ", "a"})
                QTest::addRow("%s %s", real, key) << real << key << numbers;
        }
        // The length count refuses a comma with the general message, while the width count has its
        // own text about whole numbers. The rows keep this difference.
        QTest::newRow("comma in length count") << "edtNConductorLargo"
                                               << "," << numbers;
        QTest::newRow("comma in width count") << "edtNConductorAncho"
                                              << ","
                                              << "Por favor introduzca solo numeros enteros";
        QTest::newRow("point in width count") << "edtNConductorAncho"
                                              << "."
                                              << "Por favor introduzca solo numeros enteros";
        // 1 and 5 lie just outside the accepted range of 2 to 4.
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
        // setText does not pass through the key filters, so it can set any starting text, even 12
        // in the layer count field, without storing a count.
        edit->setText(QStringLiteral("12"));
        edit->setFocus();
        // With the caret between the two digits and nothing selected, an accepted key would give a
        // text such as 1a2 and a caret at 2, so both checks below would notice it.
        edit->setCursorPosition(1);
        // type() sends to whatever has the focus, so the field must have received it first.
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
        QTest::newRow("point under comma") << ","
                                           << "1.5"
                                           << "1,5";
        QTest::newRow("comma under comma") << ","
                                           << "1,5"
                                           << "1,5";
        QTest::newRow("comma under point") << "."
                                           << "1,5"
                                           << "1.5";
        // The filter judges single characters, not the number they form. A second separator is
        // converted and let in, and such a text fails only when it is read as a number.
        QTest::newRow("two separators pass") << ","
                                             << "1,2.3"
                                             << "1,2,3";
    }

    void separatorKeysGiveTheLocalesSeparator()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The depth field has the focus with its whole text selected, so the typed characters
        // replace the 0,6.
        DesignWindowFixture f(decimal, QString());
        f.type(typed);
        QCOMPARE(f.window->edtProfundidad->text(), shown);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void aSeparatorOtherThanCommaOrPointRefusesBoth()
    {
        // With a slash as the decimal symbol, neither comma nor point is turned into it. Each key
        // gives its own message, and the selected 0,6 survives because a refused key does not
        // delete the selection.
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
        // The program can still set a read-only field's text. Only the typing below must leave it
        // unchanged.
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
        // The depth field starts with a text, so the test first moves on to a field that is empty.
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
        // With two layers the third and fourth resistivities are hidden, so the chain goes from
        // the second straight to the first thickness.
        QTest::newRow("2: rho2 to E1") << "2"
                                       << "edtRho2"
                                       << "edtEspesor1";
        // Two layers have a single thickness, so the first is also the last and leads to the
        // button.
        QTest::newRow("2: E1 to Calcular") << "2"
                                           << "edtEspesor1"
                                           << "btnCalcular";
        QTest::newRow("3: rho2 to rho3") << "3"
                                         << "edtRho2"
                                         << "edtRho3";
        QTest::newRow("3: rho3 to E1") << "3"
                                       << "edtRho3"
                                       << "edtEspesor1";
        QTest::newRow("3: E1 to E2") << "3"
                                     << "edtEspesor1"
                                     << "edtEspesor2";
        // The last thickness is one below the count: the second for three layers, the third for
        // four.
        QTest::newRow("3: E2 to Calcular") << "3"
                                           << "edtEspesor2"
                                           << "btnCalcular";
        QTest::newRow("4: rho3 to rho4") << "4"
                                         << "edtRho3"
                                         << "edtRho4";
        QTest::newRow("4: rho4 to E1") << "4"
                                       << "edtRho4"
                                       << "edtEspesor1";
        QTest::newRow("4: E2 to E3") << "4"
                                     << "edtEspesor2"
                                     << "edtEspesor3";
        QTest::newRow("4: E3 to Calcular") << "4"
                                           << "edtEspesor3"
                                           << "btnCalcular";
        // Before a count is given, the chain runs as it does for two layers.
        QTest::newRow("no count: rho2 to E1") << ""
                                              << "edtRho2"
                                              << "edtEspesor1";
        QTest::newRow("no count: E1 to Calcular") << ""
                                                  << "edtEspesor1"
                                                  << "btnCalcular";
    }

    void enterTargetsFollowTheLayerCount()
    {
        QFETCH(QString, count);
        QFETCH(QString, from);
        QFETCH(QString, to);
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // An empty count means that nothing is typed, so the stored count stays at its starting
        // value of 0.
        if (!count.isEmpty()) {
            w.edtNEstratos->setFocus();
            f.type(count);
        }
        auto* field = w.findChild<QLineEdit*>(from);
        // Typing the count has moved the focus to edtRho1, so the starting field must be focused
        // afterwards.
        field->setFocus();
        // Enter in an empty field stays where it is, so the field needs some valid text before the
        // step can be tested.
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
        // The help panel follows the focus that the digit moved, without any click or Tab.
        QVERIFY(w.stHelp->text().contains(QStringLiteral("Primer estrato, el cual se ingresa en Ohm")));
        QCOMPARE(w.edtNEstratos->text(), QStringLiteral("3"));
        QVERIFY(w.edtRho3->isVisibleTo(&w) && w.Label13->isVisibleTo(&w) && w.Label17->isVisibleTo(&w));
        QVERIFY(!w.edtRho4->isVisibleTo(&w));
        // Three layers need two thicknesses, so the second row appears and the third stays hidden.
        QVERIFY(w.edtEspesor2->isVisibleTo(&w) && w.lblE2->isVisibleTo(&w));
        QVERIFY(!w.edtEspesor3->isVisibleTo(&w));
    }

    void rowsHideAndShowWithTheirTexts()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        f.click(w.edtNEstratos);
        f.type(QStringLiteral("4"));
        // Texts are put into the fourth layer's rows so that their survival can be checked after
        // hiding.
        w.edtRho4->setText(QStringLiteral("3000"));
        w.edtEspesor3->setText(QStringLiteral("6"));
        // The click selects the old digit, so the 2 typed next replaces it instead of making 42.
        f.click(w.edtNEstratos);
        QCOMPARE(w.edtNEstratos->selectedText(), QStringLiteral("4"));
        f.type(QStringLiteral("2"));
        QCOMPARE(w.edtNEstratos->text(), QStringLiteral("2"));
        QVERIFY(!w.edtRho3->isVisibleTo(&w) && !w.edtRho4->isVisibleTo(&w));
        QVERIFY(!w.edtEspesor2->isVisibleTo(&w) && !w.edtEspesor3->isVisibleTo(&w));
        f.click(w.edtNEstratos);
        f.type(QStringLiteral("4"));
        QVERIFY(w.edtRho4->isVisibleTo(&w));
        // Hiding a row does not clear it: the values return when the count goes back from 2 to 4.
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
        // The click has selected the 3, so Backspace empties the field. The focus still moves on
        // as it does after a digit, but the stored count and the visible rows stay at three.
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
        // End drops the selection made by the click and puts the caret behind the 3, so the next
        // digit is added.
        QTest::keyClick(w.edtNEstratos, Qt::Key_End);
        f.type(QStringLiteral("2"));
        QCOMPARE(w.edtNEstratos->text(), QStringLiteral("32"));
        // The count comes from the key just typed, not from the field's text: the field reads 32
        // while the design has two layers.
        QCOMPARE(w.Design().NEstratos, 2);
    }

    void leavingTheCountFieldBeforeACountKeepsTwoLayers()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtNEstratos->setFocus();
        f.tab();  // into edtRho1: the rows are laid out for the count not yet given
        QCOMPARE(f.focused(), w.edtRho1);
        // Leaving the field lays out two layers but stores nothing, so 0 still means that no count
        // was given.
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
        // A click leaves an ordinary field without a selection, unlike Tab. Only the count field
        // is selected by both.
        QCOMPARE(w.edtLargo->selectedText(), QString());
        QVERIFY(w.stHelp->text().contains(QStringLiteral("largo de la malla")));
        f.click(w.edtNEstratos);
        QCOMPARE(w.edtNEstratos->selectedText(), QStringLiteral("3"));
    }

    void helpTextsOfTheControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("help");
        // The space at the end belongs to the expected text, which is compared exactly.
        QTest::newRow("width") << "edtAncho"
                               << "Este es el valor del ancho de la malla, el cual se ingresa en metros. ";
        QTest::newRow("width count")
            << "edtNConductorAncho"
            << "Este es el número de conductores ubicados a lo ancho de la malla, el cual se ingresa en unidades.";
        QTest::newRow("fourth stratum")
            << "edtRho4"
            << "Este es el valor de la resistividad de terreno del Cuarto estrato, el cual se ingresa en Ohm-Metros.";
        QTest::newRow("third thickness")
            << "edtEspesor3"
            << "Este es el valor del espesor del Tercer estrato, el cual se ingresa en Metros.";
    }

    void helpTextsOfTheControls()
    {
        QFETCH(QString, control);
        QFETCH(QString, help);
        DesignWindowFixture f;
        auto* edit = f.window->findChild<QLineEdit*>(control);
        // The fourth resistivity and the third thickness are hidden at the start, and a hidden
        // field cannot take the focus.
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
        // Rho is indexed by layer number, so edtRho1 stores in Rho[1].
        QCOMPARE(w.Design().Rho[1], 100.0);
        f.click(w.edtRho1);
        // Puts the caret behind 100, so that the next keys extend it to 100,2,3. Each of these
        // characters passes the filter, but the whole is no number.
        QTest::keyClick(w.edtRho1, Qt::Key_End);
        f.type(QStringLiteral(",2,3"));
        f.enter();
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("error: '100,2,3' is not a valid floating point value.")}));
        QCOMPARE(f.focused(), w.edtRho1);
        QCOMPARE(w.edtRho1->text(), QStringLiteral("100,2,3"));
        // A text that cannot be read leaves the value stored before in place.
        QCOMPARE(w.Design().Rho[1], 100.0);
        QVERIFY(w.stHelp->text().contains(QStringLiteral("Primer estrato")));

        // The same by Tab and by a click elsewhere: reported once, focus kept.
        f.tab();
        // The count rises by one for each attempt to leave: Enter made it 1, Tab makes it 2 and
        // this click 3. A second report for one attempt would push it past that.
        f.click(w.edtLargo);
        QCOMPARE(f.boxes.shown.size(), 3);
        QCOMPARE(f.focused(), w.edtRho1);

        // Once corrected, the field can be left and its value is stored.
        f.click(w.edtNEstratos);
        QCOMPARE(f.boxes.shown.size(), 4);
        // The text is replaced without leaving the field, so the new value is stored only by the
        // Tab below.
        w.edtRho1->setText(QStringLiteral("120,5"));
        f.tab();
        QCOMPARE(f.focused(), w.edtRho2);
        QCOMPARE(w.Design().Rho[1], 120.5);
    }

    void aClickRefusedByAnExitErrorActsOnNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("an item of the dose list") << QStringLiteral("lstDosis");
        // Not an object name: the lambda below recognises this text and finds the scroll bar
        // through the list.
        QTest::newRow("the dose list's scroll bar") << QStringLiteral("lstDosis scroll bar");
        QTest::newRow("a button") << QStringLiteral("btnCalcular");
        QTest::newRow("an edit field") << QStringLiteral("edtLargo");
    }

    void aClickRefusedByAnExitErrorActsOnNothing()
    {
        QFETCH(QString, target);
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        QListWidget* list = w.lstDosis;
        const auto clickTarget = [&] {
            // List items are drawn inside the viewport, so the click goes there, at the place of
            // the first item. The scroll bar is a widget of its own and needs a separate branch.
            if (target == QLatin1String("lstDosis"))
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            else if (target == QLatin1String("lstDosis scroll bar")) {
                QScrollBar* bar = list->verticalScrollBar();  // its lower arrow
                QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
            } else
                f.click(w.findChild<QWidget*>(target));
        };
        // Covers the traces a click on the list could leave: a selected item, a moved scroll
        // position or a changed dose text. The last part makes sure that the length field is still
        // empty.
        const auto untouched = [&] {
            return list->selectedItems().isEmpty() && list->verticalScrollBar()->value() == 0 &&
                   w.edtDosis->text() == QLatin1String("7") && w.edtLargo->text().isEmpty();
        };
        w.edtRho1->setFocus();
        // Two separators pass the filter but do not make a number, so leaving the field fails.
        f.type(QStringLiteral(",,"));
        clickTarget();
        QCOMPARE(f.boxes.shown, QStringList({QStringLiteral("error: ',,' is not a valid floating point value.")}));
        QCOMPARE(f.focused(), w.edtRho1);
        QVERIFY(untouched());

        // The refusal ends with that click: once corrected, the same click acts.
        w.edtRho1->setText(QStringLiteral("100"));
        clickTarget();
        // The first box is the refusal. Calcular then acts and shows a box of its own, which makes
        // 2, while the other targets add none.
        QCOMPARE(f.boxes.shown.size(), target == QLatin1String("btnCalcular") ? 2 : 1);
        QVERIFY(f.focused() != w.edtRho1);
        // Only the list and its scroll bar leave a trace that untouched() can see. For the button
        // and the edit field, the box count and the focus are the proof.
        if (target.startsWith(QLatin1String("lstDosis")))
            QVERIFY(!untouched());
    }

    // Every way text can reach a filtered field: keys with modifiers, key
    // texts that are not one printable character, input-method commits, paste.
    void inputPathsGoThroughTheFilters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("path");  // "key", "input method" or "paste"
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("focus");
        const int alt = Qt::AltModifier;
        const int meta = Qt::MetaModifier;
        // AltGr can arrive as its own modifier or as Ctrl and Alt together, depending on the
        // platform. Both forms must count as typing.
        const int altGr = Qt::GroupSwitchModifier;
        const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        const QString numbers = QStringLiteral("Por favor introduzca numeros");
        const QString wholes = QStringLiteral("Por favor introduzca solo numeros enteros");
        const QString counts = QStringLiteral("ingrese solo numeros entre 2 .. 4");
        const QString none;
        const QString depth = QStringLiteral("edtProfundidad");
        const QString length = QStringLiteral("edtLargo");
        const QString count = QStringLiteral("edtNEstratos");
        const QString rho1 = QStringLiteral("edtRho1");
        // With Alt or Meta held, a key is a command and not typing: the text stays as it was and
        // no message appears, even for a letter the filter would refuse.
        QTest::newRow("Alt+b in a decimal field") << depth << "key"
                                                  << "b" << alt << "0,6" << none << 0 << depth;
        QTest::newRow("Alt+minus in a decimal field") << depth << "key"
                                                      << "-" << alt << "0,6" << none << 0 << depth;
        QTest::newRow("Meta+e in a decimal field") << depth << "key"
                                                   << "e" << meta << "0,6" << none << 0 << depth;
        QTest::newRow("Alt+7 in a decimal field") << depth << "key"
                                                  << "7" << alt << "0,6" << none << 0 << depth;
        QTest::newRow("Alt+5 in the count field") << count << "key"
                                                  << "5" << alt << "" << none << 0 << count;
        // 3 would be a valid count, but with Alt it stores nothing and the focus stays.
        QTest::newRow("Alt+3 in the count field") << count << "key"
                                                  << "3" << alt << "" << none << 0 << count;
        QTest::newRow("Alt+x in a whole-number field") << "edtNConductorAncho"
                                                       << "key"
                                                       << "x" << alt << "" << none << 0 << "edtNConductorAncho";
        // AltGr is needed to type some characters on many keyboards, so the filter judges its keys
        // by their text: a digit is taken here, and a letter gives the message in the next row.
        QTest::newRow("AltGr digit in a decimal field") << length << "key"
                                                        << "7" << altGr << "7" << none << 0 << length;
        QTest::newRow("AltGr letter in a decimal field") << length << "key"
                                                         << "e" << altGr << "" << numbers << 0 << length;
        QTest::newRow("AltGr as Ctrl+Alt, a letter") << length << "key"
                                                     << "e" << ctrlAlt << "" << numbers << 0 << length;
        // The digit works as if typed plainly: it is stored as the count and moves the focus to
        // the first resistivity.
        QTest::newRow("AltGr as Ctrl+Alt, a count") << count << "key"
                                                    << "3" << ctrlAlt << "3" << none << 3 << rho1;
        // Unicode classes this character as a digit, but only the plain digits are accepted. It
        // takes two UTF-16 units and must still give a single message.
        QTest::newRow("a digit beyond the BMP")
            << length << "key" << QString::fromUcs4(U"𝟗") << 0 << "" << numbers << 0 << length;
        QTest::newRow("zero width joiner")
            << length << "key" << QString(QChar(0x200D)) << 0 << "" << numbers << 0 << length;
        QTest::newRow("zero width joiner, count field")
            << count << "key" << QString(QChar(0x200D)) << 0 << "" << counts << 0 << count;
        QTest::newRow("a control character")
            << "edtNConductorAncho"
            << "key" << QString(QChar(0x01)) << 0 << "" << wholes << 0 << "edtNConductorAncho";
        QTest::newRow("input method, a letter") << length << "input method"
                                                << "a" << 0 << "" << numbers << 0 << length;
        // A committed text passes the filter character by character, so its point becomes the
        // decimal comma.
        QTest::newRow("input method, digits and a separator") << length << "input method"
                                                              << "12.5" << 0 << "12,5" << none << 0 << length;
        // The first refused character ends the commit: the 1 is kept, the a gives the message, and
        // the 2 behind it is dropped.
        QTest::newRow("input method, digits then a letter") << "edtNConductorAncho"
                                                            << "input method"
                                                            << "1a2" << 0 << "1" << wholes << 0 << "edtNConductorAncho";
        QTest::newRow("input method, a count") << count << "input method"
                                               << "4" << 0 << "4" << none << 4 << rho1;
        QTest::newRow("input method, a refused count") << count << "input method"
                                                       << "7" << 0 << "" << counts << 0 << count;
        // Pasted text does not pass the filter, so even signs and an exponent get into the field.
        QTest::newRow("paste keeps working") << length << "paste"
                                             << "-1e3" << 0 << "-1e3" << none << 0 << length;
    }

    void inputPathsGoThroughTheFilters()
    {
        QFETCH(QString, field);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, shownText);
        QFETCH(QString, message);
        QFETCH(int, count);
        QFETCH(QString, focus);
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        auto* edit = w.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setFocus();
        // Taking the focus may have selected the text. With the selection gone and the caret at
        // the end, a wrongly accepted key would show as 0,6b instead of replacing the text.
        edit->deselect();
        edit->end(false);
        if (path == QLatin1String("key")) {
            // Reading the first character needs a text that is not empty, which holds for each
            // "key" row.
            const QChar first = text.at(0);
            // For plain letters and digits, Qt's key codes equal the upper-case character: b gives
            // 0x42, Key_B. Other characters apart from the minus get Key_unknown, so the field has
            // only their text to go by.
            const Qt::Key code = first.isLetterOrNumber() && first.unicode() < 128
                                     ? Qt::Key(first.toUpper().unicode())
                                     : (first == QLatin1Char('-') ? Qt::Key_Minus : Qt::Key_unknown);
            // The text is passed along with the key code, so a row can send characters that no key
            // code stands for.
            QTest::sendKeyEvent(QTest::Click, edit, code, text, Qt::KeyboardModifiers(modifiers));
        } else if (path == QLatin1String("input method")) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            // Sent straight to the field, so the commit arrives even though the field does not ask
            // for input-method support, as the last check below shows.
            QApplication::sendEvent(edit, &commit);
        } else {
            QApplication::clipboard()->setText(text);
            // Goes through the field's normal paste shortcut, so it also shows that the filter
            // lets Ctrl+V pass.
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(edit->text(), shownText);
        QCOMPARE(f.boxes.shown,
                 message.isEmpty() ? QStringList() : QStringList({QStringLiteral("message: ") + message}));
        QCOMPARE(w.Design().NEstratos, count);
        // Guards the next line, which would otherwise read the name of a null widget.
        QVERIFY(f.focused());
        QCOMPARE(f.focused()->objectName(), focus);
        QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void shortcutsWithCtrlAndEscapeStillReachTheField()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtLargo->setFocus();
        f.type(QStringLiteral("25"));
        // Select all, cut and undo each build on the step before: the cut empties the field only
        // if everything was selected, and the undo brings back 25 only if the cut was recorded.
        QTest::keyClick(w.edtLargo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.edtLargo, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(w.edtLargo->text(), QString());
        QTest::keyClick(w.edtLargo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.edtLargo->text(), QStringLiteral("25"));
        // Escape carries a control character as its text on some platforms, which must not be
        // reported as a refused key.
        QTest::keyClick(w.edtLargo, Qt::Key_Escape);
        QVERIFY(f.boxes.shown.isEmpty());
        // The cut has put the 25 there, and undoing it leaves the clipboard alone.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("25"));
    }

    void aBadThicknessIsReportedWhenLeft()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        w.edtEspesor1->setFocus();
        f.type(QStringLiteral(",,"));
        // Leaving a thickness field checks its text as well: one error is shown and the focus
        // stays, as for a resistivity.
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
        // The Tab has already stored 300 and moved on, so the field is emptied while it does not
        // have the focus and must be entered again before it can be left.
        w.edtRho2->clear();
        w.edtRho2->setFocus();
        f.tab();
        // Leaving an empty field neither stores a zero nor reports an error, so the field can be
        // blank while the design still holds 300.
        QCOMPARE(w.Design().Rho[2], 300.0);
    }
};

// Each test source has its own main(), so these tests run as a program separate from the layout
// tests.
QTEST_MAIN(EntryRulesTest)
#include "EntryRulesTest.moc"
