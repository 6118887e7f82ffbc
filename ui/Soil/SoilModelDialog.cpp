#include "Soil/SoilModelDialog.h"

#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "common/Utf8Text.h"
#include "Soil/SoilPlot.h"
#include "ReadingFields.h"
#include "SoilCsv.h"
#include "SoilFitTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

constexpr int kColumns = static_cast<int>(core::kReadingColumnCount);

constexpr int kStartRows = 12;
// Typing pauses this long before the readings are fitted again.
constexpr int kFitDelayMs = 250;

QString heading(core::ReadingColumn column, core::ReadingValue kind)
{
    return Utf8Text(core::ReadingHeading(column, kind));
}

QString number(double value, int digits)
{
    return QString::fromStdString(core::DigitsText(value, digits, RegionalFormat()));
}

QString chooseCsv(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Importar mediciones"), QDir::homePath(),
                                        QStringLiteral("Archivos CSV (*.csv);;Todos los archivos (*)"));
}

}  // namespace

SoilModelDialog::SoilModelDialog(std::vector<core::ReadingTexts> readings, core::ReadingValue kind, QWidget* parent)
    : QDialog(parent), chooseImport_(chooseCsv)
{
    setObjectName(QStringLiteral("SoilModelDialog"));
    setWindowTitle(QStringLiteral("Modelo de terreno"));
    setModal(true);

    cmbValor = new QComboBox(this);
    cmbValor->setObjectName(QStringLiteral("cmbValor"));
    cmbValor->addItem(QStringLiteral("Resistencia R (Ω) del instrumento"));
    cmbValor->addItem(QStringLiteral("Resistividad aparente ρa (Ω·m)"));
    cmbValor->setCurrentIndex(kind == core::ReadingValue::Resistance ? 0 : 1);
    cmbValor->setAccessibleName(QStringLiteral("Valor medido"));
    auto* valueCaption = new QLabel(QStringLiteral("&Valor medido:"), this);
    valueCaption->setBuddy(cmbValor);

    createTable();
    fillTable(readings);

    btnAgregarFila = new QPushButton(QStringLiteral("Agregar fila (Insert)"), this);
    btnAgregarFila->setObjectName(QStringLiteral("btnAgregarFila"));
    btnQuitarFila = new QPushButton(QStringLiteral("Quitar fila (Ctrl+Supr)"), this);
    btnQuitarFila->setObjectName(QStringLiteral("btnQuitarFila"));
    btnImportar = new QPushButton(QStringLiteral("&Importar CSV…"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    for (QPushButton* b : {btnAgregarFila, btnQuitarFila, btnImportar})
        b->setAutoDefault(false);

    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setTextFormat(Qt::PlainText);
    lblEstado->setWordWrap(true);
    lblModelo = new QLabel(this);
    lblModelo->setObjectName(QStringLiteral("lblModelo"));
    lblModelo->setTextFormat(Qt::PlainText);
    lblModelo->setWordWrap(true);
    lblModelo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    plot = new SoilPlot(this);

    // Two models to choose from only when the third layer earns its place.
    modelChoice = new QWidget(this);
    modelChoice->setObjectName(QStringLiteral("modelChoice"));
    rbDosEstratos = new QRadioButton(modelChoice);
    rbDosEstratos->setObjectName(QStringLiteral("rbDosEstratos"));
    rbTresEstratos = new QRadioButton(modelChoice);
    rbTresEstratos->setObjectName(QStringLiteral("rbTresEstratos"));
    auto* choiceRow = new QHBoxLayout(modelChoice);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    choiceRow->addWidget(new QLabel(QStringLiteral("Modelo:"), modelChoice));
    choiceRow->addWidget(rbDosEstratos);
    choiceRow->addWidget(rbTresEstratos);
    choiceRow->addStretch(1);
    modelChoice->hide();

    auto* buttons = new QDialogButtonBox(this);
    btnUsar = buttons->addButton(QStringLiteral("&Usar este modelo"), QDialogButtonBox::AcceptRole);
    btnUsar->setObjectName(QStringLiteral("btnUsar"));
    btnCerrar = buttons->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    btnUsar->setAutoDefault(false);
    btnCerrar->setAutoDefault(false);
    btnUsar->setEnabled(false);

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueCaption);
    valueRow->addWidget(cmbValor, 1);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(btnAgregarFila);
    rowButtons->addWidget(btnQuitarFila);
    rowButtons->addStretch(1);
    rowButtons->addWidget(btnImportar);
    auto* left = new QVBoxLayout;
    left->addLayout(valueRow);
    left->addWidget(tblLecturas, 1);
    left->addLayout(rowButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(plot, 1);
    right->addWidget(modelChoice);
    right->addWidget(lblModelo);
    right->addWidget(lblEstado);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
    resize(980, 560);

    connect(btnAgregarFila, &QPushButton::clicked, this, [this] { addRow(); });
    connect(btnQuitarFila, &QPushButton::clicked, this, [this] { removeRow(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { importClicked(); });
    connect(btnUsar, &QPushButton::clicked, this, [this] { useClicked(); });
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbValor, &QComboBox::currentIndexChanged, this, [this] {
        tblLecturas->horizontalHeaderItem(core::Value)->setText(heading(core::Value, Kind()));
        scheduleFit();
    });
    connect(tblLecturas, &QTableWidget::itemChanged, this, [this] { scheduleFit(); });
    connect(rbTresEstratos, &QRadioButton::toggled, this, [this] {
        if (fits_ && !fitStale_)
            showModel();
    });

    fitDelay_.setSingleShot(true);
    fitDelay_.setInterval(kFitDelayMs);
    connect(&fitDelay_, &QTimer::timeout, this, [this] { startFit(); });
    connect(&fitWatcher_, &QFutureWatcher<core::SoilFits>::finished, this, [this] {
        const core::SoilFits fits = fitWatcher_.result();
        if (fitGeneration_ == generation_)
            showFits(fits);
        else
            startFit();  // the readings changed while it ran
    });
    tblLecturas->setFocus();
    scheduleFit();
}

SoilModelDialog::~SoilModelDialog() = default;

void SoilModelDialog::createTable()
{
    tblLecturas = new QTableWidget(0, kColumns, this);
    tblLecturas->setObjectName(QStringLiteral("tblLecturas"));
    tblLecturas->setAccessibleName(QStringLiteral("Mediciones Wenner"));
    QStringList headings;
    for (const core::ReadingFieldInfo& field : core::kReadingFields)
        headings << heading(field.column, core::ReadingValue::Resistance);
    tblLecturas->setHorizontalHeaderLabels(headings);
    tblLecturas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblLecturas->setTabKeyNavigation(true);
    tblLecturas->installEventFilter(this);
}

void SoilModelDialog::fillTable(const std::vector<core::ReadingTexts>& readings)
{
    const QSignalBlocker quiet(tblLecturas);
    tblLecturas->setRowCount(std::max<int>(kStartRows, static_cast<int>(readings.size()) + 1));
    for (int row = 0; row < tblLecturas->rowCount(); ++row) {
        const core::ReadingTexts none;
        const core::ReadingTexts& r = row < static_cast<int>(readings.size()) ? readings[static_cast<std::size_t>(row)]
                                                                              : none;
        for (const core::ReadingFieldInfo& field : core::kReadingFields)
            tblLecturas->setItem(row, static_cast<int>(field.column),
                                 new QTableWidgetItem(QString::fromStdString(r.*field.text)));
    }
    tblLecturas->horizontalHeaderItem(core::Value)->setText(heading(core::Value, Kind()));
}

core::ReadingValue SoilModelDialog::Kind() const
{
    return cmbValor->currentIndex() == 0 ? core::ReadingValue::Resistance : core::ReadingValue::ApparentResistivity;
}

std::vector<core::ReadingTexts> SoilModelDialog::Readings() const
{
    std::vector<core::ReadingTexts> readings;
    for (int row = 0; row < tblLecturas->rowCount(); ++row) {
        core::ReadingTexts reading;
        bool any = false;
        for (const core::ReadingFieldInfo& field : core::kReadingFields) {
            const QTableWidgetItem* item = tblLecturas->item(row, static_cast<int>(field.column));
            std::string& text = reading.*field.text;
            text = item ? item->text().trimmed().toStdString() : std::string();
            any = any || !text.empty();
        }
        reading.row = row + 1;
        if (any)
            readings.push_back(std::move(reading));
    }
    return readings;
}

bool SoilModelDialog::FitPending() const { return fitStale_; }

const core::SoilModelFit* SoilModelDialog::CurrentModel() const
{
    if (!fits_)
        return nullptr;
    const bool threeOffered = fits_->threeOffered && fits_->three;
    if (threeOffered && (!fits_->two || rbTresEstratos->isChecked()))
        return &*fits_->three;
    return fits_->two ? &*fits_->two : nullptr;
}

void SoilModelDialog::addRow()
{
    const int at = tblLecturas->currentRow() < 0 ? tblLecturas->rowCount() : tblLecturas->currentRow() + 1;
    const QSignalBlocker quiet(tblLecturas);
    tblLecturas->insertRow(at);
    for (int column = 0; column < kColumns; ++column)
        tblLecturas->setItem(at, column, new QTableWidgetItem);
    tblLecturas->setCurrentCell(at, core::Spacing);
    scheduleFit();  // the rows below are numbered anew
}

void SoilModelDialog::removeRow()
{
    const int row = tblLecturas->currentRow();
    if (row < 0)
        return;
    tblLecturas->removeRow(row);
    if (tblLecturas->rowCount() == 0)
        addRow();
    scheduleFit();
}

void SoilModelDialog::PasteText(const QString& text)
{
    QString clean = text;
    clean.remove(QLatin1Char('\r'));
    QStringList lines = clean.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int top = std::max(0, tblLecturas->currentRow());
    const int left = std::max(0, tblLecturas->currentColumn());
    const QSignalBlocker quiet(tblLecturas);
    for (int i = 0; i < lines.size(); ++i) {
        const int row = top + i;
        if (row >= tblLecturas->rowCount()) {
            tblLecturas->insertRow(row);
            for (int column = 0; column < kColumns; ++column)
                tblLecturas->setItem(row, column, new QTableWidgetItem);
        }
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size() && left + j < kColumns; ++j)
            tblLecturas->item(row, left + j)->setText(cells[j].trimmed());
    }
    scheduleFit();
}

bool SoilModelDialog::ImportCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Boxes().ShowError(box::kCannotOpen.Text().arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(core::kSoilCsvMaxBytes) + 1);
    // The batch's separator: ';' where the decimal symbol is the comma.
    const char separator = RegionalFormat().decimal == "," ? ';' : ',';
    try {
        const core::SoilCsv read = core::ReadSoilCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), separator);
        {
            const QSignalBlocker quiet(cmbValor);
            cmbValor->setCurrentIndex(read.kind == core::ReadingValue::Resistance ? 0 : 1);
        }
        fillTable(read.rows);
    } catch (const core::SoilCsvError& error) {
        Boxes().ShowError(box::kCannotImport.Text().arg(QDir::toNativeSeparators(path), QString::fromUtf8(error.what())));
        return false;
    }
    scheduleFit();
    return true;
}

