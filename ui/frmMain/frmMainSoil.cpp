// "Terreno": the soil model fitted to Wenner readings, and the layer fields
// it fills.
#include "frmMain/TfrmPrincipal.h"

#include "common/RegionalNumbers.h"
#include "Soil/SoilModelDialog.h"

#include <QLineEdit>

void TfrmPrincipal::mnuModeloTerrenoClick()
{
    SoilModelDialog dialog(soilReadings_, soilKind_, this);
    dialog.exec();
    // The readings stay with the design, whichever way the dialog closed.
    soilReadings_ = dialog.Readings();
    soilKind_ = dialog.Kind();
    if (dialog.result() == QDialog::Accepted && dialog.ChosenModel())
        UsarModeloTerreno(*dialog.ChosenModel());
}

void TfrmPrincipal::UsarModeloTerreno(const core::TwoLayerFit& model)
{
    // As a user would type them: the count (its rows shown), then each value
    // in the regional format, each field left so that it is stored.
    const auto text = [](double value) {
        return QString::fromStdString(FormatReal(value, core::RealLayout::Fixed, 15, 2));
    };
    edtNEstratos->setText(QStringLiteral("2"));
    design_.NEstratos = 2;
    MostrarEstratos();
    edtRho1->setText(text(model.rho1));
    edtRho2->setText(text(model.rho2));
    edtEspesor1->setText(text(model.h));
    core::StoreResistivity(design_, 1, edtRho1->text().toStdString(), RegionalFormat());
    core::StoreResistivity(design_, 2, edtRho2->text().toStdString(), RegionalFormat());
    core::StoreThickness(design_, 1, edtEspesor1->text().toStdString(), RegionalFormat());
}
