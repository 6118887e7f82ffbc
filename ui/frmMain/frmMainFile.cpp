// The menu bar and the design file: Nuevo, Abrir, Abrir reciente, Guardar,
// Guardar como, Salir, Acerca de; the caption with its modified marker and
// the question that keeps unsaved changes from being lost.
#include "frmMain/TfrmPrincipal.h"

#include "common/ErrorReporter.h"
#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "common/SaveFileDialog.h"
#include "frmMain/DesignFileDisk.h"
#include "DesignEntry.h"
#include "DoseTable.h"
#include "ProductTexts.h"
#include "Report/ReportDialog.h"
#include "ReportFileName.h"
#include "Version.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

namespace {

const QString kCaption = QStringLiteral("Producto  Zendrilo");
const QString kFileFilter = QStringLiteral("Diseños de Zendrilo (*.zendrilo)");

QString chooseFileToOpen(QWidget* parent, const QString& folder)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Abrir diseño"), folder, kFileFilter);
}

QString chooseFileToSave(QWidget* parent, const QString& suggested)
{
    return ChooseFileToSave(parent, QStringLiteral("Guardar diseño"), suggested, kFileFilter,
                            QStringLiteral("zendrilo"));
}

QString startFolder()
{
    const QString last = RecentDesignFiles::LastFolder();
    return last.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : last;
}

std::string_view startText(core::InputField field)
{
    switch (field) {
        case core::InputField::Profundidad: return core::kStartDepthText;
        case core::InputField::Dosis: return core::kStartDoseText;
        default: return {};
    }
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

void TfrmPrincipal::createMenuBar()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    const auto action = [this](QMenu* menu, QAction*& made, const char* name, const QString& text,
                               const QKeySequence& keys, void (TfrmPrincipal::*command)()) {
        made = menu->addAction(text);
        made->setObjectName(QString::fromLatin1(name));
        made->setShortcut(keys);
        addAction(made);  // the shortcut works wherever the focus is in the window
        connect(made, &QAction::triggered, this, [this, command] { RunGuarded([&] { (this->*command)(); }); });
    };
    mnuArchivo = menuBar->addMenu(QStringLiteral("&Archivo"));
    mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));
    action(mnuArchivo, actNuevo, "actNuevo", QStringLiteral("Nuevo"), QKeySequence(QStringLiteral("Ctrl+N")),
           &TfrmPrincipal::mnuNuevoClick);
    action(mnuArchivo, actAbrir, "actAbrir", QStringLiteral("Abrir…"), QKeySequence(QStringLiteral("Ctrl+O")),
           &TfrmPrincipal::mnuAbrirClick);
    mnuRecientes = mnuArchivo->addMenu(QStringLiteral("Abrir reciente"));
    mnuRecientes->setObjectName(QStringLiteral("mnuRecientes"));
    // Refreshed as "Archivo" opens: an empty, disabled submenu never opens.
    connect(mnuArchivo, &QMenu::aboutToShow, this, [this] { refreshRecentMenu(); });
    mnuArchivo->addSeparator();
    action(mnuArchivo, actGuardar, "actGuardar", QStringLiteral("Guardar"), QKeySequence(QStringLiteral("Ctrl+S")),
           &TfrmPrincipal::mnuGuardarClick);
    action(mnuArchivo, actGuardarComo, "actGuardarComo", QStringLiteral("Guardar como…"),
           QKeySequence(QStringLiteral("Ctrl+Shift+S")), &TfrmPrincipal::mnuGuardarComoClick);
    mnuArchivo->addSeparator();
    action(mnuArchivo, actSalir, "actSalir", QStringLiteral("Salir"), QKeySequence(QStringLiteral("Ctrl+Q")),
           &TfrmPrincipal::btnSalirClick);
    mnuTerreno = menuBar->addMenu(QStringLiteral("&Terreno"));
    mnuTerreno->setObjectName(QStringLiteral("mnuTerreno"));
    action(mnuTerreno, actModeloTerreno, "actModeloTerreno", QStringLiteral("Modelo desde mediciones…"),
           QKeySequence(QStringLiteral("Ctrl+M")), &TfrmPrincipal::mnuModeloTerrenoClick);
    mnuAyuda = menuBar->addMenu(QStringLiteral("A&yuda"));
    mnuAyuda->setObjectName(QStringLiteral("mnuAyuda"));
    action(mnuAyuda, actAcercaDe, "actAcercaDe", QStringLiteral("Acerca de Zendrilo"), QKeySequence(),
           &TfrmPrincipal::mnuAcercaDeClick);
    // The recent files are read from the settings when "Archivo" first opens.
    mnuRecientes->setEnabled(false);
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
    chooseOpen_ = std::move(open);
    chooseSave_ = std::move(save);
}

