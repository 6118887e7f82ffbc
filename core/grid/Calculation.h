#pragma once
// The grid calculation: layered-soil equivalent resistivity (Burgsdorf-Yakobs),
// grid resistance (Laurent-Niemann) and bag count, from the design window's
// texts to its result texts. The window adapts its fields to DesignTexts, so
// every partial write on failure can be checked here without widgets.

#include "DesignFields.h"
#include "DesignState.h"
#include "NumberText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The window's fields the calculation reads and writes: the input fields
// at their places in the field table (the resistivities are read from the
// design state instead), then the results.
enum class DesignField {
    Profundidad = static_cast<int>(InputField::Profundidad),
    Largo = static_cast<int>(InputField::Largo),
    NConductorLargo = static_cast<int>(InputField::NConductorLargo),
    Ancho = static_cast<int>(InputField::Ancho),
    NConductorAncho = static_cast<int>(InputField::NConductorAncho),
    NEstratos = static_cast<int>(InputField::NEstratos),
    Espesor1 = static_cast<int>(InputField::Espesor1),
    Espesor2 = static_cast<int>(InputField::Espesor2),
    Espesor3 = static_cast<int>(InputField::Espesor3),
    Dosis = static_cast<int>(InputField::Dosis),
    // Results written by the calculation.
    Bolsas = static_cast<int>(kInputFieldCount),
    RhoEq,
    RhoEqFactorR,
    ResistenciaMalla,
};

// The result fields, in the order the calculation writes them, with the
// batch's column of each.
struct ResultFieldInfo {
    DesignField id;
    std::string_view column;
};
inline constexpr std::array<ResultFieldInfo, 4> kResultFields{{
    {DesignField::Bolsas, "bolsas"},
    {DesignField::RhoEq, "rho_eq"},
    {DesignField::RhoEqFactorR, "rho_eq_factor"},
    {DesignField::ResistenciaMalla, "resistencia"},
}};

// The input field a design field is, if it is one.
constexpr std::optional<InputField> InputFieldOf(DesignField field)
{
    const auto i = static_cast<std::size_t>(field);
    return i < kInputFieldCount ? std::optional(static_cast<InputField>(i)) : std::nullopt;
}

class DesignTexts {
public:
    virtual ~DesignTexts() = default;
    virtual std::string Text(DesignField field) const = 0;
    virtual void SetText(DesignField field, const std::string& text) = 0;
};

struct DoseFactors {
    double FactorBolsas;          // bags per metre of conductor
    std::int32_t FactorReductor;  // divisor of the equivalent resistivity
};

// The dose table's factors for a dose read as a number.
DoseFactors DoseFactorsFor(std::int32_t dosis);

// Values that live only during one calculation.
struct CalculationValues {
    double LargoTotal = 0;
    std::int32_t Dosis = 0;
    double FactorBolsas = 0;
    double Bolsas = 0;
    std::int32_t FactorReductor = 0;
    double RhoEqFactorR = 0;
};

// Stops at the first failing step with its error; what earlier steps wrote
// stays written. Texts are read and results written in `format`.
CalculationValues CalcularMalla(DesignState& state, DesignTexts& texts, const NumberFormat& format);

// What a layout other than the rectangle gives the calculation in place of
// the rectangle's fields: its area A and the length of its conductors LC
// (m², m), and its extents across and along (m), kept as Ancho and Largo.
struct LayoutSize {
    double area = 0;
    double conductorLength = 0;
    double extentX = 0, extentY = 0;
    double depth = 0;  // the conductors', m
};

// The calculation over a layout: the same steps as the rectangle's, with
// Radio = √(A/π) and LargoTotal = LC; the rectangle's own fields are not
// read, and its conductor counts are left 0.
CalculationValues CalcularMallaTrazado(DesignState& state, DesignTexts& texts, const LayoutSize& layout,
                                       const NumberFormat& format);

// Cumulative depths H[1..n] of the layers' lower boundaries.
void CalcularProfundidades(DesignState& state, const DesignTexts& texts, std::int32_t n, const NumberFormat& format);

// What leaving a resistivity or thickness field does with a non-empty text.
void StoreResistivity(DesignState& state, int layer, std::string_view text, const NumberFormat& format);
void StoreThickness(DesignState& state, int layer, std::string_view text, const NumberFormat& format);

}  // namespace core
