#include "AnalysisRow.h"

#include "AnalysisDesign.h"
#include "Errors.h"

namespace calc {

AnalysisRow AnalyzeRow(const RowOutcome& outcome, const SafetyRow& safety, const core::AnalysisSettings& settings,
                       const core::NumberFormat& format)
{
    AnalysisRow row;
    row.settings = settings;
    if (!safety.inputs || !safety.result)
        return row;
    try {
        row.inputs = core::AnalysisInputsOf(outcome.state, outcome.layout, *safety.inputs, *safety.result);
        row.result = core::AnalyzeGrounding(row.inputs, settings);
        if (!row.result)
            return row;
        const core::AnalysisResult& r = *row.result;
        // As the other voltage columns: two decimals, no grouping, so a script
        // reads each column alike.
        const auto number = [&format](double v) { return core::ResultText(v, format); };
        // A layout without a right-angled corner mesh has no T1 or S1.
        const auto corner = [&](const std::optional<double>& v) { return v ? number(*v) : std::string(); };
        row.fields = {core::SignificantText(r.rg, 3, format),           number(r.gpr),          corner(r.t1), number(r.touchMax),
                      number(r.touchMaxAt.x), number(r.touchMaxAt.y), corner(r.s1), number(r.stepMax),
                      number(r.stepMaxAt.x),  number(r.stepMaxAt.y),
                      core::NumericalVerdictText(r, *safety.result, format)};
        for (const std::string& note : r.notes)
            row.fields.back() += " " + note;
        const core::SeparateMetalResult* transferred = nullptr;
        const core::SeparateMetalResult* fence = nullptr;
        for (const core::SeparateMetalResult& group : r.separate) {
            if (!transferred || group.transferred > transferred->transferred)
                transferred = &group;
            if (group.fenceTouchMax && (!fence || *group.fenceTouchMax > *fence->fenceTouchMax))
                fence = &group;
        }
        if (transferred)
            row.separate[0] = number(transferred->transferred);
        if (fence)
            row.separate = {row.separate[0], number(*fence->fenceTouchMax), number(fence->fenceTouchAt.x),
                            number(fence->fenceTouchAt.y)};
    } catch (const core::Exception& error) {
        row.result.reset();
        row.fields = {};
        row.separate = {};
        row.fields.back() = "Sin análisis: " + core::ErrorBoxText(error.Message());
    }
    return row;
}

}  // namespace calc
