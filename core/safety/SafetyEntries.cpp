#include "SafetyEntries.h"

#include "CheckedMath.h"
#include "Errors.h"

namespace core {

namespace {

constexpr const char* kNotPositive = "Debe ser un número positivo.";

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A positive number in `format`, or the entry's problem.
std::optional<double> positive(SafetyEntry& entry, const NumberFormat& format, const char* whenEmpty)
{
    if (blank(entry.text)) {
        entry.problem = whenEmpty;
        return std::nullopt;
    }
    try {
        const double value = Store(ParseReal(entry.text, format));
        if (value > 0)
            return value;
    } catch (const Exception&) {
    }
    entry.problem = kNotPositive;
    return std::nullopt;
}

std::string decimalDefault(double value, const NumberFormat& format)
{
    return FormatReal(value, RealLayout::Fixed, 15, 1, format);
}

}  // namespace

SafetyEntries SafetyEntries::FromTexts(const std::array<std::string, kSafetyFieldCount>& texts)
{
    SafetyEntries entries;
    for (std::size_t i = 0; i < kSafetyFieldCount; ++i)
        entries.fields[i].text = texts[i];
    return entries;
}

std::optional<SafetyField> SafetyEntries::FirstProblem() const
{
    for (std::size_t i = 0; i < kSafetyFieldCount; ++i) {
        if (!fields[i].problem.empty())
            return static_cast<SafetyField>(i);
    }
    return std::nullopt;
}

std::optional<double> AwgDiameterMm(const std::string& name)
{
    for (const AwgConductor& conductor : kAwgConductors) {
        if (conductor.name == name)
            return conductor.diameterMm;
    }
    return std::nullopt;
}

std::string DefaultSafetyText(SafetyField field, const NumberFormat& format)
{
    switch (field) {
        case SafetyField::FaultDuration: return decimalDefault(kDefaultFaultDuration, format);
        case SafetyField::BodyWeight: return FormatInteger(kBodyWeights[0]);
        case SafetyField::Conductor: return decimalDefault(kAwgConductors[0].diameterMm, format);
        default: return {};
    }
}

std::optional<SafetyInputs> ReadSafetyEntries(SafetyEntries& e, const NumberFormat& format)
{
    for (SafetyEntry& entry : e.fields)
        entry.problem.clear();
    SafetyEntry& surface = e[SafetyField::SurfaceResistivity];
    SafetyEntry& thickness = e[SafetyField::SurfaceThickness];
    SafetyInputs in;
    const auto current = positive(e[SafetyField::GridCurrent], format, "Ingrese la corriente de malla.");
    const auto duration = positive(e[SafetyField::FaultDuration], format, "Ingrese el tiempo de despeje.");
    const bool hasSurface = !blank(surface.text);
    const bool hasThickness = !blank(thickness.text);
    std::optional<double> rhoS;
    std::optional<double> hs;
    if (hasSurface)
        rhoS = positive(surface, format, "");
    if (hasThickness)
        hs = positive(thickness, format, "");
    if (hasThickness && !hasSurface)
        surface.problem = "Ingrese la resistividad de la capa superficial, o deje vacío el espesor.";
    if (hasSurface && !hasThickness)
        thickness.problem = "Ingrese el espesor de la capa superficial, o deje vacía la resistividad.";
    SafetyEntry& weight = e[SafetyField::BodyWeight];
    bool weightKnown = false;
    for (int kg : kBodyWeights) {
        if (weight.text == FormatInteger(kg)) {
            in.bodyWeight = kg;
            weightKnown = true;
        }
    }
    if (!weightKnown)
        weight.problem = "Elija 50 o 70 kg.";
    SafetyEntry& conductor = e[SafetyField::Conductor];
    std::optional<double> diameterMm = AwgDiameterMm(conductor.text);
    if (!diameterMm)
        diameterMm = positive(conductor, format, "Elija un conductor o ingrese su diámetro en mm.");
    if (e.FirstProblem())
        return std::nullopt;
    in.gridCurrent = *current;
    in.faultDuration = *duration;
    in.surfaceResistivity = rhoS;
    in.surfaceThickness = hs;
    in.conductorDiameter = *diameterMm / 1000;
    return in;
}

}  // namespace core
