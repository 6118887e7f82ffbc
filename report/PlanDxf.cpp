#include "PlanDxf.h"

#include "DxfWriter.h"
#include "GridPlan.h"
#include "ReportStyle.h"
#include "SafetyEntries.h"
#include "TitleFields.h"
#include "WholeFile.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace {

// The drawing is a landscape A4 sheet inside its 10 mm margins: the plan
// above, the title block below, both within the sheet's frame; the texts
// are sized for that sheet at the plan's scale.
const QSizeF kSheetMm(277, 190);
constexpr qreal kTickMm = 0.8;       // the dimension lines' oblique ticks, half their length
constexpr qreal kRowMm = 4.5;        // between the title block's rows
constexpr qreal kTitleGapMm = 4;     // between the plan and the title block
constexpr qreal kTitlePadMm = 2.5;   // inside the title block's frame
// CAD programs draw a text in faces up to this much wider than the one the
// plan is measured in: room is kept for it.
constexpr qreal kCadWidening = 1.2;

// A DXF text's height is its capitals' height; the plan measures its texts
// by the font's size, whose capitals stand about 0.72 of it. Written so, a
// text takes in CAD the room the plan gave it.
qreal dxfTextHeight()
{
    static const qreal height = [] {
        QFont font(ReportFonts::Make().body.family());
        font.setPixelSize(200);
        return kPlanTextMm * QFontMetricsF(font).capHeight() / 200;
    }();
    return height;
}

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Paper millimetres of the plan to metres of the drawing: the grid's lower
// left corner at the origin, y upwards.
class SheetToGround {
public:
    SheetToGround(const GridPlan& plan)
        : mmPerMetre_(plan.scale > 0 ? 1000.0 / static_cast<double>(plan.scale) : 1.0),
          left_(plan.grid.left()),
          bottom_(plan.scale > 0 ? plan.grid.bottom() : 0),
          origin_(plan.originMetres)
    {}

    QPointF operator()(QPointF mm) const
    {
        const QPointF metres((mm.x() - left_) / mmPerMetre_, (bottom_ - mm.y()) / mmPerMetre_);
        // A layout's drawing keeps the layout's own origin.
        return origin_.isNull() ? metres : metres + origin_;
    }
    double Length(qreal mm) const { return mm / mmPerMetre_; }

private:
    double mmPerMetre_;
    qreal left_;
    qreal bottom_;
    QPointF origin_;
};

void dimensions(DxfDrawing& dxf, const GridPlan& plan, const SheetToGround& ground)
{
    for (const PlanDimension& d : plan.dimensions) {
        for (const QLineF& line : {d.line, d.extensionA, d.extensionB})
            dxf.Line(kLayerCotas, ground(line.p1()), ground(line.p2()));
        for (const QPointF end : {d.line.p1(), d.line.p2()})
            dxf.Line(kLayerCotas, ground(end - QPointF(kTickMm, -kTickMm)), ground(end + QPointF(kTickMm, -kTickMm)));
        dxf.CentredText(kLayerCotas, ground(d.label.centre), ground.Length(dxfTextHeight()), d.label.text,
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
                             ground.Length(dxfTextHeight()), label.text);
        else
            dxf.CentredText(kLayerTextos, ground(label.centre), ground.Length(dxfTextHeight()), label.text,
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
QString originNote(const PlanExport& in)
{
    if (in.layout)
        return QStringLiteral("Unidades: metros, a tamaño real (1 unidad = 1 m). Origen: el del trazado; x hacia la "
                              "derecha, y hacia arriba.");
    return QStringLiteral("Unidades: metros, a tamaño real (1 unidad = 1 m). Origen: esquina inferior izquierda de "
                          "la malla; x a lo ancho, y a lo largo (hacia arriba).");
}

// The title block's texts: short ones two to a row, notes across it,
// each wrapped to the room it has.
struct TitleTexts {
    std::vector<QString> fields;  // "Proyecto: ...", two columns
    std::vector<QString> notes;   // across the whole block
};

TitleTexts titleTexts(const PlanExport& in, const std::vector<QString>& planNotes, std::int64_t scale)
{
    TitleTexts t;
    t.fields.push_back(QStringLiteral("Plano de la malla de puesta a tierra"));
    t.fields.push_back(QStringLiteral("Plano N.º: ") + in.drawingNumber);
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        t.fields.push_back(utf8(std::string(field.label)) + QStringLiteral(": ") + in.title[field.id]);
    t.fields.push_back(QStringLiteral("Fecha: ") + in.title.fecha);
    t.fields.push_back(QStringLiteral("Programa: ") + in.programVersion);
    t.notes = planNotes;
    if (!in.rodsNote.isEmpty())
        t.notes.push_back(in.rodsNote);
    t.notes.push_back(originNote(in));
    if (scale > 0)
        t.notes.push_back(QStringLiteral("Hoja A4 apaisada; escala 1:%1; textos y cotas dimensionados para esa hoja.")
                              .arg(scale));
    return t;
}

// Lines of `text` no wider than `widthMm` at the plan's text height,
// broken between words, and inside a word longer than a line.
std::vector<QString> wrapped(const QString& text, qreal widthMm, const QFontMetricsF& metrics, qreal mmPerUnit)
{
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) * mmPerUnit <= widthMm; };
    std::vector<QString> lines;
    QString line;
    for (QString word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(longer)) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines.push_back(line);
        while (!fits(word) && word.size() > 1) {
            qsizetype cut = word.size() - 1;
            while (cut > 1 && !fits(word.left(cut)))
                --cut;
            lines.push_back(word.left(cut));
            word = word.mid(cut);
        }
        line = word;
    }
    lines.push_back(line);
    return lines;
}

