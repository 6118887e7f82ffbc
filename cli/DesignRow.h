#pragma once
// One design of a batch, as the design window would take it: each value
// pasted into its field and the field left, the layer count typed as its
// digit, then "Calcular". The outcome holds the four result texts and the
// message of the box that would have appeared (empty when none would).

#include "core/Calculation.h"
#include "core/DesignSnapshot.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// The columns of a batch, in the order the window's fields are entered.
enum class Column {
    Profundidad,
    Largo,
    ConductoresLargo,
    Ancho,
    ConductoresAncho,
    Estratos,
    Rho1,
    Rho2,
    Rho3,
    Rho4,
    Espesor1,
    Espesor2,
    Espesor3,
    Dosis,
    // The report's title block (with --informe).
    Proyecto,
    Cliente,
    Ubicacion,
    ElaboradoPor,
    Fecha,
    // The safety check (when corriente_malla is given).
    CorrienteMalla,
    TiempoDespeje,
    RhoSuperficial,
    EspesorSuperficial,
    Peso,
    DiametroConductor,
};
inline constexpr std::size_t kColumnCount = 25;

// The column's name in a header (lower case), and whether every design
// needs it: the window's start texts stand in for a missing depth or dose,
// and the layers a design does not use need no columns.
std::string_view ColumnName(Column column);
bool ColumnRequired(Column column);

struct DesignRow {
    std::array<std::string_view, kColumnCount> values{};
    std::array<bool, kColumnCount> given{};  // the header has the column

    std::string_view& operator[](Column c) { return values[static_cast<std::size_t>(c)]; }
    std::string_view operator[](Column c) const { return values[static_cast<std::size_t>(c)]; }
};

struct RowOutcome {
    std::string bolsas;
    std::string rhoEq;
    std::string rhoEqFactor;
    std::string resistencia;
    std::string error;
    // What a calculation that ran to its end left, for the report.
    bool calculated = false;
    core::DesignState state;
    core::CalculationValues values;

    void Clear();
};

// The calculated design of a row as a report shows it; only for an outcome
// that was calculated.
core::DesignSnapshot SnapshotOf(const DesignRow& row, const RowOutcome& outcome);

// Uses the process-wide decimal symbol, as the window does.
void CalculateDesign(const DesignRow& row, RowOutcome& outcome);

}  // namespace calc
