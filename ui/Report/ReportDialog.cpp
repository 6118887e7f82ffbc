#include "Report/ReportDialog.h"

#include "DesignConclusion.h"
#include "DesignOptimiser.h"

#include "AnalysisDesign.h"

#include "common/BoxTexts.h"
#include "common/ErrorReporter.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "Report/ReportOutput.h"
#include "SafetyDefaults.h"
#include "Errors.h"
#include "SafetyEntries.h"
#include "SafetyVerdict.h"
#include "Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

core::DesignReportEntries ReportDialog::StartEntries()
{
    core::DesignReportEntries entries;
    entries.title = KeptTitle();
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        entries.safety[i] = core::DefaultSafetyText(static_cast<core::SafetyField>(i), RegionalFormat());
    // The list's first conductor by its name, as the list shows it.
    entries.safety[static_cast<std::size_t>(core::SafetyField::Conductor)] =
        std::string(core::kConductorSizes[core::kDefaultConductor].name);
    return entries;
}

ReportDialog::ReportDialog(core::DesignSnapshot design, QWidget* parent,
                           std::optional<core::DesignReportEntries> entries, std::optional<ReportAnalysis> analysis,
                           core::UnitCosts costs)
    : QDialog(parent),
      design_(std::move(design)),
      analysis_(std::move(analysis)),
      costs_(std::move(costs)),
      chooseFile_(ChoosePdfFile)
{
    setObjectName(QStringLiteral("ReportDialog"));
    setWindowTitle(QStringLiteral("Informe"));
    setModal(true);

    auto* form = new QFormLayout;
    CreateTitleFields(this, form);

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

    const core::DesignReportEntries shown = entries ? *entries : StartEntries();
    ShowTitle(shown.title);
    safety_ = shown.safety;
    chkIncluirSeguridad = new QCheckBox(QStringLiteral("Incluir la verificación de seguridad en el informe"), this);
    chkIncluirSeguridad->setObjectName(QStringLiteral("chkIncluirSeguridad"));
    chkIncluirSeguridad->setChecked(shown.includeSafety);
    lblSeguridad = new QLabel(this);
    lblSeguridad->setObjectName(QStringLiteral("lblSeguridad"));
    lblSeguridad->setTextFormat(Qt::PlainText);
    lblSeguridad->setWordWrap(true);
    const std::optional<ReportSafety> study = Safety();
    // The report's one conclusion: the analysis's verdict when there is one.
    lblSeguridad->setText(study ? QStringLiteral("Conclusión: ") +
                                      QString::fromStdString(core::ConcludeDesign(
                                          study->result, analysis_ ? &analysis_->result : nullptr, design_.format)
                                                                 .text)
                                : QStringLiteral("Verificación pendiente: revise sus valores en Análisis → "
                                                 "Verificación de seguridad…"));
    lblAnalisis = new QLabel(this);
    lblAnalisis->setObjectName(QStringLiteral("lblAnalisis"));
    lblAnalisis->setTextFormat(Qt::PlainText);
    lblAnalisis->setWordWrap(true);
    lblAnalisis->setText(analysis_ ? QStringLiteral("Incluye el análisis numérico del diseño tal como está, que rige "
                                                    "la conclusión.")
                                   : QStringLiteral("Sin análisis numérico del diseño tal como está (Análisis → "
                                                    "Análisis numérico…)."));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(chkIncluirSeguridad);
    layout->addWidget(lblSeguridad);
    layout->addWidget(lblAnalisis);
    layout->addWidget(buttons);
    setTabOrder(edtProyecto, edtCliente);
    setTabOrder(edtCliente, edtUbicacion);
    setTabOrder(edtUbicacion, edtElaboradoPor);
    setTabOrder(edtElaboradoPor, edtFecha);
    setTabOrder(edtFecha, edtRevisadoPor);
    setTabOrder(edtRevisadoPor, edtAprobadoPor);
    setTabOrder(edtAprobadoPor, edtRevision);
    setTabOrder(edtRevision, chkIncluirSeguridad);
    setTabOrder(chkIncluirSeguridad, btnVistaPrevia);
    setTabOrder(btnVistaPrevia, btnImprimir);
    setTabOrder(btnImprimir, btnGuardarPdf);
    setTabOrder(btnGuardarPdf, btnCerrar);
    edtProyecto->setFocus();
    connect(this, &QDialog::finished, this, [this] { KeepTitle(); });
}

ReportDialog::~ReportDialog() = default;

core::DesignReportEntries ReportDialog::Entries() const
{
    core::DesignReportEntries entries;
    entries.title = Title();
    entries.safety = safety_;
    entries.includeSafety = chkIncluirSeguridad->isChecked();
    return entries;
}

bool ReportDialog::readyToReport()
{
    if (!chkIncluirSeguridad->isChecked() || Safety())
        return true;
    Boxes().ShowMessage(box::kFixSafetyValues.Text());
    return false;
}

std::optional<ReportSafety> ReportDialog::Safety() const
{
    core::SafetyEntries entries = core::SafetyEntries::FromTexts(safety_);
    try {
        const std::optional<core::SafetyStudy> study =
            core::StudySafety(core::SafetyDesignOf(design_.state, design_.layout), entries, design_.format);
        if (!study)
            return std::nullopt;
        return ReportSafety{study->inputs, study->result};
    } catch (const core::Exception&) {
        return std::nullopt;
    }
}

ReportInput ReportDialog::Input() const
{
    ReportInput input;
    input.design = design_;
    if (chkIncluirSeguridad->isChecked())
        input.safety = Safety();
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        input.title[field.id] = TitleEdit(field.id)->text();
    input.title.fecha = edtFecha->text();
    input.programVersion = QString::fromUtf8(kZendriloProgram);
    input.analysis = analysis_;
    // The study's rods are the grid's whether or not the study is printed.
    const std::optional<ReportSafety> study = Safety();
    input.materials = ReportMaterials{core::DesignBill(design_.state, design_.values, design_.layout,
                                                       study ? &study->inputs : nullptr,
                                                       study ? &study->result : nullptr),
                                      costs_};
    return input;
}

void ReportDialog::btnVistaPreviaClick()
{
    if (readyToReport())
        PreviewReport(this, Input());
}

void ReportDialog::btnImprimirClick()
{
    if (readyToReport())
        PrintReport(this, Input());
}

void ReportDialog::btnGuardarPdfClick()
{
    if (!readyToReport())
        return;
    const ReportInput input = Input();
    const QString path = chooseFile_(this, SuggestedPdfPath(input));
    if (!path.isEmpty())
        SaveReportPdf(input, path);
}
