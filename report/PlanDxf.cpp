#include "PlanDxf.h"

#include "DxfWriter.h"
#include "GridPlan.h"
#include "ReportStyle.h"
#include "SafetyEntries.h"
#include "TitleFields.h"
#include "WholeFile.h"

#include <QFile>

namespace {

// The plan is laid out as on a landscape A4 sheet inside its margins; its
// texts are sized for that sheet at the plan's scale.
const QSizeF kSheetMm(267, 180);
constexpr qreal kTickMm = 0.8;       // the dimension lines' oblique ticks, half their length
constexpr qreal kRowMm = 5;          // between the title block's rows
constexpr qreal kTitleGapMm = 8;     // between the sheet and the title block
constexpr qreal kTitlePadMm = 2.5;  // inside the title block's frame

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Paper millimetres of the plan to metres of the drawing: the grid's lower
// left corner at the origin, y upwards.
class SheetToGround {
public:
    SheetToGround(const GridPlan& plan)
        : mmPerMetre_(plan.scale > 0 ? 1000.0 / static_cast<double>(plan.scale) : 1.0),
          left_(plan.grid.left()),
          bottom_(plan.scale > 0 ? plan.grid.bottom() : 0)
    {}

    QPointF operator()(QPointF mm) const { return {(mm.x() - left_) / mmPerMetre_, (bottom_ - mm.y()) / mmPerMetre_}; }
    double Length(qreal mm) const { return mm / mmPerMetre_; }

private:
    double mmPerMetre_;
    qreal left_;
    qreal bottom_;
};

void dimensions(DxfDrawing& dxf, const GridPlan& plan, const SheetToGround& ground)
{
    for (const PlanDimension& d : plan.dimensions) {
        for (const QLineF& line : {d.line, d.extensionA, d.extensionB})
            dxf.Line(kLayerCotas, ground(line.p1()), ground(line.p2()));
        for (const QPointF end : {d.line.p1(), d.line.p2()})
            dxf.Line(kLayerCotas, ground(end - QPointF(kTickMm, -kTickMm)), ground(end + QPointF(kTickMm, -kTickMm)));
        dxf.CentredText(kLayerCotas, ground(d.label.centre), ground.Length(kPlanTextMm), d.label.text,
                        d.label.vertical ? 90 : 0);
    }
}

void texts(DxfDrawing& dxf, const GridPlan& plan, const SheetToGround& ground)
{
    for (const PlanLabel& label : plan.labels) {
        // CAD draws its own face, wider or narrower than the one measured:
        // a legend grows away from its sample, not over it.
        if (label.fromLeft)
            dxf.TextFromLeft(kLayerTextos, ground(QPointF(label.Box().left() + 0.5, label.centre.y())),
                             ground.Length(kPlanTextMm), label.text);
        else
            dxf.CentredText(kLayerTextos, ground(label.centre), ground.Length(kPlanTextMm), label.text,
                            label.vertical ? 90 : 0);
    }
    if (plan.scale <= 0)
        return;
    dxf.Line(kLayerTextos, ground(plan.scaleBar.p1()), ground(plan.scaleBar.p2()));
    for (const QLineF& tick : plan.scaleTicks)
        dxf.Line(kLayerTextos, ground(tick.p1()), ground(tick.p2()));
    dxf.Line(kLayerTextos, ground(plan.legendSample.p1()), ground(plan.legendSample.p2()), DxfDrawing::Red);
    if (plan.rodLegendSample)
        dxf.Circle(kLayerTextos, ground(*plan.rodLegendSample), ground.Length(plan.rodRadiusMm), DxfDrawing::Green);
}

// Where the drawing's origin is and how it reads.
QString originNote()
{
    return QStringLiteral("Unidades: metros, a tamaño real (1 unidad = 1 m). Origen: esquina inferior izquierda de "
                          "la malla; x a lo ancho, y a lo largo (hacia arriba).");
}

std::vector<QString> titleRows(const PlanExport& in, const GridPlan& plan)
{
    std::vector<QString> rows{QStringLiteral("Plano de la malla de puesta a tierra")};
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        rows.push_back(utf8(std::string(field.label)) + QStringLiteral(": ") + in.title[field.id]);
    rows.push_back(QStringLiteral("Fecha: ") + in.title.fecha);
    rows.push_back(QStringLiteral("Programa: ") + in.programVersion);
    for (const QString& note : plan.notes)
        rows.push_back(note);
    if (!in.rodsNote.isEmpty())
        rows.push_back(in.rodsNote);
    rows.push_back(originNote());
    if (plan.scale > 0)
        rows.push_back(QStringLiteral("Textos y cotas dimensionados para imprimir a escala 1:%1 en A4 apaisado.")
                           .arg(plan.scale));
    return rows;
}

// The title block under the sheet: a frame round one row per text.
void titleBlock(DxfDrawing& dxf, const std::vector<QString>& rows, const SheetToGround& ground)
{
    const qreal top = kSheetMm.height() + kTitleGapMm;
    const qreal bottom = top + kTitlePadMm * 2 + kRowMm * static_cast<qreal>(rows.size());
    const QPointF corners[] = {{0, top}, {kSheetMm.width(), top}, {kSheetMm.width(), bottom}, {0, bottom}};
    for (int i = 0; i < 4; ++i)
        dxf.Line(kLayerRotulo, ground(corners[i]), ground(corners[(i + 1) % 4]));
    qreal baseline = top + kTitlePadMm + kRowMm - (kRowMm - kPlanTextMm) / 2;
    for (const QString& row : rows) {
        dxf.Text(kLayerRotulo, ground(QPointF(kTitlePadMm, baseline)), ground.Length(kPlanTextMm), row);
        baseline += kRowMm;
    }
}

}  // namespace

