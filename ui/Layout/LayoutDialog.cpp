/*
 * Edits a grid layout held as a flat list of elements, shown at once in a table, on a plan and as
 * measured figures. Cell edits, added or removed rows and generated shapes build a new list and
 * source and hand both to change(), which pushes an undo command; the push runs the command at
 * once, and it calls apply() to replace the state and redraw the views. Undo and redo come back
 * through the same apply(). Selection travels both ways between table and plan as row numbers, and
 * filling_ marks the program's own table updates so that their signals are not taken for the
 * user's. Closing with accept() depends on core::LayoutProblem finding nothing.
 */
#include "Layout/LayoutDialog.h"

#include "common/Utf8Text.h"
#include "Layout/LayoutPlanView.h"
#include "common/BoxTexts.h"
#include "common/ErrorReporter.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "Errors.h"
#include "LayoutFigures.h"
#include "MeshShape.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// In the order of core::ElementColumn, since fillTable() and cellEdited() cast a column's index
// straight to that enum. A column moved here without the enum would put values under the wrong
// title.
const char* const kColumnTitles[core::kElementColumns] = {"Tipo",          "x1 (m)",    "y1 (m)",
                                                          "x2 (m)",        "y2 (m)",    "Profundidad (m)",
                                                          "Largo (m)",     "Diámetro (mm)", "Grupo"};

// The columns an element of each kind has a value in.
bool holds(core::ElementKind kind, core::ElementColumn column)
{
    using C = core::ElementColumn;
    // A rod is one point with a length, so it has no second end; a fence line has neither depth
    // nor diameter. fillTable() makes the cells that get false here read-only, which is what keeps
    // an edit from reaching cellEdited() for a value the element does not have.
    switch (column) {
        case C::X2:
        case C::Y2: return kind != core::ElementKind::Rod;
        case C::Profundidad:
        case C::Diametro: return kind != core::ElementKind::Fence;
        case C::Largo: return kind == core::ElementKind::Rod;
        default: return true;
    }
}

}  // namespace

// One step of the table: the rows and the source before and after.
class LayoutDialog::Change : public QUndoCommand {
public:
    // Takes whole lists by value, not differences, so a step depends on no other step to be
    // undone, at the price of two full copies of the table for each edit.
    Change(LayoutDialog& dialog, std::vector<core::LayoutElement> before, core::LayoutSource sourceBefore,
           std::vector<core::LayoutElement> after, core::LayoutSource sourceAfter, const QString& what)
        : QUndoCommand(what), dialog_(dialog), before_(std::move(before)), after_(std::move(after)),
          sourceBefore_(std::move(sourceBefore)), sourceAfter_(std::move(sourceAfter))
    {}
    // apply() takes its arguments by value, so the command keeps its own lists and can be undone
    // and redone any number of times.
    void undo() override { dialog_.apply(before_, sourceBefore_); }
    // Also runs when the command is first pushed: QUndoStack::push() calls redo(), and that call
    // is what puts a new edit into effect.
    void redo() override { dialog_.apply(after_, sourceAfter_); }

private:
    // Not owned. The stack that owns the commands is a child of this dialog, so the reference is
    // good whenever undo() or redo() runs.
    LayoutDialog& dialog_;
    std::vector<core::LayoutElement> before_, after_;
    core::LayoutSource sourceBefore_, sourceAfter_;
};

LayoutDialog::LayoutDialog(const std::optional<core::GridLayout>& layout,
                           const std::optional<core::LayoutSource>& source, const core::LayoutDefaults& defaults,
                           QWidget* parent)
    : QDialog(parent), source_(source.value_or(core::LayoutSource{})), defaults_(defaults), format_(RegionalFormat())
{
    setObjectName(QStringLiteral("dlgTrazado"));
    setWindowTitle(QStringLiteral("Trazado de la malla"));
    // Made before createUi(), which connects the stack's signals to the Deshacer and Rehacer
    // buttons.
    undo_ = new QUndoStack(this);
    createUi();
    core::ShapeValues start;
    // A default of zero or less counts as not given, and the value that core::ShapeValues starts
    // with stays. None of this is used when the source already carries a shape.
    start.size.depth = defaults.depth > 0 ? defaults.depth : start.size.depth;
    start.size.diameter = defaults.conductorDiameter > 0 ? defaults.conductorDiameter : start.size.diameter;
    showShapeValues(source_.shape.value_or(start));
    // Applied directly and not through change(), so the stack starts empty and the layout the
    // dialog opened with cannot itself be undone. Without a layout the table starts empty.
    apply(layout ? core::ElementsOf(*layout) : std::vector<core::LayoutElement>{}, source_);
    resize(1100, 720);
}

