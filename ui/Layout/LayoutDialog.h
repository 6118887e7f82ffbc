#pragma once
// "Trazado de la malla": the design's layout on a plan and in a table of
// its elements, its figures always current, and shapes that make a layout
// from a few values (a rectangle, an L, T or U, meshes tightened toward the
// edge, diagonals, a fence off the outline, rods over it). Every edit can be
// undone and redone. "Aceptar" gives back the layout and where it came
// from; "Cancelar" leaves the design as it was.

#include "LayoutCsv.h"
#include "LayoutElements.h"
#include "LayoutSource.h"
#include "NumberText.h"

#include <QDialog>

#include <optional>
#include <set>
#include <vector>

class LayoutPlanView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QUndoStack;

class LayoutDialog : public QDialog {
    Q_OBJECT

public:
    // `defaults` stand for what a row leaves empty; the shapes start from
    // `source`'s values, or from `defaults`'s depth.
    LayoutDialog(const std::optional<core::GridLayout>& layout, const std::optional<core::LayoutSource>& source,
                 const core::LayoutDefaults& defaults, QWidget* parent = nullptr);
    ~LayoutDialog() override;

    // What "Aceptar" keeps.
    core::GridLayout Layout() const { return core::LayoutOf(elements_); }
    const core::LayoutSource& Source() const { return source_; }
    const std::vector<core::LayoutElement>& Elements() const { return elements_; }

    // The commands behind the buttons, for the keyboard and for tests.
    void AddRow();
    void RemoveSelectedRows();
    void GenerateShape();
    void Undo();
    void Redo();
    void accept() override;

    LayoutPlanView* plan = nullptr;
    QTableWidget* table = nullptr;
    QLabel* figures = nullptr;
    QTabWidget* tabs = nullptr;
    QComboBox* shapeKind = nullptr;
    QLineEdit* edtAncho = nullptr;
    QLineEdit* edtLargo = nullptr;
    QLineEdit* edtConductoresAncho = nullptr;
    QLineEdit* edtConductoresLargo = nullptr;
    QLineEdit* edtCorteAncho = nullptr;
    QLineEdit* edtCorteLargo = nullptr;
    QLineEdit* edtSeparacionAncho = nullptr;
    QLineEdit* edtSeparacionLargo = nullptr;
    QLineEdit* edtRazon = nullptr;
    QLineEdit* edtProfundidad = nullptr;
    QLineEdit* edtDiametro = nullptr;
    QCheckBox* chkDiagonales = nullptr;
    QComboBox* rodPlacement = nullptr;
    QLineEdit* edtBarrasCada = nullptr;
    QLineEdit* edtBarrasLargo = nullptr;
    QLineEdit* edtBarrasDiametro = nullptr;
    QCheckBox* chkCerco = nullptr;
    QLineEdit* edtCercoDistancia = nullptr;
    QLineEdit* edtCercoPostes = nullptr;
    QLineEdit* edtCercoPosteLargo = nullptr;
    QLineEdit* edtCercoGrupo = nullptr;
    QPushButton* btnGenerar = nullptr;
    QPushButton* btnAjustar = nullptr;
    QPushButton* btnAnadir = nullptr;
    QPushButton* btnQuitar = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    class Change;
    void createUi();
    QWidget* createShapesTab();
    QWidget* createTableTab();
    void showShapeValues(const core::ShapeValues& values);
    std::optional<core::ShapeValues> readShapeValues();
    void showShapeFields();
    // A new state of the table, as one step to undo.
    void change(std::vector<core::LayoutElement> elements, core::LayoutSource source, const QString& what);
    // The table, plan and figures show `elements_`.
    void apply(std::vector<core::LayoutElement> elements, core::LayoutSource source);
    void fillTable();
    void showFigures();
    void cellEdited(int row, int column);
    void tableSelectionChanged();
    void planSelectionChanged(const std::set<int>& rows);

    std::vector<core::LayoutElement> elements_;
    core::LayoutSource source_;
    core::LayoutDefaults defaults_;
    core::NumberFormat format_;
    QUndoStack* undo_ = nullptr;
    bool filling_ = false;
};
