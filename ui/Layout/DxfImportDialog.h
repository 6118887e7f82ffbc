#pragma once
// "Importar trazado": a DXF drawing's layers, each with its count of each
// kind of entity, assigned to the grid's conductors, its rods, a group of
// separate metal, fence lines or nothing (the program's own names mapped on
// their own); the units ($INSUNITS, or asked with metres proposed), the
// depth and rod length for what the drawing has no z for, the tolerance
// within which endpoints are joined; and before anything is replaced, what
// the import would give and how many ends it joined and conductors it
// merged. "Importar" is offered only for a layout the design can take.

#include "DxfLayout.h"
#include "DxfReader.h"
#include "LayoutSource.h"
#include "NumberText.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class DxfImportDialog : public QDialog {
    Q_OBJECT

public:
    DxfImportDialog(core::DxfDrawing drawing, const QString& fileName, const core::DxfImportSettings& start,
                    QWidget* parent = nullptr);

    // The import as the dialog's values give it, once they give one.
    const std::optional<core::DxfImport>& Import() const { return import_; }
    core::ImportedDrawing Source() const;
    // Reads the values again and says what the import gives.
    void Review();

    QTableWidget* layers = nullptr;
    QComboBox* units = nullptr;  // only when the drawing does not say its units
    QLineEdit* edtProfundidad = nullptr;
    QLineEdit* edtLargoBarras = nullptr;
    QLineEdit* edtTolerancia = nullptr;
    QLabel* summary = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnCancelar = nullptr;

    static constexpr int kUseColumn = 7, kGroupColumn = 8;

private:
    std::vector<core::LayerMapping> mapping() const;
    std::optional<core::DxfImportSettings> settings(QString& problem) const;

    core::DxfDrawing drawing_;
    QString fileName_;
    core::DxfImportSettings start_;
    std::optional<double> drawingUnit_;  // metres per unit, when $INSUNITS says
    core::NumberFormat format_;
    std::optional<core::DxfImport> import_;
    core::DxfImportSettings used_;
};