LayoutDialog::~LayoutDialog() = default;

void LayoutDialog::createUi()
{
    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    plan = new LayoutPlanView(left);
    leftLayout->addWidget(plan, 1);
    auto* planButtons = new QHBoxLayout;
    btnAjustar = new QPushButton(QStringLiteral("A&justar"), left);
    btnAjustar->setObjectName(QStringLiteral("btnAjustar"));
    btnAjustar->setToolTip(QStringLiteral("Muestra el trazado entero"));
    planButtons->addWidget(btnAjustar);
    planButtons->addStretch();
    leftLayout->addLayout(planButtons);
    figures = new QLabel(left);
    figures->setObjectName(QStringLiteral("lblFiguras"));
    figures->setWordWrap(true);
    figures->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    figures->setFocusPolicy(Qt::StrongFocus);
    figures->setAccessibleName(QStringLiteral("Cifras del trazado"));
    leftLayout->addWidget(figures);

    tabs = new QTabWidget(splitter);
    tabs->setObjectName(QStringLiteral("tabsTrazado"));
    tabs->addTab(createTableTab(), QStringLiteral("&Elementos"));
    tabs->addTab(createShapesTab(), QStringLiteral("&Formas"));
    // The plan's side takes three parts of any extra width for two of the tabs' side.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* buttons = new QDialogButtonBox(this);
    btnAceptar = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* undoButton = buttons->addButton(QStringLiteral("Deshacer"), QDialogButtonBox::ActionRole);
    undoButton->setObjectName(QStringLiteral("btnDeshacer"));
    auto* redoButton = buttons->addButton(QStringLiteral("Rehacer"), QDialogButtonBox::ActionRole);
    redoButton->setObjectName(QStringLiteral("btnRehacer"));
    connect(undo_, &QUndoStack::canUndoChanged, undoButton, &QWidget::setEnabled);
    connect(undo_, &QUndoStack::canRedoChanged, redoButton, &QWidget::setEnabled);
    // The stack signals only when the possibility of undoing or redoing changes, so the state for
    // an empty stack has to be set by hand.
    undoButton->setEnabled(false);
    redoButton->setEnabled(false);
    connect(undoButton, &QPushButton::clicked, this, [this] { Undo(); });
    connect(redoButton, &QPushButton::clicked, this, [this] { Redo(); });
    // Reaches the override below, which can refuse and leave the dialog open; Cancelar goes
    // straight to reject() with no question asked.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { RunGuarded([this] { accept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* main = new QVBoxLayout(this);
    main->addWidget(splitter, 1);
    main->addWidget(buttons);

    auto* undoAction = new QAction(this);
    undoAction->setShortcut(QKeySequence::Undo);
    connect(undoAction, &QAction::triggered, this, [this] { Undo(); });
    auto* redoAction = new QAction(this);
    redoAction->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    connect(redoAction, &QAction::triggered, this, [this] { Redo(); });
    // The actions are in no menu or toolbar; their shortcuts work only because they are added to
    // the dialog itself.
    addAction(undoAction);
    addAction(redoAction);

    connect(btnAjustar, &QPushButton::clicked, plan, &LayoutPlanView::Fit);
    connect(plan, &LayoutPlanView::selectionChanged, this, &LayoutDialog::planSelectionChanged);
    connect(plan, &LayoutPlanView::deleteRequested, this, [this] { RemoveSelectedRows(); });
}

