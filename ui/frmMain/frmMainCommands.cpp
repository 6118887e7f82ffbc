// The four commands, the dose list and the calculation behind "Calcular".
#include "frmMain/TfrmPrincipal.h"

#include "common/Controls.h"
#include "frmMain/DesignFieldTexts.h"
#include "common/MessageBoxes.h"
#include "core/DesignEntry.h"

#include <QLineEdit>
#include <QListWidget>

#include <vector>

namespace {

const QString kMissingValues = QString::fromUtf8(core::kMissingValuesMessage);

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
    if (index >= 0 && index < static_cast<int>(core::kDoseItems.size()))
        edtDosis->setText(QString::fromUtf8(core::kDoseItems[static_cast<std::size_t>(index)].code));
}

QString TfrmPrincipal::SummaryText(SummaryField field) const
{
    switch (field) {
    case SummaryField::Ancho: return edtAncho->text();
    case SummaryField::NConductorAncho: return edtNConductorAncho->text();
    case SummaryField::Largo: return edtLargo->text();
    case SummaryField::NConductorLargo: return edtNConductorLargo->text();
    case SummaryField::Profundidad: return edtProfundidad->text();
    case SummaryField::ResistenciaMalla: return edtResistenciaMalla->text();
    case SummaryField::Dosis: return edtDosis->text();
    case SummaryField::Bolsas: return edtBolsas->text();
    }
    return {};
}

void TfrmPrincipal::CalcularMalla()
{
    DesignFieldTexts texts(*this);
    core::CalcularMalla(design_, texts);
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
    if (Boxes().Confirm(QStringLiteral("Esta seguro de borrar todos los datos")))
        LimpiarCampos();
}

void TfrmPrincipal::btnSalirClick()
{
    if (!Boxes().Confirm(QStringLiteral("Desea terminar la aplicación")))
        return;
    Boxes().Inform(QStringLiteral("Cerrando aplicación."));
    close();
}

void TfrmPrincipal::edtRho1Exit() { core::StoreResistivity(design_, 1, edtRho1->text().toStdString()); }
void TfrmPrincipal::edtRho2Exit() { core::StoreResistivity(design_, 2, edtRho2->text().toStdString()); }
void TfrmPrincipal::edtRho3Exit() { core::StoreResistivity(design_, 3, edtRho3->text().toStdString()); }
void TfrmPrincipal::edtRho4Exit() { core::StoreResistivity(design_, 4, edtRho4->text().toStdString()); }
void TfrmPrincipal::edtEspesor1Exit() { core::StoreThickness(design_, 1, edtEspesor1->text().toStdString()); }
void TfrmPrincipal::edtEspesor2Exit() { core::StoreThickness(design_, 2, edtEspesor2->text().toStdString()); }
void TfrmPrincipal::edtEspesor3Exit() { core::StoreThickness(design_, 3, edtEspesor3->text().toStdString()); }
