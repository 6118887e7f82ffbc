#include "Safety/SafetyPanel.h"

#include "common/Utf8Text.h"
#include "common/VerdictStyle.h"
#include "DesignConclusion.h"
#include "Errors.h"
#include "SafetyDefaults.h"
#include "SafetyVerdict.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using core::SafetyField;

// The rows in the order they are shown and tabbed through, each part
// under its heading.
struct Part {
    const char* heading;
    std::initializer_list<SafetyField> fields;
};
const Part kParts[] = {
    {"Corriente de malla",
     {SafetyField::GridCurrent, SafetyField::FaultCurrent, SafetyField::SplitFactor, SafetyField::XRRatio,
      SafetyField::Frequency, SafetyField::FaultTime}},
    {"Tensiones tolerables",
     {SafetyField::FaultDuration, SafetyField::SurfaceResistivity, SafetyField::SurfaceThickness,
      SafetyField::BodyWeight}},
    {"Conductor",
     {SafetyField::Conductor, SafetyField::Section, SafetyField::Material, SafetyField::AmbientTemperature,
      SafetyField::MaximumTemperature}},
    {"Barras", {SafetyField::Rods, SafetyField::RodsEvery, SafetyField::RodLength, SafetyField::RodDiameter}},
};

// What an empty field stands for, where it stands for something.
QString placeholder(SafetyField field)
{
    switch (field) {
        case SafetyField::GridCurrent: return QStringLiteral("o la corriente de falla");
        case SafetyField::FaultCurrent: return QStringLiteral("o la corriente de malla");
        case SafetyField::SplitFactor: return QStringLiteral("vacío: 1");
        case SafetyField::XRRatio: return QStringLiteral("vacía: Df = 1");
        case SafetyField::AmbientTemperature: return QStringLiteral("vacía: 40");
        case SafetyField::RodsEvery: return QStringLiteral("vacío: 1");
        case SafetyField::FaultTime: return QStringLiteral("vacía: el tiempo de despeje");
        case SafetyField::Section: return QStringLiteral("vacía: la del conductor de la lista");
        case SafetyField::MaximumTemperature: return QStringLiteral("vacía: la de fusión del material");
        default: return {};
    }
}

QString firstWord(const QString& text) { return text.section(QLatin1Char(' '), 0, 0); }

}  // namespace

SafetyPanel::SafetyPanel(std::optional<core::SafetyDesign> design, const core::NumberFormat& format,
                         QWidget* parent)
    : QGroupBox(QStringLiteral("Verificación de seguridad (IEEE Std 80-2013)"), parent), design_(std::move(design)),
      format_(format)
{
    setObjectName(QStringLiteral("grpSeguridad"));
    createRows();
    showCheck();
}