void TfrmPrincipal::showSessionTexts()
{
    for (const core::InputFieldInfo& field : core::kInputFields)
        inputEdit(field.id)->setText(QString::fromStdString(session_.Text(field.id)));
}

core::DesignDocument TfrmPrincipal::CurrentDocument() const
{
    core::DesignDocument d;
    for (const core::InputFieldInfo& field : core::kInputFields)
        d[field.id] = session_.Text(field.id);
    d.shownLayers = session_.ShownLayers();
    const QList<QListWidgetItem*> selected = lstDosis->selectedItems();
    if (!selected.isEmpty()) {
        const int row = lstDosis->row(selected.first());
        if (row >= 0 && row < static_cast<int>(core::kDoses.size()))
            d.doseSelected = std::string(core::kDoses[static_cast<std::size_t>(row)].code);
    }
    d.report = reportEntries_ ? *reportEntries_ : ReportDialog::StartEntries();
    d.soil = soil_;
    return d;
}

bool TfrmPrincipal::HasUnsavedChanges() const
{
    if (savedDocument_)
        return CurrentDocument() != *savedDocument_;
    // Without a file, a design is worth keeping once a field holds
    // something other than its start text (a cleared field is no design),
    // or once soil readings were typed.
    if (!soil_.Empty())
        return true;
    for (const core::InputFieldInfo& field : core::kInputFields) {
        const QString text = inputEdit(field.id)->text();
        const std::string_view start = startText(field.id);
        if (!text.isEmpty() && text != QString::fromUtf8(start.data(), static_cast<qsizetype>(start.size())))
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

void TfrmPrincipal::updateCaption()
{
    if (filePath_.isEmpty()) {
        setWindowTitle(kCaption);
        setWindowModified(false);
        return;
    }
    setWindowTitle(QFileInfo(filePath_).fileName() + QStringLiteral("[*] — ") + kCaption);
    setWindowModified(HasUnsavedChanges());
}

bool TfrmPrincipal::keepUnsavedChanges()
{
    if (!HasUnsavedChanges())
        return true;
    switch (Boxes().AskToSave(box::kUnsavedChanges.Text())) {
        case MessageBoxes::SaveAnswer::Save: return saveDesign();
        case MessageBoxes::SaveAnswer::Discard: return true;
        case MessageBoxes::SaveAnswer::Cancel: return false;
    }
    return false;
}

void TfrmPrincipal::mnuNuevoClick()
{
    if (!keepUnsavedChanges())
        return;
    LimpiarCampos();
    lastCalculated_.reset();
    filePath_.clear();
    savedDocument_.reset();
    reportEntries_.reset();
    soil_ = {};
    updateCaption();
}

void TfrmPrincipal::mnuAbrirClick()
{
    if (!keepUnsavedChanges())
        return;
    const QString folder = filePath_.isEmpty() ? startFolder() : QFileInfo(filePath_).absolutePath();
    const QString path = chooseOpen_ ? chooseOpen_(this, folder) : chooseFileToOpen(this, folder);
    if (!path.isEmpty())
        AbrirDiseno(path);
}

void TfrmPrincipal::openRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        RecentDesignFiles::Remove(path);
        refreshRecentMenu();
        Boxes().ShowError(box::kFileMissing.Text().arg(native(path)));
        return;
    }
    if (keepUnsavedChanges())
        AbrirDiseno(path);
}

