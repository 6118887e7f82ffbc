#pragma once
// The columns a batch's header may name: the design window's fields, the
// report's title block and the safety check's values.

#include "DesignFields.h"
#include "SafetyFields.h"
#include "TitleFields.h"

#include <cstddef>
#include <string_view>

namespace calc {

// The columns of a batch, in the order the window's fields are entered.
enum class Column {
    // The design window's input fields, at their places in the field table.
    Profundidad = static_cast<int>(core::InputField::Profundidad),
    Largo = static_cast<int>(core::InputField::Largo),
    ConductoresLargo = static_cast<int>(core::InputField::NConductorLargo),
    Ancho = static_cast<int>(core::InputField::Ancho),
    ConductoresAncho = static_cast<int>(core::InputField::NConductorAncho),
    Estratos = static_cast<int>(core::InputField::NEstratos),
    Rho1 = static_cast<int>(core::InputField::Rho1),
    Rho2 = static_cast<int>(core::InputField::Rho2),
    Rho3 = static_cast<int>(core::InputField::Rho3),
    Rho4 = static_cast<int>(core::InputField::Rho4),
    Espesor1 = static_cast<int>(core::InputField::Espesor1),
    Espesor2 = static_cast<int>(core::InputField::Espesor2),
    Espesor3 = static_cast<int>(core::InputField::Espesor3),
    Dosis = static_cast<int>(core::InputField::Dosis),
    // The report's title block (with --informe), in the order of its table.
    Proyecto,
    Cliente,
    Ubicacion,
    ElaboradoPor,
    RevisadoPor,
    AprobadoPor,
    Revision,
    Fecha,
    // The safety check (when corriente_malla or corriente_falla is given),
    // in the order of its table.
    CorrienteMalla,
    TiempoDespeje,
    RhoSuperficial,
    EspesorSuperficial,
    Peso,
    DiametroConductor,
    CorrienteFalla,
    FactorDivision,
    RelacionXr,
    Frecuencia,
    DuracionFalla,
    MaterialConductor,
    SeccionConductor,
    TemperaturaAmbiente,
    TemperaturaMaxima,
    Barras,
    BarrasCada,
    BarrasLargo,
    BarrasDiametro,
    // A layout file in place of the rectangle's columns and rod pattern.
    Trazado,
};
inline constexpr std::size_t kColumnCount = static_cast<std::size_t>(Column::Trazado) + 1;

// The column's name in a header (lower case), and whether every design
// needs it: the window's start texts stand in for a missing depth or dose,
// the layers a design does not use need no columns, and a sheet of layouts
// needs none of the rectangle's.
std::string_view ColumnName(Column column);
bool ColumnRequired(Column column, bool layouts = false);

// The column of a title-block text and of a safety value.
constexpr Column TitleColumn(core::TitleField field)
{
    return static_cast<Column>(static_cast<int>(Column::Proyecto) + static_cast<int>(field));
}
constexpr Column SafetyColumn(core::SafetyField field)
{
    return static_cast<Column>(static_cast<int>(Column::CorrienteMalla) + static_cast<int>(field));
}
static_assert(TitleColumn(core::TitleField::ElaboradoPor) == Column::ElaboradoPor);
static_assert(TitleColumn(core::TitleField::Revision) == Column::Revision);
static_assert(SafetyColumn(core::SafetyField::Conductor) == Column::DiametroConductor);
static_assert(SafetyColumn(core::SafetyField::RodDiameter) == Column::BarrasDiametro);

// The resistivity column of layer 1..4 and the thickness column of layer 1..3.
constexpr Column RhoColumn(int layer) { return static_cast<Column>(static_cast<int>(Column::Rho1) + layer - 1); }
constexpr Column ThicknessColumn(int layer)
{
    return static_cast<Column>(static_cast<int>(Column::Espesor1) + layer - 1);
}

}  // namespace calc