// The title block's rows laid out: each line with its left edge on the sheet.
struct TitleLine {
    QString text;
    QPointF at;  // mm, left end of the baseline
};
struct TitleLayout {
    std::vector<TitleLine> lines;
    qreal height = 0;  // mm, frame included
};

TitleLayout layTitle(const TitleTexts& texts, const QString& fontFamily, qreal top)
{
    QFont font(fontFamily);
    font.setPixelSize(200);
    const QFontMetricsF metrics(font);
    // The plan's measure (its font's size is the text height), with room for
    // a CAD face a little wider than the one measured.
    const qreal mmPerUnit = kPlanTextMm / 200 * kCadWidening;
    const qreal inner = kSheetMm.width() - 2 * kTitlePadMm;
    const qreal column = (inner - kTitlePadMm) / 2;
    TitleLayout layout;
    std::vector<QString> left, right;
    const std::size_t half = (texts.fields.size() + 1) / 2;
    for (std::size_t k = 0; k < texts.fields.size(); ++k) {
        for (const QString& line : wrapped(texts.fields[k], column, metrics, mmPerUnit))
            (k < half ? left : right).push_back(line);
    }
    const qreal firstBaseline = top + kTitlePadMm + kRowMm - (kRowMm - kPlanTextMm) / 2;
    for (std::size_t k = 0; k < left.size(); ++k)
        layout.lines.push_back({left[k], {kTitlePadMm, firstBaseline + kRowMm * static_cast<qreal>(k)}});
    for (std::size_t k = 0; k < right.size(); ++k)
        layout.lines.push_back(
            {right[k], {kTitlePadMm * 2 + column, firstBaseline + kRowMm * static_cast<qreal>(k)}});
    qreal baseline = firstBaseline + kRowMm * static_cast<qreal>(std::max(left.size(), right.size()));
    for (const QString& note : texts.notes) {
        for (const QString& line : wrapped(note, inner, metrics, mmPerUnit)) {
            layout.lines.push_back({line, {kTitlePadMm, baseline}});
            baseline += kRowMm;
        }
    }
    layout.height = baseline - kRowMm + (kRowMm - kPlanTextMm) / 2 + kTitlePadMm - top;
    return layout;
}

// The sheet's frame and the title block's, and its texts.
void titleBlock(DxfDrawing& dxf, const TitleLayout& title, qreal top, const SheetToGround& ground)
{
    const auto frame = [&](qreal y0, qreal y1) {
        const QPointF corners[] = {{0, y0}, {kSheetMm.width(), y0}, {kSheetMm.width(), y1}, {0, y1}};
        for (int i = 0; i < 4; ++i)
            dxf.Line(kLayerRotulo, ground(corners[i]), ground(corners[(i + 1) % 4]));
    };
    frame(0, kSheetMm.height());
    frame(top, kSheetMm.height());
    for (const TitleLine& line : title.lines)
        dxf.Text(kLayerRotulo, ground(line.at), ground.Length(dxfTextHeight()), line.text);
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
    // The legend names the study's conductor when its values can be read,
    // and the rods' size whenever they are drawn.
    core::SafetyEntries all = core::SafetyEntries::FromTexts(texts);
    if (const std::optional<core::SafetyInputs> inputs = core::ReadSafetyEntries(all, plan.format))
        plan.legend = StudyLegend(*inputs, plan.format);
    else if (layout) {
        core::SafetyInputs rodsOnly;
        rodsOnly.rods = *layout;
        plan.legend.rods = StudyLegend(rodsOnly, plan.format).rods;
    }
}

