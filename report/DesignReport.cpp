#include "DesignReport.h"

#include "LayoutFigures.h"

#include "AnalysisSection.h"
#include "MaterialsSection.h"

#include "DesignConclusion.h"
#include "DoseTable.h"
#include "NumberText.h"
#include "ProductTexts.h"
#include "ReadingFields.h"
#include "SoilFitTexts.h"
#include "SafetyVerdict.h"
#include "PlanPainter.h"
#include "ReportComposer.h"
#include "TitleBlock.h"
#include "GridPlan.h"
#include "SoilPlotDrawing.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString q(const char* text) { return QString::fromUtf8(text); }

QString withUnit(const QString& value, const char* unit) { return value + QLatin1Char(' ') + q(unit); }

// "5 conductores separados por 2,50 m", as the grid view reads.
QString conductorsSpaced(const std::string& count, const std::optional<std::string>& spacing)
{
    const QString conductors = q(count) + QStringLiteral(" conductores");
    if (!spacing)
        return conductors + QStringLiteral(" (sin separación: se necesitan al menos 2)");
    return conductors + QStringLiteral(" separados por ") + q(*spacing) + QStringLiteral(" m");
}

// The conductor as the study chose it; without a study, the product's note.
QString conductorText(const ReportInput& input)
{
    return input.safety ? q(core::ConductorDescription(input.safety->inputs, input.design.format))
                        : q(core::kConductorNote);
}

// Label and value pairs two to a row, so the design's data and its
// conclusion share the first page.
void pairedTable(ReportComposer& c, const std::vector<QStringList>& pairs)
{
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < pairs.size(); i += 2)
        rows.push_back(i + 1 < pairs.size() ? pairs[i] + pairs[i + 1] : pairs[i]);
    c.Table(rows, {0.25, 0.25, 0.25, 0.25}, false);
}

// A layout's figures in place of the rectangle's fields.
void layoutTable(ReportComposer& c, const core::DesignSnapshot& d)
{
    const core::GridLayout& l = *d.layout;
    const core::LayoutFigures f = core::MeasureLayout(l);
    const auto metres = [&](double v, const char* unit) { return withUnit(q(core::DigitsText(v, 2, d.format)), unit); };
    std::size_t separateConductors = 0, separateRods = 0;
    for (const core::MetalGroup& g : l.separate) {
        separateConductors += g.conductors.size();
        separateRods += g.rods.size();
    }
    pairedTable(c, {
                       {QStringLiteral("Trazado"), QStringLiteral("%1 conductores, %2 barras, %3 uniones")
                                                       .arg(l.conductors.size())
                                                       .arg(l.rods.size())
                                                       .arg(f.joints)},
                       {QStringLiteral("Extensión (x por y)"),
                        metres(f.extentX, "m") + QStringLiteral(" × ") + metres(f.extentY, "m")},
                       {QStringLiteral("Área encerrada A"), metres(f.area, "m²")},
                       {QStringLiteral("Perímetro Lp"), metres(f.perimeter, "m")},
                       {QStringLiteral("Profundidad de la malla"), withUnit(q(d.inputs.profundidad), "m")},
                       {QStringLiteral("Largo total de conductor LC"), withUnit(q(d.totalLengthText), "m")},
                       {QStringLiteral("Largo de las barras LR"), metres(f.rodLength, "m")},
                       {QStringLiteral("Metal aparte"),
                        l.separate.empty() ? QStringLiteral("ninguno")
                                           : QStringLiteral("%1 grupos: %2 conductores, %3 barras, %4 líneas de cerco")
                                                 .arg(l.separate.size())
                                                 .arg(separateConductors)
                                                 .arg(separateRods)
                                                 .arg(l.fences.size())},
                   });
}

void gridSection(ReportComposer& c, const ReportInput& input)
{
    const core::DesignSnapshot& d = input.design;
    c.Heading(c.Numbered(QStringLiteral("Malla")));
    if (d.layout) {
        layoutTable(c, d);
        c.Table({{QStringLiteral("Conductor"), conductorText(input)}}, {0.25, 0.75}, false);
        return;
    }
    pairedTable(c, {
                       {QStringLiteral("Largo de la malla"), withUnit(q(d.inputs.largo), "m")},
                       {QStringLiteral("Ancho de la malla"), withUnit(q(d.inputs.ancho), "m")},
                       {QStringLiteral("Conductores a lo largo"),
                        conductorsSpaced(d.inputs.nConductorLargo, d.spacingLargoText)},
                       {QStringLiteral("Conductores a lo ancho"),
                        conductorsSpaced(d.inputs.nConductorAncho, d.spacingAnchoText)},
                       {QStringLiteral("Profundidad de la malla"), withUnit(q(d.inputs.profundidad), "m")},
                       {QStringLiteral("Largo total de conductor"), withUnit(q(d.totalLengthText), "m")},
                   });
    c.Table({{QStringLiteral("Conductor"), conductorText(input)}}, {0.25, 0.75}, false);
}

