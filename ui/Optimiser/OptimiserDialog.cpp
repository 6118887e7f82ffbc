/*
 * Runs a search for cheaper grids on a worker thread and lists the designs that pass, with the
 * plan of the selected one beside the controls. A run begins by reading the fields, building the
 * search inputs and moving them into the worker, which never touches the dialog. The two sides
 * meet in a shared block of atomics, polled by a timer for progress and used to ask for a stop,
 * and in a future whose end brings the outcome back to the GUI thread. There the result is stored
 * first and the table filled from it, because the selection is looked up by row number in that
 * stored result.
 */
#include "Optimiser/OptimiserDialog.h"

#include "BillText.h"
#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "common/ScreenFit.h"
#include "DoseTable.h"
#include "Errors.h"
#include "Layout/LayoutPlanView.h"
#include "LayoutElements.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <cmath>

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString digits(double value, const core::NumberFormat& format, int decimals = 2)
{
    return text(core::DigitsText(value, decimals, format));
}

// A field's number: none when empty; throws Exception when no number.
std::optional<double> typedNumber(const QLineEdit* edit)
{
    // Trimming first makes a field that holds only spaces count as empty, so it gives none instead
    // of a parse error.
    const std::string trimmed = edit->text().trimmed().toStdString();
    if (trimmed.empty())
        return std::nullopt;
    return static_cast<double>(ParseReal(trimmed));
}

// The order of the table's columns. The header labels in the constructor and the cells in
// showCandidates() are plain lists in this same order, so a new column has to go into all three at
// the same place. kColumns stays last, which makes it the count, 11.
enum Column { Cost, Conductors, Spacing, Ratio, Rods, Dose, Rg, Touch, TouchMargin, Step, StepMargin, kColumns };

}  // namespace

