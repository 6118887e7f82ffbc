#pragma once
// "Lista de materiales" (Análisis → Lista de materiales…): the design's
// bill of materials (conductor by size, trench, welded joints, rods, bags)
// priced line by line with the unit costs beside it. The engineer types the
// prices in the regional form, in a currency of their own; the bill is
// priced again as they type. "Aceptar" keeps the prices with the design and
// in the window's settings; "Cancelar" leaves both as they were.

#include "BillOfMaterials.h"
#include "NumberText.h"
#include "UnitCosts.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class MaterialsDialog : public QDialog {
    Q_OBJECT

public:
    MaterialsDialog(core::BillOfMaterials bill, const core::UnitCosts& costs, core::NumberFormat format,
                    QWidget* parent);

    // The prices as typed; none while one is no price.
    std::optional<core::UnitCosts> TypedCosts() const;
    // The prices accepted.
    const core::UnitCosts& Costs() const { return costs_; }

    QLineEdit* edtMoneda = nullptr;
    QTableWidget* tblCostos = nullptr;      // one price a row
    QTableWidget* tblMateriales = nullptr;  // the priced bill
    QLabel* lblTotal = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void btnAceptarClick();

private:
    // The price a row of tblCostos sets: each listed size's, then the
    // other concepts'.
    static std::optional<double>& priceOf(core::UnitCosts& costs, int row);
    static QString rowLabel(int row);
    void showBill();

    core::BillOfMaterials bill_;
    core::NumberFormat format_;
    core::UnitCosts costs_;
};
