// The grid sketch as pixels.
#include "Errors.h"
#include "GridSketch.h"
#include "SketchCanvas.h"

#include <QTest>

using namespace core;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

QRgb at(const SketchCanvas& c, int x, int y) { return (c.Image().pixel(x, y) & 0xFFFFFF) | 0xFF000000; }

bool columnIs(const SketchCanvas& c, int x, int y0, int y1, QRgb colour)
{
    for (int y = y0; y <= y1; ++y)
        if (at(c, x, y) != colour)
            return false;
    return true;
}

bool rowIs(const SketchCanvas& c, int y, int x0, int x1, QRgb colour)
{
    for (int x = x0; x <= x1; ++x)
        if (at(c, x, y) != colour)
            return false;
    return true;
}

int redPixels(const SketchCanvas& c)
{
    int count = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            count += at(c, x, y) == kRed;
    return count;
}

}  // namespace

class GridSketchTest : public QObject {
    Q_OBJECT

private slots:
    void fiftyByThirty()
    {
        SketchCanvas c({425, 433});
        std::int32_t marcas = 0;
        DrawGridSketch(c, {50, 30, 0, 6, 4}, marcas);
        QCOMPARE(marcas, 26);
        for (int x : {20, 90, 160, 230})
            QVERIFY2(columnIs(c, x, 20, 394, kRed), qPrintable(QString::number(x)));
        for (int y : {20, 95, 170, 245, 320, 395})
            QVERIFY2(rowIs(c, y, 20, 229, kRed), qPrintable(QString::number(y)));
        QCOMPARE(at(c, 91, 200), kWhite);   // between two conductors
        QCOMPARE(at(c, 100, 396), kWhite);  // below the grid
        QCOMPARE(at(c, 231, 100), kWhite);  // right of the grid
        // Ticks: top ruler every 14 px from x = 20, left ruler every 15 px
        // from y = 20; the wide red pen covers their last pixel on the grid.
        for (int x : {20, 34, 384})
            QVERIFY(columnIs(c, x, 1, 18, kBlack));
        QCOMPARE(at(c, 384, 19), kBlack);
        QVERIFY(!columnIs(c, 27, 1, 18, kBlack));
        for (int y : {35, 410})
            QVERIFY(rowIs(c, y, 1, 18, kBlack));
        // The frame, black and one pixel wide, and the pen left black and thin.
        QCOMPARE(at(c, 0, 300), kBlack);
        QCOMPARE(at(c, 424, 300), kBlack);
        QCOMPARE(at(c, 300, 432), kBlack);
        QCOMPARE(at(c, 423, 300), kWhite);
        QCOMPARE(c.PenWidth(), 1);
        QCOMPARE(c.PenColour(), QColor(Qt::black));
    }

    void beforeAnyCalculation()
    {
        SketchCanvas c({425, 433});
        std::int32_t marcas = 0;
        DrawGridSketch(c, {0, 0, 0, 0, 0}, marcas);
        QCOMPARE(marcas, 1);
        QCOMPARE(redPixels(c), 0);
        QVERIFY(columnIs(c, 20, 1, 19, kBlack));
        QVERIFY(columnIs(c, 405, 1, 19, kBlack));
        QVERIFY(rowIs(c, 413, 1, 19, kBlack));
    }

    void collapsedScalesDrawOnlyTheZeroTick()
    {
        SketchCanvas c({425, 433});
        std::int32_t marcas = 0;
        DrawGridSketch(c, {1000, 800, 0, 3, 3}, marcas);  // PasoX and PasoY are 0
        QCOMPARE(marcas, 501);
        QVERIFY(columnIs(c, 20, 1, 19, kBlack));
        for (int y = 21; y < 432; ++y)  // no pile of numbers along the rulers
            QVERIFY(at(c, 30, y) != kBlack || y < 40);
        // The grid collapses onto the zero point.
        QCOMPARE(at(c, 25, 25), kWhite);
    }

    void hugeDimensionsAndCountsFinish()
    {
        SketchCanvas c({425, 433});
        std::int32_t marcas = 0;
        DrawGridSketch(c, {1e12, 1e12, 0, 2000000000, 2000000000}, marcas);
        DrawGridSketch(c, {40, 30, 0, 2000000000, 2000000000}, marcas);  // SepX and SepY are 0
        QCOMPARE(at(c, 20, 100), kRed);
    }

    void countZeroDrawsNoLineInThatDirection()
    {
        SketchCanvas c({425, 433});
        std::int32_t marcas = 0;
        DrawGridSketch(c, {50, 30, 0, 0, 4}, marcas);
        QVERIFY(columnIs(c, 90, 21, 394, kRed));
        QCOMPARE(at(c, 100, 95), kWhite);
    }

    void countOneStopsTheDrawingAndLeavesARedPen_data()
    {
        QTest::addColumn<int>("nAncho");
        QTest::addColumn<int>("nLargo");
        QTest::addColumn<double>("ancho");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("verticalLinesDrawn");
        QTest::newRow("length group 1") << 6 << 1 << 30.0 << "Floating point division by zero" << false;
        QTest::newRow("length group 1, no width") << 6 << 1 << 0.0 << "Invalid floating point operation" << false;
        QTest::newRow("width group 1") << 1 << 4 << 30.0 << "Floating point division by zero" << true;
    }

    void countOneStopsTheDrawingAndLeavesARedPen()
    {
        QFETCH(int, nAncho);
        QFETCH(int, nLargo);
        QFETCH(double, ancho);
        QFETCH(QString, message);
        QFETCH(bool, verticalLinesDrawn);
        SketchCanvas c({425, 433});
        std::int32_t marcas = 0;
        try {
            DrawGridSketch(c, {50, ancho, 0, nAncho, nLargo}, marcas);
            QFAIL("the drawing did not fail");
        } catch (const EMathError& e) {
            QCOMPARE(QString::fromStdString(e.Message()), message);
        }
        QCOMPARE(columnIs(c, 90, 21, 394, kRed), verticalLinesDrawn);
        QCOMPARE(c.PenWidth(), 2);
        // The next drawing outlines its frame with the red, wide pen.
        DrawGridSketch(c, {50, 30, 0, 6, 4}, marcas);
        QCOMPARE(at(c, 0, 300), kRed);
        QCOMPARE(at(c, 424, 300), kRed);
        QCOMPARE(at(c, 423, 300), kRed);
        QCOMPARE(at(c, 300, 432), kRed);
    }

    void zeroIntervalsAndHugeValuesFail()
    {
        SketchCanvas c({425, 433});
        std::int32_t marcas = 0;
        QVERIFY_THROWS_EXCEPTION(EZeroDivide, DrawGridSketch(c, {-3, -2.5, 0, 2, 2}, marcas));
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, DrawGridSketch(c, {4e19, 1, 0, 2, 2}, marcas));
    }
};

QTEST_MAIN(GridSketchTest)
#include "GridSketchTest.moc"