QWidget* LayoutDialog::createTableTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    table = new QTableWidget(0, static_cast<int>(core::kElementColumns), page);
    table->setObjectName(QStringLiteral("tblElementos"));
    table->setAccessibleName(QStringLiteral("Elementos del trazado"));
    QStringList titles;
    for (const char* title : kColumnTitles)
        titles << QString::fromUtf8(title);
    table->setHorizontalHeaderLabels(titles);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    layout->addWidget(table, 1);
    auto* rowButtons = new QHBoxLayout;
    btnAnadir = new QPushButton(QStringLiteral("&Añadir fila"), page);
    btnAnadir->setObjectName(QStringLiteral("btnAnadirFila"));
    btnQuitar = new QPushButton(QStringLiteral("&Quitar filas"), page);
    btnQuitar->setObjectName(QStringLiteral("btnQuitarFilas"));
    btnQuitar->setToolTip(QStringLiteral("Quita las filas elegidas (Supr)"));
    rowButtons->addWidget(btnAnadir);
    rowButtons->addWidget(btnQuitar);
    rowButtons->addStretch();
    layout->addLayout(rowButtons);

    connect(btnAnadir, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddRow(); }); });
    connect(btnQuitar, &QPushButton::clicked, this, [this] { RunGuarded([this] { RemoveSelectedRows(); }); });
    // cellChanged is also emitted when the program sets an item or its text, not just when the
    // user types, so cellEdited() has to look at filling_ first.
    connect(table, &QTableWidget::cellChanged, this,
            [this](int row, int column) { RunGuarded([&] { cellEdited(row, column); }); });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableSelectionChanged(); });
    auto* remove = new QAction(table);
    remove->setShortcut(QKeySequence::Delete);
    // The shortcut acts only while the table itself has the focus. While a cell is being edited
    // the focus is in its editor, and Supr there deletes a character, not the row.
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, [this] { RunGuarded([this] { RemoveSelectedRows(); }); });
    table->addAction(remove);
    return page;
}

QWidget* LayoutDialog::createShapesTab()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Fields start as children of the page. Those added later to the rod and fence forms are
    // reparented to their group box by the layout, and readShapeValues() relies on this to find
    // each field's label through its parent's layout.
    const auto edit = [page](const char* name) {
        auto* field = new QLineEdit(page);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    shapeKind = new QComboBox(page);
    shapeKind->setObjectName(QStringLiteral("cmbForma"));
    // The items are added in the enum's order, so the combo's index is the ShapeKind itself;
    // showShapeFields(), showShapeValues() and readShapeValues() all cast between the two.
    for (int k = 0; k < core::kShapeKinds; ++k)
        shapeKind->addItem(QString::fromUtf8(core::ShapeName(static_cast<core::ShapeKind>(k))));
    form->addRow(QStringLiteral("F&orma"), shapeKind);
    edtAncho = edit("edtFormaAncho");
    edtLargo = edit("edtFormaLargo");
    edtConductoresAncho = edit("edtFormaConductoresAncho");
    edtConductoresLargo = edit("edtFormaConductoresLargo");
    edtCorteAncho = edit("edtFormaCorteAncho");
    edtCorteLargo = edit("edtFormaCorteLargo");
    edtSeparacionAncho = edit("edtFormaSeparacionAncho");
    edtSeparacionLargo = edit("edtFormaSeparacionLargo");
    edtRazon = edit("edtFormaRazon");
    edtProfundidad = edit("edtFormaProfundidad");
    edtDiametro = edit("edtFormaDiametro");
    form->addRow(QStringLiteral("Ancho (m)"), edtAncho);
    form->addRow(QStringLiteral("Largo (m)"), edtLargo);
    form->addRow(QStringLiteral("Conductores a lo ancho"), edtConductoresAncho);
    form->addRow(QStringLiteral("Conductores a lo largo"), edtConductoresLargo);
    form->addRow(QStringLiteral("Ancho de la escotadura (m)"), edtCorteAncho);
    form->addRow(QStringLiteral("Largo de la escotadura (m)"), edtCorteLargo);
    form->addRow(QStringLiteral("Separación a lo ancho (m)"), edtSeparacionAncho);
    form->addRow(QStringLiteral("Separación a lo largo (m)"), edtSeparacionLargo);
    form->addRow(QStringLiteral("Razón de ajuste hacia el centro"), edtRazon);
    form->addRow(QStringLiteral("Profundidad (m)"), edtProfundidad);
    form->addRow(QStringLiteral("Diámetro del conductor (mm)"), edtDiametro);
    chkDiagonales = new QCheckBox(QStringLiteral("Añadir las &diagonales"), page);
    chkDiagonales->setObjectName(QStringLiteral("chkDiagonales"));
    form->addRow(chkDiagonales);

    auto* rods = new QGroupBox(QStringLiteral("Barras"), page);
    auto* rodForm = new QFormLayout(rods);
    rodPlacement = new QComboBox(rods);
    rodPlacement->setObjectName(QStringLiteral("cmbBarras"));
    // Index 0 means no rods, and the others are core::RodPlacement shifted by one: choosing index
    // 2 reads back as placement 1. The order has to follow the enum.
    rodPlacement->addItems({QStringLiteral("Ninguna"), QStringLiteral("En las esquinas"),
                            QStringLiteral("En el contorno, cada tantas uniones"), QStringLiteral("En cada unión")});
    edtBarrasCada = edit("edtBarrasCada");
    edtBarrasLargo = edit("edtBarrasLargo");
    edtBarrasDiametro = edit("edtBarrasDiametro");
    rodForm->addRow(QStringLiteral("&Ubicación"), rodPlacement);
    rodForm->addRow(QStringLiteral("Cada (uniones)"), edtBarrasCada);
    rodForm->addRow(QStringLiteral("Largo (m)"), edtBarrasLargo);
    rodForm->addRow(QStringLiteral("Diámetro (mm)"), edtBarrasDiametro);
    form->addRow(rods);

    auto* fence = new QGroupBox(QStringLiteral("Cerco"), page);
    auto* fenceForm = new QFormLayout(fence);
    chkCerco = new QCheckBox(QStringLiteral("Añadir un &cerco"), fence);
    chkCerco->setObjectName(QStringLiteral("chkCerco"));
    edtCercoDistancia = edit("edtCercoDistancia");
    edtCercoDistancia->setToolTip(QStringLiteral("Metros fuera del contorno; negativo: dentro"));
    edtCercoPostes = edit("edtCercoPostes");
    edtCercoPosteLargo = edit("edtCercoPosteLargo");
    edtCercoGrupo = edit("edtCercoGrupo");
    edtCercoGrupo->setToolTip(QStringLiteral("Vacío: el cerco va unido a la malla; un nombre: aparte"));
    fenceForm->addRow(chkCerco);
    fenceForm->addRow(QStringLiteral("Distancia al contorno (m)"), edtCercoDistancia);
    fenceForm->addRow(QStringLiteral("Postes cada (m)"), edtCercoPostes);
    fenceForm->addRow(QStringLiteral("Largo de los postes (m)"), edtCercoPosteLargo);
    fenceForm->addRow(QStringLiteral("Grupo aparte (vacío: unido)"), edtCercoGrupo);
    form->addRow(fence);

    btnGenerar = new QPushButton(QStringLiteral("&Generar trazado"), page);
    btnGenerar->setObjectName(QStringLiteral("btnGenerar"));
    form->addRow(btnGenerar);
    connect(btnGenerar, &QPushButton::clicked, this, [this] { RunGuarded([this] { GenerateShape(); }); });
    // Connected after the items are in and the fields exist: adding the first item to an empty
    // combo already changes its index, and showShapeFields() would then work on fields still null.
    connect(shapeKind, &QComboBox::currentIndexChanged, this, [this] { showShapeFields(); });
    return page;
}