void PlaceStudyRods(PlanExport& plan, const std::array<std::string, core::kSafetyFieldCount>& texts)
{
    core::SafetyEntries entries = core::SafetyEntries::FromTexts(texts);
    const std::optional<core::RodLayout> layout = core::ReadRodLayout(entries, plan.format);
    plan.rods = layout ? core::RodPositions(plan.grid, *layout) : std::vector<core::RodPosition>{};
    plan.rodsNote = layout ? QString()
                           : QStringLiteral("Las barras no se dibujan: corrija sus valores en la verificación de "
                                            "seguridad.");
}

QByteArray PlanDxf(const PlanExport& in)
{
    const GridPlan plan = PlanGrid(in.grid, kSheetMm, ReportFonts::Make().body.family(), in.format, in.rods);
    const SheetToGround ground(plan);

    DxfDrawing dxf;
    dxf.AddLayer(kLayerConductores, DxfDrawing::Red);
    dxf.AddLayer(kLayerBarras, DxfDrawing::Green);
    dxf.AddLayer(kLayerCotas, DxfDrawing::Cyan);
    dxf.AddLayer(kLayerTextos, DxfDrawing::White);
    dxf.AddLayer(kLayerRotulo, DxfDrawing::Blue);
    dxf.AddNote(QStringLiteral("Plano de la malla de puesta a tierra, ") + in.programVersion);
    dxf.AddNote(originNote());

    // The grid in its own metres, exactly where the calculation puts it.
    for (const QLineF& conductor : plan.conductorsMetres)
        dxf.Line(kLayerConductores, conductor.p1(), conductor.p2());
    if (plan.scale > 0) {
        for (const core::RodPosition& rod : in.rods)
            dxf.Circle(kLayerBarras, QPointF(rod.x, rod.y), ground.Length(plan.rodRadiusMm));
    }
    dimensions(dxf, plan, ground);
    texts(dxf, plan, ground);
    titleBlock(dxf, titleRows(in, plan), ground);
    return dxf.Bytes();
}

QString WritePlanDxf(const QString& path, const PlanExport& plan)
{
    const QByteArray bytes = PlanDxf(plan);
    const std::string problem =
        core::WriteWholeFile(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()));
    return QString::fromStdString(problem);
}
