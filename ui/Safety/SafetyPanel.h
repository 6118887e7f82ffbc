#pragma once
// The safety study's values, each with its problem beside it, and the
// figures and verdicts for the design, updated as they are typed: the grid
// current (typed, or from the fault data), the clearing time, the surface
// layer, the body weight, the conductor and its fault duty, and the rods.

#include "ReportInput.h"
#include "SafetyCheck.h"
#include "SafetyEntries.h"
#include "SafetyFields.h"

#include <QGroupBox>

#include <array>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

class SafetyPanel : public QGroupBox {
    Q_OBJECT

public:
    // Without a design (no current calculation) the values can be typed and
    // checked, and the figures wait for one.
    SafetyPanel(std::optional<core::SafetyDesign> design, const core::NumberFormat& format, QWidget* parent);

    using Texts = std::array<std::string, core::kSafetyFieldCount>;  // by SafetyField
    void ShowEntries(const Texts& texts);
    // The values as typed (a list's entry by its name).
    core::SafetyEntries Entries() const;
    Texts EntryTexts() const;

    // The numerical analysis of the design as it stands, run on `ranOn`:
    // while the values are those, its verdict is the conclusion and this
    // check its cross-check.
    void ShowStandingAnalysis(const core::AnalysisResult& analysis, const Texts& ranOn);

    // The study as the report would carry it, when it can be made;
    // `entries` receives the values typed, each with its problem, and
    // `refused` why a grid the check cannot take was refused.
    std::optional<ReportSafety> Safety(core::SafetyEntries* entries = nullptr, std::string* refused = nullptr) const;

    // The control of a value and the label of its problem.
    QWidget* Control(core::SafetyField field) const { return controls_[index(field)]; }
    QLabel* Problem(core::SafetyField field) const { return problems_[index(field)]; }

    QLineEdit* edtCorriente = nullptr;
    QLineEdit* edtTiempo = nullptr;
    QLineEdit* edtRhoSuperficial = nullptr;
    QLineEdit* edtEspesorSuperficial = nullptr;
    QComboBox* cmbPeso = nullptr;
    QComboBox* cmbConductor = nullptr;
    QLineEdit* edtCorrienteFalla = nullptr;
    QComboBox* cmbMaterial = nullptr;
    QComboBox* cmbBarras = nullptr;
    QLabel* lblProblemaCorriente = nullptr;
    QLabel* lblProblemaTiempo = nullptr;
    QLabel* lblProblemaRhoSuperficial = nullptr;
    QLabel* lblProblemaEspesorSuperficial = nullptr;
    QLabel* lblProblemaPeso = nullptr;
    QLabel* lblProblemaConductor = nullptr;
    QLabel* lblResultadosSeguridad = nullptr;
    QLabel* lblVeredicto = nullptr;
    QLabel* lblVeredictoConductor = nullptr;
    QLabel* lblValidez = nullptr;
    QLabel* lblBaseVeredicto = nullptr;  // what the verdict rests on, when the product decides it

private:
    static std::size_t index(core::SafetyField field) { return static_cast<std::size_t>(field); }
    void createRows();
    QString text(core::SafetyField field) const;
    void showCheck();

    std::optional<core::SafetyDesign> design_;
    core::NumberFormat format_;
    std::array<QWidget*, core::kSafetyFieldCount> controls_{};
    std::array<QLabel*, core::kSafetyFieldCount> problems_{};
    std::optional<core::AnalysisResult> analysis_;
    Texts analysisRanOn_;
};