void soilSection(ReportComposer& c, const core::DesignSnapshot& d)
{
    c.Heading(c.Numbered(QStringLiteral("Terreno (%1 estratos)").arg(d.Layers())));
    // A column per layer: three rows however many layers.
    std::vector<QStringList> rows = {{QStringLiteral("Estrato")},
                                     {QStringLiteral("Resistividad (Ω·m)")},
                                     {QStringLiteral("Espesor (m)")}};
    for (int layer = 1; layer <= d.Layers(); ++layer) {
        const bool last = layer == d.Layers();
        rows[0] << q(core::FormatInteger(layer));
        rows[1] << q(d.inputs.rho[static_cast<std::size_t>(layer - 1)]);
        rows[2] << (last ? QStringLiteral("sin límite inferior (1000 m, ver método)")
                         : q(d.inputs.espesor[static_cast<std::size_t>(layer - 1)]));
    }
    std::vector<qreal> widths{0.25};
    for (int layer = 1; layer <= d.Layers(); ++layer)
        widths.push_back(0.75 / d.Layers());
    c.Table(rows, widths, true);
}

void productSection(ReportComposer& c, const core::DesignSnapshot& d)
{
    c.Heading(c.Numbered(QStringLiteral("Producto Zendrilo")));
    const std::optional<core::Dose> item = core::DoseWithCode(d.inputs.dosis);
    const QString dose = item ? q(d.inputs.dosis) + QStringLiteral(" (") + q(item->label) + QLatin1Char(')')
                              : q(d.inputs.dosis) + QStringLiteral(" (dosis fuera de la lista)");
    const std::vector<QStringList> rows = {
        {QStringLiteral("Dosis"), dose},
        {QStringLiteral("Dosis de producto"), withUnit(q(d.inputs.dosis), "kg/m")},
        {QStringLiteral("Bolsas por metro de conductor"),
         q(core::ResultText(d.values.FactorBolsas, d.format))},
        {QStringLiteral("Divisor de la resistividad"), q(core::FormatInteger(d.values.FactorReductor))},
    };  // the bags themselves are among the results
    pairedTable(c, rows);
    if (!item)
        c.Paragraph(QStringLiteral("La dosis %1 no es una de las del producto Zendrilo: el cálculo le asigna %2 bolsas "
                                   "por metro y el divisor %3, como a toda dosis fuera de la lista.")
                        .arg(q(d.inputs.dosis), q(core::ResultText(core::kOtherDose.bagsPerMetre, d.format)))
                        .arg(core::kOtherDose.divisor));
}

void resultsSection(ReportComposer& c, const core::DesignSnapshot& d)
{
    c.Heading(c.Numbered(QStringLiteral("Resultados")));
    const std::vector<QStringList> rows = {
        {QStringLiteral("Resistividad equivalente del terreno"), withUnit(q(d.results.rhoEq), "Ω·m")},
        {QStringLiteral("Resistividad equivalente / divisor"), withUnit(q(d.results.rhoEqFactorR), "Ω·m")},
        {QStringLiteral("Resistencia de la malla (valor más probable)"), withUnit(q(d.results.resistencia), "Ω")},
        {QStringLiteral("Bolsas de producto Zendrilo a emplear"), q(d.results.bolsas)},
    };
    pairedTable(c, rows);
}

// The plan takes a page of its own, drawn as large as it fits there with
// room for its notes.
void planSection(ReportComposer& c, const ReportInput& input)
{
    const core::DesignSnapshot& d = input.design;
    const std::vector<core::RodPosition> rods = input.safety ? input.safety->result.rods : std::vector<core::RodPosition>{};
    const PlanLegend legend = input.safety ? StudyLegend(input.safety->inputs, d.format) : PlanLegend{};
    constexpr qreal kNotesMm = 30;
    c.NewPage();
    c.Heading(c.Numbered(QStringLiteral("Plano de la malla")), 0);
    const qreal mm = c.Mm(1);
    const QSizeF area(c.Width() / mm, c.HeightLeft() / mm - kNotesMm);
    const core::GridGeometry inputs = core::GridGeometryOf(d.state);
    const QString face = c.Fonts().body.family();
    const GridPlan plan = d.layout ? PlanLayout(*d.layout, area, face, d.format, legend)
                                   : PlanGrid(inputs, area, face, d.format, rods, legend);
    c.Picture(area.width(), area.height(),
              [&](QPainter& painter, const QRectF& box) { PaintGridPlan(painter, plan, box, face); });
    QString caption =
        d.layout ? QStringLiteral("Coordenadas en metros desde el origen del trazado, x hacia la derecha, y hacia "
                                  "arriba, como en el plano DXF, los mapas y las coordenadas de este informe; la "
                                  "malla en rojo, el metal aparte en gris, las líneas de cerco en azul, a trazos.")
                 : QStringLiteral("Origen en la esquina inferior izquierda de la malla: x a lo ancho hacia la "
                                  "derecha, y a lo largo hacia arriba, como en el plano DXF, los mapas y las "
                                  "coordenadas de este informe; cotas en metros; los conductores en rojo.");
    if (plan.scale > 0)
        caption = plan.scaleText + QStringLiteral(" (en el papel del tamaño del informe). ") + caption;
    c.Paragraph(c.Figure(QStringLiteral("Plano de la malla. ")) + caption, true);
    for (const QString& note : plan.notes)
        c.Paragraph(note, true);
}

