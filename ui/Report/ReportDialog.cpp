#include "Report/ReportDialog.h"

#include "common/ErrorReporter.h"
#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/SaveFileDialog.h"
#include "DesignReport.h"
#include "PdfReport.h"
#include "ReportDate.h"
#include "ReportFileName.h"
#include "Version.h"

#include "Errors.h"
#include "SafetyVerdict.h"
#include "common/RegionalNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

const char* const kFolderKey = "informe/carpeta";

QSettings settings() { return QSettings(QStringLiteral("Zendrilo"), QStringLiteral("Zendrilo")); }

QString chooseWithFileDialog(QWidget* parent, const QString& suggested)
{
    return ChooseFileToSave(parent, QStringLiteral("Guardar informe"), suggested,
                            QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral("pdf"));
}

void preparePrinter(QPrinter& printer, const ReportInput& input)
{
    SetReportPage(printer, ReportPageSize(QLocale()));
    printer.setDocName(QStringLiteral("Informe ") + input.title.proyecto);
    printer.setCreator(input.programVersion);
}

}  // namespace

core::DesignReportEntries ReportDialog::StartEntries()
{
    QSettings kept = settings();
    core::DesignReportEntries entries;
    // The title-block texts kept between runs.
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        entries.title[field.id] = kept.value(qt(field.setting)).toString().toStdString();
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        entries.safety[i] = core::DefaultSafetyText(static_cast<core::SafetyField>(i), RegionalFormat());
    // The list's first conductor by its name, as the list shows it.
    entries.safety[static_cast<std::size_t>(core::SafetyField::Conductor)] = std::string(core::kAwgConductors[0].name);
    return entries;
}

ReportDialog::ReportDialog(core::DesignSnapshot design, QWidget* parent,
                           std::optional<core::DesignReportEntries> entries)
    : QDialog(parent), design_(std::move(design)), chooseFile_(chooseWithFileDialog)
{
    setObjectName(QStringLiteral("ReportDialog"));
    setWindowTitle(QStringLiteral("Informe"));
    setModal(true);

    auto* form = new QFormLayout;
    const auto field = [&](QLineEdit*& edit, std::string_view name, const QString& label, const QString& text) {
        edit = new QLineEdit(this);
        edit->setObjectName(qt(name));
        // Longer texts are cut here, where the engineer sees the cut.
        edit->setMaxLength(kTitleFieldMaxLength);
        edit->setText(text);
        edit->setAccessibleName(label);
        auto* caption = new QLabel(label + QStringLiteral(":"), this);
        caption->setBuddy(edit);
        form->addRow(caption, edit);
    };
    for (const core::TitleFieldInfo& title : core::kTitleFields)
        field(titleEdit(title.id), title.control, qt(title.label), {});
    field(edtFecha, "edtFecha", QStringLiteral("Fecha"),
          ReportDate(QLocale(), QDate::currentDate()));

    auto* buttons = new QDialogButtonBox(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption,
                            QDialogButtonBox::ButtonRole role) {
        b = buttons->addButton(caption, role);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);  // Enter in a field does not print or save
    };
    button(btnVistaPrevia, "btnVistaPrevia", QStringLiteral("Vista previa…"), QDialogButtonBox::ActionRole);
    button(btnImprimir, "btnImprimir", QStringLiteral("Imprimir…"), QDialogButtonBox::ActionRole);
    button(btnGuardarPdf, "btnGuardarPdf", QStringLiteral("Guardar PDF…"), QDialogButtonBox::ActionRole);
    button(btnCerrar, "btnCerrar", QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    connect(btnVistaPrevia, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnVistaPreviaClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnImprimirClick(); }); });
    connect(btnGuardarPdf, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnGuardarPdfClick(); }); });
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    createSafetyGroup();
    showEntries(entries ? *entries : StartEntries());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grpSeguridad);
    layout->addWidget(buttons);
    setTabOrder(edtProyecto, edtCliente);
    setTabOrder(edtCliente, edtUbicacion);
    setTabOrder(edtUbicacion, edtElaboradoPor);
    setTabOrder(edtElaboradoPor, edtFecha);
    setTabOrder(edtFecha, chkIncluirSeguridad);
    setTabOrder(chkIncluirSeguridad, edtCorriente);
    setTabOrder(edtCorriente, edtTiempo);
    setTabOrder(edtTiempo, edtRhoSuperficial);
    setTabOrder(edtRhoSuperficial, edtEspesorSuperficial);
    setTabOrder(edtEspesorSuperficial, cmbPeso);
    setTabOrder(cmbPeso, cmbConductor);
    setTabOrder(cmbConductor, btnVistaPrevia);
    setTabOrder(btnVistaPrevia, btnImprimir);
    setTabOrder(btnImprimir, btnGuardarPdf);
    setTabOrder(btnGuardarPdf, btnCerrar);
    edtProyecto->setFocus();
    connect(this, &QDialog::finished, this, [this] { rememberTitleBlock(); });
}

