#pragma once
// The design window's file commands: Nuevo, Abrir, Abrir reciente,
// Guardar and Guardar como; the caption with its file name and modified
// marker; and the question that keeps unsaved changes from being lost.
// The window gives the design on screen through DesignOnScreen and shows
// what is opened; this part knows the file, the window knows the fields.

#include "DesignDocument.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QWidget;

// What the file commands need of the window.
class DesignOnScreen {
public:
    virtual core::DesignDocument CurrentDocument() const = 0;
    virtual void ShowDocument(const core::DesignDocument& design) = 0;
    virtual void ClearDocument() = 0;
    // Without a file, whether the design on screen is worth keeping.
    virtual bool HoldsWork() const = 0;
    virtual void DocumentSaved(const core::DesignDocument& design) = 0;

protected:
    ~DesignOnScreen() = default;
};

class DesignFileCommands : public QObject {
    Q_OBJECT

public:
    DesignFileCommands(QWidget* window, DesignOnScreen& screen);

    // The file dialogs by default; tests give their own. Each returns the
    // path chosen, empty when cancelled.
    using OpenFileChooser = std::function<QString(QWidget* parent, const QString& folder)>;
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    void SetChoosers(OpenFileChooser open, SaveFileChooser save);

    void New();
    void Open();
    // `path` opened into the window; on a bad file the box says why and
    // the design on screen stays.
    bool OpenPath(const QString& path);
    bool Save();
    bool SaveAs();
    // False when the user cancelled, or saving failed: the caller stops.
    bool KeepUnsavedChanges();
    bool HasUnsavedChanges() const;
    const QString& FilePath() const { return filePath_; }
    void UpdateCaption();
    // The recent files into their submenu, read as "Archivo" opens.
    void FillRecentMenu(QMenu* menu);

private:
    void openRecent(QMenu* menu, const QString& path);
    bool saveTo(const QString& path);

    QWidget* window_;
    DesignOnScreen& screen_;
    QString filePath_;                                   // empty without a file
    std::optional<core::DesignDocument> savedDocument_;  // as its file holds it
    OpenFileChooser chooseOpen_;
    SaveFileChooser chooseSave_;
};
