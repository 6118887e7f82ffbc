// The batch program and the design window agree: both go through the entry
// session, the window by its handlers, so the same designs entered
// into the window (each value pasted and its field left, the layer count
// typed, "Calcular" clicked) and run through zendrilo-calc give the same
// result texts and the same message, for the worked examples and a few
// hundred seeded random designs, failing ones included.
#include "DesignWindowFixture.h"

#include <QClipboard>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Column order of the batch file; the window's fields in the order a user
// fills them.
const QStringList kColumns = {
    "profundidad", "largo", "conductores_largo", "ancho",    "conductores_ancho", "estratos", "rho1", "rho2",
    "rho3",        "rho4",  "espesor1",          "espesor2", "espesor3",          "dosis"};

using Design = QStringList;  // one text per column

struct Seen {
    QStringList results;  // bags, equivalent resistivity and its reduced value, resistance
    QString message;      // the first box's text, empty when none appeared

    bool operator==(const Seen&) const = default;
};

QString describe(const Seen& s) { return s.results.join(QLatin1Char('|')) + QStringLiteral(" / ") + s.message; }

QString randomText(QRandomGenerator& random)
{
    static const QStringList pool = {"0,6",  "1", "2",   "10", "20",  "30",    "50",  "100", "250", "1500", "0,5",
                                     "12,5", "0", "-40", ",",  "abc", "1E400", "1e3", " 7",  "7 ",  "",     "3000",
                                     "1,5",  "4", "6",   "9",  "11",  "2,5E1", "$1C", "x",   "1.5", "0,1"};
    return pool.at(random.bounded(pool.size()));
}

Design randomDesign(QRandomGenerator& random)
{
    Design d;
    for (const QString& column : kColumns) {
        if (column == QLatin1String("estratos")) {
            static const QStringList counts = {"2", "3", "4", "2", "3", "4", "2", "3", "4", "", "5", "a"};
            d << counts.at(random.bounded(counts.size()));
        } else if (column == QLatin1String("dosis")) {
            static const QStringList doses = {"7",  "14", "28", "42", "56", "7",  "14",
                                              "28", "42", "56", "10", "",   "abc"};
            d << doses.at(random.bounded(doses.size()));
        } else if (random.bounded(20) == 0) {
            d << randomText(random);
        } else if (column == QLatin1String("profundidad")) {
            // The depth must stay below the grid's equivalent radius.
            static const QStringList depths = {"0,6", "0,5", "0,8", "1"};
            d << depths.at(random.bounded(depths.size()));
        } else {
            // Mostly plausible numbers, so that many designs compute.
            const bool whole = column.startsWith(QLatin1String("conductores"));
            d << QString::number(1 + random.bounded(whole ? 30 : 300)) +
                     (!whole && random.bounded(2) ? QStringLiteral(",") + QString::number(random.bounded(10))
                                                  : QString());
        }
    }
    return d;
}

QList<Design> designs()
{
    QList<Design> all = {
        {"0,6", "20", "9", "10", "5", "2", "100", "300", "", "", "2", "", "", "14"},
        {"0,6", "30", "6", "20", "4", "3", "50", "200", "1000", "", "1,5", "4", "", "28"},
        {"0,6", "50", "11", "30", "6", "4", "800", "250", "1500", "3000", "0,5", "2", "6", "7"},
        {"0,6", "50", "11", "30", "6", "4", "800", "250", "1500", "3000", "0,5", "2", "6", "56"},
        {"0,6", "20", "9", "10", "5", "2", "100", "100", "", "", "2", "", "", "7"},
    };
    QRandomGenerator random(20261216);
    for (int i = 0; i < 300; ++i)
        all << randomDesign(random);
    return all;
}

