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

void TfrmPrincipal::UsarModeloTerreno(const core::TwoLayerFit& model)
{
    // As a user would type them: the count (its rows shown), then each value
    // in the regional format, each field left so that it is stored.
    const core::SoilModelTexts texts =
        core::ModelTexts(core::SoilModelUsed{model.rho1, model.h, model.rho2}, RegionalFormat());
    edtNEstratos->setText(QString::fromStdString(texts.count));
    design_.NEstratos = 2;
    MostrarEstratos();
    edtRho1->setText(QString::fromStdString(texts.rho1));
    edtRho2->setText(QString::fromStdString(texts.rho2));
    edtEspesor1->setText(QString::fromStdString(texts.espesor1));
    core::StoreResistivity(design_, 1, edtRho1->text().toStdString(), RegionalFormat());
    core::StoreResistivity(design_, 2, edtRho2->text().toStdString(), RegionalFormat());
    core::StoreThickness(design_, 1, edtEspesor1->text().toStdString(), RegionalFormat());
    soil_.model = core::SoilModelUsed{model.rho1, model.h, model.rho2};
    updateCaption();
}
