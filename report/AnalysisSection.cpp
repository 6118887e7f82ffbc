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
    c.Paragraph(QStringLiteral("Método: elementos de contorno (Galerkin) con el potencial de cada elemento por "
                               "imágenes en uno y dos estratos y por la transformada de Hankel en tres y cuatro; "
                               "%1 elementos de hasta %2 m, mapa con paso de %3 m. El programa reproduce la Malla 1 "
                               "del Anexo H de IEEE Std 80-2013 (Rg 1,00 Ω, T1 195,7 V, contacto máximo 203,5 V, "
                               "S1 91,2 V con elementos de 1 m), dentro del rango de los tres programas publicados. "
                               "El terreno es el de la sección Terreno, sin el producto Zendrilo, cuyo efecto solo se "
                               "conoce como divisor de la resistividad equivalente.")
                    .arg(r.elements)
                    .arg(number(a.settings.elementLength), number(a.settings.rasterStep)),
                true);
    const auto ohms = [&format](double value) { return text(core::SignificantText(value, 3, format)) + QStringLiteral(" Ω"); };
    const auto volts = [&](const std::optional<double>& v) { return v ? number(*v) + QStringLiteral(" V") : none; };
    const auto margin = [&](double value, double limit) { return number(100 * (limit - value) / limit, 1) + QStringLiteral(" %"); };
    c.Table({{QString(), QStringLiteral("Numérico"), QStringLiteral("Simplificado (IEEE Std 80)")},
             {QStringLiteral("Resistencia de la malla sin producto"), ohms(r.rg), ohms(s.resistanceWithoutProduct)},
             {QStringLiteral("GPR sin producto"), number(r.gpr) + QStringLiteral(" V"),
              number(s.gprWithoutProduct) + QStringLiteral(" V")},
             {QStringLiteral("Tensión de contacto máxima / Em"), number(r.touchMax) + QStringLiteral(" V") + at(r.touchMaxAt),
              s.meshVoltagesComputed ? number(s.eMesh) + QStringLiteral(" V") : none},
             {QStringLiteral("Contacto T1, centro de la cuadrícula de la esquina"), volts(r.t1), none},
             {QStringLiteral("Tensión de paso máxima / Es"), number(r.stepMax) + QStringLiteral(" V") + at(r.stepMaxAt),
              s.meshVoltagesComputed ? number(s.eStepGrid) + QStringLiteral(" V") : none},
             {QStringLiteral("Paso S1, de la esquina a 1 m por la diagonal"), volts(r.s1), none},
             {QStringLiteral("Corriente que sale por las barras"), number(100 * r.rodShare, 1) + QStringLiteral(" %"), none},
             {QStringLiteral("Tensiones tolerables: contacto / paso"), number(s.eTouch) + QStringLiteral(" V"),
              number(s.eStep) + QStringLiteral(" V")},
             {QStringLiteral("Margen del contacto máximo / del paso máximo"), margin(r.touchMax, s.eTouch),
              margin(r.stepMax, s.eStep)},
             {QStringLiteral("Elementos"), QString::number(r.elements), none}},
            {0.42, 0.33, 0.25}, true);
    // Each group of separate metal: what it rises to, what it carries from
    // the grid, and the touch on its fences.
    if (!r.separate.empty()) {
        std::vector<QStringList> groups{{QStringLiteral("Metal aparte"), QStringLiteral("Potencial"),
                                         QStringLiteral("Tensión transferida (GPR − potencial)"),
                                         QStringLiteral("Contacto en su cerco")}};
        for (const core::SeparateMetalResult& g : r.separate)
            groups.push_back({text(g.name), number(g.potential) + QStringLiteral(" V"),
                              number(g.transferred) + QStringLiteral(" V"),
                              g.fenceTouchMax ? number(*g.fenceTouchMax) + QStringLiteral(" V") + at(g.fenceTouchAt)
                                              : none});
        c.Table(groups, {0.22, 0.18, 0.3, 0.3}, true);
    }
    // The verdict itself is the report's conclusion; here only what it rests on.
    QString figures = QStringLiteral("Sus cifras dan la conclusión del informe (sección Conclusión). Coordenadas en m "
                                     "desde la esquina inferior izquierda de la malla, x a lo ancho, y a lo largo hacia "
                                     "arriba.");
    for (const std::string& note : r.notes)
        figures += QLatin1Char(' ') + text(note);
    c.Paragraph(figures, true);

    AnalysisPicture picture;
    picture.result = &r;
    picture.layout = a.layout;
    picture.tolerableTouch = s.eTouch;
    picture.tolerableStep = s.eStep;
    picture.format = format;
    const qreal width = c.Width() / c.Mm(1);
    const struct {
        MapQuantity quantity;
        QString map;
        QString profile;
    } figures3[] = {
        {MapQuantity::Touch,
         QStringLiteral("Tensión de contacto sobre el patio (V), dentro del perímetro, con los conductores, las barras, "
                        "la tensión de contacto tolerable como línea de trazos (marcada en la escala) y su mayor valor."),
         QStringLiteral("Tensión de contacto por la diagonal de la malla, con la tolerable de trazos.")},
        {MapQuantity::Step,
         QStringLiteral("Tensión de paso (V), desde 1 m fuera del perímetro, con la tensión de paso tolerable como "
                        "línea de trazos (marcada en la escala) y su mayor valor."),
         QStringLiteral("Tensión de paso por la diagonal de la malla, con la tolerable de trazos.")},
        {MapQuantity::Surface,
         QStringLiteral("Potencial de superficie (V), desde 2 m fuera del perímetro; la GPR marcada en la escala."),
         QStringLiteral("Potencial de superficie por la diagonal de la malla, con la GPR de trazos.")},
    };
    for (const auto& figure : figures3) {
        const qreal mapHeight = std::min<qreal>(width * 0.72, 125);
        c.Picture(width, mapHeight, [&](QPainter& painter, const QRectF& box) {
            painter.setFont(c.Fonts().small);
            DrawAnalysisMap(painter, box, picture, figure.quantity);
        });
        c.Paragraph(c.Figure(figure.map), true);
        if (figure.quantity == MapQuantity::Surface)
            continue;
        c.Picture(width, 50, [&](QPainter& painter, const QRectF& box) {
            painter.setFont(c.Fonts().small);
            DrawAnalysisProfile(painter, box, picture, figure.quantity);
        });
        c.Paragraph(c.Figure(figure.profile), true);
    }
}
