// The report read back from its PDF: the window's texts for the worked
// examples, every layer and the scientific form; pages and paper by
// territory; fonts embedded; title-block texts printed as typed.
#include "DesignReport.h"
#include "PdfReport.h"

#include "support/DesignExamples.h"
#include "support/PdfTools.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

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
                                                    "1 100 2",
                                                    "2 300 sin límite inferior ingresado"};
        QTest::newRow("B: 3 layers") << 1
                                     << QStringList{"255,84 Ω·m",
                                                    "8,53 Ω·m",
                                                    "0,19 Ω",
                                                    "480,00",
                                                    "2 200 4",
                                                    "3 1000 sin límite",
                                                    "Divisor de la resistividad 30",
                                                    "6 conductores separados por 6,00 m",
                                                    "240,00 m"};
        QTest::newRow("C: 4 layers") << 2
                                     << QStringList{"1329,88 Ω·m",
                                                    "132,99 Ω·m",
                                                    "1,73 Ω",
                                                    "315,00",
                                                    "1 800 0,5",
                                                    "2 250 2",
                                                    "3 1500 6",
                                                    "4 3000 sin límite",
                                                    "1/2 bolsa por metro lineal",
                                                    "Bolsas por metro de conductor 0,50"};
        QTest::newRow("scientific form") << 3 << QStringList{"5E09 Ω·m", "2,7777778E08 Ω·m", "1 5E9 2"};
    }

    void holdsTheWindowsTexts()
    {
        QFETCH(int, design);
        QFETCH(QStringList, expected);
        const core::DesignInputTexts designs[] = {examples::A(), examples::B(), examples::C(), scientific()};
        const QString text =
            PdfText(write(designs[design], ReportTitleBlock{QStringLiteral("Planta Norte"), {}, {}, {}, {}},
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
             {QStringLiteral("5. Verificación de seguridad (IEEE Std 80-2013)"),
              QStringLiteral("Criterio Valor Límite Margen Resultado"),
              QStringLiteral("capa superficial (ρs = ρ, Cs = 1)"), QStringLiteral("Resistividad usada ρ 1329,88 Ω·m"),
              volts, QStringLiteral("Resultado: ") + QString::fromStdString(r.verdictText),
              QString::fromUtf8(core::kSafetyValidityWarning), QStringLiteral("D en Km es la mayor"),
              QStringLiteral("6. Croquis de la malla")})
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in: ") + text));
    }

    void pagesPaperFontsAndLiteralTitles()
    {
        const ReportTitleBlock title{QStringLiteral("<b>Planta</b> & \"Norte\""), QStringLiteral("Cliente <i>S.A.</i>"),
                                     QStringLiteral("Ruta 5 km 1.234"), QStringLiteral("Ing. Ana Pérez"),
                                     QStringLiteral("16-12-2026")};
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
            QVERIFY2(pages >= 2 && pages <= 4, qPrintable(QString::number(pages)));
            const QString text = PdfText(path);
            QVERIFY(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
            QVERIFY(text.contains(QStringLiteral("Página 1 de %1").arg(pages)));
            QVERIFY2(text.contains(title.proyecto), qPrintable(text));
            QVERIFY(text.contains(title.cliente));
            QVERIFY(text.contains(title.elaboradoPor));
            QCOMPARE(FontsNotEmbedded(path), QStringList());
        }
    }
};

QTEST_MAIN(DesignReportTest)
#include "DesignReportTest.moc"
