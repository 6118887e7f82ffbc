// The grid view's summary, filled from the design window each time it shows.
#include "DesignWindowFixture.h"
#include "LookPixels.h"
#include "ModalGuard.h"
#include "Errors.h"
#include "common/PictureBox.h"
#include "SketchCanvas.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QPlainTextEdit>

using namespace core;

namespace {

void setDesignTexts(TfrmPrincipal& w, const QString& ancho, const QString& nAncho, const QString& largo,
                    const QString& nLargo)
{
    w.edtAncho->setText(ancho);
    w.edtNConductorAncho->setText(nAncho);
    w.edtLargo->setText(largo);
    w.edtNConductorLargo->setText(nLargo);
}

QStringList summary(const TfrmMalla& g)
{
    return {g.edtAnchoMalla->text(),
            g.edtNX->text(),
            g.edtDistanciaX->text(),
            g.edtLargoMalla->text(),
            g.edtNY->text(),
            g.edtDistanciaY->text(),
            g.edtProfundidad->text(),
            g.edtLargoTotalMalla->text(),
            g.edtResistenciaMalla->text(),
            g.edtDosis->text(),
            g.edtBolsas->text()};
}

}  // namespace

class GridViewTest : public QObject {
    Q_OBJECT

private slots:
    void startingTextsAndNote()
    {
        DesignWindowFixture f;
        TfrmMalla& g = *f.grid;
        QCOMPARE(g.windowTitle(), QStringLiteral("Malla Propuesta"));
        QCOMPARE(g.edtDistanciaY->text(), QString());
        QCOMPARE(g.edtBolsas->text(), QStringLiteral("0"));
        QCOMPARE(
            g.Memo1->toPlainText().split(QLatin1Char('\n')),
            QStringList({QStringLiteral("Nota: El valor de resistencia de la malla en terreno, es funcion  de  la"),
                         QStringLiteral("          idoneidad de la información usada en el diseño y la calidad del"),
                         QStringLiteral("          montaje de la malla")}));
        QVERIFY(g.Memo2->toPlainText().contains(QStringLiteral("\nFono: ")));
        QVERIFY(g.Memo3->toPlainText().contains(QStringLiteral("\nPagina WEB : ")));
        QCOMPARE(g.imgMalla->geometry(), QRect(8, 16, 425, 433));
        QCOMPARE(g.edtLargoTotalMalla->geometry(), QRect(653, 250, 60, 28));
    }

    void flatGroupBoxesAndTheNotesBorderAsDrawn()
    {
        DesignWindowFixture f;
        TfrmMalla& g = *f.grid;
        for (DesignGroupBox* box : g.findChildren<DesignGroupBox*>()) {
            checkGroupBox(box, QColor(0, 0, 0), DesignColours::Cream);
            if (QTest::currentTestFailed())
                return;
        }
        const QImage note = g.Memo1->grab().toImage();
        QCOMPARE(pixelAt(note, 0, note.height() / 2), QColor(0, 0, 0));
        QCOMPARE(pixelAt(note, note.width() / 2, 0), QColor(0, 0, 0));
        QVERIFY(inkRows(note, 1, note.width() - 2, [](QColor c) { return c == QColor(255, 0, 0); }).first > 0);
    }

    void spacingsAndTotalFromTheTexts_data()
    {
        QTest::addColumn<QStringList>("texts");  // width, width count, length, length count
        QTest::addColumn<QStringList>("shown");  // spacing across, spacing down, total
        QTest::newRow("30 x 50") << QStringList{"30", "6", "50", "4"} << QStringList{"6,00", "16,67", "420,00"};
        QTest::newRow("four significant digits")
            << QStringList{"1000", "4", "50", "4"} << QStringList{"333,30", "16,67", "4.200,00"};
        QTest::newRow("count zero") << QStringList{"30", "0", "50", "4"} << QStringList{"-30,00", "16,67", "120,00"};
    }

