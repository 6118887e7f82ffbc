// The report's plan of the grid as geometry, without pixels: the conductors
// where the calculation puts them (so the drawing, the spacings and the
// total length agree), a standard scale that fits, a 1-2-5 scale bar, and
// no two texts on top of each other, from a 1 m grid to a 10 km one.
#include "GridPlan.h"
#include "GridSummary.h"

#include <QGuiApplication>
#include <QTest>

#include <cmath>

namespace {

const core::NumberFormat kComma{",", "."};
// Millimetres, width then height, the unit of all paper positions checked below.
const QSizeF kArea(174, 190);  // an A4 page's drawing area below its heading

// Adds up what is really drawn, so the total can be compared with the calculation's own figure.
double lineLengthsMetres(const GridPlan& plan)
{
    double sum = 0;
    for (const QLineF& line : plan.conductorsMetres)
        sum += line.length();
    return sum;
}

// Matches the whole text, so decimals, separators and unit must be right too.
bool hasLabel(const GridPlan& plan, const QString& text)
{
    for (const PlanLabel& label : plan.AllLabels()) {
        if (label.text == text)
            return true;
    }
    return false;
}

}  // namespace

class GridPlanTest : public QObject {
    Q_OBJECT

private slots:
    // Of n conductors, the first and last lie on the edges, so the spacing is the side divided by
    // n - 1.
    void conductorsScaleAndTexts_data()
    {
        QTest::addColumn<double>("largo");
        QTest::addColumn<double>("ancho");
        QTest::addColumn<int>("nAncho");
        QTest::addColumn<int>("nLargo");
        QTest::addColumn<qlonglong>("scale");
        QTest::addColumn<double>("barMetres");
        QTest::addColumn<double>("tickMetres");
        QTest::addColumn<QStringList>("texts");
        // The spacings are 20 / 3 = 6,67 m and 30 / 5 = 6,00 m. At 1:250 the grid measures 80 x
        // 120 mm and the 5 m bar 20 mm.
        QTest::newRow("30 x 20 m, 4 across and 6 along")
            << 30.0 << 20.0 << 4 << 6 << 250LL << 5.0 << 1.0
            << QStringList{"20,00 m", "30,00 m", "6,67 m", "6,00 m", "4 conductores a lo ancho",
                           "6 conductores a lo largo", "Escala 1:250"};
        QTest::newRow("70 x 70 m, 11 by 11") << 70.0 << 70.0 << 11 << 11 << 1000LL << 20.0 << 5.0
                                             << QStringList{"70,00 m", "7,00 m", "Escala 1:1000"};
        QTest::newRow("1 x 1 m, 2 by 2") << 1.0 << 1.0 << 2 << 2 << 10LL << 0.2 << 0.05
                                         << QStringList{"1,00 m", "Escala 1:10"};
        // At 1:50000 the length would take 200 mm, more than the area's 190, so 1:100000 is the
        // next step. The 999 gaps are 10,01 m each, about 0,1 mm on paper.
        QTest::newRow("10 km x 5 km, 2 across and 1000 along")
            << 10000.0 << 5000.0 << 2 << 1000 << 100000LL << 2000.0 << 500.0
            << QStringList{"10.000,00 m", "5.000,00 m", "10,01 m", "1000 conductores a lo largo"};
    }