QByteArray PlanDxf(const PlanExport& in)
{
    // The title block's height first (its notes are the plan's, which do
    // not depend on the room it gets), then the plan in what is left above.
    const QString face = ReportFonts::Make().body.family();
    // The scale the plan takes can change a note's wrapping: settled in a
    // few rounds, the title block never taller than the room left for it.
    const auto planIn = [&](QSizeF area) {
        return in.layout ? PlanLayout(*in.layout, area, face, in.format, in.legend, kCadWidening)
                         : PlanGrid(in.grid, area, face, in.format, in.rods, in.legend, kCadWidening);
    };
    GridPlan plan = planIn(kSheetMm);
    qreal titleHeight = layTitle(titleTexts(in, plan.notes, plan.scale), face, 0).height;
    for (int round = 0; round < 3; ++round) {
        const QSizeF planArea(kSheetMm.width(), kSheetMm.height() - titleHeight - kTitleGapMm);
        plan = planIn(planArea);
        const qreal needed = layTitle(titleTexts(in, plan.notes, plan.scale), face, 0).height;
        if (needed <= titleHeight)
            break;
        titleHeight = needed;
    }
    const qreal titleTop = kSheetMm.height() - titleHeight;
    const TitleLayout title = layTitle(titleTexts(in, plan.notes, plan.scale), face, titleTop);
    const SheetToGround ground(plan);

    DxfDrawing dxf;
    dxf.AddLayer(kLayerConductores, DxfDrawing::Red);
    dxf.AddLayer(kLayerBarras, DxfDrawing::Green);
    if (in.layout) {
        bool gridFence = false;
        for (const core::FenceLine& f : in.layout->fences)
            gridFence = gridFence || f.group.empty();
        if (gridFence)
            dxf.AddLayer(kLayerCerco, DxfDrawing::Cyan);
        for (const core::MetalGroup& g : in.layout->separate) {
            dxf.AddLayer(SeparateMetalLayer(g.name), DxfDrawing::White);
            if (std::any_of(in.layout->fences.begin(), in.layout->fences.end(),
                            [&](const core::FenceLine& f) { return f.group == g.name; }))
                dxf.AddLayer(SeparateFenceLayer(g.name), DxfDrawing::Cyan);
        }
    }
    dxf.AddLayer(kLayerCotas, DxfDrawing::Cyan);
    dxf.AddLayer(kLayerTextos, DxfDrawing::White);
    dxf.AddLayer(kLayerRotulo, DxfDrawing::Blue);
    dxf.AddNote(QStringLiteral("Plano de la malla de puesta a tierra, ") + in.programVersion);
    dxf.AddNote(originNote(in));

    // The grid in its own metres, exactly where the calculation puts it.
    for (const QLineF& conductor : plan.conductorsMetres)
        dxf.Line(kLayerConductores, conductor.p1(), conductor.p2());
    if (plan.scale > 0 && !in.layout) {
        for (const core::RodPosition& rod : in.rods)
            dxf.Circle(kLayerBarras, QPointF(rod.x, rod.y), ground.Length(plan.rodRadiusMm));
    }
    if (plan.scale > 0 && in.layout) {
        for (const QPointF& rod : plan.rodsMetres)
            dxf.Circle(kLayerBarras, rod, ground.Length(plan.rodRadiusMm));
        // Each group on its own layers, in the layout's own metres.
        for (const core::MetalGroup& g : in.layout->separate) {
            const QString metal = SeparateMetalLayer(g.name);
            for (const core::LayoutConductor& c : g.conductors)
                dxf.Line(metal, QPointF(c.a.x, c.a.y), QPointF(c.b.x, c.b.y));
            for (const core::LayoutRod& r : g.rods)
                dxf.Circle(metal, QPointF(r.at.x, r.at.y), ground.Length(plan.rodRadiusMm * 0.6));
        }
        for (const core::FenceLine& f : in.layout->fences)
            dxf.Line(f.group.empty() ? kLayerCerco : SeparateFenceLayer(f.group), QPointF(f.a.x, f.a.y),
                     QPointF(f.b.x, f.b.y));
    }
    dimensions(dxf, plan, ground);
    texts(dxf, plan, ground);
    titleBlock(dxf, title, titleTop, ground);
    return dxf.Bytes();
}

namespace {

// A layer name any release reads: letters, digits, "-", "_" and "$", in
// capitals; anything else becomes "_".
QString layerNamed(const QString& prefix, const std::string& group)
{
    QString name = prefix;
    for (const QChar c : QString::fromStdString(group).toUpper()) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('$');
        name += plain ? c : QLatin1Char('_');
    }
    return name;
}

}  // namespace

QString SeparateMetalLayer(const std::string& group) { return layerNamed(QStringLiteral("METAL-"), group); }
QString SeparateFenceLayer(const std::string& group) { return layerNamed(QStringLiteral("CERCO-"), group); }

QString WritePlanDxf(const QString& path, const PlanExport& plan)
{
    const QByteArray bytes = PlanDxf(plan);
    const std::string problem =
        core::WriteWholeFile(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()));
    return QString::fromStdString(problem);
}
