#include "DesignRow.h"

namespace calc {

void RowOutcome::Clear()
{
    calculated = false;
    bolsas.clear();
    rhoEq.clear();
    rhoEqFactor.clear();
    resistencia.clear();
    error.clear();
    layout.reset();
}

core::DesignSnapshot SnapshotOf(const DesignRow& row, const RowOutcome& outcome, const core::NumberFormat& format)
{
    core::DesignSnapshot s;
    for (const core::InputFieldInfo& field : core::kInputFields)
        s.inputs[field.id] = std::string(EnteredText(row, static_cast<Column>(field.id)));
    s.format = format;
    s.state = outcome.state;
    s.values = outcome.values;
    s.results = {outcome.bolsas, outcome.rhoEq, outcome.rhoEqFactor, outcome.resistencia};
    s.layout = outcome.layout;
    core::SummarizeForReport(s);
    return s;
}

}  // namespace calc