void LayoutDialog::showShapeFields()
{
    const auto kind = static_cast<core::ShapeKind>(shapeKind->currentIndex());
    // The combo's parent is the page, whose layout is the QFormLayout made in createShapesTab(),
    // so the cast holds as long as the combo stays directly in that form.
    auto* form = static_cast<QFormLayout*>(shapeKind->parentWidget()->layout());
    // Rectangles and tightened meshes are given by numbers of conductors, the other shapes by
    // spacings and a cut. readShapeValues() repeats this test and the two must agree, or a field
    // the user cannot see would be read and could be refused.
    const bool counts = kind == core::ShapeKind::Rectangle || kind == core::ShapeKind::Tightened;
    const bool outline = !counts;
    const auto label = [form](QWidget* field, const char* text) {
        if (auto* l = qobject_cast<QLabel*>(form->labelForField(field)))
            l->setText(QString::fromUtf8(text));
    };
    // setRowVisible() hides the label together with the field. The hidden fields keep their text,
    // so it is there again if the user goes back to the earlier shape.
    form->setRowVisible(edtConductoresAncho, counts);
    form->setRowVisible(edtConductoresLargo, counts);
    form->setRowVisible(edtCorteAncho, outline);
    form->setRowVisible(edtCorteLargo, outline);
    form->setRowVisible(edtSeparacionAncho, outline);
    form->setRowVisible(edtSeparacionLargo, outline);
    form->setRowVisible(edtRazon, kind == core::ShapeKind::Tightened);
    // The same two fields serve the three outlines and only their labels change. The label is also
    // the name that refusal messages use, so those follow the chosen shape too.
    if (kind == core::ShapeKind::L) {
        label(edtCorteAncho, "Ancho de la escotadura (m)");
        label(edtCorteLargo, "Largo de la escotadura (m)");
    } else if (kind == core::ShapeKind::T) {
        label(edtCorteAncho, "Ancho del pie (m)");
        label(edtCorteLargo, "Largo de la barra superior (m)");
    } else if (kind == core::ShapeKind::U) {
        label(edtCorteAncho, "Ancho de cada brazo (m)");
        label(edtCorteLargo, "Largo de la base (m)");
    }
}