// Pastes `text` over the field's whole text, as Ctrl+A, Ctrl+V do.
void paste(QWidget* field, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

Seen throughTheWindow(const Design& d)
{
    DesignWindowFixture f;
    TfrmPrincipal& w = *f.window;
    const auto boxShown = [&] { return !f.boxes.shown.isEmpty(); };
    const auto enter = [&](QLineEdit* field, const QString& text) {
        f.click(field);  // leaving the field before runs its exit handler
        if (!boxShown())
            paste(field, text);
        return !boxShown();
    };
    QLineEdit* const firstFields[] = {w.edtProfundidad, w.edtLargo, w.edtNConductorLargo, w.edtAncho,
                                      w.edtNConductorAncho};
    bool going = true;
    for (int i = 0; i < 5 && going; ++i)
        going = enter(firstFields[i], d[i]);
    int layers = 2;
    if (going && !d[5].isEmpty()) {
        f.click(w.edtNEstratos);
        going = !boxShown();
        if (going) {
            QTest::keyClick(w.edtNEstratos, d[5].at(0).toLatin1());
            going = !boxShown();
            layers = w.Design().NEstratos == 0 ? 2 : w.Design().NEstratos;
        }
    }
    QLineEdit* const rho[] = {w.edtRho1, w.edtRho2, w.edtRho3, w.edtRho4};
    for (int i = 0; i < layers && going; ++i)
        going = enter(rho[i], d[6 + i]);
    QLineEdit* const thickness[] = {w.edtEspesor1, w.edtEspesor2, w.edtEspesor3};
    for (int i = 0; i < layers - 1 && going; ++i)
        going = enter(thickness[i], d[10 + i]);
    if (going)
        going = enter(w.edtDosis, d[13]);
    if (going)
        f.click(w.btnCalcular);

    Seen seen{{w.edtBolsas->text(), w.edtRhoEq->text(), w.edtRhoEq_FactorR->text(), w.edtResistenciaMalla->text()}, {}};
    if (boxShown())
        seen.message = f.boxes.shown.first().section(QStringLiteral(": "), 1);
    return seen;
}

// None of these texts holds a quote or a semicolon, so a line splits at its
// separators; fields with spaces at an end come quoted.
QList<Seen> throughTheProgram(const QList<Design>& all)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("designs.csv"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(kColumns.join(QLatin1Char(';')).toUtf8() + '\n');
    for (const Design& d : all)
        file.write(d.join(QLatin1Char(';')).toUtf8() + '\n');
    file.close();

    QProcess program;
    program.start(QStringLiteral(ZENDRILO_CALC), {QStringLiteral("--decimal"), QStringLiteral(","), input});
    if (!program.waitForFinished(60000))
        return {};
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QStringLiteral("\r\n"));
    QList<Seen> seen;
    for (int i = 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        QStringList fields = lines[i].split(QLatin1Char(';'));
        for (QString& field : fields) {
            if (field.startsWith(QLatin1Char('"')))
                field = field.mid(1, field.size() - 2);
        }
        seen << Seen{fields.mid(kColumns.size(), 4), fields.last()};
    }
    return seen;
}

}  // namespace

class CalcAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void windowAndProgramGiveTheSameTexts()
    {
        const QList<Design> all = designs();
        const QList<Seen> program = throughTheProgram(all);
        QCOMPARE(program.size(), all.size());
        int failing = 0;
        for (int i = 0; i < all.size(); ++i) {
            const Seen window = throughTheWindow(all[i]);
            failing += window.message.isEmpty() ? 0 : 1;
            QVERIFY2(window == program[i],
                     qPrintable(QStringLiteral("design %1 (%2): window %3, program %4")
                                    .arg(i)
                                    .arg(all[i].join(QLatin1Char(';')), describe(window), describe(program[i]))));
        }
        // Both kinds are compared, not only one.
        qInfo("%d of %d designs fail", failing, int(all.size()));
        QVERIFY(failing > 30);
        QVERIFY(all.size() - failing > 30);
    }
};

QTEST_MAIN(CalcAgreementTest)
#include "CalcAgreementTest.moc"