// The shared block is created here, before any search, because cancelling, closing and destroying
// the dialog all write to it without a null check.
OptimiserDialog::OptimiserDialog(OptimiserJob job, QWidget* parent)
    : QDialog(parent), job_(std::move(job)), shared_(std::make_shared<Shared>())
{
    setObjectName(QStringLiteral("OptimiserDialog"));
    setWindowTitle(QStringLiteral("Optimizar diseño"));
    const core::NumberFormat& f = job_.format;
    // Default settings, made only to fill in the starting element length and map step.
    const core::AnalysisSettings analysis;
    // Creates an edit straight into the member passed by reference. The accessible name is given
    // apart from the visible caption, which carries the & of its shortcut.
    const auto field = [this](QLineEdit*& edit, const char* name, const QString& value, const QString& label) {
        edit = new QLineEdit(value, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(label);
    };
    field(edtMargen, "edtMargen", QStringLiteral("0"), QStringLiteral("Margen bajo las tensiones tolerables (%)"));
    field(edtLargosBarras, "edtLargosBarras", QStringLiteral("3; 6; 9"), QStringLiteral("Largos de barra (m)"));
    field(edtResistenciaProducto, "edtResistenciaProducto", QString(),
          QStringLiteral("Resistencia máxima con el producto (Ω)"));
    field(edtResistenciaMaxima, "edtResistenciaMaxima", QString(),
          QStringLiteral("Resistencia máxima sin el producto (Ω)"));
    field(edtGprMaximo, "edtGprMaximo", QString(), QStringLiteral("GPR máximo (V)"));
    field(edtElemento, "edtElemento", digits(analysis.elementLength, f),
          QStringLiteral("Largo máximo de los elementos (m)"));
    field(edtPasoMalla, "edtPasoMalla", digits(analysis.rasterStep, f), QStringLiteral("Paso del mapa (m)"));
    // The placeholder tells what an empty field means: typedSearch() passes it on as no value, so
    // that limit is not set.
    edtResistenciaProducto->setPlaceholderText(QStringLiteral("sin límite"));
    edtResistenciaMaxima->setPlaceholderText(QStringLiteral("sin límite"));
    edtGprMaximo->setPlaceholderText(QStringLiteral("sin límite"));
    btnOptimizar = new QPushButton(QStringLiteral("&Optimizar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnAplicar = new QPushButton(QStringLiteral("A&plicar"), this);
    btnCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    btnOptimizar->setObjectName(QStringLiteral("btnOptimizar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    barProgreso = new QProgressBar(this);
    barProgreso->setObjectName(QStringLiteral("barProgreso"));
    barProgreso->setAccessibleName(QStringLiteral("Avance de la búsqueda"));
    barProgreso->setRange(0, 100);
    barProgreso->setValue(0);
    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    tblCandidatos = new QTableWidget(0, kColumns, this);
    tblCandidatos->setObjectName(QStringLiteral("tblCandidatos"));
    tblCandidatos->setAccessibleName(QStringLiteral("Candidatos que cumplen, por costo"));
    const QString currency = job_.costs.currency.empty() ? QString() : QStringLiteral(" (%1)").arg(text(job_.costs.currency));
    tblCandidatos->setHorizontalHeaderLabels(
        {QStringLiteral("Costo") + currency, QStringLiteral("Conductores"), QStringLiteral("Separación (m)"),
         QStringLiteral("Razón"), QStringLiteral("Barras"), QStringLiteral("Dosis (kg/m)"), QStringLiteral("Rg (Ω)"),
         QStringLiteral("Contacto máx. (V)"), QStringLiteral("Margen"), QStringLiteral("Paso máx. (V)"),
         QStringLiteral("Margen")});
    tblCandidatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, one at a time: Selected() takes the row of the first selected item as the one
    // candidate chosen.
    tblCandidatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblCandidatos->setSelectionMode(QAbstractItemView::SingleSelection);
    tblCandidatos->verticalHeader()->hide();
    tblCandidatos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    imgPlano = new LayoutPlanView(this);
    imgPlano->setObjectName(QStringLiteral("imgPlano"));
    imgPlano->setAccessibleName(QStringLiteral("Plano del candidato elegido"));
    imgPlano->setMinimumSize(300, 300);
    lblResultado = new QLabel(this);
    lblResultado->setObjectName(QStringLiteral("lblResultado"));
    lblResultado->setWordWrap(true);
    lblResultado->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* note = new QLabel(QStringLiteral("Cada candidato se juzga por el análisis numérico en el terreno por estratos "
                                           "tal como se ingresó, sin el producto Zendrilo; el costo es el de su lista "
                                           "de materiales con los costos unitarios del diseño."),
                            this);
    note->setWordWrap(true);

    auto* values = new QFormLayout;
    // The caption is made the edit's buddy so that the letter after & in the label moves the focus
    // to the field.
    const auto row = [&](const QString& label, QLineEdit* edit) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        values->addRow(caption, edit);
    };
    row(QStringLiteral("&Margen bajo las tensiones tolerables (%):"), edtMargen);
    row(QStringLiteral("&Largos de barra (m, separados por ;):"), edtLargosBarras);
    row(QStringLiteral("Resistencia máxima &con el producto (Ω):"), edtResistenciaProducto);
    row(QStringLiteral("Resistencia máxima &sin el producto (Ω):"), edtResistenciaMaxima);
    row(QStringLiteral("&GPR máximo (V):"), edtGprMaximo);
    row(QStringLiteral("Largo máximo de los &elementos (m):"), edtElemento);
    row(QStringLiteral("Paso del m&apa (m):"), edtPasoMalla);
    auto* run = new QHBoxLayout;
    run->addWidget(btnOptimizar);
    run->addWidget(btnCancelar);
    run->addWidget(barProgreso, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(values);
    left->addLayout(run);
    left->addWidget(lblEstado);
    left->addWidget(note);
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(imgPlano, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAplicar);
    buttons->addWidget(btnCerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(lblResultado);
    layout->addWidget(tblCandidatos, 1);
    layout->addLayout(buttons);
    // Each call places its second widget right after its first, so the calls form a chain and have
    // to follow the order of the window.
    setTabOrder(edtMargen, edtLargosBarras);
    setTabOrder(edtLargosBarras, edtResistenciaProducto);
    setTabOrder(edtResistenciaProducto, edtResistenciaMaxima);
    setTabOrder(edtResistenciaMaxima, edtGprMaximo);
    setTabOrder(edtGprMaximo, edtElemento);
    setTabOrder(edtElemento, edtPasoMalla);
    setTabOrder(edtPasoMalla, btnOptimizar);
    setTabOrder(btnOptimizar, btnCancelar);
    setTabOrder(btnCancelar, tblCandidatos);
    setTabOrder(tblCandidatos, imgPlano);
    setTabOrder(imgPlano, btnAplicar);
    setTabOrder(btnAplicar, btnCerrar);

    connect(btnOptimizar, &QPushButton::clicked, this, [this] { btnOptimizarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // This also fires when showCandidates() selects the first row by code, which is how the
    // cheapest candidate gets its plan drawn without a call of its own.
    connect(tblCandidatos, &QTableWidget::itemSelectionChanged, this, [this] { showSelected(); });
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, [this] { finished(); });
    // Progress is polled ten times a second, so the worker only stores numbers and its speed does
    // not flood the event loop.
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this, [this] { showProgress(); });
    // Goes after the widgets are made, since it enables and disables nearly all the controls. With
    // no result yet, Aplicar starts disabled.
    setRunning(false);
    lblEstado->setText(QStringLiteral("Elija los valores y presione Optimizar."));
    ResizeWithinScreen(this, QSize(1200, 760));
}

OptimiserDialog::~OptimiserDialog()
{
    // A search still going is told to stop; it owns what it works on.
    shared_->cancel = true;
}

// Switches the window between idle and searching. While a search runs the fields are locked, so
// what they show is what the search was started with, and the progress timer ticks only then.
void OptimiserDialog::setRunning(bool running)
{
    btnOptimizar->setEnabled(!running);
    btnCancelar->setEnabled(running);
    btnAplicar->setEnabled(!running && Selected());
    for (QLineEdit* edit : {edtMargen, edtLargosBarras, edtResistenciaProducto, edtResistenciaMaxima, edtGprMaximo,
                            edtElemento, edtPasoMalla})
        edit->setEnabled(!running);
    if (running)
        progressTimer_.start();
    else
        progressTimer_.stop();
}

// Reads the fields from top to bottom and stops at the first that cannot be used: one box is
// shown, the focus goes to that field and none is returned. A search comes back only when all the
// fields were accepted.
std::optional<core::DesignSearch> OptimiserDialog::typedSearch()
{
    core::DesignSearch search;
    // Without a name to insert, the box text is shown as it is, as for the rod lengths. The bare
    // nullopt converts to the empty search that typedSearch() returns.
    const auto refuse = [](QLineEdit* edit, const BoxText& box, const QString& what = {}) {
        Boxes().ShowMessage(what.isEmpty() ? box.Text() : box.Text().arg(what));
        edit->setFocus();
        return std::nullopt;
    };
    // Reads an optional limit. Both ways out set the flag, so nothing is left over from the field
    // before: an empty field gives none and is fine, 5 is accepted, while 0, -5 and text that is
    // no number are bad.
    const auto number = [](QLineEdit* edit, bool& bad) -> std::optional<double> {
        try {
            const std::optional<double> v = typedNumber(edit);
            bad = v && !(*v > 0 && std::isfinite(*v));
            return v;
        } catch (const core::Exception&) {
            bad = true;
            return std::nullopt;
        }
    };
    bool bad = false;
    // The margin may be nothing; it is a share kept below the tolerable voltages.
    std::optional<double> margin;
    // Read apart from the limits because a margin of 0 is valid, and the helper above would refuse
    // it.
    try {
        margin = typedNumber(edtMargen);
    } catch (const core::Exception&) {
        bad = true;
    }
    // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
    // 0 is allowed and 100 is not.
    if (bad || (margin && !(*margin >= 0 && *margin < 100)))
        return refuse(edtMargen, box::kBadSearchValue, QStringLiteral("El margen (entre 0 y 100 %)"));
    // From percent to a fraction: 15 becomes 0.15, and an empty field counts as 0.
    search.margin = margin.value_or(0) / 100;
    // Drops any lengths the search starts out with, so the list holds just those typed.
    search.rodLengths.clear();
    // Empty parts are skipped, so "3; 6;" gives 3 and 6. The lengths keep the order typed, and
    // repeated ones are not removed.
    for (const QString& part : edtLargosBarras->text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        try {
            const double length = static_cast<double>(ParseReal(part.trimmed().toStdString()));
            // A length has to be above 0 and at most 100 m. Throwing here leads to the same
            // refusal as text that cannot be parsed.
            if (!(length > 0 && length <= 100))
                throw core::Exception("no length");
            search.rodLengths.push_back(length);
        } catch (const core::Exception&) {
            return refuse(edtLargosBarras, box::kBadRodLengths);
        }
    }
    search.largestResistanceWithProduct = number(edtResistenciaProducto, bad);
    if (bad)
        return refuse(edtResistenciaProducto, box::kBadSearchValue, QStringLiteral("La resistencia máxima con el producto"));
    search.largestResistance = number(edtResistenciaMaxima, bad);
    if (bad)
        return refuse(edtResistenciaMaxima, box::kBadSearchValue, QStringLiteral("La resistencia máxima sin el producto"));
    search.largestGpr = number(edtGprMaximo, bad);
    if (bad)
        return refuse(edtGprMaximo, box::kBadSearchValue, QStringLiteral("El GPR máximo"));
    const QString shortest = digits(core::kShortestAnalysisLength, RegionalFormat());
    const QString longest = digits(core::kLongestAnalysisLength, RegionalFormat(), 0);
    // Unlike the limits above, these two values are required: an empty field fails this test.
    const auto usable = [](const std::optional<double>& v) {
        return v && *v >= core::kShortestAnalysisLength && *v <= core::kLongestAnalysisLength;
    };
    std::optional<double> element, step;
    // The parse error is swallowed on purpose: the value then stays empty, and the check below
    // refuses it with the box that names the allowed range.
    try {
        element = typedNumber(edtElemento);
    } catch (const core::Exception&) {
    }
    if (!usable(element)) {
        Boxes().ShowMessage(box::kAnalysisElement.Text().arg(shortest, longest));
        edtElemento->setFocus();
        return std::nullopt;
    }
    try {
        step = typedNumber(edtPasoMalla);
    } catch (const core::Exception&) {
    }
    if (!usable(step)) {
        Boxes().ShowMessage(box::kAnalysisStep.Text().arg(shortest, longest));
        edtPasoMalla->setFocus();
        return std::nullopt;
    }
    search.settings.elementLength = *element;
    search.settings.rasterStep = *step;
    return search;
}

// Starts a run. Everything that can be refused comes first, so after a bad field or a failure to
// build the inputs the earlier results are still on show.
void OptimiserDialog::btnOptimizarClick()
{
    // The button is disabled during a search, but this method is public and can be called without
    // it.
    if (watcher_.isRunning())
        return;
    const std::optional<core::DesignSearch> search = typedSearch();
    if (!search)
        return;
    core::OptimiserInputs inputs;
    try {
        inputs = core::DesignOptimiserInputs(job_.state, job_.values, job_.outline, job_.layout, job_.safetyInputs,
                                             job_.safety, *search, job_.costs);
    } catch (const core::Exception& error) {
        Boxes().ShowError(box::kOptimiserFailed.Text().arg(text(core::ErrorBoxText(error.Message()))));
        return;
    }
    // Copied before the inputs are moved into the worker. The spacing column and the plans are
    // worked out from this space after the search has ended.
    space_ = inputs.space;
    // Cleared before the rows go, so that a selection change raised by emptying the table finds no
    // candidate instead of an old one.
    result_.reset();
    tblCandidatos->setRowCount(0);
    lblResultado->clear();
    imgPlano->SetElements({});
    // A fresh flag and counters per run: an abandoned run keeps its own.
    shared_ = std::make_shared<Shared>();
    barProgreso->setValue(0);
    // Stays on show until the first analysis has been counted, as showProgress() does nothing
    // before that.
    lblEstado->setText(QStringLiteral("Preparando los candidatos…"));
    setRunning(true);
    // The worker captures its inputs and a reference to the shared block, but not the dialog, so
    // it can go on after the window is destroyed. Exceptions are caught here and turned into an
    // outcome with an error text, which lets finished() read the result without one being rethrown
    // there.
    watcher_.setFuture(QtConcurrent::run([inputs = std::move(inputs), shared = shared_]() -> Outcome {
        try {
            return {core::OptimiseGrid(inputs,
                                       [shared](const core::OptimiserProgress& p) {
                                           // Called on the worker thread, hence the atomics. A
                                           // best cost of -1 stands for no passing candidate yet,
                                           // and the returned false asks the search to stop.
                                           shared->analysed = p.analysed;
                                           shared->estimate = p.estimate;
                                           shared->best = p.bestCost.value_or(-1);
                                           return !shared->cancel.load();
                                       }),
                    {}};
        } catch (const std::exception& error) {
            return {std::nullopt, error.what()};
        } catch (...) {
            return {std::nullopt, "unknown error"};
        }
    }));
}

void OptimiserDialog::showProgress()
{
    // The counters are read one by one and the estimate can lag behind, so it is raised to at
    // least the number analysed. That keeps the bar at 100 or below and, after the test for zero,
    // the division valid.
    const std::size_t analysed = shared_->analysed, estimate = std::max(shared_->estimate.load(), analysed);
    if (analysed == 0)
        return;
    const double best = shared_->best;
    lblEstado->setText(QStringLiteral("candidato %1 de ~%2, mejor hasta ahora: %3")
                           .arg(analysed)
                           .arg(estimate)
                           .arg(best >= 0 ? digits(best, job_.format, 0) : QStringLiteral("ninguno cumple aún")));
    // Multiplied before dividing because these are whole numbers: 37 of 120 gives 3700 / 120 = 30,
    // whereas 37 / 120 would give 0.
    barProgreso->setValue(static_cast<int>(100 * analysed / estimate));
}

// Only raises the flag and does not wait. The controls are released when the worker has returned
// and finished() runs, with what had been found until then.
void OptimiserDialog::btnCancelarClick()
{
    shared_->cancel = true;
    lblEstado->setText(QStringLiteral("Cancelando…"));
}

void OptimiserDialog::WaitForSearch()
{
    // Waiting blocks the event loop that delivers the watcher's finished signal. Processing events
    // afterwards lets finished() run, so the table is filled when this returns.
    watcher_.waitForFinished();
    QCoreApplication::processEvents();
}

// Runs on the GUI thread once the worker has returned, whether the search ended, was cancelled or
// failed.
void OptimiserDialog::finished()
{
    // Stops the timer first, so that no later tick writes progress over the final status text.
    setRunning(false);
    Outcome outcome = watcher_.result();
    if (!outcome.result) {
        lblEstado->setText(QStringLiteral("La búsqueda no se completó."));
        Boxes().ShowError(box::kOptimiserFailed.Text().arg(text(core::ErrorBoxText(outcome.error))));
        return;
    }
    // Stored before showCandidates(), which dereferences it and whose row selection looks it up
    // again through Selected().
    result_ = std::move(outcome.result);
    const core::OptimiserResult& r = *result_;
    // A cancelled search leaves the bar where it stood; a complete one fills it, even if fewer
    // candidates were analysed than estimated.
    barProgreso->setValue(r.stopped ? barProgreso->value() : 100);
    // The rest cost more than the first that passed, or more metal failed.
    lblEstado->setText(QStringLiteral("%1 de %2 candidatos analizados%3.")
                           .arg(r.analysed)
                           .arg(r.candidates)
                           .arg(r.stopped ? QStringLiteral("; búsqueda cancelada, queda lo mejor hallado hasta ahí")
                                          : QStringLiteral("; los demás no necesitaban análisis")));
    showCandidates();
}

// Fills one row for each passing candidate in the order of the result. Selected() depends on row i
// being passing[i], so the table must not be sorted on its own.
void OptimiserDialog::showCandidates()
{
    const core::OptimiserResult& r = *result_;
    const core::NumberFormat& f = job_.format;
    // The full tolerable voltages, not lowered by the margin typed for the search.
    const double allowedTouch = job_.safety.eTouch, allowedStep = job_.safety.eStep;
    tblCandidatos->setRowCount(0);
    for (const core::AnalysedCandidate& a : r.passing) {
        const core::CandidateDesign& d = a.design;
        const int at = tblCandidatos->rowCount();
        tblCandidatos->insertRow(at);
        // The share of the allowed voltage left unused: 400 V where 500 V is allowed gives 100 *
        // (500 - 400) / 500 = 20.0 %.
        const auto margin = [&f](double value, double allowed) {
            return digits(100 * (allowed - value) / allowed, f, 1) + QStringLiteral(" %");
        };
        // Spacing divides each side by its gaps, one fewer than its conductors: 5 conductors over
        // 40 m leave 4 gaps of 10 m. A candidate's dose of 0 stands for the dose of the calculated
        // design, which is shown in its place.
        const QString cells[kColumns] = {
            text(core::MoneyText(d.cost, f)),
            QStringLiteral("%1 × %2").arg(d.nAcross).arg(d.nAlong),
            digits(space_.outline.width / (d.nAcross - 1), f) + QStringLiteral(" × ") +
                digits(space_.outline.length / (d.nAlong - 1), f),
            digits(d.ratio, f),
            text(core::RodChoiceText(d.rods, f)),
            QString::number(d.dose != 0 ? d.dose : job_.values.Dosis),
            text(core::SignificantText(a.rg, 3, f)),
            digits(a.touchMax, f),
            margin(a.touchMax, allowedTouch),
            digits(a.stepMax, f),
            margin(a.stepMax, allowedStep),
        };
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Figures are aligned right so they can be compared down the column; the conductor
            // counts and the rods read as text and stay left.
            if (column != Rods && column != Conductors)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblCandidatos->setItem(at, column, item);
        }
    }
    if (const core::AnalysedCandidate* best = r.Best()) {
        lblResultado->setText(QStringLiteral("Cumplen %1 de los candidatos analizados; el más barato, %2 %3, "
                                             "queda elegido.")
                                  .arg(r.passing.size())
                                  .arg(text(core::MoneyText(best->design.cost, f)), text(job_.costs.currency))
                                  .simplified());
        // Takes the first row to be the best one, which relies on the passing candidates being
        // ordered by cost.
        tblCandidatos->selectRow(0);
    } else {
        lblResultado->setText(text(core::NoPassingText(r, f)));
        // When nothing passes, the plan shows the candidate that came closest. It is in no row, so
        // it cannot be selected or applied.
        if (r.closest) {
            imgPlano->SetElements(core::ElementsOf(core::CandidateLayout(space_, r.closest->design)));
            imgPlano->Fit();
        }
    }
    // Decides the buttons again now that a row may be selected; the call in finished() came before
    // there was a result.
    setRunning(false);
}

// The pointer leads into the stored result, so it holds only until the next search clears that
// result. It is null with no result, no selection or a row outside the list.
const core::AnalysedCandidate* OptimiserDialog::Selected() const
{
    if (!result_ || !tblCandidatos)
        return nullptr;
    const QList<QTableWidgetItem*> items = tblCandidatos->selectedItems();
    if (items.isEmpty())
        return nullptr;
    const int row = items.first()->row();
    return row >= 0 && row < static_cast<int>(result_->passing.size()) ? &result_->passing[static_cast<std::size_t>(row)]
                                                                       : nullptr;
}

// Follows the table's selection. When nothing is selected Aplicar is disabled, but the plan last
// drawn is left as it is.
void OptimiserDialog::showSelected()
{
    const core::AnalysedCandidate* chosen = Selected();
    btnAplicar->setEnabled(chosen && !watcher_.isRunning());
    if (!chosen)
        return;
    imgPlano->SetElements(core::ElementsOf(core::CandidateLayout(space_, chosen->design)));
    imgPlano->Fit();
}

// Closes the dialog as accepted and changes no design itself. Selected() and Space() still answer
// after it has closed.
void OptimiserDialog::btnAplicarClick()
{
    if (Selected() && !watcher_.isRunning())
        accept();
}

// Both accept() and reject() end here, so Aplicar, Cerrar and Escape all raise the stop flag.
void OptimiserDialog::done(int result)
{
    // Closing stops a search; its worker ends on its own at its next analysis.
    shared_->cancel = true;
    QDialog::done(result);
}