void LayoutDialog::showShapeValues(const core::ShapeValues& v)
{
    // Writes the value with ExactText() and not rounded as the figures are, because
    // readShapeValues() reads this same text back when a shape is generated.
    const auto number = [this](QLineEdit* field, double value) { field->setText(Utf8Text(core::ExactText(value, format_))); };
    shapeKind->setCurrentIndex(static_cast<int>(v.kind));
    number(edtAncho, v.width);
    number(edtLargo, v.length);
    edtConductoresAncho->setText(QString::number(v.nAcross));
    edtConductoresLargo->setText(QString::number(v.nAlong));
    number(edtCorteAncho, v.cutWidth);
    number(edtCorteLargo, v.cutLength);
    number(edtSeparacionAncho, v.spacingAcross);
    number(edtSeparacionLargo, v.spacingAlong);
    number(edtRazon, v.ratio);
    number(edtProfundidad, v.size.depth);
    // Diameters are metres in the values and millimetres on screen: 0.0105 shows as 10.5, and
    // readShapeValues() multiplies by 0.001 to go back.
    number(edtDiametro, v.size.diameter * 1000);
    chkDiagonales->setChecked(v.diagonals);
    // Without rods or a fence their fields still show the defaults of a new ShapeRods or
    // FenceShape, ready for when the user turns them on. What says there are none is index 0 in
    // the combo and the unticked box.
    const core::ShapeRods rods = v.rods.value_or(core::ShapeRods{});
    rodPlacement->setCurrentIndex(v.rods ? static_cast<int>(v.rods->placement) + 1 : 0);
    edtBarrasCada->setText(QString::number(rods.every));
    number(edtBarrasLargo, rods.length);
    number(edtBarrasDiametro, rods.diameter * 1000);
    const core::FenceShape fence = v.fence.value_or(core::FenceShape{});
    chkCerco->setChecked(v.fence.has_value());
    number(edtCercoDistancia, fence.offset);
    number(edtCercoPostes, fence.postSpacing);
    number(edtCercoPosteLargo, fence.postLength);
    edtCercoGrupo->setText(Utf8Text(fence.group));
    // Called outright because setCurrentIndex() signals only on a change: a shape whose index was
    // already current, as the first one is when the dialog opens, would leave the rows of all the
    // shapes showing.
    showShapeFields();
}

