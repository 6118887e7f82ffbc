#pragma once
// The fitted model's figures as the soil dialog and the report word them:
// a value with its uncertainty, and the readings far from the model's curve.

#include "NumberText.h"
#include "SoilFit.h"
#include "SoilModels.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// "120,00 Ω·m (± 3,5 %)"
std::string UncertainFigureText(double value, double share, std::string_view unit, const NumberFormat& format);

// "a = 2,00 m (12,3 %)" for each reading the fit flags, in their order.
std::vector<std::string> FarReadingTexts(const SoilModelFit& fit, std::span<const WennerReading> readings,
                                         const NumberFormat& format);

}  // namespace core
