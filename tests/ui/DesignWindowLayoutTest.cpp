// The design window as created: bounds after FormCreate, start state, tab
// order with hidden rows, fonts, and the second logo's anchoring.
#include "DesignWindowFixture.h"
#include "LookPixels.h"
#include "common/PictureBox.h"

#include <QMenuBar>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace core;

// Checks the design window against fixed pixel positions, colours, texts and tab stops. Nearly
// every slot creates its own DesignWindowFixture, which sets the number format, installs the font
// substitutes and shows the window, so no slot relies on what another left behind. Where a slot
// resizes the window, it lets pending events run before it reads geometry. The picture slots read
// pixels straight from Picture(), and one of them drives a PictureBox with no window at all.
class DesignWindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void boundsAfterFormCreate()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        QCOMPARE(w.imgLogo1->geometry(), QRect(40, 0, 137, 121));
        QCOMPARE(w.imgLogo2->x(), 1111);
        QCOMPARE(w.stLegal->geometry(), QRect(137, 14, 1001, 33));
        QCOMPARE(w.StaticText2->pos(), QPoint(983, 64));
        QCOMPARE(w.stHelp->geometry(), QRect(983, 94, 225, 249));
        QCOMPARE(w.edtDosis->text(), QStringLiteral("7"));
        QVERIFY(w.lstDosis->selectedItems().isEmpty());
        QCOMPARE(w.lstDosis->count(), 5);
        QCOMPARE(w.lstDosis->item(4)->text(), QStringLiteral("4.0 bolsa por metro lineal"));
        QCOMPARE(w.edtLargo->geometry(), QRect(145, 26, 73, 28));
        // The bounds above are relative to the parent, so (145, 26) fixes a place in the window
        // only together with GroupBox2 as that parent.
        QCOMPARE(w.edtLargo->parentWidget(), w.GroupBox2);
        QCOMPARE(w.GroupBox7->geometry(), QRect(891, 402, 350, 271));
        QCOMPARE(w.btnSalir->geometry(), QRect(696, 641, 153, 32));
        QCOMPARE(w.windowTitle(), QStringLiteral("Producto  Zendrilo"));
    }

    void firstLogoFollowsTheWindowLeft()
    {
        // Declared before the loop so that it outlives both windows made inside it.
        RecordingBoxes boxes;
        for (int left : {0, 100}) {
            // The empty first argument takes the place of the action that opens the grid window,
            // so this window must not be asked for it. The logo's x follows the second argument:
            // left 0 gives 0 and left 100 gives 100.
            TfrmPrincipal w({}, QPoint(left, 4));
            QCOMPARE(w.imgLogo1->x(), left);
        }
    }

    void startState()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // QApplication::focusWidget() belongs to the active window, so the focus checks below mean
        // nothing until activation has succeeded.
        QVERIFY(f.activated);
        QCOMPARE(f.focused(), w.edtProfundidad);
        QCOMPARE(w.edtProfundidad->selectedText(), QStringLiteral("0,6"));
        QVERIFY(w.stHelp->text().startsWith(QStringLiteral("Este es el valor de la profundidad")));
        // The 0,6 on display is only the field's text: the stored design still equals a default
        // one.
        QCOMPARE(w.Design(), DesignState{});
        // isVisibleTo asks whether a control is hidden between itself and the window, so the
        // answers do not depend on the window being on the screen.
        QVERIFY(!w.edtRho3->isVisibleTo(&w));
        QVERIFY(!w.edtEspesor2->isVisibleTo(&w));
        QVERIFY(w.edtRho2->isVisibleTo(&w));
        QVERIFY(!w.edtRhoEq->isVisibleTo(&w));
        QVERIFY(w.edtBolsas->isReadOnly());
        QVERIFY(!w.edtResistenciaMalla->isReadOnly());
        // Tab reaches twelve edit fields in this state, so the 18 also take in fields that Tab
        // does not reach.
        QCOMPARE(w.EditFields().size(), std::size_t(18));
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void tagsOfTheLayerRowsAndResults()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // edtRho3 and lblMt3 share the tag 3 because they belong to the same layer's row. The 99
        // of the result fields lies outside the layer numbers, so a comparison with a layer count
        // of 2 to 4 cannot mistake them for a row.
        QCOMPARE(Tag(w.Label14), 4);
        QCOMPARE(Tag(w.edtRho3), 3);
        QCOMPARE(Tag(w.lblMt3), 3);
        QCOMPARE(Tag(w.edtNEstratos), 0);
        for (QLineEdit* result : {w.edtResistenciaMalla, w.edtBolsas, w.edtRhoEq, w.edtRhoEq_FactorR})
            QCOMPARE(Tag(result), 99);
    }

    void fontsKeepTheirNamesAndHeights()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // font() reports the family asked for, not the face in use, so the old name survives here
        // while QFontInfo below finds the substitute.
        QCOMPARE(w.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(w.font().pixelSize(), 11);
        QCOMPARE(w.edtLargo->font().pixelSize(), 16);
        QVERIFY(w.edtLargo->font().bold());
        QCOMPARE(w.Label24->font().pixelSize(), 13);
        QCOMPARE(w.Label33->font().pixelSize(), 11);
        QVERIFY(!w.Label33->font().bold());
        QCOMPARE(w.Label5->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(w.StaticText1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The substitute must be a real face: Liberation Sans from the setup.
        QCOMPARE(QFontInfo(w.edtLargo->font()).family(), QStringLiteral("Liberation Sans"));
    }

    void groupBoxesFramesAndTheHelpPanelAsDrawn()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        const QList<DesignGroupBox*> boxes = w.findChildren<DesignGroupBox*>();
        QCOMPARE(boxes.size(), 7);
        for (DesignGroupBox* box : boxes) {
            checkGroupBox(box, DesignColours::ButtonShadow, DesignColours::Cream);
            // A failed check inside checkGroupBox returns only from that helper. Without this test
            // the loop would go on to the next box after a failure.
            if (QTest::currentTestFailed())
                return;
        }
        // The first row of fields sits clear below the frame line.
        QVERIFY(w.edtProfundidad->y() - static_cast<DesignGroupBox*>(w.GroupBox1)->FrameTop() >= 10);

        // A single-line border in the window-frame colour around red text.
        const QImage note = w.StaticText1->grab().toImage();
        // Half the height is used so that the sample falls on the vertical border lines, away from
        // the corners.
        QCOMPARE(pixelAt(note, 0, note.height() / 2), QColor(0, 0, 0));
        QCOMPARE(pixelAt(note, note.width() - 1, note.height() / 2), QColor(0, 0, 0));
        // The first row is -1 when no pixel matches. Asking for more than 0 therefore demands both
        // that red text exists and that it starts below the top border row.
        QVERIFY(inkRows(note, 1, note.width() - 2, [](QColor c) { return c == QColor(255, 0, 0); }).first > 0);

        // The help text keeps off the bevel, even a text that fills every
        // line: no green in the two columns next to it on either side.
        w.stHelp->setText(QString(80, QLatin1Char('M')));
        const QImage help = w.stHelp->grab().toImage();
        // With a frame of 2 in the panel's 225 pixels, the inside runs from column 2 to 222, and
        // the two columns that must stay free are 2 to 3 and 221 to 222.
        const int inner = w.stHelp->frameWidth();
        // Compares the channels instead of one exact colour, so that smoothed letter edges count
        // too: (60, 150, 60) is green, (100, 150, 100) is not.
        const auto green = [](QColor c) { return c.green() > 2 * c.red() && c.green() > 2 * c.blue(); };
        // Proves that there is green text to find. On a blank panel the two -1 checks below would
        // pass without showing anything.
        QVERIFY(inkRows(help, inner, help.width() - inner - 1, green).first >= 0);
        QCOMPARE(inkRows(help, help.width() - inner - 2, help.width() - inner - 1, green).first, -1);
        QCOMPARE(inkRows(help, inner, inner + 1, green).first, -1);
    }

    void tabSkipsHiddenRowsAndWraps()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // Starts behind edtProfundidad, which has the focus at the start, and ends with it, so the
        // last of the 17 Tabs tests the wrap.
        const QList<QWidget*> expected = {w.edtLargo,
                                          w.edtNConductorLargo,
                                          w.edtAncho,
                                          w.edtNConductorAncho,
                                          w.edtNEstratos,
                                          w.edtRho1,
                                          w.edtRho2,
                                          w.edtEspesor1,
                                          w.lstDosis,
                                          w.edtDosis,
                                          w.btnCalcular,
                                          w.btnClear,
                                          w.btnViewMalla,
                                          w.btnSalir,
                                          w.edtResistenciaMalla,
                                          w.edtBolsas,
                                          w.edtProfundidad};
        QList<QWidget*> visited;
        for (int i = 0; i < expected.size(); ++i) {
            f.tab();
            visited << f.focused();
        }
        QCOMPARE(visited, expected);
        // Going back from the first field wraps to the last stop, which is a read-only field and
        // still takes the focus.
        f.backTab();
        QCOMPARE(f.focused(), w.edtBolsas);
        QCOMPARE(w.edtBolsas->selectedText(), QString());  // empty, but selected as a whole
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void tabSelectsTheWholeText()
    {
        DesignWindowFixture f;
        // setText leaves nothing selected, so the selection checked below can come only from the
        // Tab.
        f.window->edtLargo->setText(QStringLiteral("123"));
        f.tab();
        QCOMPARE(f.window->edtLargo->selectedText(), QStringLiteral("123"));
    }

    void resizingMovesOnlyTheSecondLogo()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        const int bar = w.menuBar->height();
        // The window's height includes the menu bar, which must be added to give the client area
        // its design height.
        w.resize(TfrmPrincipal::kClientWidth, TfrmPrincipal::kClientHeight + bar);
        QCoreApplication::processEvents();
        const QRect logo = w.imgLogo2->geometry();
        const QRect calcular = w.btnCalcular->geometry();
        QCOMPARE(logo, QRect(1111, 1, 154, 121));

        // The logo keeps its left edge and takes the whole extra width, 154 to 354. Its centre, 1
        // + 60 = 61, doubles with the height to 122, which puts its top at 62.
        w.resize(TfrmPrincipal::kClientWidth + 200, TfrmPrincipal::kClientHeight * 2 + bar);
        QCoreApplication::processEvents();
        QCOMPARE(w.imgLogo2->x(), 1111);
        QCOMPARE(w.imgLogo2->width(), 154 + 200);
        QCOMPARE(w.imgLogo2->y() + 60, 2 * 61);  // the centre keeps its share of the height
        QCOMPARE(w.btnCalcular->geometry(), calcular);
    }

    void scrollBarsWhenTheClientAreaIsSmall()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        auto* scroller = w.findChild<QScrollArea*>(QStringLiteral("scroller"));
        QVERIFY(scroller);
        w.resize(600, 400);
        QCoreApplication::processEvents();
        // A maximum above 0 means that part of the content is out of view. At the design size both
        // must be 0.
        QVERIFY(scroller->horizontalScrollBar()->maximum() > 0);
        QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
        w.resize(TfrmPrincipal::kClientWidth, TfrmPrincipal::kClientHeight + w.menuBar->height());
        QCoreApplication::processEvents();
        QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
    }

    void picturesAreTransparentWhereTheLowerLeftColourIs()
    {
        DesignWindowFixture f;
        const QImage& logo = f.window->imgLogo1->Picture();
        QCOMPARE(logo.size(), QSize(275, 221));
        // The picture keeps its own 275 by 221 pixels here, not the box's 137 by 121, so (0, 220)
        // is the lower-left pixel that gives the transparent colour.
        QCOMPARE(qAlpha(logo.pixel(0, 220)), 0);     // white background
        QCOMPARE(qAlpha(logo.pixel(137, 82)), 255);  // the emblem
        const QImage& explanatory = f.window->Image1->Picture();
        QCOMPARE(explanatory.size(), QSize(952, 381));
        QCOMPARE(qAlpha(explanatory.pixel(5, 5)), 0);  // cream background
    }

    void transparencyIsTheSameForPaletteAndTrueColourPictures_data()
    {
        // White is the key (lower-left); black and navy stay, whatever the format.
        QImage picture(3, 2, QImage::Format_RGB32);
        // The top row is black, white, navy and the bottom row white, navy, white.
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(1, 0, qRgb(255, 255, 255));
        picture.setPixel(2, 0, qRgb(0, 0, 128));
        picture.setPixel(0, 1, qRgb(255, 255, 255));
        picture.setPixel(1, 1, qRgb(0, 0, 128));
        picture.setPixel(2, 1, qRgb(255, 255, 255));
        QTest::addColumn<QImage>("picture");
        QTest::newRow("true colour") << picture;
        // The same six pixels stored as indexes into a colour table, where comparing raw pixel
        // values instead of colours would go wrong.
        QTest::newRow("palette") << picture.convertToFormat(QImage::Format_Indexed8);
    }

    void transparencyIsTheSameForPaletteAndTrueColourPictures()
    {
        QFETCH(QImage, picture);
        PictureBox box(nullptr, "box", {0, 0, 3, 2}, PictureBox::Fit::Stretch, true);
        box.SetPicture(picture);
        const QImage& shown = box.Picture();
        // 0 is fully transparent, whereas qRgb(0, 0, 0) has alpha 255, so the two kinds of black
        // cannot be confused.
        const QRgb expected[2][3] = {{qRgb(0, 0, 0), 0, qRgb(0, 0, 128)}, {0, qRgb(0, 0, 128), 0}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                QCOMPARE(shown.pixel(x, y), expected[y][x]);
        }
    }

    void accessibleNamesComeFromTheLabels()
    {
        DesignWindowFixture f;
        TfrmPrincipal& w = *f.window;
        // An edit field has no caption of its own, so assistive tools need this name to announce
        // it.
        QCOMPARE(w.edtProfundidad->accessibleName(), QStringLiteral("Profund. Malla"));
        QCOMPARE(w.edtNConductorLargo->accessibleName(), QStringLiteral("N° de conductores"));
        QCOMPARE(w.edtRho1->accessibleName(), QStringLiteral("Rho1"));
        QCOMPARE(w.edtEspesor1->accessibleName(), QStringLiteral("E1"));
        QCOMPARE(w.lstDosis->accessibleName(), QStringLiteral("Dosis a emplear"));
        QCOMPARE(w.edtResistenciaMalla->accessibleName(), QStringLiteral("Resistencia malla"));
    }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is declared in a source file.
QTEST_MAIN(DesignWindowLayoutTest)
#include "DesignWindowLayoutTest.moc"