void SoilModelDialog::importClicked()
{
    const QString path = chooseImport_ ? chooseImport_(this) : QString();
    if (!path.isEmpty())
        ImportCsv(path);
}

void SoilModelDialog::useClicked()
{
    const core::SoilModelFit* model = CurrentModel();
    if (!model || fitStale_)
        return;
    chosen_ = model->soil;
    accept();
}

bool SoilModelDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tblLecturas && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            PasteText(QApplication::clipboard()->text());
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            addRow();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            removeRow();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SoilModelDialog::scheduleFit()
{
    ++generation_;
    fitStale_ = true;
    btnUsar->setEnabled(false);
    modelChoice->setEnabled(false);  // the choice is between the models of the readings fitted
    fitDelay_.start();
}

void SoilModelDialog::startFit()
{
    if (fitWatcher_.isRunning())
        return;  // taken up when the running fit finishes
    const std::vector<core::ReadingTexts> rows = Readings();
    if (rows.empty()) {
        showNoModel(QStringLiteral("Ingrese o pegue las mediciones: separación a y valor medido de cada lectura."));
        return;
    }
    try {
        prepared_ = core::PrepareReadings(rows, Kind(), RegionalFormat());
    } catch (const core::ReadingError& error) {
        showNoModel(QString::fromUtf8(error.what()).replace(0, 1, QStringLiteral("F")) + QLatin1Char('.'));
        return;
    }
    if (prepared_.readings.size() < 3) {
        showNoModel(QStringLiteral("Se necesitan al menos 3 separaciones distintas para ajustar un modelo."));
        return;
    }
    fitGeneration_ = generation_;
    const std::vector<core::WennerReading> readings = prepared_.readings;
    fitWatcher_.setFuture(QtConcurrent::run([readings] { return core::FitSoil(readings); }));
}