void SafetyPanel::createRows()
{
    // The values on the left, what comes of them on the right: the whole
    // study in one view on a laptop's screen.
    auto* columns = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    // Rows close together: nineteen values and their headings under 768 pixels.
    grid->setVerticalSpacing(2);
    auto* outcome = new QVBoxLayout;
    columns->addLayout(grid, 3);
    columns->addLayout(outcome, 2);
    int row = 0;
    const auto combo = [&](bool editable) {
        auto* box = new QComboBox(this);
        box->setEditable(editable);
        if (editable)
            box->setInsertPolicy(QComboBox::NoInsert);
        connect(box, &QComboBox::currentTextChanged, this, [this] { showCheck(); });
        return static_cast<QWidget*>(box);
    };
    for (const Part& part : kParts) {
        auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(part.heading)), this);
        grid->addWidget(heading, row++, 0, 1, 3);
        for (SafetyField field : part.fields) {
            const core::SafetyFieldInfo& info = core::SafetyFieldOf(field);
            QWidget* control = nullptr;
            switch (field) {
                case SafetyField::BodyWeight:
                case SafetyField::Frequency:
                case SafetyField::Material:
                case SafetyField::Rods: control = combo(false); break;
                case SafetyField::Conductor: control = combo(true); break;
                default: {
                    auto* edit = new QLineEdit(this);
                    edit->setMaxLength(static_cast<int>(core::kSafetyTextMaxLength));
                    edit->setPlaceholderText(placeholder(field));
                    connect(edit, &QLineEdit::textChanged, this, [this] { showCheck(); });
                    control = edit;
                }
            }
            control->setObjectName(Utf8Text(info.control));
            const QString label = Utf8Text(info.label);
            control->setAccessibleName(label);
            auto* caption = new QLabel(label + QStringLiteral(":"), this);
            caption->setBuddy(control);
            auto* problem = new QLabel(this);
            problem->setObjectName(Utf8Text(info.problem));
            problem->setStyleSheet(QStringLiteral("color: #b00020"));
            grid->addWidget(caption, row, 0);
            grid->addWidget(control, row, 1);
            grid->addWidget(problem, row, 2);
            ++row;
            controls_[index(field)] = control;
            problems_[index(field)] = problem;
        }
    }
    const auto comboOf = [this](SafetyField f) { return static_cast<QComboBox*>(Control(f)); };
    const auto editOf = [this](SafetyField f) { return static_cast<QLineEdit*>(Control(f)); };
    edtCorriente = editOf(SafetyField::GridCurrent);
    edtTiempo = editOf(SafetyField::FaultDuration);
    edtRhoSuperficial = editOf(SafetyField::SurfaceResistivity);
    edtEspesorSuperficial = editOf(SafetyField::SurfaceThickness);
    edtCorrienteFalla = editOf(SafetyField::FaultCurrent);
    cmbPeso = comboOf(SafetyField::BodyWeight);
    cmbConductor = comboOf(SafetyField::Conductor);
    cmbMaterial = comboOf(SafetyField::Material);
    cmbBarras = comboOf(SafetyField::Rods);
    lblProblemaCorriente = Problem(SafetyField::GridCurrent);
    lblProblemaTiempo = Problem(SafetyField::FaultDuration);
    lblProblemaRhoSuperficial = Problem(SafetyField::SurfaceResistivity);
    lblProblemaEspesorSuperficial = Problem(SafetyField::SurfaceThickness);
    lblProblemaPeso = Problem(SafetyField::BodyWeight);
    lblProblemaConductor = Problem(SafetyField::Conductor);

    // Filled before the verdict's labels exist: showCheck() waits for them.
    {
        for (int kg : core::kBodyWeights)
            cmbPeso->addItem(QStringLiteral("%1 kg").arg(kg));
        for (int hz : core::kFrequencies)
            comboOf(SafetyField::Frequency)->addItem(QStringLiteral("%1 Hz").arg(hz));
        // A conductor of the list, or a diameter typed in mm.
        for (const core::ConductorSize& size : core::kConductorSizes)
            cmbConductor->addItem(Utf8Text(size.label));
        cmbConductor->setToolTip(QStringLiteral("Un conductor de la lista, o su diámetro en mm"));
        for (const core::ConductorMaterial& material : core::kConductorMaterials)
            cmbMaterial->addItem(Utf8Text(material.label));
        for (const core::RodPatternInfo& pattern : core::kRodPatterns)
            cmbBarras->addItem(Utf8Text(pattern.label));
    }

    const auto wide = [&](QLabel*& label, const char* name) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Wide enough that a verdict wraps to a few lines, not a column of words.
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 52);
        outcome->addWidget(label);
    };
    wide(lblVeredicto, "lblVeredicto");
    wide(lblResultadosSeguridad, "lblResultadosSeguridad");
    wide(lblVeredictoConductor, "lblVeredictoConductor");
    wide(lblValidez, "lblValidez");
    wide(lblBaseVeredicto, "lblBaseVeredicto");
    outcome->addStretch(1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
}

void SafetyPanel::ShowStandingAnalysis(const core::AnalysisResult& analysis, const Texts& ranOn)
{
    analysis_ = analysis;
    analysisRanOn_ = ranOn;
    showCheck();
}