void methodSection(ReportComposer& c, const core::NumberFormat& format)
{
    c.Heading(c.Numbered(QStringLiteral("Método de cálculo")));
    c.Paragraph(QStringLiteral(
        "Resistividad equivalente del terreno estratificado (Burgsdorf-Yakobs): la malla se reemplaza por un "
        "disco de radio equivalente r = √(A/π), con A = largo × ancho, enterrado a la profundidad h. Con "
        "q0² = 2r(r + h), r0² = r² − h², u(i)² = r0² + q0² + H(i)², donde H(i) es la profundidad del límite "
        "inferior del estrato i, v(i)² = ½ [u(i)² − √(u(i)⁴ − 4 q0² r0²)] y F(i) = √(1 − v(i)²/r0²), F(0) = 0:"));
    c.Formula(QStringLiteral("ρeq = F(n) / Σ [F(i) − F(i−1)] / ρ(i),   i = 1 … n"));
    c.Paragraph(QStringLiteral(
        "Divisor por dosis: la resistividad equivalente se divide por un factor que depende de la dosis de "
        "producto Zendrilo, ρ' = ρeq / divisor:"));
    std::vector<QStringList> rows = {
        {QStringLiteral("Dosis (kg/m)"), QStringLiteral("Bolsas por metro"), QStringLiteral("Divisor")}};
    for (const core::Dose& dose : core::kDoses)
        rows.push_back({q(dose.code), q(core::ResultText(dose.bagsPerMetre, format)), q(core::FormatInteger(dose.divisor))});
    rows.push_back({q(core::kOtherDose.label), q(core::ResultText(core::kOtherDose.bagsPerMetre, format)),
                    q(core::FormatInteger(core::kOtherDose.divisor))});
    c.Table(rows, {0.34, 0.33, 0.33}, true);
    c.Paragraph(QStringLiteral(
        "Resistencia de la malla (Laurent-Niemann), con el radio equivalente r y el largo total de conductor L:"));
    c.Formula(QStringLiteral("R = ρ' / (4 r) + ρ' / L"));
    c.Paragraph(
        QStringLiteral("Bolsas de producto: el largo total de conductor por las bolsas por metro de la dosis:"));
    c.Formula(QStringLiteral("bolsas = L × bolsas por metro"));
    c.Paragraph(QStringLiteral("El espesor del último estrato no se ingresa. El cálculo ubica su límite inferior "
                               "1000 m bajo su límite superior, es decir, lo trata como un estrato de 1000 m de "
                               "espesor."));
    c.Paragraph(q(core::kDensityNote));
    c.Paragraph(QStringLiteral(
        "La resistencia calculada es el valor más probable. La resistencia de la malla debe medirse en terreno "
        "una vez instalada."));
}

void notesSection(ReportComposer& c)
{
    c.Heading(c.Numbered(QStringLiteral("Nota y contactos")));
    QStringList note;
    for (const char* line : core::kGridNoteLines)
        note << q(line);
    c.Paragraph(note.join(QLatin1Char('\n')));
    std::vector<QStringList> boxes;
    for (const core::Contact& contact : {core::kTechnicalContact, core::kCommercialContact}) {
        QStringList box{q(contact.caption), q(contact.name)};
        for (const char* line : contact.Lines())
            box << q(line);
        boxes.push_back(box);
    }
    c.Boxes(boxes);
}

// The soil the verdicts rest on, and where it came from.
QString soilBasis(const core::DesignSnapshot& d)
{
    const QString layers = QStringLiteral("el terreno de %1 estratos").arg(d.Layers());
    if (d.soil)
        return layers + QStringLiteral(" ajustado a mediciones de Wenner (error RMS %1 %)")
                            .arg(q(core::DigitsText(d.soil->fit.rmsPercent, 2, d.format)));
    return layers + QStringLiteral(" tal como se ingresó");
}

