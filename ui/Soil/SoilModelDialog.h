#pragma once
// "Modelo de terreno": the Wenner readings of the field sheet (typed,
// pasted from a spreadsheet or imported from CSV) and the two-layer soil
// fitted to them as they change (and the three-layer one when it explains
// them much better, to choose between), with its quality, the readings far
// off the curve and a plot. "Usar este modelo" hands the chosen model to
// the design window; "Cerrar" hands nothing. The fit runs beside the window, so
// typing never waits for it.

#include "SoilModels.h"
#include "SoilReadings.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class SoilPlot;

class SoilModelDialog : public QDialog {
    Q_OBJECT

public:
    // Starts from `readings` (as typed earlier) read as `kind`.
    SoilModelDialog(std::vector<core::ReadingTexts> readings, core::ReadingValue kind, QWidget* parent);
    ~SoilModelDialog() override;

    // Asks for the CSV file to import; the file dialog by default, tests
    // give their own. Empty when cancelled.
    using ImportChooser = std::function<QString(QWidget* parent)>;
    void SetImportChooser(ImportChooser chooser) { chooseImport_ = std::move(chooser); }

    // How long typing pauses before the readings are fitted again.
    void SetFitDelay(int milliseconds) { fitDelay_.setInterval(milliseconds); }

    // The readings as they stand in the table (rows left empty dropped).
    std::vector<core::ReadingTexts> Readings() const;
    core::ReadingValue Kind() const;
    // The model shown (the recommended one unless the other was chosen);
    // nothing when there is none.
    const core::SoilModelFit* CurrentModel() const;
    // True while a fit of the readings as they stand is still to come.
    bool FitPending() const;
    // The model "Usar este modelo" chose.
    const std::optional<core::LayeredSoil>& ChosenModel() const { return chosen_; }

    // Pastes tab-separated rows from the current cell on, adding rows.
    void PasteText(const QString& text);
    // Reads the readings of a CSV file into the table; says why not in a box.
    bool ImportCsv(const QString& path);

    QComboBox* cmbValor = nullptr;
    QTableWidget* tblLecturas = nullptr;
    QPushButton* btnAgregarFila = nullptr;
    QPushButton* btnQuitarFila = nullptr;
    QPushButton* btnImportar = nullptr;
    QLabel* lblEstado = nullptr;  // why there is no model, or the warnings
    QWidget* modelChoice = nullptr;  // shown when three layers are offered
    QRadioButton* rbDosEstratos = nullptr;
    QRadioButton* rbTresEstratos = nullptr;
    QLabel* lblModelo = nullptr;  // the model, its RMS and uncertainties
    SoilPlot* plot = nullptr;
    QPushButton* btnUsar = nullptr;
    QPushButton* btnCerrar = nullptr;

signals:
    // A fit of the readings as they stand has been shown (or found none).
    void fitShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createTable();
    void fillTable(const std::vector<core::ReadingTexts>& readings);
    void addRow();
    void removeRow();
    void importClicked();
    void useClicked();
    void scheduleFit();
    void startFit();
    void showFits(const core::SoilFits& fits);
    void showModel();
    void showNoModel(const QString& why);
    void markFlaggedRows(const std::vector<bool>& flagged);

    ImportChooser chooseImport_;
    QTimer fitDelay_;
    QFutureWatcher<core::SoilFits> fitWatcher_;
    int generation_ = 0;       // of the readings; a fit of older ones is dropped
    int fitGeneration_ = -1;   // of the fit running
    bool fitStale_ = true;
    core::PreparedReadings prepared_;
    std::optional<core::SoilFits> fits_;
    std::optional<core::LayeredSoil> chosen_;
};
