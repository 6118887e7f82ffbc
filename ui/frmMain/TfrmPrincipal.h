#pragma once
// The design window. The user types a grid's depth, length, width and
// conductor counts, the soil layers and a dose; "Calcular" runs the core
// calculation on the field texts and shows the grid resistance and bags.
//
// How it is put together:
// - frmMainLayout.cpp creates the controls, one factory call per control
//   with its bounds, look and tag, and runs FormCreate; the controls are
//   named members, positioned in pixels at 96 dpi inside a scrollable
//   client area.
// - frmMainCommands.cpp holds the four commands and the dose list.
// - DesignMenus builds the menu bar; DesignFileCommands holds the design
//   file: open, save, the caption and the question before unsaved changes
//   are lost. frmMainDocument.cpp is the window's side of it: the design
//   on screen as a document, and a document shown.
// - DesignControls names the controls.
// - frmMainSoil.cpp holds the soil model from Wenner readings.
// - frmMainEntryRules.cpp holds the key filters, the Enter chain, the help
//   texts and the layer rows.
// - ControlEvents gives the controls their enter, exit, key and click
//   events; every box goes through Boxes(); errors end the handler and are
//   shown in the error box by the error reporter.
// The entry session (core::DesignSession) lives here for the whole run: the
// fields' texts follow it, the handlers call its rules, and the grid view
// reads its design state, and the summary texts, through DesignSource. The
// window opens the grid view through the callback it is given.

#include "Malla/DesignSource.h"
#include "frmMain/DesignControls.h"
#include "frmMain/DesignFileCommands.h"
#include "frmMain/DesignMenus.h"
#include "Calculation.h"
#include "DesignFields.h"
#include "DesignFile.h"
#include "DesignSession.h"
#include "DesignState.h"
#include "DesignSoil.h"
#include "GridOptimiser.h"
#include "SafetyVerdict.h"
#include "LayoutCsv.h"
#include "LayoutSource.h"
#include "SoilModels.h"

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class ControlEvents;
class QLabel;
class QLineEdit;
class QScrollArea;

