#pragma once
// The numbers the design window keeps for the whole run. Arrays are indexed
// by layer number 1..4 (U and F also use index 0), as the method names them.

#include "DesignFields.h"

#include <array>
#include <cstdint>

namespace core {

struct DesignState {
    std::int32_t NEstratos = 0;
    std::array<double, kMaxLayers + 1> Rho{};
    double RhoEq = 0;
    double Resistencia = 0;
    double SumaF = 0;
    double Largo = 0;
    double Ancho = 0;
    double Profundidad = 0;
    std::int32_t NConductorAncho = 0;
    std::int32_t NConductorLargo = 0;
    double Radio = 0;
    double R0Cuad = 0;
    double CuatroQ0R0 = 0;
    std::array<double, kMaxLayers + 1> U{};
    std::array<double, kMaxLayers + 1> V{};
    std::array<double, kMaxLayers + 1> F{};
    std::array<double, kMaxLayers + 1> H{};

    bool operator==(const DesignState&) const = default;
};

}  // namespace core