std::optional<core::ShapeValues> LayoutDialog::readShapeValues()
{
    // Cleared by the first field refused. After that the readers return 0 without looking, so the
    // user gets one message and the focus stays on the first wrong field; the zeros go no further,
    // since the function then returns nothing.
    bool ok = true;
    // Names the field by its label in whichever form holds it, the page's or a group box's, and
    // falls back on the object name when it has no label.
    const auto name = [](QLineEdit* field) {
        auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
        auto* label = form ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
        return label ? label->text() : field->objectName();
    };
    const auto refuse = [&](QLineEdit* field) {
        ok = false;
        Boxes().ShowMessage(field->text().trimmed().isEmpty()
                                ? box::kValueMissing.Text().arg(name(field))
                                : box::kNotANumber.Text().arg(name(field), field->text()));
        field->setFocus();
    };
    // Reads in the regional format and turns to metres through the scale: 10.5 typed as a diameter
    // with scale 0.001 gives 0.0105. Only text that is not a number is refused here; values no
    // shape can have are left to core::LayoutOfShape().
    const auto real = [&](QLineEdit* field, double scale = 1) {
        if (!ok)
            return 0.0;
        try {
            return static_cast<double>(core::ParseReal(field->text().toStdString(), format_)) * scale;
        } catch (const core::Exception&) {
            refuse(field);
            return 0.0;
        }
    };
    const auto whole = [&](QLineEdit* field) {
        if (!ok)
            return 0;
        bool isWhole = false;
        // Digits only, with no use of the regional format: 12 is taken, while 12.5 or an empty
        // field is refused.
        const int value = field->text().trimmed().toInt(&isWhole);
        if (!isWhole)
            refuse(field);
        return value;
    };
    core::ShapeValues v;
    v.kind = static_cast<core::ShapeKind>(shapeKind->currentIndex());
    v.width = real(edtAncho);
    v.length = real(edtLargo);
    // Only the fields that the chosen shape shows are read, so text left in a hidden one cannot
    // stop the generation. Members not read keep their defaults.
    const bool counts = v.kind == core::ShapeKind::Rectangle || v.kind == core::ShapeKind::Tightened;
    if (counts) {
        v.nAcross = whole(edtConductoresAncho);
        v.nAlong = whole(edtConductoresLargo);
    } else {
        v.cutWidth = real(edtCorteAncho);
        v.cutLength = real(edtCorteLargo);
        v.spacingAcross = real(edtSeparacionAncho);
        v.spacingAlong = real(edtSeparacionLargo);
    }
    if (v.kind == core::ShapeKind::Tightened)
        v.ratio = real(edtRazon);
    v.size.depth = real(edtProfundidad);
    v.size.diameter = real(edtDiametro, 0.001);
    v.diagonals = chkDiagonales->isChecked();
    if (rodPlacement->currentIndex() > 0) {
        core::ShapeRods rods;
        rods.placement = static_cast<core::RodPlacement>(rodPlacement->currentIndex() - 1);
        // The interval matters only along the outline. For the other placements the field is not
        // read and 1 stands in, so whatever it holds cannot be refused.
        rods.every = rods.placement == core::RodPlacement::Outline ? whole(edtBarrasCada) : 1;
        rods.length = real(edtBarrasLargo);
        rods.diameter = real(edtBarrasDiametro, 0.001);
        v.rods = rods;
    }
    // With the box unticked the fence stays absent and its fields are not read, even if they hold
    // something unreadable.
    if (chkCerco->isChecked()) {
        core::FenceShape fence;
        fence.offset = real(edtCercoDistancia);
        fence.postSpacing = real(edtCercoPostes);
        fence.postLength = real(edtCercoPosteLargo);
        fence.group = edtCercoGrupo->text().trimmed().toStdString();
        v.fence = fence;
    }
    if (!ok)
        return std::nullopt;
    return v;
}

void LayoutDialog::GenerateShape()
{
    const std::optional<core::ShapeValues> values = readShapeValues();
    if (!values)
        return;
    core::GridLayout layout;
    // The layout is built before anything is replaced, so a shape refused by core::LayoutOfShape()
    // leaves the table, the source and the undo steps as they were.
    try {
        layout = core::LayoutOfShape(*values);
    } catch (const core::Exception& error) {
        Boxes().ShowMessage(box::kShapeRefused.Text().arg(Utf8Text(error.what())));
        return;
    }
    // Work that no shape gives back is replaced only when the user says so.
    const bool fromShape = source_.shape && !source_.edited;
    // An empty table, or one still just as a shape made it, is replaced without asking. A layout
    // from elsewhere, or a shape with a single cell edited since, needs a yes.
    if (!elements_.empty() && !fromShape && !Boxes().Confirm(box::kReplaceEditedLayout.Text()))
        return;
    // The new source keeps the values and starts as not edited, so trying another width straight
    // after does not ask again. The shape's name becomes the text of the undo step.
    change(core::ElementsOf(layout), core::LayoutSource{values, std::nullopt, false},
           QString::fromUtf8(core::ShapeName(values->kind)));
    // Only after change(), which has already given the plan the new elements; fitted earlier it
    // would frame the old ones.
    plan->Fit();
}

void LayoutDialog::change(std::vector<core::LayoutElement> elements, core::LayoutSource source, const QString& what)
{
    // elements_ and source_ still hold the old state here and are copied as the "before"; the push
    // then overwrites them through redo(). Callers must therefore work on copies and not alter the
    // members first, or undoing would bring back the altered state.
    undo_->push(new Change(*this, elements_, source_, std::move(elements), std::move(source), what));
}

void LayoutDialog::apply(std::vector<core::LayoutElement> elements, core::LayoutSource source)
{
    // The members come first because what follows reads them. The source travels with the rows so
    // that undoing an edit also takes back its edited mark.
    elements_ = std::move(elements);
    source_ = std::move(source);
    fillTable();
    plan->SetElements(elements_);
    showFigures();
}

// Both do nothing when the stack has no step to take, so the shortcuts need no check of their own.
void LayoutDialog::Undo() { undo_->undo(); }
void LayoutDialog::Redo() { undo_->redo(); }

