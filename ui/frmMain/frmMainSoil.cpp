// "Terreno": the soil model fitted to Wenner readings, and the layer fields
// it fills.
#include "frmMain/TfrmPrincipal.h"

#include "common/RegionalNumbers.h"
#include "Soil/SoilModelDialog.h"

#include <QLineEdit>

void TfrmPrincipal::mnuModeloTerrenoClick()
{
    SoilModelDialog dialog(soil_.readings, soil_.kind, this);
    dialog.exec();
    // The readings stay with the design, whichever way the dialog closed.
    soil_.readings = dialog.Readings();
    for (core::ReadingTexts& reading : soil_.readings)
        reading.row = 0;  // the table's numbering is not part of them
    soil_.kind = dialog.Kind();
    if (dialog.result() == QDialog::Accepted && dialog.ChosenModel())
        UsarModeloTerreno(*dialog.ChosenModel());
    updateCaption();
}

void TfrmPrincipal::UsarModeloTerreno(const core::LayeredSoil& model)
{
    // As a user would type them: the count (its rows shown), then each value
    // in the regional format, each field left so that it is stored.
    const core::SoilModelTexts texts = core::ModelTexts(model, RegionalFormat());
    edtNEstratos->setText(QString::fromStdString(texts.count));
    design_.NEstratos = static_cast<int>(model.rho.size());
    MostrarEstratos();
    for (std::size_t i = 0; i < texts.rho.size(); ++i) {
        QLineEdit* edit = inputEdit(core::RhoField(static_cast<int>(i + 1)));
        edit->setText(QString::fromStdString(texts.rho[i]));
        core::StoreResistivity(design_, static_cast<int>(i + 1), edit->text().toStdString(), RegionalFormat());
    }
    for (std::size_t i = 0; i < texts.thickness.size(); ++i) {
        QLineEdit* edit = inputEdit(core::ThicknessField(static_cast<int>(i + 1)));
        edit->setText(QString::fromStdString(texts.thickness[i]));
        core::StoreThickness(design_, static_cast<int>(i + 1), edit->text().toStdString(), RegionalFormat());
    }
    soil_.model = model;
    updateCaption();
}
