// The window's side of its design file: the menu bar's commands, the
// design on screen as a document and a document shown, the about box, and
// closing with the question that keeps unsaved changes from being lost.
#include "frmMain/TfrmPrincipal.h"

#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/Utf8Text.h"
#include "DesignEntry.h"
#include "DoseTable.h"
#include "ProductTexts.h"
#include "Version.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

std::string_view startText(core::InputField field)
{
    switch (field) {
        case core::InputField::Profundidad: return core::kStartDepthText;
        case core::InputField::Dosis: return core::kStartDoseText;
        default: return {};
    }
}

}  // namespace

void TfrmPrincipal::createMenuBar()
{
    files_ = new DesignFileCommands(this, *this);
    DesignMenuCommands commands;
    commands.nuevo = [this] { mnuNuevoClick(); };
    commands.abrir = [this] { mnuAbrirClick(); };
    commands.guardar = [this] { mnuGuardarClick(); };
    commands.guardarComo = [this] { mnuGuardarComoClick(); };
    commands.exportarDxf = [this] { mnuExportarDxfClick(); };
    commands.salir = [this] { btnSalirClick(); };
    commands.trazado = [this] { mnuTrazadoClick(); };
    commands.importarTrazado = [this] { mnuImportarTrazadoClick(); };
    commands.mallaRectangular = [this] { mnuMallaRectangularClick(); };
    commands.modeloTerreno = [this] { mnuModeloTerrenoClick(); };
    commands.verificacion = [this] { mnuVerificacionClick(); };
    commands.analisisNumerico = [this] { mnuAnalisisNumericoClick(); };
    commands.listaMateriales = [this] { mnuListaMaterialesClick(); };
    commands.optimizar = [this] { mnuOptimizarClick(); };
    commands.acercaDe = [this] { mnuAcercaDeClick(); };
    commands.fillRecent = [this](QMenu* recent) { files_->FillRecentMenu(recent); };
    CreateMenus(this, commands);
}

void TfrmPrincipal::watchForChanges()
{
    for (const core::InputFieldInfo& field : core::kInputFields)
        connect(inputEdit(field.id), &QLineEdit::textChanged, this, [this] { updateCaption(); });
    connect(lstDosis, &QListWidget::itemSelectionChanged, this, [this] { updateCaption(); });
}

QLineEdit* TfrmPrincipal::inputEdit(core::InputField field) const
{
    return inputEdits_[static_cast<std::size_t>(field)];
}

void TfrmPrincipal::SetFileChoosers(OpenFileChooser open, SaveFileChooser save)
{
    files_->SetChoosers(std::move(open), std::move(save));
}

void TfrmPrincipal::showSessionTexts()
{
    for (const core::InputFieldInfo& field : core::kInputFields)
        inputEdit(field.id)->setText(QString::fromStdString(session_.Text(field.id)));
}

core::DesignDocument TfrmPrincipal::CurrentDocument() const
{
    core::DesignDocument d;
    d.texts = session_.Texts();
    d.shownLayers = session_.ShownLayers();
    const QList<QListWidgetItem*> selected = lstDosis->selectedItems();
    if (!selected.isEmpty()) {
        const int row = lstDosis->row(selected.first());
        if (row >= 0 && row < static_cast<int>(core::kDoses.size()))
            d.doseSelected = std::string(core::kDoses[static_cast<std::size_t>(row)].code);
    }
    d.report = designEntries();
    d.soil = soil_;
    d.layout = session_.Layout();
    d.layoutSource = session_.LayoutSourceOf();
    if (const KeptAnalysis* standing = standingAnalysis())
        d.analysis = standing->saved;
    d.costs = costs_;
    return d;
}

bool TfrmPrincipal::HasUnsavedChanges() const { return files_->HasUnsavedChanges(); }

// Without a file, a design is worth keeping once a field holds something
// other than its start text (a cleared field is no design), or once soil
// readings were typed, a layout laid or prices set.
bool TfrmPrincipal::HoldsWork() const
{
    if (!soil_.Empty() || session_.Layout() || costs_)
        return true;
    for (const core::InputFieldInfo& field : core::kInputFields) {
        const QString text = inputEdit(field.id)->text();
        const std::string_view start = startText(field.id);
        if (!text.isEmpty() && text != Utf8Text(start))
            return true;
    }
    return false;
}

std::optional<core::DesignReportEntries> TfrmPrincipal::ReportEntries() const { return reportEntries_; }

void TfrmPrincipal::KeepReportEntries(const core::DesignReportEntries& entries)
{
    reportEntries_ = entries;
    updateCaption();
}

void TfrmPrincipal::updateCaption() { files_->UpdateCaption(); }

void TfrmPrincipal::mnuNuevoClick() { files_->New(); }
void TfrmPrincipal::mnuAbrirClick() { files_->Open(); }
void TfrmPrincipal::mnuGuardarClick() { files_->Save(); }
void TfrmPrincipal::mnuGuardarComoClick() { files_->SaveAs(); }
bool TfrmPrincipal::AbrirDiseno(const QString& path) { return files_->OpenPath(path); }

void TfrmPrincipal::ClearDocument()
{
    LimpiarCampos();
    lastCalculated_.reset();
    lastAnalysis_.reset();
    reportEntries_.reset();
    soil_ = {};
    costs_.reset();
}

void TfrmPrincipal::ShowDocument(const core::DesignDocument& d)
{
    for (QLineEdit* field : edits_)
        field->clear();
    lastCalculated_.reset();
    // The list first: its selection writes the dose field, which the file's
    // own text then replaces.
    lstDosis->clearSelection();
    if (d.doseSelected) {
        for (std::size_t i = 0; i < core::kDoses.size(); ++i) {
            if (core::kDoses[i].code == *d.doseSelected)
                lstDosis->setCurrentRow(static_cast<int>(i));
        }
    }
    entry().Open(d);
    showSessionTexts();
    MostrarEstratos();
    reportEntries_ = d.report;
    soil_ = d.soil;
    costs_ = d.costs;
    showLayoutInFields();
    restoreAnalysis(d);
}

void TfrmPrincipal::DocumentSaved(const core::DesignDocument& d) { reportEntries_ = d.report; }

void TfrmPrincipal::mnuAcercaDeClick()
{
    QStringList lines;
    for (const core::Contact* contact : {&core::kTechnicalContact, &core::kCommercialContact}) {
        lines << QString::fromUtf8(contact->caption) << QString::fromUtf8(contact->name);
        for (const char* line : contact->Lines())
            lines << QString::fromUtf8(line);
        lines << QString();
    }
    lines.removeLast();
    Boxes().ShowMessage(box::kAbout.Text().arg(QString::fromUtf8(kZendriloProgram), lines.join(QLatin1Char('\n'))));
}

void TfrmPrincipal::closeEvent(QCloseEvent* event)
{
    // "Salir" has asked already; the close box asks here.
    if (!exitConfirmed_ && !files_->KeepUnsavedChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