    void spacingsAndTotalFromTheTexts()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, shown);
        DesignWindowFixture f;
        setDesignTexts(*f.window, texts[0], texts[1], texts[2], texts[3]);
        f.grid->FormActivate();
        QCOMPARE(f.grid->edtDistanciaX->text(), shown[0]);
        QCOMPARE(f.grid->edtDistanciaY->text(), shown[1]);
        QCOMPARE(f.grid->edtLargoTotalMalla->text(), shown[2]);
        QCOMPARE(f.grid->edtDosis->text(), QStringLiteral("7"));
        QCOMPARE(f.grid->edtProfundidad->text(), QStringLiteral("0,6"));
        QCOMPARE(f.grid->edtResistenciaMalla->text(), QString());  // the design window's empty result
        QCOMPARE(f.grid->Marcas(), 1);                             // no calculation yet
    }

    void failuresLeaveTheLaterFields_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("changed");  // summary fields rewritten, in reading order
        QTest::newRow("width count 1") << QStringList{"30", "1", "50", "4"} << "Floating point division by zero" << 2;
        QTest::newRow("width count 1, width 0")
            << QStringList{"0", "1", "50", "4"} << "Invalid floating point operation" << 2;
        QTest::newRow("bad width") << QStringList{"3 0", "6", "50", "4"} << "'3 0' is not a valid floating point value"
                                   << 2;
        QTest::newRow("length count 1") << QStringList{"30", "6", "50", "1"} << "Floating point division by zero" << 5;
        QTest::newRow("bad length count")
            << QStringList{"30", "6", "50", "x"} << "'x' is not a valid floating point value" << 5;
    }

    void failuresLeaveTheLaterFields()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(int, changed);
        DesignWindowFixture f;
        TfrmMalla& g = *f.grid;
        for (QLineEdit* field : g.findChildren<QLineEdit*>())
            field->setText(QStringLiteral("before"));
        setDesignTexts(*f.window, texts[0], texts[1], texts[2], texts[3]);
        f.grid->show();
        QTRY_COMPARE(f.boxes.shown, QStringList({QStringLiteral("error: ") + message + QLatin1Char('.')}));
        const QStringList after = summary(g);
        const QStringList copied = {texts[0], texts[1], QString(), texts[2], texts[3]};
        for (int i = 0; i < after.size(); ++i) {
            if (i < changed && !copied[i].isEmpty())
                QCOMPARE(after[i], copied[i]);
            else if (i >= changed)
                QCOMPARE(after[i], QStringLiteral("before"));
        }
        QVERIFY(g.isVisible());  // the window stays open
        g.Button2Click();
    }

    void aStoredCountOfOneStopsTheSketchFirst()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        setDesignTexts(w, QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("50"), QStringLiteral("1"));
        w.edtNEstratos->setText(QStringLiteral("2"));
        w.edtEspesor1->setText(QStringLiteral("2"));
        // The calculation stores the counts, then fails for lack of resistivities.
        QVERIFY_THROWS_EXCEPTION(EZeroDivide, w.CalcularMalla());
        QCOMPARE(w.Design().NConductorLargo, 1);
        w.edtNConductorLargo->setText(QStringLiteral("4"));
        f.grid->show();
        QTRY_COMPARE(f.boxes.shown, QStringList({QStringLiteral("error: Floating point division by zero.")}));
        QCOMPARE(f.grid->edtAnchoMalla->text(), QStringLiteral("0"));  // nothing of the summary changed
        f.grid->Button2Click();
    }

    void showingRunsActivateOncePerShowingAndRepeatsItself()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        setDesignTexts(w, QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("50"), QStringLiteral("4"));
        w.edtNEstratos->setText(QStringLiteral("2"));
        w.edtEspesor1->setText(QStringLiteral("2"));
        f.enterResistivities({QStringLiteral("100"), QStringLiteral("300")});
        f.click(w.btnCalcular);
        QVERIFY(f.boxes.shown.isEmpty());

        f.grid->show();
        QTRY_COMPARE(f.grid->edtLargoTotalMalla->text(), QStringLiteral("420,00"));
        QCOMPARE(f.grid->Marcas(), 26);
        const QStringList first = summary(*f.grid);
        const QImage firstPicture = f.grid->Canvas()->Image();
        f.grid->edtNX->setText(QStringLiteral("typed"));
        f.grid->Button2Click();
        QVERIFY(!f.grid->isVisible());
        QCOMPARE(f.grid->edtNX->text(), QStringLiteral("typed"));

        f.grid->show();
        QTRY_COMPARE(f.grid->edtNX->text(), QStringLiteral("6"));
        QCOMPARE(summary(*f.grid), first);
        QCOMPARE(f.grid->Canvas()->Image(), firstPicture);
        QCOMPARE(f.grid->edtResistenciaMalla->text(), w.edtResistenciaMalla->text());
        QCOMPARE(f.grid->edtBolsas->text(), w.edtBolsas->text());
        f.grid->Button2Click();
    }

    void placedAndFocusedLikeTheLastShowing()
    {
        DesignWindowFixture f;
        setDesignTexts(*f.window, QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("50"), QStringLiteral("4"));
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        const QPoint centred(desktop.x() + std::max(0, (desktop.width() - TfrmMalla::kOuterWidth) / 2),
                             desktop.y() + std::max(0, (desktop.height() - TfrmMalla::kOuterHeight) / 2));
        QPoint firstPosition;
        QWidget* firstFocus = nullptr;
        QTimer::singleShot(0, [&] {
            const auto closeGridView = CloseModalWhenDone();
            (void)QTest::qWaitForWindowActive(f.grid.get());
            firstPosition = f.grid->pos();
            firstFocus = QApplication::focusWidget();
            f.grid->move(centred + QPoint(30, 40));
            f.grid->edtNY->setFocus();
            f.grid->Button2Click();
        });
        f.grid->ShowModal();
        QPoint secondPosition;
        QWidget* secondFocus = nullptr;
        QTimer::singleShot(0, [&] {
            const auto closeGridView = CloseModalWhenDone();
            (void)QTest::qWaitForWindowActive(f.grid.get());
            secondPosition = f.grid->pos();
            secondFocus = QApplication::focusWidget();
            f.grid->Button2Click();
        });
        f.grid->ShowModal();
        QCOMPARE(firstPosition, centred);
        QCOMPARE(firstFocus, f.grid->edtAnchoMalla);
        QCOMPARE(secondPosition, centred + QPoint(30, 40));
        QCOMPARE(secondFocus, f.grid->edtNY);
    }

    void printButtonDoesNothingAndEscapeDoesNotClose()
    {
        DesignWindowFixture f;
        setDesignTexts(*f.window, QStringLiteral("30"), QStringLiteral("6"), QStringLiteral("50"), QStringLiteral("4"));
        f.grid->show();
        QTRY_COMPARE(f.grid->edtDistanciaX->text(), QStringLiteral("6,00"));
        const QStringList before = summary(*f.grid);
        f.click(f.grid->Button1);
        QTest::keyClick(f.grid.get(), Qt::Key_Escape);
        QVERIFY(f.grid->isVisible());
        QCOMPARE(summary(*f.grid), before);
        f.grid->Button2Click();
    }
};

QTEST_MAIN(GridViewTest)
#include "GridViewTest.moc"
