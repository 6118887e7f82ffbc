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
}

core::DesignSnapshot SnapshotOf(const DesignRow& row, const RowOutcome& outcome, const core::NumberFormat& format)
{
    const auto text = [&](Column c) { return std::string(EnteredText(row, c)); };
    core::DesignSnapshot s;
    s.inputs.nEstratos = text(Column::Estratos);
    s.inputs.profundidad = text(Column::Profundidad);
    s.inputs.largo = text(Column::Largo);
    s.inputs.nConductorLargo = text(Column::ConductoresLargo);
    s.inputs.ancho = text(Column::Ancho);
    s.inputs.nConductorAncho = text(Column::ConductoresAncho);
    for (int layer = 1; layer <= core::kMaxLayers; ++layer)
        s.inputs.rho[static_cast<std::size_t>(layer - 1)] = text(RhoColumn(layer));
    for (int layer = 1; layer < core::kMaxLayers; ++layer)
        s.inputs.espesor[static_cast<std::size_t>(layer - 1)] = text(ThicknessColumn(layer));
    s.inputs.dosis = text(Column::Dosis);
    s.format = format;
    s.state = outcome.state;
    s.values = outcome.values;
    s.results = {outcome.bolsas, outcome.rhoEq, outcome.rhoEqFactor, outcome.resistencia};
    core::SummarizeForReport(s);
    return s;
}

}  // namespace calc