ReportDialog::~ReportDialog() = default;

QLineEdit*& ReportDialog::titleEdit(core::TitleField field)
{
    switch (field) {
        case core::TitleField::Proyecto: return edtProyecto;
        case core::TitleField::Cliente: return edtCliente;
        case core::TitleField::Ubicacion: return edtUbicacion;
        case core::TitleField::ElaboradoPor: break;
    }
    return edtElaboradoPor;
}

void ReportDialog::showEntries(const core::DesignReportEntries& entries)
{
    const auto text = [](const std::string& t) { return QString::fromStdString(t); };
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        titleEdit(field.id)->setText(text(entries.title[field.id]));
    const auto safety = [&](core::SafetyField f) { return text(entries.safety[static_cast<std::size_t>(f)]); };
    edtCorriente->setText(safety(core::SafetyField::GridCurrent));
    edtTiempo->setText(safety(core::SafetyField::FaultDuration));
    edtRhoSuperficial->setText(safety(core::SafetyField::SurfaceResistivity));
    edtEspesorSuperficial->setText(safety(core::SafetyField::SurfaceThickness));
    const int weight = cmbPeso->findText(safety(core::SafetyField::BodyWeight) + QStringLiteral(" kg"));
    cmbPeso->setCurrentIndex(std::max(weight, 0));
    // A conductor of the list by its entry; a diameter as typed.
    const QString conductor = safety(core::SafetyField::Conductor);
    const int listed = cmbConductor->findText(conductor + QStringLiteral(" AWG"));
    if (listed >= 0)
        cmbConductor->setCurrentIndex(listed);
    else
        cmbConductor->setEditText(conductor);
    chkIncluirSeguridad->setChecked(entries.includeSafety);
    updateSafety();
}

core::DesignReportEntries ReportDialog::Entries() const
{
    core::DesignReportEntries entries;
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        entries.title[field.id] = titleEdit(field.id)->text().toStdString();
    const core::SafetyEntries typed = safetyEntries();
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        entries.safety[i] = typed.fields[i].text;
    entries.includeSafety = chkIncluirSeguridad->isChecked();
    return entries;
}

