#include "SafetyRow.h"

#include "Errors.h"
#include "SafetyEntries.h"

namespace calc {

namespace {

// The column of each safety value, in the order of the fields.
constexpr Column kSafetyColumns[core::kSafetyFieldCount] = {
    Column::CorrienteMalla, Column::TiempoDespeje, Column::RhoSuperficial,
    Column::EspesorSuperficial, Column::Peso, Column::DiametroConductor,
};

}  // namespace

void CheckRowSafety(const DesignRow& row, const RowOutcome& outcome, const core::NumberFormat& format,
                    SafetyRow& safety)
{
    safety = {};
    core::SafetyEntries entries;
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i) {
        const Column column = kSafetyColumns[i];
        const std::string_view text = row[column];
        // A missing or empty column is the default a user would type.
        entries.fields[i].text = row.given[static_cast<std::size_t>(column)] && !text.empty()
                                     ? std::string(text)
                                     : core::DefaultSafetyText(static_cast<core::SafetyField>(i), format);
    }
    safety.inputs = core::ReadSafetyEntries(entries, format);
    if (!safety.inputs) {
        const core::SafetyField field = *entries.FirstProblem();
        safety.error = std::string(ColumnName(kSafetyColumns[static_cast<std::size_t>(field)])) + ": " +
                       entries[field].problem;
        return;
    }
    try {
        const core::SafetyResult r = core::CheckSafety(core::SafetyDesignOf(outcome.state), *safety.inputs, format);
        safety.fields[0] = core::ResultText(r.gpr, format);
        safety.fields[1] = core::ResultText(r.gprWithoutProduct, format);
        safety.fields[2] = core::ResultText(r.eTouch, format);
        safety.fields[3] = core::ResultText(r.eStep, format);
        if (r.meshVoltagesComputed) {
            safety.fields[4] = core::ResultText(r.eMesh, format);
            safety.fields[5] = core::ResultText(r.eStepGrid, format);
        }
        std::string verdict = r.verdictText;
        for (const std::string& more : {core::SafetyProductWarning(r, format),
                                        r.outsideValidity ? std::string(core::kSafetyValidityWarning) : std::string()}) {
            if (!more.empty())
                verdict += " " + more;
        }
        safety.fields[6] = verdict;
        safety.result = r;
    } catch (const core::Exception& error) {
        safety.error = "verificación de seguridad: " + core::ErrorBoxText(error.Message());
        safety.fields = {};
    }
}

}  // namespace calc