class TfrmPrincipal : public QWidget,
                      public DesignSource,
                      public DesignMenus,
                      public DesignControls,
                      private DesignOnScreen {
    Q_OBJECT

public:
    // Outer bounds of the window as designed (frame included).
    static constexpr QPoint kDesignedPosition{40, 4};
    static constexpr int kDesignedOuterWidth = 1275;
    static constexpr int kClientWidth = 1259;
    static constexpr int kClientHeight = 690;

    // `showGridView` shows the grid view modally ("Ver Malla...").
    explicit TfrmPrincipal(std::function<void()> showGridView = {}, QPoint position = kDesignedPosition);
    ~TfrmPrincipal() override;

    const core::DesignState& Design() const override { return session_.State(); }
    QString SummaryText(core::DesignField field) const override;
    // The control that shows a field.
    QLineEdit* FieldEdit(core::DesignField field) const;
    std::optional<core::DesignSnapshot> ReportableDesign() const override;
    std::optional<core::DesignReportEntries> ReportEntries() const override;
    void KeepReportEntries(const core::DesignReportEntries& entries) override;
    std::optional<ReportAnalysis> ReportableAnalysis() const override;
    std::optional<core::GridLayout> Layout() const override { return session_.Layout(); }
    // The design's own unit costs, or the window's while it has none.
    core::UnitCosts DesignCosts() const override;

    // The file dialogs by default; tests give their own.
    using OpenFileChooser = DesignFileCommands::OpenFileChooser;
    using SaveFileChooser = DesignFileCommands::SaveFileChooser;
    void SetFileChoosers(OpenFileChooser open, SaveFileChooser save);
    void SetPlanFileChooser(SaveFileChooser choose) { choosePlanFile_ = std::move(choose); }

    // The design file: `path` opened into the fields (on a bad file, the
    // box says why and the design on screen stays); the design as it would
    // be saved; whether it differs from its file, or without a file,
    // whether a field holds more than its start text.
    bool AbrirDiseno(const QString& path);
    core::DesignDocument CurrentDocument() const override;
    bool HasUnsavedChanges() const;
    const QString& DesignFilePath() const { return files_->FilePath(); }

    // Commands and operations.
    bool CamposVacios() const;
    void LimpiarCampos();
    void CalcularMalla();
    void lstDosisClick();
    void btnCalcularClick();
    void btnClearClick();
    void btnViewMallaClick();
    void btnSalirClick();
    void mnuNuevoClick();
    void mnuAbrirClick();
    void mnuGuardarClick();
    void mnuGuardarComoClick();
    void mnuAcercaDeClick();
    void mnuModeloTerrenoClick();
    // The safety study of the design, in its own dialog.
    void mnuVerificacionClick();
    // The numerical analysis of touch and step voltages, in its own dialog.
    void mnuAnalisisNumericoClick();
    // The bill of materials priced with the unit costs, which it edits.
    void mnuListaMaterialesClick();
    // The cheapest safe grid within the design's outline, applied on request.
    void mnuOptimizarClick();
    // The grid's plan as a DXF drawing, in a file the user picks.
    void mnuExportarDxfClick();
    // The grid's own layout: its dialog, a drawing or layout file imported,
    // and the way back to the rectangle of the fields.
    void mnuTrazadoClick();
    void mnuImportarTrazadoClick();
    void mnuMallaRectangularClick();
    // The layout (and where it came from) in place of the rectangle.
    void UsarTrazado(const core::GridLayout& layout, const std::optional<core::LayoutSource>& source);
    void SetLayoutFileChooser(OpenFileChooser choose) { chooseLayoutFile_ = std::move(choose); }
    // The line under the grid's fields that says what the layout is.
    QLabel* lblTrazado = nullptr;
    // Fills the layer fields with a two- or three-layer model, as if typed.
    void UsarModeloTerreno(const core::LayeredSoil& model);

    // Field exit handlers that store the design state.
    void edtRho1Exit();
    void edtRho2Exit();
    void edtRho3Exit();
    void edtRho4Exit();
    void edtEspesor1Exit();
    void edtEspesor2Exit();
    void edtEspesor3Exit();

    // Entry rules.
    void edtProfundidadKeyPress(QChar& key);
    void edtLargoKeyPress(QChar& key);
    void edtNConductorLargoKeyPress(QChar& key);
    void edtAnchoKeyPress(QChar& key);
    void edtNConductorAnchoKeyPress(QChar& key);
    void edtNEstratosKeyPress(QChar& key);
    void edtRho1KeyPress(QChar& key);
    void edtRho2KeyPress(QChar& key);
    void edtRho3KeyPress(QChar& key);
    void edtRho4KeyPress(QChar& key);
    void edtEspesor1KeyPress(QChar& key);
    void edtEspesor2KeyPress(QChar& key);
    void edtEspesor3KeyPress(QChar& key);
    void edtProfundidadEnter();
    void edtLargoEnter();
    void edtNConductorLargoEnter();
    void edtAnchoEnter();
    void edtNConductorAnchoEnter();
    void edtRho1Enter();
    void edtRho2Enter();
    void edtRho3Enter();
    void edtRho4Enter();
    void edtEspesor1Enter();
    void edtEspesor2Enter();
    void edtEspesor3Enter();
    void lstDosisEnter();
    void edtNEstratosClick();
    void edtNEstratosExit();
    void MostrarEstratos();

    // The 18 edit fields in creation order.
    const std::vector<QLineEdit*>& EditFields() const { return edits_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createUi();
    void createMenuBar();
    // Where the scrollable client area lies: below the menu bar.
    QRect clientArea() const;
    void watchForChanges();
    QLineEdit* inputEdit(core::InputField field) const;
    // The fields show the session's texts.
    void showSessionTexts();
    void updateCaption();
    void showLayoutInFields();
    // What the file commands ask of the window.
    void ShowDocument(const core::DesignDocument& design) override;
    void ClearDocument() override;
    bool HoldsWork() const override;
    void DocumentSaved(const core::DesignDocument& design) override;
    void createTopControls();
    void createInputGroups();
    void createLayerGroups();
    void createDoseGroup();
    void createResultGroup();
    void createButtons();
    void connectEvents();
    // The controls that take the focus, in tab order.
    std::vector<QWidget*> tabStops() const;
    void chainTabOrder();
    void FormCreate();
    void anchorLogo2();
    // The area the controls occupy; the window scrolls when smaller.
    QSize ControlsExtent() const;

    // Shared logic of the key filters.
    void realFieldKeyPress(QLineEdit* field, QChar& key, QWidget* enterTarget);
    void wholeFieldKeyPress(QLineEdit* field, QChar& key, QWidget* enterTarget, const QString& message);
    void followEnterChain(QLineEdit* field, QChar& key, QWidget* enterTarget);
    int effectiveLayerCount() const;
    // The enter handlers' one job: the help text of the field entered.
    void showHelpOf(const QWidget* control);

    // The session in the regional symbols of the moment: the user may
    // change them while the program runs.
    core::DesignSession& entry();
    // Each input field's text reaches the session as it changes.
    void followTexts();
    core::DesignSession session_{core::NumberFormat{}};
    // The last calculation that ran to its end, for the report.
    std::optional<core::DesignSnapshot> lastCalculated_;
    core::DesignInputTexts currentInputTexts() const;
    ControlEvents* events_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QWidget* client_ = nullptr;
    std::function<void()> showGridView_;
    QPoint createdPosition_;
    std::vector<QLineEdit*> edits_;
    std::array<QLineEdit*, core::kInputFieldCount> inputEdits_{};  // by InputField
    DesignFileCommands* files_ = nullptr;
    SaveFileChooser choosePlanFile_;  // the file dialog when none is given
    OpenFileChooser chooseLayoutFile_;
    // What an element of the layout leaves empty: the design's depth and sizes.
    core::LayoutDefaults layoutDefaults() const;
    std::optional<core::DesignReportEntries> reportEntries_;  // none until the report dialog or a file gives them
    // The design's entries, or those a new design starts with.
    core::DesignReportEntries designEntries() const;
    // The last numerical analysis, with the texts and safety values it ran on.
    struct KeptAnalysis {
        core::DesignInputTexts inputs;
        std::optional<core::GridLayout> layout;  // the design's own, when it has one
        std::array<std::string, core::kSafetyFieldCount> safety;
        ReportAnalysis analysis;
        // Read back from the design file: its safety figures and metal are
        // those of the study, worked out again once the design is calculated.
        bool restored = false;
        std::string saved;  // as the design file keeps it
    };
    std::optional<KeptAnalysis> lastAnalysis_;
    // The kept analysis, while it stands for the design's texts, layout and safety values.
    const KeptAnalysis* standingAnalysis() const;
    void restoreAnalysis(const core::DesignDocument& design);
    bool exitConfirmed_ = false;                            // "Salir" has asked its questions
    // The Wenner readings last typed in the soil model dialog and the model used.
    core::DesignSoil soil_;
    // The unit costs the engineer set for this design, if any.
    std::optional<core::UnitCosts> costs_;
    // The safety study of a calculated design, when its values are usable.
    std::optional<core::SafetyStudy> checkedStudy(const core::DesignSnapshot& design) const;
    // The optimiser's candidate made the design, shown and calculated.
    void applyOptimum(const core::OptimiserSpace& space, const core::CandidateDesign& candidate);
};
