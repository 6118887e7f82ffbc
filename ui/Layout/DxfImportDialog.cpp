/*
 * Lets the user say what each layer of a DXF drawing stands for and turns the drawing into a grid
 * layout, trying the import again after each change. The widgets hold the choices: mapping() reads
 * the layer table and settings() reads the unit and the three numeric fields. Review passes both
 * to core::LayoutFromDxf, checks the layout that results and keeps it in import_ only if it has no
 * problem. The import button is enabled, and the dialog accepted, only while import_ holds a
 * value. Source() then puts together the file name, the layers' mapping and the settings of the
 * last good import.
 */
#include "Layout/DxfImportDialog.h"

#include "common/Utf8Text.h"
#include "common/RegionalNumbers.h"
#include "Errors.h"
#include "LayoutElements.h"
#include "LayoutFigures.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Indexed by the value of core::LayerUse: the constructor turns a proposed use into a combo index
// and mapping() turns the index back. Reordering these texts without the enum would give layers
// another use.
const char* const kUses[] = {"Nada", "Conductores de la malla", "Barras", "Metal aparte", "Líneas de cerco"};
// In the order of the counts each layer carries, as the title and the count of a column are both
// found by the same index.
const char* const kKindTitles[core::kDxfKinds] = {"Líneas", "Polilíneas", "Arcos", "Círculos", "Puntos", "Bloques"};

struct UnitChoice {
    const char* name;
    double metres;
};
// The factor is the metres in one drawing unit, so 250 centímetros make 250 × 0.01 = 2.5 m. Metres
// must stay first, as index 0 is what the combo starts with when the drawing gives no unit.
constexpr std::array<UnitChoice, 5> kUnits{
    {{"metros", 1}, {"milímetros", 0.001}, {"centímetros", 0.01}, {"pulgadas", 0.0254}, {"pies", 0.3048}}};

QString unitName(double metres)
{
    for (const UnitChoice& unit : kUnits) {
        // An exact comparison: a name is found only when the factor is the very same double as in
        // the table, and any other factor gives an empty string.
        if (unit.metres == metres)
            return QString::fromUtf8(unit.name);
    }
    return QString();
}

}  // namespace