void ReportDialog::createSafetyGroup()
{
    grpSeguridad = new QGroupBox(QStringLiteral("Verificación de seguridad (IEEE Std 80-2013)"), this);
    grpSeguridad->setObjectName(QStringLiteral("grpSeguridad"));
    auto* grid = new QGridLayout(grpSeguridad);
    chkIncluirSeguridad = new QCheckBox(QStringLiteral("Incluir en el informe"), grpSeguridad);
    chkIncluirSeguridad->setObjectName(QStringLiteral("chkIncluirSeguridad"));
    grid->addWidget(chkIncluirSeguridad, 0, 0, 1, 3);

    int row = 1;
    const auto addRow = [&](QWidget* field, QLabel*& problem, core::SafetyField value) {
        const core::SafetyFieldInfo& info = core::SafetyFieldOf(value);
        const QString label = qt(info.label);
        auto* caption = new QLabel(label + QStringLiteral(":"), grpSeguridad);
        caption->setBuddy(field);
        field->setAccessibleName(label);
        problem = new QLabel(grpSeguridad);
        problem->setObjectName(qt(info.problem));
        problem->setStyleSheet(QStringLiteral("color: #b00020"));
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(problem, row, 2);
        ++row;
    };
    const auto edit = [&](QLineEdit*& e, core::SafetyField value, const QString& text) {
        e = new QLineEdit(text, grpSeguridad);
        e->setObjectName(qt(core::SafetyFieldOf(value).control));
        e->setMaxLength(static_cast<int>(core::kSafetyTextMaxLength));
        connect(e, &QLineEdit::textChanged, this, [this] { updateSafety(); });
        return e;
    };
    using core::SafetyField;
    addRow(edit(edtCorriente, SafetyField::GridCurrent, {}), lblProblemaCorriente, SafetyField::GridCurrent);
    addRow(edit(edtTiempo, SafetyField::FaultDuration,
                QString::fromStdString(core::DefaultSafetyText(SafetyField::FaultDuration, RegionalFormat()))),
           lblProblemaTiempo, SafetyField::FaultDuration);
    addRow(edit(edtRhoSuperficial, SafetyField::SurfaceResistivity, {}), lblProblemaRhoSuperficial,
           SafetyField::SurfaceResistivity);
    addRow(edit(edtEspesorSuperficial, SafetyField::SurfaceThickness, {}), lblProblemaEspesorSuperficial,
           SafetyField::SurfaceThickness);
    cmbPeso = new QComboBox(grpSeguridad);
    cmbPeso->setObjectName(qt(core::SafetyFieldOf(SafetyField::BodyWeight).control));
    for (int kg : core::kBodyWeights)
        cmbPeso->addItem(QStringLiteral("%1 kg").arg(kg));
    connect(cmbPeso, &QComboBox::currentTextChanged, this, [this] { updateSafety(); });
    addRow(cmbPeso, lblProblemaPeso, SafetyField::BodyWeight);
    // A conductor of the design window's note, or a diameter typed in mm.
    cmbConductor = new QComboBox(grpSeguridad);
    cmbConductor->setObjectName(qt(core::SafetyFieldOf(SafetyField::Conductor).control));
    cmbConductor->setEditable(true);
    cmbConductor->setInsertPolicy(QComboBox::NoInsert);
    for (const core::AwgConductor& conductor : core::kAwgConductors)
        cmbConductor->addItem(QString::fromUtf8(conductor.name.data(), static_cast<qsizetype>(conductor.name.size())) +
                              QStringLiteral(" AWG"));
    cmbConductor->setToolTip(QStringLiteral("2/0, 3/0 o 4/0 AWG, o el diámetro del conductor en mm"));
    connect(cmbConductor, &QComboBox::currentTextChanged, this, [this] { updateSafety(); });
    addRow(cmbConductor, lblProblemaConductor, SafetyField::Conductor);

    lblResultadosSeguridad = new QLabel(grpSeguridad);
    lblResultadosSeguridad->setObjectName(QStringLiteral("lblResultadosSeguridad"));
    lblResultadosSeguridad->setTextFormat(Qt::PlainText);
    lblVeredicto = new QLabel(grpSeguridad);
    lblVeredicto->setObjectName(QStringLiteral("lblVeredicto"));
    lblVeredicto->setTextFormat(Qt::PlainText);
    lblVeredicto->setWordWrap(true);
    lblValidez = new QLabel(grpSeguridad);
    lblValidez->setObjectName(QStringLiteral("lblValidez"));
    lblValidez->setTextFormat(Qt::PlainText);
    lblValidez->setWordWrap(true);
    grid->addWidget(lblResultadosSeguridad, row++, 0, 1, 3);
    grid->addWidget(lblVeredicto, row++, 0, 1, 3);
    lblBaseVeredicto = new QLabel(grpSeguridad);
    lblBaseVeredicto->setObjectName(QStringLiteral("lblBaseVeredicto"));
    lblBaseVeredicto->setTextFormat(Qt::PlainText);
    lblBaseVeredicto->setWordWrap(true);
    grid->addWidget(lblValidez, row++, 0, 1, 3);
    grid->addWidget(lblBaseVeredicto, row++, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    updateSafety();
}

core::SafetyEntries ReportDialog::safetyEntries() const
{
    QString conductor = cmbConductor->currentText().trimmed();
    if (conductor.endsWith(QStringLiteral(" AWG")))
        conductor.chop(4);
    return core::SafetyEntries::FromTexts({
        edtCorriente->text().toStdString(),
        edtTiempo->text().toStdString(),
        edtRhoSuperficial->text().toStdString(),
        edtEspesorSuperficial->text().toStdString(),
        cmbPeso->currentText().section(QLatin1Char(' '), 0, 0).toStdString(),
        conductor.toStdString(),
    });
}

std::optional<ReportSafety> ReportDialog::Safety(core::SafetyEntries* entriesRead) const
{
    core::SafetyEntries entries = safetyEntries();
    const std::optional<core::SafetyInputs> inputs = core::ReadSafetyEntries(entries, RegionalFormat());
    if (entriesRead)
        *entriesRead = entries;
    if (!inputs)
        return std::nullopt;
    try {
        return ReportSafety{*inputs,
                            core::CheckSafety(core::SafetyDesignOf(design_.state), *inputs, design_.format)};
    } catch (const core::Exception&) {
        return std::nullopt;  // a figure beyond range; updateSafety says so
    }
}

void ReportDialog::updateSafety()
{
    core::SafetyEntries entries;
    const std::optional<ReportSafety> safety = Safety(&entries);
    // In the order of the fields.
    QLabel* const problemLabels[core::kSafetyFieldCount] = {
        lblProblemaCorriente,          lblProblemaTiempo, lblProblemaRhoSuperficial,
        lblProblemaEspesorSuperficial, lblProblemaPeso,   lblProblemaConductor,
    };
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        problemLabels[i]->setText(QString::fromStdString(entries.fields[i].problem));

    lblValidez->clear();
    lblBaseVeredicto->clear();
    lblResultadosSeguridad->clear();
    lblVeredicto->setStyleSheet(QString());
    if (entries.FirstProblem()) {
        lblVeredicto->setText(QStringLiteral("Verificación pendiente: corrija los valores marcados."));
        return;
    }
    if (!safety) {
        lblVeredicto->setText(QStringLiteral("Verificación pendiente: los valores dan un resultado fuera de rango."));
        return;
    }
    const core::SafetyResult& r = safety->result;
    const auto volts = [this](double v) {
        return QString::fromStdString(core::ResultText(v, design_.format)) + QStringLiteral(" V");
    };
    QString figures = QStringLiteral("GPR %1   GPR sin producto %2\nE contacto tolerable %3   E paso tolerable %4")
                          .arg(volts(r.gpr), volts(r.gprWithoutProduct), volts(r.eTouch), volts(r.eStep));
    if (r.meshVoltagesComputed) {
        figures += QStringLiteral("\nEm %1   Es %2").arg(volts(r.eMesh), volts(r.eStepGrid));
        if (r.decidedByGpr)
            figures += QStringLiteral("   (") + QString::fromUtf8(core::kSafetyNotNeeded) + QLatin1Char(')');
    }
    lblResultadosSeguridad->setText(figures);
    lblVeredicto->setText(QString::fromStdString(r.verdictText));
    // The words carry the verdict; the colour only repeats it.
    if (r.verdict == core::SafetyVerdict::Cumple)
        lblVeredicto->setStyleSheet(QStringLiteral("color: #1b5e20; font-weight: bold"));
    else if (r.verdict == core::SafetyVerdict::NoCumple)
        lblVeredicto->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
    if (r.outsideValidity)
        lblValidez->setText(QString::fromUtf8(core::kSafetyValidityWarning));
    QStringList basis;
    for (const std::string& line : {core::SafetyProductWarning(r, design_.format), core::SafetyVoltagesAboveGprNote(r)}) {
        if (!line.empty())
            basis << QString::fromStdString(line);
    }
    lblBaseVeredicto->setText(basis.join(QLatin1Char('\n')));
}

bool ReportDialog::readyToReport()
{
    if (!chkIncluirSeguridad->isChecked() || Safety())
        return true;
    Boxes().ShowMessage(box::kFixSafetyValues.Text());
    return false;
}

ReportInput ReportDialog::Input() const
{
    ReportInput input;
    input.design = design_;
    if (chkIncluirSeguridad->isChecked())
        input.safety = Safety();
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        input.title[field.id] = titleEdit(field.id)->text();
    input.title.fecha = edtFecha->text();
    input.programVersion = QString::fromUtf8(kZendriloProgram);
    return input;
}

void ReportDialog::rememberTitleBlock() const
{
    QSettings kept = settings();
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        kept.setValue(qt(field.setting), titleEdit(field.id)->text());
}

QString ReportDialog::suggestedPdfPath() const
{
    QString folder = settings().value(kFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString stem = QStringLiteral("informe");
    for (const QString& part : {edtProyecto->text(), edtFecha->text()}) {
        const QString ascii = AsciiFileStem(part);
        if (!ascii.isEmpty())
            stem += QLatin1Char('-') + ascii;
    }
    return QDir(folder).filePath(stem + QStringLiteral(".pdf"));
}

void ReportDialog::btnVistaPreviaClick()
{
    if (!readyToReport())
        return;
    const ReportInput input = Input();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, input);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Vista previa del informe"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&input](QPrinter* device) { RenderDesignReport(*device, input); });
    preview.exec();
}

void ReportDialog::btnImprimirClick()
{
    if (!readyToReport())
        return;
    const ReportInput input = Input();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, input);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir informe"));
    if (dialog.exec() == QDialog::Accepted)
        RenderDesignReport(printer, input);
}

void ReportDialog::btnGuardarPdfClick()
{
    if (!readyToReport())
        return;
    const QString path = chooseFile_(this, suggestedPdfPath());
    if (path.isEmpty())
        return;
    settings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    const PdfResult saved = WriteReportPdf(path, Input(), ReportPageSize(QLocale()));
    if (!saved.ok)
        Boxes().ShowError(box::kCannotSaveReport.Text().arg(QDir::toNativeSeparators(path), saved.error));
}
