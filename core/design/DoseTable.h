#pragma once
// The product's doses, one row each: the code the dose list writes into the
// dose field, the list's label, the kilograms of product per metre of
// conductor, the bags per metre and the divisor of the equivalent
// resistivity. The window's list, the calculation and the report read them
// here.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

struct Dose {
    std::string_view code;
    std::string_view label;
    std::int32_t kgPerMetre;
    double bagsPerMetre;
    std::int32_t divisor;
};

inline constexpr std::array<Dose, 5> kDoses{{
    {"7", "1/2  bolsa por metro lineal", 7, 0.5, 10},
    {"14", "1,0 bolsa por metro lineal", 14, 1.0, 18},
    {"28", "2,0 bolsa por metro lineal", 28, 2.0, 30},
    {"42", "3,0 bolsa por metro lineal", 42, 3.0, 40},
    {"56", "4.0 bolsa por metro lineal", 56, 4.0, 60},
}};

// What the calculation takes for a dose code outside the list.
inline constexpr Dose kOtherDose{"", "otra", 0, 0.0, 60};

// The row of a dose read as a number; kOtherDose when none has it.
const Dose& DoseFor(std::int32_t kgPerMetre);

// The list's row whose code is `code`, if any.
std::optional<Dose> DoseWithCode(std::string_view code);

}  // namespace core
