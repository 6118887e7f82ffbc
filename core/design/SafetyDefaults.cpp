#include "SafetyDefaults.h"

namespace core {

namespace {

std::string decimalDefault(double value, const NumberFormat& format)
{
    return FormatReal(value, RealLayout::Fixed, 15, 1, format);
}

}  // namespace

std::string DefaultSafetyText(SafetyField field, const NumberFormat& format)
{
    switch (field) {
        case SafetyField::FaultDuration: return decimalDefault(kDefaultFaultDuration, format);
        case SafetyField::BodyWeight: return FormatInteger(kBodyWeights[0]);
        case SafetyField::Conductor: return decimalDefault(kConductorSizes[kDefaultConductor].diameterMm, format);
        case SafetyField::SplitFactor: return "1";
        case SafetyField::Frequency: return FormatInteger(kFrequencies[0]);
        case SafetyField::Material: return std::string(kConductorMaterials[kDefaultMaterial].name);
        case SafetyField::AmbientTemperature: return FormatInteger(static_cast<int>(kDefaultAmbientTemperature));
        case SafetyField::Rods: return std::string(kRodPatterns[0].name);
        case SafetyField::RodsEvery: return "1";
        case SafetyField::RodLength: return FormatInteger(static_cast<int>(kDefaultRodLength));
        case SafetyField::RodDiameter: return FormatInteger(static_cast<int>(kDefaultRodDiameter));
        default: return {};
    }
}

}  // namespace core