// The one verdict of the report, on its first page: what it rests on, the
// figure that governs, the margins, the other check beside it, and the
// conductor. No other page states a verdict.
void conclusionSection(ReportComposer& c, const ReportInput& input)
{
    const core::DesignSnapshot& d = input.design;
    // The study as it stands, or the one the analysis ran on.
    const core::SafetyResult& s = input.safety ? input.safety->result : input.analysis->safety;
    const core::AnalysisResult* analysis = input.analysis ? &input.analysis->result : nullptr;
    const core::DesignConclusion conclusion = core::ConcludeDesign(s, analysis, d.format);
    const auto percent = [&](double value, double limit) {
        return q(core::DigitsText(100 * (limit - value) / limit, 1, d.format)) + QStringLiteral(" %");
    };
    c.Heading(c.Numbered(QStringLiteral("Conclusión")), 30);
    c.Emphasis(q(conclusion.text));
    QString basis = conclusion.basis == core::ConclusionBasis::Numerical
                        ? QStringLiteral("Se apoya en el análisis numérico de la malla y sus barras (elementos de %1 m, "
                                         "grilla de %2 m)")
                              .arg(q(core::DigitsText(input.analysis->settings.elementLength, 2, d.format)),
                                   q(core::DigitsText(input.analysis->settings.rasterStep, 2, d.format)))
                        : QStringLiteral("Se apoya en la verificación simplificada de IEEE Std 80-2013");
    basis += QStringLiteral(", en ") + soilBasis(d) + QStringLiteral(" sin el producto, con la corriente de malla IG = ") +
             q(core::ResultText(s.gridCurrent, d.format)) + QStringLiteral(" A.");
    if (!conclusion.governing.empty())
        basis += QLatin1Char(' ') + q(conclusion.governing);
    // The analysis's verdict states both margins itself.
    if (!analysis && s.meshVoltagesComputed && !s.decidedByGpr)
        basis += QStringLiteral(" Márgenes: tensión de malla %1, tensión de paso %2.")
                     .arg(percent(s.eMesh, s.eTouch), percent(s.eStepGrid, s.eStep));
    c.Paragraph(basis);
    if (!conclusion.crossCheck.empty())
        c.Paragraph(q(conclusion.crossCheck));
    c.Paragraph(q(s.conductorText) + QStringLiteral(". ") + q(core::SafetyProductInformation(s, d.format)), true);
}

// Who made, reviewed and approved the design, each with a date, and its
// revision; room to sign below each name.
void signatureSection(ReportComposer& c, const ReportTitleBlock& title)
{
    // Under the title block, where a reviewer signs; its header names it.
    const auto signer = [](const QString& name, const QString& date) {
        return name + QStringLiteral("\nFecha: ") + date + QStringLiteral("\nFirma:");
    };
    c.Table({{QStringLiteral("Elaborado"), QStringLiteral("Revisado"), QStringLiteral("Aprobado"),
              QStringLiteral("Revisión")},
             {signer(title.elaboradoPor, title.fecha), signer(title.revisadoPor, {}), signer(title.aprobadoPor, {}),
              title.revision.isEmpty() ? QStringLiteral("—") : title.revision}},
            {0.25, 0.25, 0.25, 0.25}, true);
}

// What the safety figures assume, stated where a reviewer looks for it.
void assumptions(ReportComposer& c, const ReportInput& input)
{
    const core::DesignSnapshot& d = input.design;
    const core::SafetyInputs& in = input.safety->inputs;
    const core::SafetyResult& r = input.safety->result;
    const auto number = [&](double value, int digits) { return q(core::DigitsText(value, digits, d.format)); };
    QStringList items;
    items << QStringLiteral("La falla se supone dentro de la malla, que descarga a tierra la corriente IG = %1 A.")
                 .arg(q(core::ResultText(r.gridCurrent, d.format)));
    if (in.fault)
        items << QStringLiteral("IG = Df · Sf · 3I0: el factor de división Sf = %1 es el ingresado (depende de los "
                                "cables de guardia y neutros, que este cálculo no modela); Df sale de X/R y tf.")
                     .arg(number(in.fault->splitFactor, 3));
    else
        items << QStringLiteral("IG se ingresó directamente: no se aplicaron Sf ni Df.");
    items << QStringLiteral("Tiempos: ts = %1 s fija las tensiones tolerables; tf = %2 s, el factor de decremento "
                            "Df; tc = %3 s, la sección mínima del conductor.")
                 .arg(number(in.faultDuration, 3), number(in.fault ? in.fault->duration : in.conductor.duration, 3),
                      number(in.conductor.duration, 3));
    items << QStringLiteral("Persona de %1 kg (k = %2).").arg(in.bodyWeight).arg(number(r.k, 3));
    items << (in.surfaceResistivity
                  ? QStringLiteral("Capa superficial de %1 Ω·m y %2 m de espesor (Cs = %3).")
                        .arg(number(*in.surfaceResistivity, 0), number(*in.surfaceThickness, 3), number(r.Cs, 3))
                  : QStringLiteral("Sin capa superficial: ρs = ρ y Cs = 1."));
    items << QStringLiteral("Terreno: ") + soilBasis(d) + QLatin1Char('.');
    items << QStringLiteral("El producto Zendrilo no entra en las tensiones ni en la conclusión: su divisor es un "
                            "dato del fabricante para la resistencia, que este cálculo no verifica.");
    c.Paragraph(QStringLiteral("Supuestos:"));
    for (const QString& item : items)
        c.Paragraph(QStringLiteral("• ") + item, true);
}

