// The report read back from its PDF: the window's texts for the worked
// examples, every layer and the scientific form; pages and paper by
// territory; fonts embedded; title-block texts printed as typed.
#include "DesignOptimiser.h"
#include "AnalysisDesign.h"
#include "DesignConclusion.h"
#include "DesignReport.h"
#include "DesignSession.h"
#include "DesignSoil.h"
#include "PdfReport.h"
#include "ReportComposer.h"
#include "ReportDate.h"
#include "SafetyEntries.h"
#include "SafetyVerdict.h"

#include "support/DesignExamples.h"
#include "support/PdfTools.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(core::RodLayout)

namespace {

// Resistivities of thousands of millions of ohm-metres: the results take
// the scientific form.
core::DesignInputTexts scientific()
{
    core::DesignInputTexts texts = examples::A();
    texts.rho[0] = "5E9";
    texts.rho[1] = "5E9";
    return texts;
}

// Red lines on a rendered page, as runs of red pixels across most of the
// longest such run: vertical ones counted by column, horizontal by row.
struct RedLines {
    int vertical = 0;
    int horizontal = 0;
};

RedLines countRedLines(const QImage& page)
{
    std::vector<int> columns(static_cast<std::size_t>(page.width()));
    std::vector<int> rows(static_cast<std::size_t>(page.height()));
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 140 && c.blue() < 140) {
                ++columns[static_cast<std::size_t>(x)];
                ++rows[static_cast<std::size_t>(y)];
            }
        }
    }
    const auto lines = [](const std::vector<int>& counts) {
        const int longest = *std::max_element(counts.begin(), counts.end());
        int found = 0;
        bool inLine = false;
        for (int count : counts) {
            const bool line = longest > 0 && count > longest / 2;
            if (line && !inLine)
                ++found;
            inLine = line;
        }
        return found;
    };
    return {lines(columns), lines(rows)};
}

}  // namespace

class DesignReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString write(const core::DesignInputTexts& values, const ReportTitleBlock& title, const QPageSize& page, const QString& name)
    {
        std::string error;
        ReportInput input;
        input.design = CalculatedSnapshot(values, examples::kComma, &error);
        input.title = title;
        input.programVersion = QStringLiteral("Zendrilo 1.0.0");
        if (!error.empty())
            qWarning("design not calculated: %s", error.c_str());
        const QString path = dir_.filePath(name);
        const PdfResult result = WriteReportPdf(path, input, page);
        if (!result.ok)
            qWarning("%s", qPrintable(result.error));
        return path;
    }

