#include "frmMain/DesignFileCommands.h"

#include "common/BoxTexts.h"
#include "common/ErrorReporter.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "common/SaveFileDialog.h"
#include "frmMain/DesignFileDisk.h"
#include "ReportFileName.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QWidget>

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

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

DesignFileCommands::DesignFileCommands(QWidget* window, DesignOnScreen& screen)
    : QObject(window), window_(window), screen_(screen)
{
}

void DesignFileCommands::SetChoosers(OpenFileChooser open, SaveFileChooser save)
{
    chooseOpen_ = std::move(open);
    chooseSave_ = std::move(save);
}

bool DesignFileCommands::HasUnsavedChanges() const
{
    if (savedDocument_)
        return screen_.CurrentDocument() != *savedDocument_;
    return screen_.HoldsWork();
}

void DesignFileCommands::UpdateCaption()
{
    if (filePath_.isEmpty()) {
        window_->setWindowTitle(kCaption);
        window_->setWindowModified(false);
        return;
    }
    window_->setWindowTitle(QFileInfo(filePath_).fileName() + QStringLiteral("[*] — ") + kCaption);
    window_->setWindowModified(HasUnsavedChanges());
}

bool DesignFileCommands::KeepUnsavedChanges()
{
    if (!HasUnsavedChanges())
        return true;
    switch (Boxes().AskToSave(box::kUnsavedChanges.Text())) {
        case MessageBoxes::SaveAnswer::Save: return Save();
        case MessageBoxes::SaveAnswer::Discard: return true;
        case MessageBoxes::SaveAnswer::Cancel: return false;
    }
    return false;
}

void DesignFileCommands::New()
{
    if (!KeepUnsavedChanges())
        return;
    screen_.ClearDocument();
    filePath_.clear();
    savedDocument_.reset();
    UpdateCaption();
}

void DesignFileCommands::Open()
{
    if (!KeepUnsavedChanges())
        return;
    const QString folder = filePath_.isEmpty() ? startFolder() : QFileInfo(filePath_).absolutePath();
    const QString path = chooseOpen_ ? chooseOpen_(window_, folder) : chooseFileToOpen(window_, folder);
    if (!path.isEmpty())
        OpenPath(path);
}

void DesignFileCommands::openRecent(QMenu* menu, const QString& path)
{
    if (!QFileInfo::exists(path)) {
        RecentDesignFiles::Remove(path);
        FillRecentMenu(menu);
        Boxes().ShowError(box::kFileMissing.Text().arg(native(path)));
        return;
    }
    if (KeepUnsavedChanges())
        OpenPath(path);
}

void DesignFileCommands::FillRecentMenu(QMenu* menu)
{
    menu->clear();
    const QStringList files = RecentDesignFiles::List();
    for (const QString& path : files) {
        // The menu shows names as they are, never as mnemonics.
        QString label = QFileInfo(path).fileName();
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = menu->addAction(label);
        entry->setToolTip(native(path));
        connect(entry, &QAction::triggered, this, [this, menu, path] { RunGuarded([&] { openRecent(menu, path); }); });
    }
    menu->setEnabled(!files.isEmpty());
}

bool DesignFileCommands::OpenPath(const QString& path)
{
    core::DesignDocument opened;
    try {
        opened = LoadDesignFile(path, RegionalFormat());
    } catch (const core::DesignFileError& error) {
        Boxes().ShowError(box::kCannotOpen.Text().arg(native(path), QString::fromUtf8(error.what())));
        return false;
    }
    screen_.ShowDocument(opened);
    filePath_ = QFileInfo(path).absoluteFilePath();
    savedDocument_ = screen_.CurrentDocument();
    RecentDesignFiles::Add(filePath_);
    UpdateCaption();
    return true;
}

bool DesignFileCommands::saveTo(const QString& path)
{
    const core::DesignDocument d = screen_.CurrentDocument();
    try {
        SaveDesignFile(path, d, RegionalFormat());
    } catch (const core::DesignFileError& error) {
        Boxes().ShowError(box::kCannotSaveDesign.Text().arg(native(path), QString::fromUtf8(error.what())));
        return false;
    }
    filePath_ = QFileInfo(path).absoluteFilePath();
    savedDocument_ = d;
    screen_.DocumentSaved(d);
    RecentDesignFiles::Add(filePath_);
    UpdateCaption();
    return true;
}

bool DesignFileCommands::Save() { return filePath_.isEmpty() ? SaveAs() : saveTo(filePath_); }

bool DesignFileCommands::SaveAs()
{
    QString suggested;
    if (!filePath_.isEmpty()) {
        suggested = filePath_;
    } else {
        const QString project = QString::fromStdString(screen_.CurrentDocument().report.title.proyecto);
        const QString stem = AsciiFileStem(project);
        suggested = QDir(startFolder()).filePath((stem.isEmpty() ? QStringLiteral("diseño") : stem) +
                                                 QStringLiteral(".zendrilo"));
    }
    const QString path = chooseSave_ ? chooseSave_(window_, suggested) : chooseFileToSave(window_, suggested);
    if (path.isEmpty())
        return false;
    return saveTo(WithDesignExtension(path));
}
