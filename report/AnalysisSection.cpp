#include "AnalysisSection.h"

#include "AnalysisDesign.h"
#include "AnalysisMapDrawing.h"

#include <QPainter>

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void AnalysisSection(ReportComposer& c, const ReportAnalysis& a, const core::NumberFormat& format)
{
    const core::AnalysisResult& r = a.result;
    const core::SafetyResult& s = a.safety;
    const auto number = [&format](double value, int digits = 2) { return text(core::DigitsText(value, digits, format)); };
    const auto at = [&](const core::SurfacePoint& p) {
        return QStringLiteral(" en (%1; %2) m").arg(number(p.x), number(p.y));
    };
    const QString none = QStringLiteral("—");

    c.Heading(c.Numbered(QStringLiteral("Análisis numérico")));
    c.Paragraph(QStringLiteral("La malla y sus barras se resolvieron numéricamente en el terreno por estratos tal "
                               "como se ingresó: cada conductor dividido en sus cruces, en las cabezas de las barras "
                               "y en los límites entre estratos, y en elementos de hasta %1 m (a la mitad en los "
                               "extremos, las esquinas y las cabezas de las barras), cada uno con una corriente "
                               "uniforme y el metal a un mismo potencial. El potencial de superficie se calculó en "
                               "una grilla de %2 m; la tensión de contacto (GPR menos el potencial de superficie) "
                               "dentro del conductor perimetral y la de paso (la mayor diferencia a 1 m en 16 "
                               "direcciones) desde 1 m fuera de él, afinadas a 0,1 m en sus peores puntos.")
                    .arg(number(a.settings.elementLength), number(a.settings.rasterStep)));
    c.Paragraph(QStringLiteral("El análisis modela el terreno sin el producto Zendrilo, cuyo efecto solo se conoce "
                               "como divisor de la resistividad equivalente: sus cifras son las de la malla sin "
                               "producto."),
                true);
    c.Table({{QString(), QStringLiteral("Numérico"), QStringLiteral("Simplificado (IEEE Std 80)")},
             {QStringLiteral("Resistencia de la malla sin producto"), number(r.rg) + QStringLiteral(" Ω"),
              number(s.resistanceWithoutProduct) + QStringLiteral(" Ω")},
             {QStringLiteral("GPR sin producto"), number(r.gpr) + QStringLiteral(" V"),
              number(s.gprWithoutProduct) + QStringLiteral(" V")},
             {QStringLiteral("Tensión de contacto máxima / Em"), number(r.touchMax) + QStringLiteral(" V") + at(r.touchMaxAt),
              s.meshVoltagesComputed ? number(s.eMesh) + QStringLiteral(" V") : none},
             {QStringLiteral("Contacto T1, centro de la cuadrícula de la esquina"), number(r.t1) + QStringLiteral(" V"), none},
             {QStringLiteral("Tensión de paso máxima / Es"), number(r.stepMax) + QStringLiteral(" V") + at(r.stepMaxAt),
              s.meshVoltagesComputed ? number(s.eStepGrid) + QStringLiteral(" V") : none},
             {QStringLiteral("Paso S1, de la esquina a 1 m por la diagonal"), number(r.s1) + QStringLiteral(" V"), none},
             {QStringLiteral("Corriente que sale por las barras"), number(100 * r.rodShare, 1) + QStringLiteral(" %"), none},
             {QStringLiteral("Tensiones tolerables: contacto / paso"), number(s.eTouch) + QStringLiteral(" V"),
              number(s.eStep) + QStringLiteral(" V")},
             {QStringLiteral("Elementos"), QString::number(r.elements), none}},
            {0.42, 0.33, 0.25}, true);
    QString verdict = text(core::NumericalVerdictText(r, s, format));
    for (const std::string& note : r.notes)
        verdict += QLatin1Char(' ') + text(note);
    c.Paragraph(verdict);

    AnalysisPicture picture;
    picture.result = &r;
    picture.grid = a.grid;
    picture.rods = a.rods;
    picture.tolerableTouch = s.eTouch;
    picture.tolerableStep = s.eStep;
    picture.format = format;
    const qreal width = c.Width() / c.Mm(1);
    c.Picture(width, std::min<qreal>(width * 0.8, 150), [&](QPainter& painter, const QRectF& box) {
        painter.setFont(c.Fonts().small);
        DrawAnalysisMap(painter, box, picture, MapQuantity::Touch);
    });
    c.Paragraph(QStringLiteral("Tensión de contacto sobre el patio (V), con los conductores, las barras, la tensión de "
                               "contacto tolerable como línea de trazos y su mayor valor marcado. x a lo ancho, y a lo "
                               "largo, como el plano de la malla."),
                true);
    c.Picture(width, 55, [&](QPainter& painter, const QRectF& box) {
        painter.setFont(c.Fonts().small);
        DrawAnalysisProfile(painter, box, picture, MapQuantity::Touch);
    });
    c.Paragraph(QStringLiteral("Tensión de contacto por la diagonal de la malla, con la tolerable de trazos."), true);
}