void safetySection(ReportComposer& c, const ReportInput& input)
{
    const ReportSafety& safety = *input.safety;
    const core::NumberFormat& format = input.design.format;
    const auto volts = [&format](double value) { return q(core::ResultText(value, format)) + QStringLiteral(" V"); };
    // Without grouping, as the windows' result fields show numbers.
    const auto number = [&format](double value, int digits) {
        return q(core::FormatReal(value, core::RealLayout::Fixed, 8, digits, format));
    };
    const core::SafetyInputs& in = safety.inputs;
    const core::SafetyResult& r = safety.result;
    c.Heading(c.Numbered(QStringLiteral("Verificación de seguridad (IEEE Std 80-2013)")), 60);
    const QString surface = in.surfaceResistivity
                                ? number(*in.surfaceResistivity, 2) + QStringLiteral(" Ω·m, espesor ") +
                                      number(*in.surfaceThickness, 3) + QStringLiteral(" m")
                                : QStringLiteral("sin capa superficial (ρs = ρ, Cs = 1)");
    std::vector<QStringList> given;
    if (in.fault) {
        const core::FaultInputs& f = *in.fault;
        given.push_back({QStringLiteral("Corriente de falla 3I0"), number(f.faultCurrent, 2) + QStringLiteral(" A")});
        given.push_back({QStringLiteral("Factor de división Sf"), number(f.splitFactor, 3)});
        given.push_back({QStringLiteral("Factor de decremento Df"),
                         number(r.df, 3) + (f.xOverR ? QStringLiteral(" (X/R %1, %2 Hz, tf %3 s)")
                                                           .arg(number(*f.xOverR, 2))
                                                           .arg(f.frequency)
                                                           .arg(number(f.duration, 3))
                                                     : QStringLiteral(" (sin X/R)"))});
    }
    given.push_back({QStringLiteral("Corriente máxima de malla IG"), number(r.gridCurrent, 2) + QStringLiteral(" A")});
    given.push_back({QStringLiteral("Tiempo de despeje ts"), number(in.faultDuration, 3) + QStringLiteral(" s")});
    given.push_back({QStringLiteral("Capa superficial"), surface});
    given.push_back({QStringLiteral("Peso corporal"), QStringLiteral("%1 kg").arg(in.bodyWeight)});
    given.push_back({QStringLiteral("Conductor"), conductorText(input)});
    if (!r.rods.empty())
        given.push_back({QStringLiteral("Barras"), QStringLiteral("%1 de %2 m, diámetro %3 mm")
                                                       .arg(r.rods.size())
                                                       .arg(number(in.rods.length, 2), number(in.rods.diameter * 1000, 1))});
    given.push_back({QStringLiteral("Resistividad usada ρ"), number(r.rho, 2) + QStringLiteral(" Ω·m")});
    c.Table(given, {0.4, 0.6}, false);

    std::vector<QStringList> rows = {{QStringLiteral("Criterio"), QStringLiteral("Valor"), QStringLiteral("Límite"),
                                      QStringLiteral("Margen"), QStringLiteral("Resultado")}};
    // Em and Es are not needed when the GPR criterion decides, and say so.
    const auto row = [&](const QString& what, double value, double limit, bool needed) {
        const QString result = !needed             ? q(core::kSafetyNotNeeded)
                               : value <= limit    ? QStringLiteral("dentro del límite")
                                                   : QStringLiteral("supera el límite");
        rows.push_back({what, volts(value), volts(limit), volts(limit - value), result});
    };
    row(QStringLiteral("Elevación de potencial GPR sin producto frente a la tensión de contacto tolerable"),
        r.gprWithoutProduct, r.eTouch, true);
    if (r.meshVoltagesComputed) {
        row(QStringLiteral("Tensión de malla Em frente a la tensión de contacto tolerable"), r.eMesh, r.eTouch,
            !r.decidedByGpr);
        row(QStringLiteral("Tensión de paso Es frente a la tensión de paso tolerable"), r.eStepGrid, r.eStep,
            !r.decidedByGpr);
    }
    c.Table(rows, {0.36, 0.16, 0.16, 0.16, 0.16}, true);
    c.Paragraph(input.analysis ? QStringLiteral("Esta verificación es una comprobación del análisis numérico, que "
                                                "rige la conclusión (sección Conclusión).")
                               : QStringLiteral("La conclusión del informe (sección Conclusión) es la de esta "
                                                "verificación."));
    if (const std::string note = core::SafetyVoltagesAboveGprNote(r); !note.empty())
        c.Paragraph(q(note));
    if (r.outsideValidity)
        c.Paragraph(q(core::kSafetyValidityWarning));
    c.Paragraph(q(core::SafetyProductInformation(r, format)), true);
    assumptions(c, input);

    // The conductor's fault duty (IEEE Std 80-2013, cláusula 11).
    const core::ConductorMaterial& material = core::kConductorMaterials[in.conductor.material];
    c.Paragraph(QStringLiteral("Conductor: ") + q(material.label) + QStringLiteral(", de ") +
                number(in.conductor.ambient, 1) + QStringLiteral(" °C a ") + number(in.conductor.maximum, 1) +
                QStringLiteral(" °C durante ") + number(in.conductor.duration, 3) + QStringLiteral(" s. ") +
                q(r.conductorText) + QStringLiteral(". ") + q(core::ConductorBasisText(r, format)));
    c.Formula(QStringLiteral("A = I / √((TCAP·10⁻⁴ / (tc αr ρr)) ln((K0 + Tm)/(K0 + Ta))) = ") +
              q(core::AreaText(r.minimumArea, format)));
    c.Table({{QStringLiteral("Material"), q(material.label), QStringLiteral("TCAP"),
              number(material.tcap, 2) + QStringLiteral(" J/(cm³·°C)")},
             {QStringLiteral("Calibre"), in.conductorSize.empty() ? QStringLiteral("—") : q(in.conductorSize),
              QStringLiteral("αr"), q(core::FormatReal(material.alphaR, core::RealLayout::Fixed, 8, 5, format)) +
                                        QStringLiteral(" 1/°C")},
             {QStringLiteral("Sección"),
              in.conductor.areaMm2 ? q(core::AreaText(*in.conductor.areaMm2, format)) : QStringLiteral("sin indicar"),
              QStringLiteral("ρr"), number(material.rhoR, 2) + QStringLiteral(" µΩ·cm")},
             {QStringLiteral("Diámetro"), number(in.conductorDiameter * 1000, 1) + QStringLiteral(" mm"),
              QStringLiteral("K0"), number(material.k0, 0) + QStringLiteral(" °C")},
             {QStringLiteral("Corriente"), number(r.sizingCurrent, 2) + QStringLiteral(" A"), QStringLiteral("Tm"),
              number(in.conductor.maximum, 1) + QStringLiteral(" °C")},
             {QStringLiteral("Sección mínima"), q(core::AreaText(r.minimumArea, format)), QStringLiteral("Ta / tc"),
              number(in.conductor.ambient, 1) + QStringLiteral(" °C / ") + number(in.conductor.duration, 3) +
                  QStringLiteral(" s")}},
            {0.18, 0.34, 0.14, 0.34}, false);
    if (in.fault)
        c.Formula(QStringLiteral("IG = Df · Sf · 3I0 = ") + number(r.gridCurrent, 2) +
                  QStringLiteral(" A,   Df = √(1 + (Ta/tf)(1 − e^(−2tf/Ta))),   Ta = (X/R)/(2πf)"));

    c.Paragraph(QStringLiteral("Tensiones tolerables para una persona de %1 kg (k = %2):")
                    .arg(in.bodyWeight)
                    .arg(number(r.k, 3)));
    c.Formula(QStringLiteral("Cs = 1 − 0,09 (1 − ρ/ρs) / (2 hs + 0,09) = ") + number(r.Cs, 3));
    c.Formula(QStringLiteral("E contacto = (1000 + 1,5 Cs ρs) k / √ts = ") + volts(r.eTouch));
    c.Formula(QStringLiteral("E paso = (1000 + 6 Cs ρs) k / √ts = ") + volts(r.eStep));
    c.Formula(QStringLiteral("GPR sin producto = IG × Rg0 = ") + volts(r.gprWithoutProduct) +
              (r.rods.empty() ? QStringLiteral(",   Rg0 = ρeq / (4 r) + ρeq / L = ")
                              : QStringLiteral(",   Rg0 = ρeq / (4 r) + ρeq / (L + LR) = ")) +
              q(core::SignificantText(r.resistanceWithoutProduct, 3, format)) + QStringLiteral(" Ω"));
    if (r.meshVoltagesComputed) {
        if (r.rods.empty())
            c.Paragraph(
                QStringLiteral("Malla rectangular sin barras: n = na × nb con na = 2 LC / Lp y nb = √(Lp / (4 √A)); "
                               "Ki = 0,644 + 0,148 n; Kh = √(1 + h); Kii = 1 / (2n)^(2/n)."));
        else
            c.Paragraph(QStringLiteral(
                "Malla rectangular con barras en las esquinas o el perímetro: n = na × nb con na = 2 LC / Lp y "
                "nb = √(Lp / (4 √A)); Ki = 0,644 + 0,148 n; Kh = √(1 + h); Kii = 1; "
                "LM = LC + [1,55 + 1,22 Lr / √(Lx² + Ly²)] LR; Ls = 0,75 LC + 0,85 LR."));
        c.Formula(
            QStringLiteral("Km = 1/(2π) [ln(D²/(16 h d) + (D + 2h)²/(8 D d) − h/(4d)) + (Kii/Kh) ln(8/(π(2n − 1)))]"));
        c.Formula(QStringLiteral("Ks = 1/π [1/(2h) + 1/(D + h) + (1/D)(1 − 0,5^(n−2))]"));
        c.Formula(r.rods.empty() ? QStringLiteral("Em = ρ Km Ki IG / LC;   Es = ρ Ks Ki IG / (0,75 LC)")
                                 : QStringLiteral("Em = ρ Km Ki IG / LM;   Es = ρ Ks Ki IG / Ls"));
        c.Table(
            {{QStringLiteral("LC"), number(r.totalLength, 2) + QStringLiteral(" m"), QStringLiteral("n"),
              number(r.n, 3)},
             {QStringLiteral("Lp"), number(r.perimeter, 2) + QStringLiteral(" m"), QStringLiteral("Ki"),
              number(r.Ki, 3)},
             {QStringLiteral("A"), number(r.area, 2) + QStringLiteral(" m²"), QStringLiteral("Km"), number(r.Km, 3)},
             {QStringLiteral("D en Km"), number(r.spacingKm, 2) + QStringLiteral(" m"), QStringLiteral("Ks"),
              number(r.Ks, 3)},
             {QStringLiteral("D en Ks"), number(r.spacingKs, 2) + QStringLiteral(" m"), QStringLiteral("Kii / Kh"),
              number(r.Kii, 3) + QStringLiteral(" / ") + number(r.Kh, 3)}},
            {0.2, 0.3, 0.2, 0.3}, false);
        if (!r.rods.empty())
            c.Table({{QStringLiteral("LR"), number(r.rodsLength, 2) + QStringLiteral(" m"), QStringLiteral("LM"),
                      number(r.lengthMesh, 2) + QStringLiteral(" m")},
                     {QStringLiteral("Barras"), QString::number(r.rods.size()), QStringLiteral("Ls"),
                      number(r.lengthStep, 2) + QStringLiteral(" m")}},
                    {0.2, 0.3, 0.2, 0.3}, false);
    }
    c.Paragraph(
        QStringLiteral("Elecciones conservadoras: D en Km es la mayor de las dos separaciones entre conductores y D en "
                       "Ks la menor; ρ es la mayor entre la resistividad del primer estrato y la resistividad "
                       "equivalente, sin el divisor del producto, porque el producto reduce la resistencia de los "
                       "conductores y no el potencial del terreno que los rodea. Validez de las ecuaciones "
                       "simplificadas: n ≤ 25, 0,25 m ≤ h ≤ 2,5 m, d < 0,25 h y D > 2,5 m."),
        true);
}

