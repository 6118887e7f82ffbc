#pragma once
// "Optimizar diseño" (Análisis → Optimizar diseño…): the cheapest grid
// within the design's outline whose numerical verdict passes. The engineer
// sets the margin, the rod lengths to try and any limits on the resistance
// and the GPR, and starts it; it runs in a worker thread with its progress
// ("candidato 37 de ~120, mejor hasta ahora: 48.200") and "Cancelar",
// which keeps the best found so far. Then the passing candidates by cost,
// the cheapest selected with its plan beside the table; "Aplicar" makes
// the one selected the design, "Cerrar" leaves the design as it was.

#include "Calculation.h"
#include "DesignOptimiser.h"
#include "DesignState.h"
#include "GridOptimiser.h"
#include "NumberText.h"
#include "SafetyCheck.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class LayoutPlanView;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// What the search over a design takes: the calculated design, the outline
// it keeps, its safety study and the prices.
struct OptimiserJob {
    core::DesignState state;
    core::CalculationValues values;
    core::ShapeValues outline;
    std::optional<core::GridLayout> layout;
    core::SafetyInputs safetyInputs;
    core::SafetyResult safety;
    core::UnitCosts costs;
    core::NumberFormat format;
};

class OptimiserDialog : public QDialog {
    Q_OBJECT

public:
    OptimiserDialog(OptimiserJob job, QWidget* parent);
    ~OptimiserDialog() override;

    // Starts the search with the values typed; a box says why not.
    void btnOptimizarClick();
    void btnCancelarClick();
    void btnAplicarClick();
    // Waits for a running search to end, for tests.
    void WaitForSearch();

    const std::optional<core::OptimiserResult>& Result() const { return result_; }
    // The candidate selected in the table, and the space it was found in.
    const core::AnalysedCandidate* Selected() const;
    const core::OptimiserSpace& Space() const { return space_; }

    QLineEdit* edtMargen = nullptr;
    QLineEdit* edtLargosBarras = nullptr;
    QLineEdit* edtResistenciaProducto = nullptr;
    QLineEdit* edtResistenciaMaxima = nullptr;
    QLineEdit* edtGprMaximo = nullptr;
    QLineEdit* edtElemento = nullptr;
    QLineEdit* edtPasoMalla = nullptr;
    QPushButton* btnOptimizar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QProgressBar* barProgreso = nullptr;
    QLabel* lblEstado = nullptr;
    QTableWidget* tblCandidatos = nullptr;
    LayoutPlanView* imgPlano = nullptr;
    QLabel* lblResultado = nullptr;
    QPushButton* btnAplicar = nullptr;
    QPushButton* btnCerrar = nullptr;

protected:
    void done(int result) override;

private:
    struct Outcome {
        std::optional<core::OptimiserResult> result;
        std::string error;  // why it stopped, when it failed
    };
    struct Shared {
        std::atomic<bool> cancel{false};
        std::atomic<std::size_t> analysed{0}, estimate{0};
        std::atomic<double> best{-1};  // none while negative
    };
    // The search the fields ask for; none after a box said why.
    std::optional<core::DesignSearch> typedSearch();
    void finished();
    void showProgress();
    void showCandidates();
    void showSelected();
    void setRunning(bool running);

    OptimiserJob job_;
    core::OptimiserSpace space_;
    std::optional<core::OptimiserResult> result_;
    std::shared_ptr<Shared> shared_;
    QFutureWatcher<Outcome> watcher_;
    QTimer progressTimer_;
};