void SoilModelDialog::showNoModel(const QString& why)
{
    fits_.reset();
    fitStale_ = false;
    btnUsar->setEnabled(false);
    modelChoice->hide();
    lblModelo->setText(QStringLiteral("Sin modelo."));
    lblEstado->setText(why);
    lblEstado->setStyleSheet(QStringLiteral("color: #b00020"));
    markFlaggedRows({});
    plot->SetData({});
    emit fitShown();
}

void SoilModelDialog::showFits(const core::SoilFits& fits)
{
    fitStale_ = false;
    fits_ = fits;
    const bool choice = fits.threeOffered && fits.three && fits.two;
    if (choice) {
        rbDosEstratos->setText(QStringLiteral("&2 estratos (RMS %1 %)").arg(number(fits.two->rmsPercent, 2)));
        rbTresEstratos->setText(
            QStringLiteral("&3 estratos (RMS %1 %, recomendado)").arg(number(fits.three->rmsPercent, 2)));
        // Each new fit starts from the recommendation.
        const QSignalBlocker quiet(rbTresEstratos);
        rbTresEstratos->setChecked(true);
    }
    modelChoice->setVisible(choice);
    modelChoice->setEnabled(true);
    showModel();
}

void SoilModelDialog::showModel()
{
    SoilPlotData data;
    data.readings = prepared_.readings;
    QStringList warnings;
    for (const std::string& warning : prepared_.warnings)
        warnings << QString::fromStdString(warning);
    const core::SoilModelFit* fit = CurrentModel();
    if (!fit) {
        btnUsar->setEnabled(false);
        lblModelo->setText(QStringLiteral("Sin modelo: ningún suelo de dos estratos dentro de los límites se ajusta "
                                          "a las mediciones."));
        plot->SetData(std::move(data));
        lblEstado->setText(warnings.join(QLatin1Char('\n')));
        markFlaggedRows({});
        emit fitShown();
        return;
    }
    btnUsar->setEnabled(true);
    const auto uncertain = [&](double value, double share, std::string_view unit) {
        return QString::fromStdString(core::UncertainFigureText(value, share, unit, RegionalFormat()));
    };
    QStringList layers;
    for (std::size_t i = 0; i < fit->Layers(); ++i) {
        layers << QStringLiteral("ρ%1 = %2").arg(i + 1).arg(
                      uncertain(fit->soil.rho[i], fit->rhoUncertainty[i], "Ω·m"));
        if (i < fit->soil.thickness.size())
            layers << QStringLiteral("espesor h%1 = %2")
                          .arg(i + 1)
                          .arg(uncertain(fit->soil.thickness[i], fit->thicknessUncertainty[i], "m"));
    }
    QString text = QStringLiteral("Modelo de %1 estratos: %2.\nError RMS: %3 %.")
                       .arg(QString::number(fit->Layers()), layers.join(QStringLiteral(", ")),
                            number(fit->rmsPercent, 2));
    QStringList far;
    for (const std::string& reading : core::FarReadingTexts(*fit, prepared_.readings, RegionalFormat()))
        far << QString::fromStdString(reading);
    if (!far.isEmpty())
        text += QStringLiteral("\nLecturas alejadas de la curva: ") + far.join(QStringLiteral(", ")) +
                QLatin1Char('.');
    lblModelo->setText(text);
    if (fit->Poor())
        warnings << QString::fromUtf8(core::kPoorFitWarning);
    lblEstado->setText(warnings.join(QLatin1Char('\n')));
    lblEstado->setStyleSheet(QStringLiteral("color: #8a5a00"));
    data.flagged = fit->flagged;
    data.model = fit->soil;
    plot->SetData(std::move(data));
    markFlaggedRows(fit->flagged);
    emit fitShown();
}

void SoilModelDialog::markFlaggedRows(const std::vector<bool>& flagged)
{
    // A flagged spacing marks every row read at it.
    std::vector<double> flaggedSpacings;
    for (std::size_t i = 0; i < flagged.size() && i < prepared_.readings.size(); ++i) {
        if (flagged[i])
            flaggedSpacings.push_back(prepared_.readings[i].a);
    }
    const QSignalBlocker quiet(tblLecturas);
    for (int row = 0; row < tblLecturas->rowCount(); ++row) {
        bool far = false;
        if (const QTableWidgetItem* a = tblLecturas->item(row, core::Spacing)) {
            try {
                const double spacing = static_cast<double>(ParseReal(a->text().trimmed().toStdString()));
                far = std::find(flaggedSpacings.begin(), flaggedSpacings.end(), spacing) != flaggedSpacings.end();
            } catch (const std::exception&) {
            }
        }
        for (int column = 0; column < kColumns; ++column) {
            if (QTableWidgetItem* item = tblLecturas->item(row, column)) {
                item->setBackground(far ? QBrush(QColor(255, 224, 224)) : QBrush());
                item->setToolTip(far ? QStringLiteral("Lectura alejada de la curva del modelo") : QString());
            }
        }
    }
}
