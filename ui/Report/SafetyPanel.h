#pragma once
// The safety check's group: the engineer's values (fault current, clearing
// time, surface layer, body weight, conductor), each with its problem
// beside it, and the figures and verdict for the design, updated as they
// are typed; and whether the report includes it.

#include "DesignSnapshot.h"
#include "SafetyCheck.h"
#include "SafetyEntries.h"
#include "SafetyFields.h"
#include "ReportInput.h"

#include <QGroupBox>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class SafetyPanel : public QGroupBox {
    Q_OBJECT

public:
    SafetyPanel(const core::DesignSnapshot& design, QWidget* parent);

    using Texts = std::array<std::string, core::kSafetyFieldCount>;  // by SafetyField
    void ShowEntries(const Texts& texts, bool include);
    // The values as typed (a conductor of the list by its name).
    core::SafetyEntries Entries() const;
    bool Included() const;

    // The check as the report would carry it, when it can be made;
    // `entries` receives the values typed, each with its problem.
    std::optional<ReportSafety> Safety(core::SafetyEntries* entries = nullptr) const;

    QCheckBox* chkIncluirSeguridad = nullptr;
    QLineEdit* edtCorriente = nullptr;
    QLineEdit* edtTiempo = nullptr;
    QLineEdit* edtRhoSuperficial = nullptr;
    QLineEdit* edtEspesorSuperficial = nullptr;
    QComboBox* cmbPeso = nullptr;
    QComboBox* cmbConductor = nullptr;
    QLabel* lblProblemaCorriente = nullptr;
    QLabel* lblProblemaTiempo = nullptr;
    QLabel* lblProblemaRhoSuperficial = nullptr;
    QLabel* lblProblemaEspesorSuperficial = nullptr;
    QLabel* lblProblemaPeso = nullptr;
    QLabel* lblProblemaConductor = nullptr;
    QLabel* lblResultadosSeguridad = nullptr;
    QLabel* lblVeredicto = nullptr;
    QLabel* lblValidez = nullptr;
    QLabel* lblBaseVeredicto = nullptr;  // what the verdict rests on, when the product decides it

private:
    void showCheck();

    // What the check needs of the design, and its numbers' symbols.
    core::SafetyDesign design_;
    core::NumberFormat format_;
};
