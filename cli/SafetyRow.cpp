#include "SafetyRow.h"

#include "core/Errors.h"
#include "core/NumberText.h"

namespace calc {

namespace {

// A decimal default written with the regional symbol, as a user would type it.
std::string decimalText(const char* whole, const char* fraction)
{
    return std::string(whole) + core::DecimalSymbol() + fraction;
}

std::string columnText(const DesignRow& row, Column column, std::string fallback)
{
    const std::string_view text = row[column];
    return row.given[static_cast<std::size_t>(column)] && !text.empty() ? std::string(text) : fallback;
}

}  // namespace

void CheckRowSafety(const DesignRow& row, const RowOutcome& outcome, SafetyRow& safety)
{
    safety = {};
    const core::SafetyTexts texts{
        std::string(row[Column::CorrienteMalla]), columnText(row, Column::TiempoDespeje, decimalText("0", "5")),
        std::string(row[Column::RhoSuperficial]), std::string(row[Column::EspesorSuperficial]),
        columnText(row, Column::Peso, "50"),      columnText(row, Column::DiametroConductor, decimalText("10", "5")),
    };
    core::SafetyProblems problems;
    safety.inputs = core::ReadSafetyTexts(texts, problems);
    if (!safety.inputs) {
        const std::pair<const char*, const std::string*> byColumn[] = {
            {"corriente_malla", &problems.gridCurrent},
            {"tiempo_despeje", &problems.faultDuration},
            {"rho_superficial", &problems.surfaceResistivity},
            {"espesor_superficial", &problems.surfaceThickness},
            {"peso", &problems.bodyWeight},
            {"diametro_conductor", &problems.conductor},
        };
        for (const auto& [column, problem] : byColumn) {
            if (!problem->empty()) {
                safety.error = std::string(column) + ": " + *problem;
                return;
            }
        }
    }
    try {
        const core::SafetyResult r = core::CheckSafety(core::SafetyDesignOf(outcome.state), *safety.inputs);
        safety.fields[0] = core::VoltageText(r.gpr);
        safety.fields[1] = core::VoltageText(r.eTouch);
        safety.fields[2] = core::VoltageText(r.eStep);
        if (r.meshVoltagesComputed) {
            safety.fields[3] = core::VoltageText(r.eMesh);
            safety.fields[4] = core::VoltageText(r.eStepGrid);
        }
        safety.fields[5] = r.verdictText + (r.outsideValidity ? std::string(" ") + core::kSafetyValidityWarning : "");
        safety.result = r;
    } catch (const core::Exception& error) {
        safety.error = "verificación de seguridad: " + core::ErrorBoxText(error.Message());
        safety.fields = {};
    }
}

}  // namespace calc
