#pragma once
// "Análisis numérico" (Análisis → Análisis numérico…): the grid and its
// rods solved numerically in the layered soil as typed, without the
// product. The engineer sets the element length and the map's step and
// starts it; it runs in a worker thread with its progress and "Cancelar",
// the window stays responsive, and closing the dialog stops it. Then the
// figures beside the simplified ones, the map of the touch voltage (or the
// step voltage, or the surface potential) and its profile along the
// diagonal.

#include "AnalysisMapDrawing.h"
#include "GroundingAnalysis.h"
#include "NumberText.h"
#include "SafetyCheck.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// What the analysis of a design takes: its inputs, and the simplified
// check's figures to set beside its own.
struct AnalysisJob {
    core::AnalysisInputs inputs;
    core::SafetyResult safety;
    core::NumberFormat format;
};

// A picture of the analysis on a widget: the map or the profile.
class AnalysisView : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Map, Profile };
    AnalysisView(Kind kind, QWidget* parent);
    void Show(const AnalysisPicture* picture, MapQuantity quantity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    const AnalysisPicture* picture_ = nullptr;
    MapQuantity quantity_ = MapQuantity::Touch;
};

class AnalysisDialog : public QDialog {
    Q_OBJECT

public:
    AnalysisDialog(AnalysisJob job, QWidget* parent);
    ~AnalysisDialog() override;

    // Starts the analysis with the settings typed; a box says why not.
    void btnAnalizarClick();
    void btnCancelarClick();
    // Waits for a running analysis to end, for tests.
    void WaitForAnalysis();

    const std::optional<core::AnalysisResult>& Result() const { return result_; }
    // Shows an analysis kept with the design, as if just run, without a run.
    void ShowKept(const core::AnalysisSettings& settings, const core::AnalysisResult& result);
    // Whether the result shown was run here, not kept.
    bool RanHere() const { return result_.has_value() && !kept_; }
    core::AnalysisSettings Settings() const { return settings_; }

    QLineEdit* edtElemento = nullptr;
    QLineEdit* edtPasoMalla = nullptr;
    QPushButton* btnAnalizar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QProgressBar* barProgreso = nullptr;
    QLabel* lblEstado = nullptr;
    QTableWidget* tblResultados = nullptr;  // numerical beside simplified
    QLabel* lblVeredicto = nullptr;
    QComboBox* cmbMostrar = nullptr;
    AnalysisView* imgMapa = nullptr;
    AnalysisView* imgPerfil = nullptr;
    QPushButton* btnCerrar = nullptr;

protected:
    void done(int result) override;

private:
    struct Outcome {
        std::optional<core::AnalysisResult> result;
        std::string error;  // why it stopped, when it failed
    };
    struct Shared {
        std::atomic<bool> cancel{false};
        std::atomic<double> done{0};
    };
    void finished();
    void showResults();
    void showView();
    void setRunning(bool running);

    AnalysisJob job_;
    core::AnalysisSettings settings_;
    std::optional<core::AnalysisResult> result_;
    bool kept_ = false;
    AnalysisPicture picture_;
    std::shared_ptr<Shared> shared_;
    QFutureWatcher<Outcome> watcher_;
    QTimer progressTimer_;
};