// The Wenner readings the layer fields' model was fitted to, the model with
// its quality, and the plot the soil model dialog shows.
void soilSurveySection(ReportComposer& c, const core::SoilSurvey& survey, const core::NumberFormat& format)
{
    const auto number = [&](double value, int digits) {
        return q(core::DigitsText(value, digits, format));
    };
    const bool resistance = survey.kind == core::ReadingValue::Resistance;
    c.Heading(c.Numbered(QStringLiteral("Modelo de terreno")), 40);
    const core::SoilModelFit& fit = survey.fit;
    c.Paragraph(QStringLiteral("Los estratos de la sección Terreno son el modelo de %1 estratos ajustado a estas "
                               "mediciones de resistividad por el método de Wenner (cuatro electrodos en línea, "
                               "separados a). ")
                        .arg(fit.Layers() == 3 ? QStringLiteral("tres") : QStringLiteral("dos")) +
                (resistance ? QStringLiteral("Se midió la resistencia R del instrumento; ρa = 2πaR, o la fórmula "
                                             "de electrodos profundos cuando se indica su profundidad b.")
                            : QStringLiteral("Se anotó la resistividad aparente ρa.")));
    std::vector<QStringList> rows(1);
    for (const core::ReadingFieldInfo& field : core::kReadingFields)
        rows.front() << q(core::ReadingHeading(field.column, survey.kind));
    for (const core::ReadingTexts& r : survey.readings) {
        QStringList& row = rows.emplace_back();
        for (const core::ReadingFieldInfo& field : core::kReadingFields)
            row << q(r.*field.text);
    }
    c.Table(rows, {0.28, 0.24, 0.24, 0.24}, true);

    const auto uncertain = [&](double value, double share, const char* unit) {
        return q(core::UncertainFigureText(value, share, unit, format));
    };
    std::vector<QStringList> model;
    for (std::size_t i = 0; i < fit.Layers(); ++i) {
        model.push_back({QStringLiteral("Resistividad del estrato %1, ρ%1").arg(i + 1),
                         uncertain(fit.soil.rho[i], fit.rhoUncertainty[i], "Ω·m")});
        if (i < fit.soil.thickness.size())
            model.push_back({QStringLiteral("Espesor del estrato %1, h%1").arg(i + 1),
                             uncertain(fit.soil.thickness[i], fit.thicknessUncertainty[i], "m")});
    }
    model.push_back({QStringLiteral("Error RMS del ajuste"), number(fit.rmsPercent, 2) + QStringLiteral(" %")});
    c.Table(model, {0.5, 0.5}, false);
    QStringList notes;
    QStringList far;
    for (const std::string& reading : core::FarReadingTexts(fit, survey.prepared.readings, format))
        far << q(reading);
    if (!far.isEmpty())
        notes << QStringLiteral("Lecturas alejadas de la curva del modelo: ") + far.join(QStringLiteral(", ")) +
                     QLatin1Char('.');
    for (const std::string& warning : survey.prepared.warnings)
        notes << q(warning);
    if (fit.Poor())
        notes << q(core::kPoorFitWarning);
    for (const QString& note : notes)
        c.Paragraph(note, true);

    SoilPlotData plot;
    plot.readings = survey.prepared.readings;
    plot.flagged = fit.flagged;
    plot.model = fit.soil;
    const qreal widthMm = c.Width() / c.Mm(1);
    c.Picture(widthMm, 85, [&](QPainter& painter, const QRectF& box) {
        painter.setFont(c.Fonts().small);
        DrawSoilPlot(painter, box, plot, format);
    });
    c.Paragraph(c.Figure(QStringLiteral("Resistividad aparente medida (círculos; cruces las lecturas alejadas) y la "
                                        "curva del modelo, en escalas logarítmicas.")),
                true);
}

