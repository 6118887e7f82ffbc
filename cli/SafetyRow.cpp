#include "SafetyRow.h"

#include "Errors.h"
#include "SafetyEntries.h"
#include "SafetyVerdict.h"

namespace calc {

std::string SafetyText(const DesignRow& row, core::SafetyField field, const core::NumberFormat& format)
{
    const Column column = SafetyColumn(field);
    const std::string_view text = row[column];
    return row.given[static_cast<std::size_t>(column)] && !text.empty() ? std::string(text)
                                                                        : core::DefaultSafetyText(field, format);
}

void CheckRowSafety(const DesignRow& row, const RowOutcome& outcome, const core::NumberFormat& format,
                    SafetyRow& safety)
{
    safety = {};
    core::SafetyEntries entries;
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        entries.fields[i].text = SafetyText(row, static_cast<core::SafetyField>(i), format);
    try {
        const std::optional<core::SafetyStudy> study =
            core::StudySafety(core::SafetyDesignOf(outcome.state, outcome.layout), entries, format);
        if (!study) {
            const core::SafetyField field = *entries.FirstProblem();
            safety.error = std::string(ColumnName(SafetyColumn(field))) + ": " + entries[field].problem;
            return;
        }
        safety.inputs = study->inputs;
        const core::SafetyResult& r = study->result;
        safety.fields[0] = core::ResultText(r.gpr, format);
        safety.fields[1] = core::ResultText(r.gprWithoutProduct, format);
        safety.fields[2] = core::ResultText(r.eTouch, format);
        safety.fields[3] = core::ResultText(r.eStep, format);
        if (r.meshVoltagesComputed) {
            safety.fields[4] = core::ResultText(r.eMesh, format);
            safety.fields[5] = core::ResultText(r.eStepGrid, format);
        }
        std::string verdict = r.verdictText;
        if (r.outsideValidity)
            verdict += " " + std::string(core::kSafetyValidityWarning);
        safety.fields[6] = verdict;
        safety.study[0] = r.df > 0 ? core::DigitsText(r.df, 3, format) : std::string();
        safety.study[1] = core::ResultText(r.gridCurrent, format);
        safety.study[2] = core::DigitsText(r.minimumArea, 1, format);
        safety.study[3] = r.conductorText + " " + core::ConductorBasisText(r, format);
        safety.study[4] = std::to_string(r.rods.size());
        if (r.meshVoltagesComputed) {
            safety.study[5] = core::DigitsText(r.lengthMesh, 2, format);
            safety.study[6] = core::DigitsText(r.lengthStep, 2, format);
        }
        safety.result = r;
    } catch (const core::Exception& error) {
        safety.error = "verificación de seguridad: " + core::ErrorBoxText(error.Message());
        safety.fields = {};
        safety.study = {};
    }
}

}  // namespace calc
