// The four commands, the dose list and the calculation behind "Calcular".
#include "frmMain/TfrmPrincipal.h"

#include "common/BoxTexts.h"
#include "common/Controls.h"
#include "common/MessageBoxes.h"
#include "DesignEntry.h"
#include "DesignSoil.h"
#include "DoseTable.h"
#include "common/RegionalNumbers.h"

#include <QLineEdit>
#include <QListWidget>

#include <vector>

namespace {

const QString kMissingValues = box::kMissingValues.Text();

}  // namespace

bool TfrmPrincipal::CamposVacios() const { return session_.MissingValues(); }

void TfrmPrincipal::LimpiarCampos()
{
    // A design's own layout goes with the fields it replaced.
    session_.SetLayout(std::nullopt);
    showLayoutInFields();
    for (QLineEdit* field : edits_)
        field->clear();
    lstDosisClick();
}

void TfrmPrincipal::lstDosisClick()
{
    const QList<QListWidgetItem*> selected = lstDosis->selectedItems();
    if (selected.isEmpty())
        return;
    const int index = lstDosis->row(selected.first());
    if (index >= 0 && index < static_cast<int>(core::kDoses.size()))
        edtDosis->setText(QString::fromUtf8(core::kDoses[static_cast<std::size_t>(index)].code));
}

QLineEdit* TfrmPrincipal::FieldEdit(core::DesignField field) const
{
    if (const std::optional<core::InputField> input = core::InputFieldOf(field))
        return inputEdit(*input);
    switch (field) {
        case core::DesignField::Bolsas: return edtBolsas;
        case core::DesignField::RhoEq: return edtRhoEq;
        case core::DesignField::RhoEqFactorR: return edtRhoEq_FactorR;
        case core::DesignField::ResistenciaMalla: return edtResistenciaMalla;
        default: return nullptr;
    }
}

QString TfrmPrincipal::SummaryText(core::DesignField field) const { return FieldEdit(field)->text(); }

void TfrmPrincipal::CalcularMalla()
{
    // A failed calculation leaves nothing to report.
    lastCalculated_.reset();
    core::DesignSession& session = entry();
    // What the calculation wrote is shown, also when it stopped on an error.
    const auto showResults = [&] {
        for (std::size_t i = 0; i < core::kResultFields.size(); ++i) {
            if (const std::optional<std::string>& text = session.WrittenResults()[i])
                FieldEdit(core::kResultFields[i].id)->setText(QString::fromStdString(*text));
        }
    };
    core::CalculationValues values;
    try {
        values = session.Calculate();
    } catch (...) {
        showResults();
        throw;
    }
    showResults();
    core::DesignSnapshot snapshot = session.Snapshot(values);
    snapshot.soil = core::SurveyForReport(soil_, snapshot.inputs, RegionalFormat());
    lastCalculated_ = std::move(snapshot);
}

core::DesignInputTexts TfrmPrincipal::currentInputTexts() const { return session_.Texts(); }

core::DesignSession& TfrmPrincipal::entry()
{
    session_.SetFormat(RegionalFormat());
    return session_;
}

void TfrmPrincipal::followTexts()
{
    for (const core::InputFieldInfo& field : core::kInputFields) {
        QLineEdit* edit = inputEdit(field.id);
        session_.SetText(field.id, edit->text().toStdString());
        // A layout's extents shown in the rectangle's fields are not typed:
        // the rectangle's own texts wait there for the way back to it.
        connect(edit, &QLineEdit::textChanged, this, [this, id = field.id](const QString& text) {
            if (!(session_.Layout() && core::IsRectangleField(id)))
                session_.SetText(id, text.toStdString());
        });
    }
}

std::optional<core::DesignSnapshot> TfrmPrincipal::ReportableDesign() const
{
    if (lastCalculated_ && lastCalculated_->inputs == currentInputTexts())
        return lastCalculated_;
    return std::nullopt;
}

void TfrmPrincipal::btnCalcularClick()
{
    if (CamposVacios()) {
        Boxes().ShowMessage(kMissingValues);
        return;
    }
    CalcularMalla();
}

void TfrmPrincipal::btnViewMallaClick()
{
    if (CamposVacios()) {
        Boxes().ShowMessage(kMissingValues);
        return;
    }
    if (showGridView_)
        showGridView_();
}

void TfrmPrincipal::btnClearClick()
{
    if (Boxes().Confirm(box::kClearAll.Text()))
        LimpiarCampos();
}

void TfrmPrincipal::btnSalirClick()
{
    if (!Boxes().Confirm(box::kQuit.Text()))
        return;
    if (!files_->KeepUnsavedChanges())
        return;
    Boxes().Inform(box::kClosing.Text());
    exitConfirmed_ = true;
    close();
}

void TfrmPrincipal::edtRho1Exit() { entry().LeaveField(core::InputField::Rho1); }
void TfrmPrincipal::edtRho2Exit() { entry().LeaveField(core::InputField::Rho2); }
void TfrmPrincipal::edtRho3Exit() { entry().LeaveField(core::InputField::Rho3); }
void TfrmPrincipal::edtRho4Exit() { entry().LeaveField(core::InputField::Rho4); }
void TfrmPrincipal::edtEspesor1Exit() { entry().LeaveField(core::InputField::Espesor1); }
void TfrmPrincipal::edtEspesor2Exit() { entry().LeaveField(core::InputField::Espesor2); }
void TfrmPrincipal::edtEspesor3Exit() { entry().LeaveField(core::InputField::Espesor3); }