private slots:
    void holdsTheWindowsTexts_data()
    {
        QTest::addColumn<int>("design");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("A: 2 layers") << 0
                                     << QStringList{"207,58 Ω·m",
                                                    "11,53 Ω·m",
                                                    "0,42 Ω",
                                                    "190,00",
                                                    "9 conductores separados por 2,50 m",
                                                    "5 conductores separados por 2,50 m",
                                                    "190,00 m",
                                                    "14 (1,0 bolsa por metro lineal)",
                                                    "14 kg/m",
                                                    "Divisor de la resistividad 18",
                                                    "Terreno (2 estratos)",
                                                    "Resistividad (Ω·m) 100 300",
                                                    "Espesor (m) 2 sin límite inferior"};
        QTest::newRow("B: 3 layers") << 1
                                     << QStringList{"255,84 Ω·m",
                                                    "8,53 Ω·m",
                                                    "0,19 Ω",
                                                    "480,00",
                                                    "Resistividad (Ω·m) 50 200 1000",
                                                    "Espesor (m) 1,5 4 sin límite",
                                                    "Divisor de la resistividad 30",
                                                    "6 conductores separados por 6,00 m",
                                                    "240,00 m"};
        QTest::newRow("C: 4 layers") << 2
                                     << QStringList{"1329,88 Ω·m",
                                                    "132,99 Ω·m",
                                                    "1,73 Ω",
                                                    "315,00",
                                                    "Resistividad (Ω·m) 800 250 1500 3000",
                                                    "Espesor (m) 0,5 2 6 sin límite",
                                                    "1/2 bolsa por metro lineal",
                                                    "Bolsas por metro de conductor 0,50"};
        QTest::newRow("scientific form") << 3 << QStringList{"5E09 Ω·m", "2,7777778E08 Ω·m", "Resistividad (Ω·m) 5E9"};
    }

    void holdsTheWindowsTexts()
    {
        QFETCH(int, design);
        QFETCH(QStringList, expected);
        const core::DesignInputTexts designs[] = {examples::A(), examples::B(), examples::C(), scientific()};
        const QString text =
            PdfText(write(designs[design], ReportTitleBlock{QStringLiteral("Planta Norte"), {}, {}, {}, {}, {}, {}, {}},
                          QPageSize(QPageSize::A4), QStringLiteral("design.pdf")));
        QVERIFY2(text.contains(QStringLiteral("Informe de diseño de malla de puesta a tierra")), qPrintable(text));
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in: ") + text));
        for (const char* fixed : {"Burgsdorf-Yakobs", "Laurent-Niemann", "debe medirse en terreno",
                                  "cable de Cu desnudo, entre 2/0 y 4/0 AWG", "Contacto Técnico", "Contacto Comercial",
                                  "1,485 t/m3", "Zendrilo 1.0.0", "Nota: El valor de resistencia de la malla"})
            QVERIFY2(text.contains(QString::fromUtf8(fixed)), fixed);
    }

    void safetySectionWhenIncluded()
    {
        ReportInput input;
        input.design = CalculatedSnapshot(examples::C());
        input.programVersion = QStringLiteral("Zendrilo 1.0.0");
        core::SafetyInputs in;
        in.gridCurrent = 3000;
        in.conductorDiameter = 0.3;  // beyond a quarter of the depth: outside validity
        input.safety = ReportSafety{in, core::CheckSafety(core::SafetyDesignOf(input.design.state), in, input.design.format)};
        const QString path = dir_.filePath(QStringLiteral("safety.pdf"));
        QVERIFY(WriteReportPdf(path, input, QPageSize(QPageSize::A4)).ok);
        const QString text = PdfText(path);
        const core::SafetyResult& r = input.safety->result;
        const QString volts = QString::fromStdString(core::ResultText(r.eMesh, input.design.format)) + QStringLiteral(" V");
        for (const QString& piece :
             {QStringLiteral("8. Verificación de seguridad (IEEE Std 80-2013)"),
              QStringLiteral("Criterio Valor Límite Margen Resultado"),
              QStringLiteral("capa superficial (ρs = ρ, Cs = 1)"), QStringLiteral("Resistividad usada ρ 1329,88 Ω·m"),
              volts, QStringLiteral("5. Conclusión ") + QString::fromStdString(core::ConcludeDesign(r, nullptr, input.design.format).text),
              QString::fromUtf8(core::kSafetyValidityWarning), QStringLiteral("D en Km es la mayor"),
              QStringLiteral("6. Plano de la malla"), QStringLiteral("7. Curva del terreno ingresado")})
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in: ") + text));
    }

    // The study: IG from the fault, the conductor's check, and the rods in
    // the table, the formulas and on the plan.
    void safetyStudyWhenIncluded()
    {
        ReportInput input;
        input.design = CalculatedSnapshot(examples::C());
        input.programVersion = QStringLiteral("Zendrilo 1.0.0");
        core::SafetyInputs in;
        in.fault = core::FaultInputs{3180, 0.6, 20, 60, 0.5};
        in.conductor.areaMm2 = 67.42;
        in.rods = {core::RodPattern::Corners, 1, 3, 0.016};
        input.safety = ReportSafety{in, core::CheckSafety(core::SafetyDesignOf(input.design.state), in, input.design.format)};
        const QString path = dir_.filePath(QStringLiteral("study.pdf"));
        QVERIFY(WriteReportPdf(path, input, QPageSize(QPageSize::A4)).ok);
        const QString text = PdfText(path);
        for (const QString& piece :
             {QStringLiteral("Corriente de falla 3I0 3180,00 A"), QStringLiteral("Factor de división Sf 0,600"),
              QStringLiteral("Factor de decremento Df 1,052 (X/R 20,00, 60 Hz, tf 0,500 s)"),
              QStringLiteral("Corriente máxima de malla IG 2006,67 A"), QStringLiteral("Barras 4 de 3,00 m"),
              QStringLiteral("Conductor suficiente: 67,4 mm² ≥"), QStringLiteral("IG = Df · Sf · 3I0 = 2006,67 A"),
              QStringLiteral("Kii = 1; LM = LC +"), QStringLiteral("Barra de 3,00 m, Ø 16,0 mm (4)"),
              QStringLiteral("Supuestos:"), QStringLiteral("Material Cobre duro comercial TCAP 3,42 J/(cm³·°C)")})
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in: ") + text));
    }

    // The bill of materials: priced with the design's costs, or without
    // prices while it has none.
    void materialsSectionWithAndWithoutPrices()
    {
        ReportInput input;
        input.design = CalculatedSnapshot(examples::A());
        input.programVersion = QStringLiteral("Zendrilo 1.0.0");
        const core::BillOfMaterials bill =
            core::DesignBill(input.design.state, input.design.values, std::nullopt, nullptr, nullptr);
        core::UnitCosts costs;
        costs.currency = "USD";
        costs.conductorPerMetre = 10;
        costs.joint = 25;
        for (const bool priced : {true, false}) {
            input.materials = ReportMaterials{bill, priced ? costs : core::UnitCosts{}};
            const QString path = dir_.filePath(priced ? QStringLiteral("priced.pdf") : QStringLiteral("unpriced.pdf"));
            QVERIFY(WriteReportPdf(path, input, QPageSize(QPageSize::A4)).ok);
            const QString text = PdfText(path);
            // Example A, 5 × 9: 190 m of 2/0 and 4 + 20 + 21 welds; 1 900 + 1 125.
            QVERIFY2(text.contains(QStringLiteral("Lista de materiales")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Uniones soldadas (4 esquinas, 20 en T, 21 cruces) 45 uniones")),
                     qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral("Total 3.025,00 USD")), priced);
            QCOMPARE(text.contains(QStringLiteral("190,00 m sin precio 0,00 USD")), priced);
            QCOMPARE(text.contains(QStringLiteral("El diseño no tiene costos unitarios")), !priced);
        }
    }

    void analysisSectionWhenRun()
    {
        ReportInput input;
        input.design = CalculatedSnapshot(examples::C());
        input.programVersion = QStringLiteral("Zendrilo 1.0.0");
        core::SafetyInputs in;
        in.gridCurrent = 1000;
        in.rods = {core::RodPattern::Corners, 1, 3, 0.016};
        const core::SafetyResult safety =
            core::CheckSafety(core::SafetyDesignOf(input.design.state), in, input.design.format);
        const core::AnalysisInputs job = core::AnalysisInputsOf(input.design.state, input.design.layout, in, safety);
        core::AnalysisSettings settings;
        settings.elementLength = 2;
        const std::optional<core::AnalysisResult> result = core::AnalyzeGrounding(job, settings);
        QVERIFY(result);
        input.analysis = ReportAnalysis{settings, *result, safety, job.layout};
        const QString path = dir_.filePath(QStringLiteral("analysis.pdf"));
        QVERIFY(WriteReportPdf(path, input, QPageSize(QPageSize::A4)).ok);
        const QString text = PdfText(path);
        const auto number = [&](double v) { return QString::fromStdString(core::DigitsText(v, 2, input.design.format)); };
        for (const QString& piece :
             {QStringLiteral("Análisis numérico"), QStringLiteral("elementos de hasta 2,00 m"),
              QStringLiteral("sin el producto Zendrilo"),
              QStringLiteral("Tensión de contacto máxima / Em ") + number(result->touchMax) + QStringLiteral(" V en ("),
              QStringLiteral("Paso S1, de la esquina a 1 m por la diagonal ") + number(result->s1.value()),
              QString::fromStdString(core::ConcludeDesign(safety, &*result, input.design.format).text).left(40),
              QStringLiteral("Distancia por la diagonal desde la esquina (0, 0)"), QStringLiteral("máx. ")})
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in: ") + text));
    }

    // A layout with a fence earthed on its own: the design's section gives
    // the layout's figures, the plan its shape, and the analysis the fence's
    // potential, transferred voltage and touch.
    void layoutWithSeparateMetal()
    {
        core::GridLayout layout;
        for (int k = 0; k <= 20; k += 5) {
            layout.conductors.push_back({{static_cast<double>(k), 0}, {static_cast<double>(k), 20}, 0.5, 0.01});
            layout.conductors.push_back({{0, static_cast<double>(k)}, {20, static_cast<double>(k)}, 0.5, 0.01});
        }
        core::MetalGroup fence{"cerco norte", {{{-2, 22}, {22, 22}, 0.5, 0.01}}, {}};
        for (int x = -2; x <= 22; x += 4)
            fence.rods.push_back({{static_cast<double>(x), 22}, 0, 0.8, 0.05});
        layout.separate.push_back(fence);
        layout.fences.push_back({{-2, 22}, {22, 22}, "cerco norte"});

        core::DesignSession session(examples::kComma);
        const core::DesignInputTexts in = examples::C();
        for (const core::InputFieldInfo& field : core::kInputFields) {
            if (!core::IsRectangleField(field.id))
                session.SetText(field.id, in[field.id]);
        }
        session.TypeLayerCountKey(static_cast<unsigned char>(in.nEstratos[0]));
        session.ShowLayerRows();
        for (const core::InputFieldInfo& field : core::kInputFields)
            session.LeaveField(field.id);
        session.SetLayout(layout);
        QVERIFY(!session.MissingValues());
        ReportInput input;
        input.design = session.Snapshot(session.Calculate());
        input.programVersion = QStringLiteral("Zendrilo 1.0.0");
        core::SafetyInputs study;
        study.gridCurrent = 1000;
        const core::SafetyResult safety = core::CheckSafety(
            core::SafetyDesignOf(input.design.state, input.design.layout), study, input.design.format);
        const core::AnalysisInputs job = core::AnalysisInputsOf(input.design.state, input.design.layout, study, safety);
        const std::optional<core::AnalysisResult> result = core::AnalyzeGrounding(job, {2, 1});
        QVERIFY(result);
        QCOMPARE(result->separate.size(), std::size_t{1});
        input.safety = ReportSafety{study, safety};
        input.analysis = ReportAnalysis{{2, 1}, *result, safety, job.layout};
        const QString path = dir_.filePath(QStringLiteral("layout.pdf"));
        QVERIFY(WriteReportPdf(path, input, QPageSize(QPageSize::A4)).ok);
        const QString text = PdfText(path);
        const auto number = [&](double v) { return QString::fromStdString(core::DigitsText(v, 2, input.design.format)); };
        const core::SeparateMetalResult& g = result->separate.front();
        for (const QString& piece :
             {QStringLiteral("10 conductores, 0 barras"), QStringLiteral("Área encerrada A"),
              QStringLiteral("400,00 m²"), QStringLiteral("1 grupos: 1 conductores, 7 barras, 1 líneas de cerco"),
              QStringLiteral("Coordenadas en metros desde el origen del trazado"),
              QStringLiteral("Metal aparte, no unido a la malla"), QStringLiteral("Tensión transferida"),
              QStringLiteral("cerco norte ") + number(g.potential) + QStringLiteral(" V ") + number(g.transferred) +
                  QStringLiteral(" V ") + number(*g.fenceTouchMax) + QStringLiteral(" V en (")})
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in: ") + text));
    }

    void pagesPaperFontsAndLiteralTitles()
    {
        const ReportTitleBlock title{QStringLiteral("<b>Planta</b> & \"Norte\""), QStringLiteral("Cliente <i>S.A.</i>"),
                                     QStringLiteral("Ruta 5 km 1.234"), QStringLiteral("Ing. Ana Pérez"),
                                     QStringLiteral("16-12-2026"), QStringLiteral("Ing. Luis Soto"),
                                     QStringLiteral("Ing. María Rojas"), QStringLiteral("B: emitido para construcción")};
        const struct {
            const char* locale;
            const char* size;
        } papers[] = {{"es_CL", "612 x 792 pts (letter)"},
                      {"en_US", "612 x 792 pts (letter)"},
                      {"es_ES", "595 x 842 pts (A4)"},
                      {"es_AR", "595 x 842 pts (A4)"}};
        for (const auto& paper : papers) {
            const QString path = write(examples::C(), title, ReportPageSize(QLocale(QString::fromLatin1(paper.locale))),
                                       QStringLiteral("paper.pdf"));
            QCOMPARE(PdfInfoField(path, QStringLiteral("Page size")), QString::fromLatin1(paper.size));
            const int pages = PdfInfoField(path, QStringLiteral("Pages")).toInt();
            QVERIFY2(pages >= 2 && pages <= 5, qPrintable(QString::number(pages)));
            const QString text = PdfText(path);
            QVERIFY(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
            QVERIFY(text.contains(QStringLiteral("Página 1 de %1").arg(pages)));
            QVERIFY2(text.contains(title.proyecto), qPrintable(text));
            QVERIFY(text.contains(title.cliente));
            QVERIFY(text.contains(title.elaboradoPor));
            QCOMPARE(FontsNotEmbedded(path), QStringList());
        }
    }

    void planAgreesWithTheTable()
    {
        // Example B: 30 x 20 m, 4 conductors across the width, 6 along the length.
        const QString path = write(examples::B(), {}, QPageSize(QPageSize::A4), QStringLiteral("plan.pdf"));
        const QStringList pages = PdfPageTexts(path);
        const auto planPage = std::find_if(pages.begin(), pages.end(), [](const QString& text) {
            return text.contains(QStringLiteral("Plano de la malla"));
        });
        QVERIFY(planPage != pages.end());
        for (const char* piece : {"Escala 1:250", "20,00 m", "30,00 m", "6,67 m", "6,00 m", "4 conductores a lo ancho",
                                  "6 conductores a lo largo", "Profundidad de la malla: 0,60 m"})
            QVERIFY2(planPage->contains(QString::fromUtf8(piece)), piece);
        const QString table = pages.join(QLatin1Char(' '));
        QVERIFY(table.contains(QStringLiteral("6 conductores separados por 6,00 m")));
        QVERIFY(table.contains(QStringLiteral("240,00 m")));

        const int pageNumber = static_cast<int>(planPage - pages.begin()) + 1;
        const QImage picture(PdfPagePicture(path, pageNumber, 100, dir_.filePath(QStringLiteral("plan"))));
        QVERIFY(!picture.isNull());
        const RedLines lines = countRedLines(picture);
        QCOMPARE(lines.vertical, 4);
        QCOMPARE(lines.horizontal, 6);
    }

    void aTableIsKeptWholeOrRepeatsItsHeader()
    {
        const QString path = dir_.filePath(QStringLiteral("tables.pdf"));
        {
            QPdfWriter writer(path);
            SetReportPage(writer, QPageSize(QPageSize::A4));
            const auto decoration = [](QPainter*, qreal, int, int) { return 100.0; };
            const auto lay = [&](QPainter* painter) {
                ReportComposer c(writer, painter, decoration, 0);
                // Nearly a page of text, then a table of 12 rows that does not fit below it.
                for (int i = 0; i < 40; ++i)
                    c.Paragraph(QStringLiteral("Texto de relleno %1").arg(i));
                std::vector<QStringList> shortTable{{QStringLiteral("Corta A"), QStringLiteral("Corta B")}};
                for (int i = 0; i < 11; ++i)
                    shortTable.push_back({QStringLiteral("fila corta %1").arg(i), QStringLiteral("x")});
                c.Table(shortTable, {0.5, 0.5}, true);
                std::vector<QStringList> longTable{{QStringLiteral("Larga A"), QStringLiteral("Larga B")}};
                for (int i = 0; i < 120; ++i)
                    longTable.push_back({QStringLiteral("fila larga %1").arg(i), QStringLiteral("y")});
                c.Table(longTable, {0.5, 0.5}, true);
                return c.Pages();
            };
            lay(nullptr);
            QPainter painter(&writer);
            lay(&painter);
        }
        const QStringList pages = PdfPageTexts(path);
        QVERIFY(pages.size() >= 4);
        for (const QString& page : pages) {
            // The short table's rows are all on the page of its header.
            QCOMPARE(page.count(QStringLiteral("fila corta")) > 0, page.contains(QStringLiteral("Corta A")));
            if (page.contains(QStringLiteral("fila corta")))
                QCOMPARE(page.count(QStringLiteral("fila corta")), 11);
            // Every page the long table reaches starts it with its header.
            if (page.contains(QStringLiteral("fila larga")))
                QVERIFY2(page.contains(QStringLiteral("Larga A Larga B")), qPrintable(page));
        }
    }

    void doseTableOnOnePage()
    {
        for (const core::DesignInputTexts& design : {examples::A(), examples::B(), examples::C()}) {
            const QStringList pages = PdfPageTexts(write(design, {}, QPageSize(QPageSize::Letter),
                                                         QStringLiteral("dose.pdf")));
            for (const QString& page : pages)
                QCOMPARE(page.contains(QStringLiteral("otra 0,00 60")),
                         page.contains(QStringLiteral("Dosis (kg/m) Bolsas por metro Divisor")));
        }
    }

    void fourDigitYear()
    {
        const QDate day(2026, 12, 16);
        QCOMPARE(ReportDate(QLocale(QStringLiteral("es_CL")), day), QStringLiteral("16-12-2026"));
        QCOMPARE(ReportDate(QLocale(QStringLiteral("en_US")), day), QStringLiteral("12/16/2026"));
        QCOMPARE(ReportDate(QLocale(QStringLiteral("de_DE")), day), QStringLiteral("16.12.2026"));
    }

    // Annex B.1 and B.2 laid in the product at dose 7: the product's GPR is
    // under the tolerable touch voltage in both, yet the report concludes
    // from the soil without it, once, on the first page; signed and revised.
    void theConclusionRestsOnTheSoilWithoutTheProduct_data()
    {
        QTest::addColumn<core::RodLayout>("rods");
        QTest::addColumn<bool>("analysed");
        QTest::addColumn<QString>("conclusion");
        QTest::newRow("B.1, simplified") << core::RodLayout{} << false
                                         << QStringLiteral("No cumple (verificación simplificada, IEEE Std 80): la "
                                                           "tensión de malla Em supera su límite en 161,07 V.");
        QTest::newRow("B.2, 20 rods of 7,5 m, simplified")
            << core::RodLayout{core::RodPattern::Perimeter, 2, 7.5, 0.016} << false
            << QStringLiteral("Cumple (verificación simplificada, IEEE Std 80): la tensión de malla y la tensión de "
                              "paso no superan sus límites tolerables.");
        QTest::newRow("B.1, analysed") << core::RodLayout{} << true << QStringLiteral("No cumple (análisis numérico): ");
    }

    void theConclusionRestsOnTheSoilWithoutTheProduct()
    {
        QFETCH(core::RodLayout, rods);
        QFETCH(bool, analysed);
        QFETCH(QString, conclusion);
        ReportInput input;
        input.design = CalculatedSnapshot(examples::AnnexB1());
        input.programVersion = QStringLiteral("Zendrilo 1.0.0");
        input.title.elaboradoPor = QStringLiteral("Ing. Ana Pérez");
        input.title.revisadoPor = QStringLiteral("Ing. Luis Soto");
        input.title.aprobadoPor = QStringLiteral("Ing. María Rojas");
        input.title.revision = QStringLiteral("B: emitido para construcción");
        core::SafetyInputs in = examples::AnnexB1Inputs(70);
        in.rods = rods;
        input.safety =
            ReportSafety{in, core::CheckSafety(core::SafetyDesignOf(input.design.state), in, input.design.format)};
        if (analysed) {
            const core::AnalysisInputs job =
                core::AnalysisInputsOf(input.design.state, input.design.layout, in, input.safety->result);
            core::AnalysisSettings settings;
            settings.elementLength = 3.5;
            settings.rasterStep = 1;
            const std::optional<core::AnalysisResult> result = core::AnalyzeGrounding(job, settings);
            QVERIFY(result);
            input.analysis =
                ReportAnalysis{settings, *result, input.safety->result, job.layout};
        }
        // Letter, the shorter sheet, still holds the conclusion on its first page.
        const QString letter = dir_.filePath(QStringLiteral("annex-letter.pdf"));
        QVERIFY(WriteReportPdf(letter, input, QPageSize(QPageSize::Letter)).ok);
        QVERIFY2(PdfPageTexts(letter).value(0).contains(QStringLiteral("5. Conclusión ") + conclusion),
                 qPrintable(PdfPageTexts(letter).value(0)));
        const QString path = dir_.filePath(QStringLiteral("annex.pdf"));
        QVERIFY(WriteReportPdf(path, input, QPageSize(QPageSize::A4)).ok);
        const QStringList pages = PdfPageTexts(path);
        const QString text = pages.join(QLatin1Char(' '));
        const QString first = pages.value(0);
        QVERIFY2(first.contains(QStringLiteral("5. Conclusión ") + conclusion), qPrintable(first));
        // One verdict in the whole report: no other page says "Cumple" or "No cumple".
        QCOMPARE(text.count(QStringLiteral("umple")), 1);
        QVERIFY(!text.contains(QStringLiteral("con producto)")));
        for (const char* piece :
             {"Con el factor reductor del producto (dato del fabricante, no verificado por este cálculo): Rg 0,28 Ω, "
              "GPR 532,68 V.",
              "GPR sin producto = IG × Rg0 = ", "Supuestos:", "El producto Zendrilo no entra en las tensiones"}) {
            QVERIFY2(text.contains(QString::fromUtf8(piece)),
                     qPrintable(QString::fromUtf8(piece) + QStringLiteral(" not in: ") + text));
        }
        for (const char* piece : {"Elaborado Revisado Aprobado Revisión", "Ing. Ana Pérez Fecha: ",
                                  "Ing. Luis Soto Fecha:", "Ing. María Rojas Fecha:", "B: emitido para construcción",
                                  "Firma:",
                                  // No area was given: the conductor is unchecked, and the conclusion says so.
                                  "Conductor sin verificar"}) {
            QVERIFY2(first.contains(QString::fromUtf8(piece)),
                     qPrintable(QString::fromUtf8(piece) + QStringLiteral(" not in: ") + first));
        }
        if (analysed) {
            QCOMPARE(text.count(QStringLiteral("Comprobación simplificada (IEEE Std 80), que no rige")), 1);
            for (const char* map : {"Tensión de contacto sobre el patio", "Tensión de paso (V), desde 1 m fuera",
                                    "Potencial de superficie (V), desde 2 m fuera", "Tensión de paso por la diagonal"})
                QVERIFY2(text.contains(QString::fromUtf8(map)), map);
            QVERIFY(text.contains(QStringLiteral("lím. 840,5 V")));
            QVERIFY(text.contains(QStringLiteral("0 V")));
        }
    }

    // A design whose layer fields hold the model fitted to its readings
    // carries the survey; one whose fields were changed since does not.
    void soilSurveyOnlyWhileTheFieldsHoldItsModel_data()
    {
        QTest::addColumn<std::vector<core::ReadingTexts>>("readings");
        QTest::addColumn<QStringList>("pieces");
        std::vector<core::ReadingTexts> published;
        const char* pairs[][2] = {{"1", "996"}, {"2", "974"}, {"4", "858"},  {"6", "696"}, {"8", "549"},
                                  {"12", "361"}, {"16", "276"}, {"22", "230"}, {"32", "210"}};
        for (const auto& [a, rho] : pairs)
            published.push_back({"Norte", a, rho, "", 0});
        QTest::newRow("two layers") << published
                                    << QStringList{QStringLiteral("modelo de dos estratos"), QStringLiteral("Norte 22 230"),
                                                   QStringLiteral("Resistividad del estrato 1, ρ1 999,81 Ω·m"),
                                                   QStringLiteral("Espesor del estrato 1, h1 5,00 m"),
                                                   QStringLiteral("Error RMS del ajuste 0,09 %"),
                                                   QStringLiteral("Terreno (2 estratos)")};
        QTest::newRow("three layers") << examples::ThreeLayerReadings("Sur")
                                      << QStringList{QStringLiteral("modelo de tres estratos"),
                                                     QStringLiteral("Resistividad del estrato 3, ρ3"),
                                                     QStringLiteral("Espesor del estrato 2, h2"),
                                                     QStringLiteral("Terreno (3 estratos)")};
    }

    void soilSurveyOnlyWhileTheFieldsHoldItsModel()
    {
        QFETCH(std::vector<core::ReadingTexts>, readings);
        QFETCH(QStringList, pieces);
        core::DesignSoil soil;
        soil.kind = core::ReadingValue::ApparentResistivity;
        soil.readings = readings;
        const core::PreparedReadings prepared = core::PrepareReadings(soil.readings, soil.kind, examples::kComma);
        const core::SoilFits fits = core::FitSoil(prepared.readings);
        QVERIFY(fits.Recommended());
        soil.model = fits.Recommended()->soil;
        const core::SoilModelTexts texts = core::ModelTexts(*soil.model, examples::kComma);
        core::DesignInputTexts design = examples::A();
        design.nEstratos = texts.count;
        for (std::size_t i = 0; i < texts.rho.size(); ++i)
            design.rho[i] = texts.rho[i];
        for (std::size_t i = 0; i < texts.thickness.size(); ++i)
            design.espesor[i] = texts.thickness[i];

        ReportInput input;
        input.design = CalculatedSnapshot(design);
        input.design.soil = core::SurveyForReport(soil, design, examples::kComma);
        QVERIFY(input.design.soil);
        input.programVersion = QStringLiteral("Zendrilo 1.0.0");
        const QString path = dir_.filePath(QStringLiteral("terreno.pdf"));
        QVERIFY(WriteReportPdf(path, input, QPageSize(QPageSize::A4)).ok);
        const QString text = PdfText(path);
        pieces << QStringLiteral("Modelo de terreno") << QStringLiteral("Se anotó la resistividad aparente ρa.");
        for (const QString& piece : pieces)
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in: ") + text));

        design.espesor[texts.thickness.size() - 1] = "1000";
        QVERIFY(!core::SurveyForReport(soil, design, examples::kComma));
    }
};

QTEST_MAIN(DesignReportTest)
#include "DesignReportTest.moc"
