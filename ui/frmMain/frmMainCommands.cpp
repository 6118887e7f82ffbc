// The four commands, the dose list and the calculation behind "Calcular".
#include "frmMain/TfrmPrincipal.h"

#include "common/BoxTexts.h"
#include "common/Controls.h"
#include "frmMain/DesignFieldTexts.h"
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

bool TfrmPrincipal::CamposVacios() const
{
    std::vector<core::EntryField> fields;
    fields.reserve(edits_.size());
    for (const QLineEdit* field : edits_)
        fields.push_back({Tag(field), !field->isHidden(), field->text().isEmpty()});
    return core::CamposVacios(fields);
}

void TfrmPrincipal::LimpiarCampos()
{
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
    DesignFieldTexts texts(*this);
    const core::CalculationValues values = core::CalcularMalla(design_, texts, RegionalFormat());
    core::DesignSnapshot snapshot;
    snapshot.inputs = currentInputTexts();
    snapshot.format = RegionalFormat();
    snapshot.state = design_;
    snapshot.values = values;
    snapshot.results = {edtBolsas->text().toStdString(), edtRhoEq->text().toStdString(),
                        edtRhoEq_FactorR->text().toStdString(), edtResistenciaMalla->text().toStdString()};
    core::SummarizeForReport(snapshot);
    snapshot.soil = core::SurveyForReport(soil_, snapshot.inputs, RegionalFormat());
    lastCalculated_ = std::move(snapshot);
}

core::DesignInputTexts TfrmPrincipal::currentInputTexts() const
{
    core::DesignInputTexts t;
    for (const core::InputFieldInfo& field : core::kInputFields)
        t[field.id] = inputEdit(field.id)->text().toStdString();
    return t;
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
    if (!keepUnsavedChanges())
        return;
    Boxes().Inform(box::kClosing.Text());
    exitConfirmed_ = true;
    close();
}

void TfrmPrincipal::edtRho1Exit() { core::StoreResistivity(design_, 1, edtRho1->text().toStdString(), RegionalFormat()); }
void TfrmPrincipal::edtRho2Exit() { core::StoreResistivity(design_, 2, edtRho2->text().toStdString(), RegionalFormat()); }
void TfrmPrincipal::edtRho3Exit() { core::StoreResistivity(design_, 3, edtRho3->text().toStdString(), RegionalFormat()); }
void TfrmPrincipal::edtRho4Exit() { core::StoreResistivity(design_, 4, edtRho4->text().toStdString(), RegionalFormat()); }
void TfrmPrincipal::edtEspesor1Exit() { core::StoreThickness(design_, 1, edtEspesor1->text().toStdString(), RegionalFormat()); }
void TfrmPrincipal::edtEspesor2Exit() { core::StoreThickness(design_, 2, edtEspesor2->text().toStdString(), RegionalFormat()); }
void TfrmPrincipal::edtEspesor3Exit() { core::StoreThickness(design_, 3, edtEspesor3->text().toStdString(), RegionalFormat()); }