    void conductorsScaleAndTexts()
    {
        QFETCH(double, largo);
        QFETCH(double, ancho);
        QFETCH(int, nAncho);
        QFETCH(int, nLargo);
        QFETCH(qlonglong, scale);
        QFETCH(double, barMetres);
        QFETCH(double, tickMetres);
        QFETCH(QStringList, texts);
        const GridPlan plan = PlanGrid({largo, ancho, 0.6, nAncho, nLargo}, kArea, QStringLiteral("Liberation Sans"),
                                       kComma);

        // The width group runs the length, spread across the width; the
        // length group runs the width, spread along the length.
        QCOMPARE(plan.conductorsMetres.size(), static_cast<std::size_t>(nAncho + nLargo));
        // The order in the vector matters: the width group fills indexes 0 to nAncho - 1 and the
        // length group follows. In the first row, 0 to 3 have constant x and 4 to 9 constant y.
        const QLineF firstAcross = plan.conductorsMetres[0];
        QCOMPARE(firstAcross, QLineF(0, 0, 0, largo));
        QCOMPARE(plan.conductorsMetres[static_cast<std::size_t>(nAncho - 1)], QLineF(ancho, 0, ancho, largo));
        // Index 1 and the divisor are valid because each row has at least two conductors per
        // group.
        QCOMPARE(plan.conductorsMetres[1].x1(), ancho / (nAncho - 1));
        QCOMPARE(plan.conductorsMetres[static_cast<std::size_t>(nAncho)], QLineF(0, 0, ancho, 0));
        QCOMPARE(plan.conductorsMetres[static_cast<std::size_t>(nAncho + 1)].y1(), largo / (nLargo - 1));
        QCOMPARE(plan.conductorsMetres.back(), QLineF(0, largo, ancho, largo));
        // For the first row this is 4 x 30 + 6 x 20 = 240 m. The tolerance is relative because
        // rounding grows with the sum, which reaches 5020 km in the last row.
        const double total = core::TotalConductorLength(largo, nAncho, ancho, nLargo);
        QVERIFY2(std::fabs(lineLengthsMetres(plan) - total) <= 1e-9 * total,
                 qPrintable(QString::number(lineLengthsMetres(plan)) + " != " + QString::number(total)));

        // True scale, the same on both axes, and inside the drawing.
        QCOMPARE(plan.scale, scale);
        // Metres times 1000 over the scale gives paper millimetres: 20 m at 1:250 is 80 mm.
        QCOMPARE(plan.grid.width(), ancho * 1000 / static_cast<double>(scale));
        QCOMPARE(plan.grid.height(), largo * 1000 / static_cast<double>(scale));
        QVERIFY(QRectF(QPointF(0, 0), kArea).contains(plan.grid));
        QCOMPARE(plan.scaleBarMetres, barMetres);
        QCOMPARE(plan.scaleTickMetres, tickMetres);
        QCOMPARE(plan.scaleBar.length(), barMetres * 1000 / static_cast<double>(scale));

        for (const QString& text : texts)
            QVERIFY2(hasLabel(plan, text), qPrintable(text));
        const std::vector<PlanLabel> labels = plan.AllLabels();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QVERIFY2(QRectF(QPointF(0, 0), kArea).contains(labels[i].Box()), qPrintable(labels[i].text));
            // Texts stay off the grid, so no conductor crosses them.
            QVERIFY2(!labels[i].Box().intersects(plan.grid), qPrintable(labels[i].text));
            // Starting at i + 1 tests each pair once and keeps a label from being compared with
            // itself.
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i].Box().intersects(labels[j].Box()),
                         qPrintable(labels[i].text + QStringLiteral(" over ") + labels[j].text));
        }
        // Hundreds of lines are drawn thin enough to stay apart.
        const double closest = std::min(ancho / (nAncho - 1), largo / (nLargo - 1)) * 1000 / static_cast<double>(scale);
        QVERIFY(plan.conductorPenMm < closest || plan.conductorPenMm <= 0.03);
    }

    // One conductor has no spacing, since the divisor n - 1 would be zero. The other group must
    // still be drawn and labelled, and a note must say what is absent.
    void aGroupThatCannotBeSpreadIsLeftOutWithANote()
    {
        const GridPlan plan =
            PlanGrid({30, 20, 0.6, 1, 6}, kArea, QStringLiteral("Liberation Sans"), kComma);
        QCOMPARE(plan.conductorsMetres.size(), std::size_t(6));  // the length group only
        for (const QLineF& line : plan.conductorsMetres)
            QCOMPARE(line.dy(), 0.0);
        QVERIFY(!hasLabel(plan, QStringLiteral("6,67 m")));
        QVERIFY(hasLabel(plan, QStringLiteral("6,00 m")));
        // The order counts: the depth note comes first, then the reason for the absent group.
        QCOMPARE(plan.notes.size(), std::size_t(2));
        QCOMPARE(plan.notes[0], QStringLiteral("Profundidad de la malla: 0,60 m bajo la superficie."));
        QCOMPARE(plan.notes[1], QStringLiteral("Los conductores a lo ancho no se dibujan: se necesitan al menos 2 "
                                               "para separarlos (hay 1)."));

        // With a zero side there is no ratio to choose a scale from, so scale 0 stands for no
        // drawing. Code that divides by the scale must check for it first.
        const GridPlan flat = PlanGrid({0, 20, 0.6, 4, 6}, kArea, QStringLiteral("Liberation Sans"), kComma);
        QCOMPARE(flat.scale, 0);
        QVERIFY(flat.conductorsMetres.empty());
        QCOMPARE(flat.notes.back(), QStringLiteral("La malla no se dibuja: su largo y su ancho deben ser positivos."));
    }

    void standardRatios()
    {
        // The result is the first standard step at or above the ratio: 1000 stays 1000, but 1001
        // goes to 2000. Ratios below 1 give 1, so a small grid is not enlarged. A 250 step exists
        // between 200 and 500, while 2.1 goes straight to 5.
        const struct {
            double ratio;
            std::int64_t scale;
        } cases[] = {{0.3, 1}, {1, 1}, {1.5, 2}, {2.1, 5}, {190, 200}, {201, 250}, {251, 500}, {1000, 1000}, {1001, 2000}};
        for (const auto& c : cases)
            QCOMPARE(StandardScale(c.ratio), c.scale);
    }
};

// Qt's font classes need a QGuiApplication, which this macro creates before the tests run.
QTEST_MAIN(GridPlanTest)
#include "GridPlanTest.moc"