// Builds the widgets in an order that Review depends on: it reads the table, the unit and the
// three fields, and writes to the summary and the import button. Hence the single call to it comes
// last, when all of them exist.
DxfImportDialog::DxfImportDialog(core::DxfDrawing drawing, const QString& fileName,
                                 const core::DxfImportSettings& start, QWidget* parent)
    : QDialog(parent), drawing_(std::move(drawing)), fileName_(fileName), start_(start), format_(RegionalFormat())
{
    setObjectName(QStringLiteral("dlgImportarTrazado"));
    setWindowTitle(QStringLiteral("Importar trazado"));
    // Decides how the unit is settled for the whole dialog: with a value here the unit is shown as
    // fixed text, and without one the user picks it from a combo.
    if (drawing_.insunits)
        drawingUnit_ = core::MetresPerDxfUnit(*drawing_.insunits);

    auto* main = new QVBoxLayout(this);
    // Where the drawing lies, in its own units: its origin is kept.
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    // Takes in both ends of each segment and the position of each mark. The limits start reversed,
    // the lowest at the greatest double and the highest at its negative, so the first point sets
    // all four.
    for (const core::DxfLayer& layer : drawing_.layers) {
        for (const core::DxfSegment& s : layer.segments) {
            for (const core::DxfPoint& p : {s.a, s.b}) {
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        for (const core::DxfMark& m : layer.marks) {
            x0 = std::min(x0, m.at.x), y0 = std::min(y0, m.at.y), x1 = std::max(x1, m.at.x), y1 = std::max(y1, m.at.y);
        }
    }
    const auto n = [this](double v) { return Utf8Text(core::ExactText(v, format_)); };
    QString where = QStringLiteral("Archivo: %1").arg(fileName_);
    // Still reversed if the drawing has no segment and no mark; the sentence about its extent is
    // then left out instead of showing the starting values.
    if (x0 <= x1)
        where += QStringLiteral("\nEl dibujo va de (%1; %2) a (%3; %4) en sus unidades; se conserva su origen.")
                     .arg(n(x0), n(y0), n(x1), n(y1));
    if (drawing_.bulges > 0)
        where += QStringLiteral("\n%1 arcos dentro de polilíneas se partieron en cuerdas.").arg(drawing_.bulges);
    auto* header = new QLabel(where, this);
    header->setObjectName(QStringLiteral("lblDibujo"));
    header->setWordWrap(true);
    main->addWidget(header);

    layers = new QTableWidget(static_cast<int>(drawing_.layers.size()), 9, this);
    layers->setObjectName(QStringLiteral("tblCapas"));
    layers->setAccessibleName(QStringLiteral("Capas del dibujo"));
    QStringList titles{QStringLiteral("Capa")};
    for (const char* title : kKindTitles)
        titles << QString::fromUtf8(title);
    titles << QStringLiteral("Uso") << QStringLiteral("Grupo");
    layers->setHorizontalHeaderLabels(titles);
    // The counts as narrow as they are; the layer's name takes what is left.
    layers->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for all the columns, which would otherwise overwrite the modes set
    // for the name and the group.
    layers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layers->horizontalHeader()->setSectionResizeMode(kGroupColumn, QHeaderView::Interactive);
    layers->setColumnWidth(kGroupColumn, 110);
    for (std::size_t r = 0; r < drawing_.layers.size(); ++r) {
        const core::DxfLayer& layer = drawing_.layers[r];
        const int row = static_cast<int>(r);
        const auto fixed = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            // Names and counts describe the drawing and cannot be edited. The group's item, made
            // below without this helper, keeps its editable flag.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            layers->setItem(row, column, item);
        };
        fixed(0, Utf8Text(layer.name));
        for (std::size_t k = 0; k < core::kDxfKinds; ++k)
            fixed(static_cast<int>(k) + 1, QString::number(layer.counts[k]));
        // The use and the group start from a proposal based on the layer's name alone; the user
        // can change either one.
        const core::LayerMapping proposed = core::DefaultLayerMapping(layer.name);
        auto* use = new QComboBox(layers);
        for (const char* text : kUses)
            use->addItem(QString::fromUtf8(text));
        use->setCurrentIndex(static_cast<int>(proposed.use));
        use->setAccessibleName(QStringLiteral("Uso de la capa %1").arg(Utf8Text(layer.name)));
        layers->setCellWidget(row, kUseColumn, use);
        layers->setItem(row, kGroupColumn, new QTableWidgetItem(Utf8Text(proposed.group)));
        // Connected after setCurrentIndex, so that setting the proposal does not call Review while
        // the dialog is only half built.
        connect(use, &QComboBox::currentIndexChanged, this, [this] { Review(); });
    }
    main->addWidget(layers, 1);

    auto* form = new QFormLayout;
    if (drawingUnit_) {
        form->addRow(QStringLiteral("Unidades"),
                     new QLabel(QStringLiteral("%1 ($INSUNITS %2)").arg(unitName(*drawingUnit_)).arg(*drawing_.insunits),
                                this));
    } else {
        // This combo is made only on this branch, so code that reads it must first make sure that
        // drawingUnit_ is empty, as settings() does.
        units = new QComboBox(this);
        units->setObjectName(QStringLiteral("cmbUnidades"));
        for (const UnitChoice& unit : kUnits)
            units->addItem(QString::fromUtf8(unit.name));
        units->setCurrentIndex(0);
        form->addRow(QStringLiteral("&Unidades del dibujo (no las dice)"), units);
        connect(units, &QComboBox::currentIndexChanged, this, [this] { Review(); });
    }
    const auto field = [&](const char* name, const char* label, double value) {
        auto* edit = new QLineEdit(n(value), this);
        edit->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(label), edit);
        // editingFinished comes with Enter or on leaving the field, not with every key, so a
        // half-typed number is not reported as a problem.
        connect(edit, &QLineEdit::editingFinished, this, [this] { Review(); });
        return edit;
    };
    edtProfundidad = field("edtImportProfundidad", "Profundidad de lo dibujado sin z (m)", start_.depth);
    edtLargoBarras = field("edtImportLargoBarras", "Largo de las barras (m)", start_.rodLength);
    // Kept in metres but shown in millimetres: 0.005 m appears as 5, and settings() multiplies by
    // 0.001 on the way back.
    edtTolerancia = field("edtImportTolerancia", "Unir extremos a menos de (mm)", start_.tolerance * 1000);
    main->addLayout(form);
    // Connected after the rows are filled, as setting their items also emits cellChanged. Only the
    // group column matters here; the combos report their own changes.
    connect(layers, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (column == kGroupColumn)
            Review();
    });

    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("lblResumenImportacion"));
    summary->setWordWrap(true);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary->setFocusPolicy(Qt::StrongFocus);
    main->addWidget(summary);

    auto* buttons = new QDialogButtonBox(this);
    btnImportar = buttons->addButton(QStringLiteral("&Importar"), QDialogButtonBox::AcceptRole);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnCancelar = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelarImportacion"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Reviews once more so that what is accepted matches what the widgets hold at this moment.
        // If that finds a problem, the dialog stays open with the reason in the summary.
        Review();
        if (import_)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);
    resize(1000, 560);
    Review();
}

// Gives one entry per table row, in the order of drawing_.layers, which is what lets Source()
// match them by index. Each row must have the combo the constructor put there, as the cast is not
// checked.
std::vector<core::LayerMapping> DxfImportDialog::mapping() const
{
    std::vector<core::LayerMapping> all;
    for (int row = 0; row < layers->rowCount(); ++row) {
        const auto* use = static_cast<QComboBox*>(layers->cellWidget(row, kUseColumn));
        const QTableWidgetItem* group = layers->item(row, kGroupColumn);
        all.push_back({static_cast<core::LayerUse>(use->currentIndex()),
                       group ? group->text().trimmed().toStdString() : std::string()});
    }
    return all;
}