void SafetyPanel::ShowEntries(const Texts& texts)
{
    const auto given = [&](SafetyField f) { return QString::fromStdString(texts[index(f)]); };
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i) {
        if (auto* edit = qobject_cast<QLineEdit*>(controls_[i]))
            edit->setText(QString::fromStdString(texts[i]));
    }
    cmbPeso->setCurrentIndex(std::max(cmbPeso->findText(given(SafetyField::BodyWeight) + QStringLiteral(" kg")), 0));
    auto* frequency = static_cast<QComboBox*>(Control(SafetyField::Frequency));
    frequency->setCurrentIndex(frequency->findText(given(SafetyField::Frequency) + QStringLiteral(" Hz")));
    // A conductor of the list by its entry; a diameter as typed.
    const std::string& conductor = texts[index(SafetyField::Conductor)];
    if (const core::ConductorSize* listed = core::ListedConductor(conductor))
        cmbConductor->setCurrentIndex(cmbConductor->findText(Utf8Text(listed->label)));
    else
        cmbConductor->setEditText(QString::fromStdString(conductor));
    const auto byName = [&](QComboBox* box, SafetyField f, const auto& list) {
        int at = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].name == texts[index(f)])
                at = static_cast<int>(i);
        }
        box->setCurrentIndex(at);
    };
    byName(cmbMaterial, SafetyField::Material, core::kConductorMaterials);
    byName(cmbBarras, SafetyField::Rods, core::kRodPatterns);
    showCheck();
}

QString SafetyPanel::text(SafetyField field) const
{
    QWidget* control = Control(field);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    auto* box = static_cast<QComboBox*>(control);
    const int at = box->currentIndex();
    switch (field) {
        case SafetyField::Material:
            return at >= 0 && !box->currentText().isEmpty() ? Utf8Text(core::kConductorMaterials[at].name) : QString();
        case SafetyField::Rods:
            return at >= 0 && !box->currentText().isEmpty() ? Utf8Text(core::kRodPatterns[at].name) : QString();
        case SafetyField::Conductor: {
            QString conductor = box->currentText().trimmed();
            if (conductor.endsWith(QStringLiteral(" AWG")))
                conductor.chop(4);
            return conductor;
        }
        default: return firstWord(box->currentText());
    }
}

SafetyPanel::Texts SafetyPanel::EntryTexts() const
{
    Texts texts;
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        texts[i] = text(static_cast<SafetyField>(i)).toStdString();
    return texts;
}

core::SafetyEntries SafetyPanel::Entries() const { return core::SafetyEntries::FromTexts(EntryTexts()); }

std::optional<ReportSafety> SafetyPanel::Safety(core::SafetyEntries* entriesRead, std::string* refused) const
{
    core::SafetyEntries entries = Entries();
    // Each field's problem is known whether or not there is a grid to check.
    const auto read = qScopeGuard([&] {
        if (entriesRead)
            *entriesRead = entries;
    });
    if (!design_) {
        core::ReadSafetyEntries(entries, format_);
        return std::nullopt;
    }
    try {
        const std::optional<core::SafetyStudy> study = core::StudySafety(*design_, entries, format_);
        if (!study)
            return std::nullopt;
        return ReportSafety{study->inputs, study->result};
    } catch (const core::Exception& error) {
        // A grid the check cannot take says why; an arithmetic fault is a figure beyond range.
        const bool arithmetic = dynamic_cast<const core::EInvalidOp*>(&error) ||
                                dynamic_cast<const core::EZeroDivide*>(&error) ||
                                dynamic_cast<const core::EOverflow*>(&error);
        if (refused && !arithmetic)
            *refused = error.Message();
        return std::nullopt;
    }
}