// A typed soil has no readings, but its model still has a curve: the
// apparent resistivity a Wenner survey would read over it.
void typedSoilSection(ReportComposer& c, const core::DesignSnapshot& d)
{
    core::LayeredSoil model;
    for (int layer = 1; layer <= d.Layers(); ++layer) {
        model.rho.push_back(d.state.Rho[static_cast<std::size_t>(layer)]);
        if (layer < d.Layers())
            model.thickness.push_back(d.state.H[static_cast<std::size_t>(layer)] -
                                      (layer > 1 ? d.state.H[static_cast<std::size_t>(layer - 1)] : 0));
    }
    c.Heading(c.Numbered(QStringLiteral("Curva del terreno ingresado")), 60);
    c.Paragraph(QStringLiteral("Los estratos se ingresaron sin mediciones. La curva es la resistividad aparente que "
                               "una medición de Wenner leería sobre este modelo, según la separación a de los "
                               "electrodos."));
    SoilPlotData plot;
    plot.model = model;
    const qreal widthMm = c.Width() / c.Mm(1);
    c.Picture(widthMm, 75, [&](QPainter& painter, const QRectF& box) {
        painter.setFont(c.Fonts().small);
        DrawSoilPlot(painter, box, plot, d.format);
    });
    c.Paragraph(c.Figure(QStringLiteral("Resistividad aparente del modelo de terreno ingresado, en escalas "
                                        "logarítmicas.")),
                true);
}