// Starts from the settings the dialog was given, so whatever it has no field for passes through
// unchanged. The caller must pass an empty problem: any text already in it makes every field be
// skipped and the result be none.
std::optional<core::DxfImportSettings> DxfImportDialog::settings(QString& problem) const
{
    core::DxfImportSettings s = start_;
    // A combo with nothing selected has index -1; max turns that into 0, metres, instead of
    // indexing before the table.
    s.metresPerUnit = drawingUnit_ ? *drawingUnit_ : kUnits[static_cast<std::size_t>(std::max(0, units->currentIndex()))].metres;
    const auto read = [&](QLineEdit* edit, const QString& what, double low, double high, double& into, double scale) {
        // Only the first bad field is reported; the ones after it are not even read.
        if (!problem.isEmpty())
            return;
        try {
            const double value = static_cast<double>(core::ParseReal(edit->text().toStdString(), format_));
            // The lower limit is excluded and the upper one included, both in the unit of the
            // field, before scaling: a tolerance of 1000 mm passes and becomes 1 m, while 0 is
            // refused. Text that is no number ends in the same message through the empty catch.
            if (value > low && value <= high) {
                into = value * scale;
                return;
            }
        } catch (const core::Exception&) {
        }
        problem = QStringLiteral("%1 debe ser un número mayor que %2 y de hasta %3.")
                      .arg(what, Utf8Text(core::ExactText(low, format_)), Utf8Text(core::ExactText(high, format_)));
    };
    read(edtProfundidad, QStringLiteral("La profundidad"), 0, 100, s.depth, 1);
    read(edtLargoBarras, QStringLiteral("El largo de las barras"), 0, 100, s.rodLength, 1);
    read(edtTolerancia, QStringLiteral("La tolerancia"), 0, 1000, s.tolerance, 0.001);
    if (!problem.isEmpty())
        return std::nullopt;
    return s;
}

void DxfImportDialog::Review()
{
    // Dropped before anything is tried, so that no failure below can leave the import of earlier
    // choices ready to be accepted.
    import_.reset();
    QString problem;
    const std::optional<core::DxfImportSettings> s = settings(problem);
    if (s) {
        try {
            core::DxfImport made = core::LayoutFromDxf(drawing_, mapping(), *s);
            const std::vector<core::LayoutElement> rows = core::ElementsOf(made.layout);
            // An import can succeed and still give a layout that breaks the layout's own rules;
            // its message then reaches the summary just as a DxfError does.
            if (const std::optional<std::string> wrong = core::LayoutProblem(rows))
                problem = Utf8Text(*wrong);
            else {
                import_ = std::move(made);
                // Kept together with the import it produced. A later failed review clears import_
                // but leaves used_ as it was.
                used_ = *s;
            }
        } catch (const core::DxfError& error) {
            problem = Utf8Text(error.what());
        }
    }
    btnImportar->setEnabled(import_.has_value());
    if (!import_) {
        summary->setText(QStringLiteral("No se puede importar: %1").arg(problem));
        return;
    }
    const core::GridLayout& layout = import_->layout;
    const core::LayoutFigures f = core::MeasureLayout(layout);
    std::size_t separate = 0;
    // Conductors and rods count alike, over all the groups: one with 4 conductors and 1 rod and
    // another with 2 conductors give 7.
    for (const core::MetalGroup& g : layout.separate)
        separate += g.conductors.size() + g.rods.size();
    summary->setText(
        QStringLiteral("Se importarán %1 conductores y %2 barras de la malla (%3 m, %4 m²), %5 elementos de metal "
                       "aparte y %6 líneas de cerco.\nSe unieron %7 extremos a menos de la tolerancia, se fusionaron "
                       "%8 conductores repetidos o superpuestos y se descartaron %9 piezas más cortas que la tolerancia.")
            .arg(layout.conductors.size())
            .arg(layout.rods.size())
            .arg(Utf8Text(core::DigitsText(f.conductorLength, 0, format_)), Utf8Text(core::DigitsText(f.area, 0, format_)))
            .arg(separate)
            .arg(layout.fences.size())
            .arg(import_->joined)
            .arg(import_->merged)
            .arg(import_->dropped));
}

// Meant for after the dialog is accepted: the mapping is read from the table now, while used_
// dates from the last successful review, and accepting runs that review just before closing.
core::ImportedDrawing DxfImportDialog::Source() const
{
    core::ImportedDrawing source{fileName_.toStdString(), {}, used_};
    const std::vector<core::LayerMapping> all = mapping();
    // Pairs each layer's name with the mapping of its row; the double limit keeps the index within
    // both lists.
    for (std::size_t i = 0; i < drawing_.layers.size() && i < all.size(); ++i)
        source.layers.push_back({drawing_.layers[i].name, all[i]});
    return source;
}