void SafetyPanel::showCheck()
{
    if (!lblVeredicto)
        return;  // still being built
    core::SafetyEntries entries;
    std::string refused;
    const std::optional<ReportSafety> safety = Safety(&entries, &refused);
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        problems_[i]->setText(QString::fromStdString(entries.fields[i].problem));
    // The rods' size and spacing matter only with rods.
    const bool rods = text(SafetyField::Rods) != Utf8Text(core::kRodPatterns[0].name);
    for (SafetyField f : {SafetyField::RodsEvery, SafetyField::RodLength, SafetyField::RodDiameter})
        Control(f)->setEnabled(rods);

    lblValidez->clear();
    lblBaseVeredicto->clear();
    lblResultadosSeguridad->clear();
    lblVeredictoConductor->clear();
    lblVeredicto->setStyleSheet(QString());
    if (entries.FirstProblem()) {
        lblVeredicto->setText(QStringLiteral("Verificación pendiente: corrija los valores marcados."));
        return;
    }
    if (!design_) {
        lblVeredicto->setText(QStringLiteral("Verificación pendiente: calcule la malla; los valores quedan con el "
                                             "diseño."));
        return;
    }
    if (!safety) {
        lblVeredicto->setText(QStringLiteral("Verificación pendiente: ") +
                              (refused.empty() ? QStringLiteral("los valores dan un resultado fuera de rango.")
                                               : QString::fromStdString(refused)));
        return;
    }
    const core::SafetyResult& r = safety->result;
    const auto volts = [this](double v) {
        return QString::fromStdString(core::ResultText(v, format_)) + QStringLiteral(" V");
    };
    const auto digits = [this](double v, int n) { return QString::fromStdString(core::DigitsText(v, n, format_)); };
    // The product's GPR is only information: the basis says it, apart.
    QString figures = QStringLiteral("GPR sin producto %1\nE contacto tolerable %2   E paso tolerable %3")
                          .arg(volts(r.gprWithoutProduct), volts(r.eTouch), volts(r.eStep));
    if (r.meshVoltagesComputed) {
        figures += QStringLiteral("\nEm %1   Es %2").arg(volts(r.eMesh), volts(r.eStepGrid));
        if (r.decidedByGpr)
            figures += QStringLiteral("   (") + QString::fromUtf8(core::kSafetyNotNeeded) + QLatin1Char(')');
        figures += QStringLiteral("\nKm %1   Ks %2   Ki %3   LM %4 m   Ls %5 m")
                       .arg(digits(r.Km, 4), digits(r.Ks, 4), digits(r.Ki, 3), digits(r.lengthMesh, 2),
                            digits(r.lengthStep, 2));
    }
    const QString ig = QString::fromStdString(core::ResultText(r.gridCurrent, format_)) + QStringLiteral(" A");
    figures += r.df > 0 ? QStringLiteral("\nDf %1   IG = Df · Sf · 3I0 = %2").arg(digits(r.df, 3), ig)
                        : QStringLiteral("\nIG %1").arg(ig);
    if (!r.rods.empty())
        figures += QStringLiteral("\nBarras %1   LR %2 m").arg(r.rods.size()).arg(digits(r.rodsLength, 2));
    figures += QStringLiteral("\nSección mínima del conductor %1").arg(QString::fromStdString(core::AreaText(r.minimumArea, format_)));
    lblResultadosSeguridad->setText(figures);
    // With the analysis of these very values, its verdict governs.
    const bool analysed = analysis_ && EntryTexts() == analysisRanOn_;
    QStringList basis;
    if (analysed) {
        const core::DesignConclusion conclusion = core::ConcludeDesign(r, &*analysis_, format_);
        lblVeredicto->setText(QStringLiteral("Conclusión: ") + QString::fromStdString(conclusion.text));
        lblVeredicto->setStyleSheet(VerdictStyle(conclusion.passes.value_or(false)));
        basis << QStringLiteral("Verificación simplificada, como comprobación: ") +
                     QString::fromStdString(r.verdictText);
    } else {
        lblVeredicto->setText(QString::fromStdString(r.verdictText));
        if (r.verdict != core::SafetyVerdict::SinVerificacion)
            lblVeredicto->setStyleSheet(VerdictStyle(r.verdict == core::SafetyVerdict::Cumple));
    }
    lblVeredictoConductor->setText(QString::fromStdString(r.conductorText + "\n" +
                                                          core::ConductorBasisText(r, format_)));
    if (r.outsideValidity)
        lblValidez->setText(QString::fromUtf8(core::kSafetyValidityWarning));
    if (const std::string note = core::SafetyVoltagesAboveGprNote(r); !note.empty())
        basis << QString::fromStdString(note);
    basis << QString::fromStdString(core::SafetyProductInformation(r, format_));
    lblBaseVeredicto->setText(basis.join(QLatin1Char('\n')));
}