void compose(ReportComposer& c, const ReportInput& input)
{
    const core::DesignSnapshot& d = input.design;
    // The first page: who signs it, the design and its one conclusion.
    signatureSection(c, input.title);
    gridSection(c, input);
    soilSection(c, d);
    productSection(c, d);
    resultsSection(c, d);
    if (input.safety || input.analysis)
        conclusionSection(c, input);
    // The plan right after, on a page of its own.
    planSection(c, input);
    if (d.soil)
        soilSurveySection(c, *d.soil, d.format);
    else
        typedSoilSection(c, d);
    if (input.safety)
        safetySection(c, input);
    if (input.analysis)
        AnalysisSection(c, *input.analysis, d.format);
    if (input.materials)
        MaterialsSection(c, *input.materials, d.format);
    methodSection(c, d.format);
    notesSection(c);
}

}  // namespace

int RenderDesignReport(QPagedPaintDevice& device, const ReportInput& input)
{
    const ReportFonts fonts = ReportFonts::Make();
    const auto titleBlock = [&](QPainter* painter, qreal width, int page, int pages) {
        return LayTitleBlock(painter, device, fonts, width, input, page, pages);
    };
    ReportComposer counting(device, nullptr, titleBlock, 0);
    compose(counting, input);
    const int pages = counting.Pages();

    QPainter painter(&device);
    ReportComposer drawing(device, &painter, titleBlock, pages);
    compose(drawing, input);
    painter.end();
    return pages;
}
