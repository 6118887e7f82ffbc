// "Análisis": the bill of materials with its unit costs, which the design
// keeps (and its file saves) and the window's settings remember; and the
// optimiser, whose chosen grid becomes the design.
#include "frmMain/TfrmPrincipal.h"

#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "Costs/MaterialsDialog.h"
#include "Costs/WindowCosts.h"
#include "DesignOptimiser.h"
#include "Optimiser/OptimiserDialog.h"

core::UnitCosts TfrmPrincipal::DesignCosts() const { return costs_ ? *costs_ : WindowCosts(); }

void TfrmPrincipal::mnuListaMaterialesClick()
{
    const std::optional<core::DesignSnapshot> design = ReportableDesign();
    if (!design) {
        Boxes().ShowMessage(box::kCalculateBeforeMaterials.Text());
        return;
    }
    // The study's rods are the grid's; without a usable study it has none.
    const std::optional<core::SafetyStudy> study = checkedStudy(*design);
    const core::BillOfMaterials bill =
        core::DesignBill(design->state, design->values, design->layout, study ? &study->inputs : nullptr,
                         study ? &study->result : nullptr);
    MaterialsDialog dialog(bill, DesignCosts(), design->format, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    costs_ = dialog.Costs();
    KeepWindowCosts(*costs_);
    updateCaption();
}

void TfrmPrincipal::mnuOptimizarClick()
{
    const std::optional<core::DesignSnapshot> design = ReportableDesign();
    if (!design) {
        Boxes().ShowMessage(box::kCalculateBeforeOptimiser.Text());
        return;
    }
    const std::optional<core::SafetyStudy> study = checkedStudy(*design);
    if (!study) {
        Boxes().ShowMessage(box::kFixSafetyForOptimiser.Text());
        return;
    }
    const std::optional<core::ShapeValues> outline = core::DesignOutline(
        design->state, design->layout, session_.LayoutSourceOf(), study->inputs.conductorDiameter);
    if (!outline) {
        Boxes().ShowMessage(box::kNoOutlineForOptimiser.Text());
        return;
    }
    OptimiserDialog dialog({design->state, design->values, *outline, design->layout, study->inputs, study->result,
                            DesignCosts(), design->format},
                           this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Selected())
        return;
    applyOptimum(dialog.Space(), dialog.Selected()->design);
}

void TfrmPrincipal::applyOptimum(const core::OptimiserSpace& space, const core::CandidateDesign& candidate)
{
    core::DesignDocument design = CurrentDocument();
    core::ApplyCandidate(design, space, candidate, RegionalFormat());
    ShowDocument(design);
    // The design as applied, calculated: its results and report stand for it.
    CalcularMalla();
    updateCaption();
}