void TfrmPrincipal::refreshRecentMenu()
{
    mnuRecientes->clear();
    const QStringList files = RecentDesignFiles::List();
    for (const QString& path : files) {
        // The menu shows names as they are, never as mnemonics.
        QString label = QFileInfo(path).fileName();
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = mnuRecientes->addAction(label);
        entry->setToolTip(native(path));
        connect(entry, &QAction::triggered, this, [this, path] { RunGuarded([&] { openRecent(path); }); });
    }
    mnuRecientes->setEnabled(!files.isEmpty());
}

bool TfrmPrincipal::AbrirDiseno(const QString& path)
{
    core::DesignDocument opened;
    try {
        opened = LoadDesignFile(path, RegionalFormat());
    } catch (const core::DesignFileError& error) {
        Boxes().ShowError(box::kCannotOpen.Text().arg(native(path), QString::fromUtf8(error.what())));
        return false;
    }
    showDocument(opened);
    filePath_ = QFileInfo(path).absoluteFilePath();
    savedDocument_ = CurrentDocument();
    RecentDesignFiles::Add(filePath_);
    updateCaption();
    return true;
}

void TfrmPrincipal::showDocument(const core::DesignDocument& d)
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
}

bool TfrmPrincipal::saveDesignTo(const QString& path)
{
    const core::DesignDocument d = CurrentDocument();
    try {
        SaveDesignFile(path, d, RegionalFormat());
    } catch (const core::DesignFileError& error) {
        Boxes().ShowError(box::kCannotSaveDesign.Text().arg(native(path), QString::fromUtf8(error.what())));
        return false;
    }
    filePath_ = QFileInfo(path).absoluteFilePath();
    savedDocument_ = d;
    reportEntries_ = d.report;
    RecentDesignFiles::Add(filePath_);
    updateCaption();
    return true;
}

bool TfrmPrincipal::saveDesign() { return filePath_.isEmpty() ? saveDesignAs() : saveDesignTo(filePath_); }

bool TfrmPrincipal::saveDesignAs()
{
    QString suggested;
    if (!filePath_.isEmpty()) {
        suggested = filePath_;
    } else {
        const QString project = QString::fromStdString(CurrentDocument().report.title.proyecto);
        const QString stem = AsciiFileStem(project);
        suggested = QDir(startFolder()).filePath((stem.isEmpty() ? QStringLiteral("diseño") : stem) +
                                                 QStringLiteral(".zendrilo"));
    }
    const QString path = chooseSave_ ? chooseSave_(this, suggested) : chooseFileToSave(this, suggested);
    if (path.isEmpty())
        return false;
    return saveDesignTo(WithDesignExtension(path));
}

void TfrmPrincipal::mnuGuardarClick() { saveDesign(); }
void TfrmPrincipal::mnuGuardarComoClick() { saveDesignAs(); }

void TfrmPrincipal::mnuAcercaDeClick()
{
    QStringList lines;
    for (const core::Contact* contact : {&core::kTechnicalContact, &core::kCommercialContact}) {
        lines << QString::fromUtf8(contact->caption) << QString::fromUtf8(contact->name);
        for (const char* line : contact->lines) {
            if (*line)
                lines << QString::fromUtf8(line);
        }
        lines << QString();
    }
    lines.removeLast();
    Boxes().ShowMessage(box::kAbout.Text().arg(QString::fromUtf8(kZendriloProgram), lines.join(QLatin1Char('\n'))));
}

void TfrmPrincipal::closeEvent(QCloseEvent* event)
{
    // "Salir" has asked already; the close box asks here.
    if (!exitConfirmed_ && !keepUnsavedChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