void LayoutDialog::fillTable()
{
    // Setting items emits cellChanged and clearing the selection emits selectionChanged. Unmarked,
    // the first would be handled as typing and the second would empty the plan's selection.
    filling_ = true;
    // The plan holds the selection while the table is rebuilt. It is kept by row number, not by
    // element, so whoever removes rows has to clear it beforehand.
    const std::set<int> selected = plan->Selection();
    table->clearSelection();
    table->setRowCount(static_cast<int>(elements_.size()));
    for (std::size_t r = 0; r < elements_.size(); ++r) {
        const core::ElementTexts texts = core::ElementTextsOf(elements_[r], format_);
        for (std::size_t c = 0; c < core::kElementColumns; ++c) {
            auto* item = new QTableWidgetItem(Utf8Text(texts[c]));
            if (!holds(elements_[r].kind, static_cast<core::ElementColumn>(c)))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    filling_ = false;
    // Puts the selection back once the new rows exist; it marks its own changes with filling_.
    planSelectionChanged(selected);
}

void LayoutDialog::showFigures()
{
    const core::GridLayout layout = core::LayoutOf(elements_);
    const auto m = [this](double value) { return Utf8Text(core::DigitsText(value, 2, format_)); };
    // Without conductors of the main grid there is nothing to measure, and the function leaves
    // before MeasureLayout() and MeshShapeOf() are called, even if there are rods, fences or
    // separate metal.
    if (layout.conductors.empty()) {
        figures->setText(QStringLiteral("El trazado no tiene conductores de la malla."));
        return;
    }
    const core::LayoutFigures f = core::MeasureLayout(layout);
    // Rods of the main grid have a figure of their own, while separate metal is one total of both
    // kinds: a group with 4 conductors and 2 rods adds 6.
    std::size_t rods = layout.rods.size(), separate = 0;
    for (const core::MetalGroup& g : layout.separate)
        separate += g.conductors.size() + g.rods.size();
    const core::MeshShape mesh = core::MeshShapeOf(layout);
    // The first arg() fills %1 to %6 in one go, and each later one takes the lowest marker left,
    // so the order of the calls has to follow the numbers from %7 to %11.
    QString text =
        QStringLiteral("LC %1 m · LR %2 m · A %3 m² · Lp %4 m · %5 × %6 m\n"
                       "%7 conductores, %8 barras, %9 uniones de la malla; %10 elementos de metal aparte, %11 líneas "
                       "de cerco\n")
            .arg(m(f.conductorLength), m(f.rodLength), m(f.area), m(f.perimeter), m(f.extentX), m(f.extentY))
            .arg(layout.conductors.size())
            .arg(rods)
            .arg(f.joints)
            .arg(separate)
            .arg(layout.fences.size());
    // The presence of spacings is what tells that the simplified check applies; when they are
    // absent, whyNot gives the reason shown.
    text += mesh.spacings ? QStringLiteral("La verificación simplificada de IEEE Std 80 se aplica.")
                          : QStringLiteral("La verificación simplificada no se aplica: %1.").arg(Utf8Text(mesh.whyNot));
    figures->setText(text);
}

void LayoutDialog::cellEdited(int row, int column)
{
    if (filling_ || row < 0 || row >= static_cast<int>(elements_.size()))
        return;
    const QString typed = table->item(row, column)->text().trimmed();
    core::LayoutElement changed;
    try {
        // Gives back a changed element and leaves the one in elements_ alone, so a refusal has
        // only the cell's text to put right.
        changed = core::EditElement(elements_[static_cast<std::size_t>(row)], static_cast<core::ElementColumn>(column),
                                    typed.toStdString(), format_, defaults_);
    } catch (const core::ElementError& error) {
        // The cell goes back to what it held.
        filling_ = true;
        // The old text is made again from the element, which never changed. filling_ is set around
        // it because setText() emits cellChanged and would come back into this function. The
        // message follows with the row counted from 1, as the table's own headers number it.
        table->item(row, column)->setText(
            Utf8Text(core::ElementTextsOf(elements_[static_cast<std::size_t>(row)], format_)[static_cast<std::size_t>(column)]));
        filling_ = false;
        Boxes().ShowMessage(box::kLayoutCellRefused.Text().arg(row + 1).arg(Utf8Text(error.what())));
        return;
    }
    // Text that reads as the same value, such as a number retyped with a trailing zero, makes no
    // undo step and does not mark the layout as edited.
    if (changed == elements_[static_cast<std::size_t>(row)]) {
        fillTable();  // the text as the value reads back
        return;
    }
    std::vector<core::LayoutElement> rows = elements_;
    rows[static_cast<std::size_t>(row)] = changed;
    core::LayoutSource source = source_;
    // Tells GenerateShape() that a shape's values no longer give these rows back, so it asks
    // before replacing them. The shape itself stays in the source, and the Formas tab can start
    // from it next time.
    source.edited = true;
    change(std::move(rows), std::move(source), QStringLiteral("Editar celda"));
}

void LayoutDialog::AddRow()
{
    // A conductor from the last row's end, a metre along x, at the design's depth.
    core::LayoutElement e{core::ElementKind::Conductor, {0, 0}, {1, 0}, defaults_.depth > 0 ? defaults_.depth : 0.5, 0,
                          defaults_.conductorDiameter > 0 ? defaults_.conductorDiameter : 0.0105, ""};
    // Rows added in turn form a chain. After a conductor from (0, 0) to (10, 5) the new one runs
    // from (10, 5) to (11, 5); a rod has only its first point, so after one at (3, 4) it runs from
    // (3, 4) to (4, 4).
    if (!elements_.empty()) {
        const core::LayoutElement& last = elements_.back();
        e.a = last.kind == core::ElementKind::Rod ? last.a : last.b;
        e.b = {e.a.x + 1, e.a.y};
    }
    std::vector<core::LayoutElement> rows = elements_;
    rows.push_back(e);
    core::LayoutSource source = source_;
    source.edited = true;
    change(std::move(rows), std::move(source), QStringLiteral("Añadir fila"));
    // change() has already applied the step, so elements_ includes the new row and this is its
    // index.
    const int last = static_cast<int>(elements_.size()) - 1;
    planSelectionChanged({last});
    // Column 1 is x1, the first coordinate, so typing can start there at once.
    table->setCurrentCell(last, 1);
}

void LayoutDialog::RemoveSelectedRows()
{
    // The plan's selection decides, and the table's is copied to it on each change, so the
    // buttons, the table's shortcut and the plan's own request remove the same rows.
    const std::set<int> selected = plan->Selection();
    if (selected.empty())
        return;
    std::vector<core::LayoutElement> rows;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (!selected.count(static_cast<int>(i)))
            rows.push_back(elements_[i]);
    }
    core::LayoutSource source = source_;
    source.edited = true;
    // Cleared before change(), since fillTable() restores the selection by number. With rows 1 and
    // 2 removed out of 0 to 4, the old 3 and 4 move into those places and would come out selected,
    // one more Supr away from being removed too.
    plan->SetSelection({});
    change(std::move(rows), std::move(source), QStringLiteral("Quitar filas"));
}

void LayoutDialog::tableSelectionChanged()
{
    if (filling_)
        return;
    std::set<int> rows;
    // The model lists an index for each selected cell, so a full row comes once per column; the
    // set reduces them to one number.
    for (const QModelIndex& index : table->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    plan->SetSelection(rows);
}

void LayoutDialog::planSelectionChanged(const std::set<int>& rows)
{
    // Restores the earlier value at the end and does not simply clear it, so a call made while the
    // table is already being filled does not let signals through too soon.
    const bool wasFilling = std::exchange(filling_, true);
    table->clearSelection();
    for (const int row : rows) {
        // A remembered selection can be longer than the table: undoing an added row leaves its
        // number selected when that row is gone, and it has to be skipped.
        if (row >= 0 && row < table->rowCount())
            table->selectRow(row);
    }
    // selectRow in extended mode may keep only the last: set each explicitly.
    QItemSelection selection;
    for (const int row : rows) {
        if (row >= 0 && row < table->rowCount())
            selection.select(table->model()->index(row, 0),
                             table->model()->index(row, static_cast<int>(core::kElementColumns) - 1));
    }
    // Replaces whatever the loop above left with all the rows in a single selection.
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The set is ordered, so its first number is the topmost selected row, and that is the one
    // brought into view.
    if (!rows.empty() && *rows.begin() < table->rowCount())
        table->scrollToItem(table->item(*rows.begin(), 0));
    filling_ = wasFilling;
    // Needed for the calls from fillTable() and AddRow(), where the rows do not come from a click
    // on the plan.
    plan->SetSelection(rows);
}

void LayoutDialog::accept()
{
    // An unusable layout only brings the message: the dialog stays open with the rows and the undo
    // steps intact, so the user can correct it and try again.
    if (const std::optional<std::string> problem = core::LayoutProblem(elements_)) {
        Boxes().ShowMessage(box::kLayoutNotUsable.Text().arg(Utf8Text(*problem)));
        return;
    }
    QDialog::accept();
}
