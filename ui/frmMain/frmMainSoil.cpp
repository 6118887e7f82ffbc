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
    entry().UseSoilModel(model);
    showSessionTexts();
    MostrarEstratos();
    soil_.model = model;
    updateCaption();
}
