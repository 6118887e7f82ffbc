#include "Report/SafetyPanel.h"

#include "common/RegionalNumbers.h"
#include "common/Utf8Text.h"
#include "Errors.h"
#include "SafetyDefaults.h"
#include "SafetyVerdict.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

SafetyPanel::SafetyPanel(const core::DesignSnapshot& design, QWidget* parent)
    : QGroupBox(QStringLiteral("Verificación de seguridad (IEEE Std 80-2013)"), parent),
      design_(core::SafetyDesignOf(design.state)), format_(design.format)
{
    setObjectName(QStringLiteral("grpSeguridad"));
    auto* grid = new QGridLayout(this);
    chkIncluirSeguridad = new QCheckBox(QStringLiteral("Incluir en el informe"), this);
    chkIncluirSeguridad->setObjectName(QStringLiteral("chkIncluirSeguridad"));
    grid->addWidget(chkIncluirSeguridad, 0, 0, 1, 3);

    int row = 1;
    const auto addRow = [&](QWidget* field, QLabel*& problem, core::SafetyField value) {
        const core::SafetyFieldInfo& info = core::SafetyFieldOf(value);
        const QString label = Utf8Text(info.label);
        auto* caption = new QLabel(label + QStringLiteral(":"), this);
        caption->setBuddy(field);
        field->setAccessibleName(label);
        problem = new QLabel(this);
        problem->setObjectName(Utf8Text(info.problem));
        problem->setStyleSheet(QStringLiteral("color: #b00020"));
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(problem, row, 2);
        ++row;
    };
    const auto edit = [&](QLineEdit*& e, core::SafetyField value, const QString& text) {
        e = new QLineEdit(text, this);
        e->setObjectName(Utf8Text(core::SafetyFieldOf(value).control));
        e->setMaxLength(static_cast<int>(core::kSafetyTextMaxLength));
        connect(e, &QLineEdit::textChanged, this, [this] { showCheck(); });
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
    cmbPeso = new QComboBox(this);
    cmbPeso->setObjectName(Utf8Text(core::SafetyFieldOf(SafetyField::BodyWeight).control));
    for (int kg : core::kBodyWeights)
        cmbPeso->addItem(QStringLiteral("%1 kg").arg(kg));
    connect(cmbPeso, &QComboBox::currentTextChanged, this, [this] { showCheck(); });
    addRow(cmbPeso, lblProblemaPeso, SafetyField::BodyWeight);
    // A conductor of the design window's note, or a diameter typed in mm.
    cmbConductor = new QComboBox(this);
    cmbConductor->setObjectName(Utf8Text(core::SafetyFieldOf(SafetyField::Conductor).control));
    cmbConductor->setEditable(true);
    cmbConductor->setInsertPolicy(QComboBox::NoInsert);
    for (const core::AwgConductor& conductor : core::kAwgConductors)
        cmbConductor->addItem(Utf8Text(conductor.name) +
                              QStringLiteral(" AWG"));
    cmbConductor->setToolTip(QStringLiteral("2/0, 3/0 o 4/0 AWG, o el diámetro del conductor en mm"));
    connect(cmbConductor, &QComboBox::currentTextChanged, this, [this] { showCheck(); });
    addRow(cmbConductor, lblProblemaConductor, SafetyField::Conductor);

    lblResultadosSeguridad = new QLabel(this);
    lblResultadosSeguridad->setObjectName(QStringLiteral("lblResultadosSeguridad"));
    lblResultadosSeguridad->setTextFormat(Qt::PlainText);
    lblVeredicto = new QLabel(this);
    lblVeredicto->setObjectName(QStringLiteral("lblVeredicto"));
    lblVeredicto->setTextFormat(Qt::PlainText);
    lblVeredicto->setWordWrap(true);
    lblValidez = new QLabel(this);
    lblValidez->setObjectName(QStringLiteral("lblValidez"));
    lblValidez->setTextFormat(Qt::PlainText);
    lblValidez->setWordWrap(true);
    grid->addWidget(lblResultadosSeguridad, row++, 0, 1, 3);
    grid->addWidget(lblVeredicto, row++, 0, 1, 3);
    lblBaseVeredicto = new QLabel(this);
    lblBaseVeredicto->setObjectName(QStringLiteral("lblBaseVeredicto"));
    lblBaseVeredicto->setTextFormat(Qt::PlainText);
    lblBaseVeredicto->setWordWrap(true);
    grid->addWidget(lblValidez, row++, 0, 1, 3);
    grid->addWidget(lblBaseVeredicto, row++, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    showCheck();
}

void SafetyPanel::ShowEntries(const Texts& texts, bool include)
{
    const auto safety = [&](core::SafetyField f) { return QString::fromStdString(texts[static_cast<std::size_t>(f)]); };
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
    chkIncluirSeguridad->setChecked(include);
    showCheck();
}

bool SafetyPanel::Included() const { return chkIncluirSeguridad->isChecked(); }

core::SafetyEntries SafetyPanel::Entries() const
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

std::optional<ReportSafety> SafetyPanel::Safety(core::SafetyEntries* entriesRead) const
{
    core::SafetyEntries entries = Entries();
    const std::optional<core::SafetyInputs> inputs = core::ReadSafetyEntries(entries, RegionalFormat());
    if (entriesRead)
        *entriesRead = entries;
    if (!inputs)
        return std::nullopt;
    try {
        return ReportSafety{*inputs,
                            core::CheckSafety(design_, *inputs, format_)};
    } catch (const core::Exception&) {
        return std::nullopt;  // a figure beyond range; showCheck() says so
    }
}

void SafetyPanel::showCheck()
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
        return QString::fromStdString(core::ResultText(v, format_)) + QStringLiteral(" V");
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
    for (const std::string& line : {core::SafetyProductWarning(r, format_), core::SafetyVoltagesAboveGprNote(r)}) {
        if (!line.empty())
            basis << QString::fromStdString(line);
    }
    lblBaseVeredicto->setText(basis.join(QLatin1Char('\n')));
}

