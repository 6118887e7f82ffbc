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

const ConductorSize* ListedConductor(std::string name)
{
    for (const ConductorSize& size : kConductorSizes) {
        if (size.name == name || size.label == name)
            return &size;
    }
    return nullptr;
}

namespace {

// The place in `list` of the entry named by `nameOf`, or of the first
// (the default) when the entry is empty; none, after setting `problem`,
// for anything else.
template <typename List, typename NameOf>
std::optional<std::size_t> listed(SafetyEntry& entry, const List& list, std::size_t whenEmpty, NameOf nameOf,
                                  const char* problem)
{
    if (blank(entry.text))
        return whenEmpty;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (entry.text == nameOf(list[i]))
            return i;
    }
    entry.problem = problem;
    return std::nullopt;
}

// A number in `format`, or the entry's problem.
std::optional<double> number(SafetyEntry& entry, const NumberFormat& format, const char* whenEmpty)
{
    if (blank(entry.text)) {
        entry.problem = whenEmpty;
        return std::nullopt;
    }
    try {
        return Store(ParseReal(entry.text, format));
    } catch (const Exception&) {
    }
    entry.problem = "Debe ser un número.";
    return std::nullopt;
}

// The fault the grid current is derived from, when 3I0 is given.
std::optional<FaultInputs> readFault(SafetyEntries& e, const NumberFormat& format, double faultTime)
{
    FaultInputs fault;
    const auto current = positive(e[SafetyField::FaultCurrent], format, "");
    SafetyEntry& split = e[SafetyField::SplitFactor];
    const std::optional<double> sf = blank(split.text) ? 1.0 : positive(split, format, "");
    if (sf && *sf > 1)
        split.problem = "No puede ser mayor que 1.";
    SafetyEntry& xr = e[SafetyField::XRRatio];
    if (!blank(xr.text))
        fault.xOverR = positive(xr, format, "");
    const std::optional<std::size_t> frequency = listed(e[SafetyField::Frequency], kFrequencies, 0,
                                                        [](int hz) { return FormatInteger(hz); }, "Elija 50 o 60 Hz.");
    fault.duration = faultTime;
    if (!current || !sf || split.problem.size() || !frequency || (!blank(xr.text) && !fault.xOverR))
        return std::nullopt;
    fault.frequency = kFrequencies[*frequency];
    fault.faultCurrent = *current;
    fault.splitFactor = *sf;
    return fault;
}

// The conductor's material, area and temperatures; false after setting
// the problems.
bool readConductorDuty(SafetyEntries& e, const NumberFormat& format, ConductorDuty& duty)
{
    const std::optional<std::size_t> material =
        listed(e[SafetyField::Material], kConductorMaterials, kDefaultMaterial,
               [](const ConductorMaterial& m) { return m.name; }, "Elija un material de la lista.");
    const bool known = material.has_value();
    duty.material = material.value_or(kDefaultMaterial);
    SafetyEntry& section = e[SafetyField::Section];
    if (blank(section.text)) {
        if (const ConductorSize* listed = ListedConductor(e[SafetyField::Conductor].text))
            duty.areaMm2 = listed->areaMm2;
    } else if (const ConductorSize* listed = ListedConductor(section.text)) {
        duty.areaMm2 = listed->areaMm2;
    } else {
        duty.areaMm2 = positive(section, format, "");
    }
    SafetyEntry& ambientEntry = e[SafetyField::AmbientTemperature];
    const std::optional<double> ambient =
        blank(ambientEntry.text) ? kDefaultAmbientTemperature : number(ambientEntry, format, "");
    SafetyEntry& maximum = e[SafetyField::MaximumTemperature];
    const double fusing = kConductorMaterials[duty.material].fusingTemperature;
    std::optional<double> top = fusing;
    if (!blank(maximum.text)) {
        top = number(maximum, format, "");
        if (top && known && *top > fusing)
            maximum.problem = "No puede superar la temperatura de fusión del material (" +
                              FormatInteger(static_cast<int>(fusing)) + " °C).";
    }
    if (ambient && top && maximum.problem.empty() && !(*ambient < *top))
        e[SafetyField::AmbientTemperature].problem = "Debe ser menor que la temperatura máxima del conductor.";
    if (!known || !ambient || !top || !section.problem.empty() || !maximum.problem.empty() ||
        !e[SafetyField::AmbientTemperature].problem.empty())
        return false;
    duty.ambient = *ambient;
    duty.maximum = *top;
    return true;
}

// The rods' pattern and size; false after setting the problems.
bool readRods(SafetyEntries& e, const NumberFormat& format, RodLayout& rods)
{
    const std::optional<std::size_t> pattern =
        listed(e[SafetyField::Rods], kRodPatterns, 0, [](const RodPatternInfo& p) { return p.name; },
               "Elija una disposición de barras.");
    if (!pattern)
        return false;
    rods.pattern = kRodPatterns[*pattern].pattern;
    if (rods.pattern == RodPattern::None)
        return true;
    bool usable = true;
    if (rods.pattern == RodPattern::Perimeter) {
        SafetyEntry& every = e[SafetyField::RodsEvery];
        try {
            rods.every = blank(every.text) ? 1 : ParseInteger(every.text);
        } catch (const Exception&) {
            rods.every = 0;
        }
        if (rods.every < 1) {
            every.problem = "Debe ser un número entero mayor que cero.";
            usable = false;
        }
    }
    const auto length = positive(e[SafetyField::RodLength], format, "Ingrese el largo de las barras.");
    const auto diameter = positive(e[SafetyField::RodDiameter], format, "Ingrese el diámetro de las barras.");
    if (!length || !diameter)
        return false;
    rods.length = *length;
    rods.diameter = *diameter / 1000;
    return usable;
}

}  // namespace

std::optional<SafetyInputs> ReadSafetyEntries(SafetyEntries& e, const NumberFormat& format)
{
    for (SafetyEntry& entry : e.fields)
        entry.problem.clear();
    SafetyEntry& surface = e[SafetyField::SurfaceResistivity];
    SafetyEntry& thickness = e[SafetyField::SurfaceThickness];
    SafetyInputs in;
    // IG typed, or derived from the fault current: one of them.
    const bool faultGiven = !blank(e[SafetyField::FaultCurrent].text);
    std::optional<double> current;
    if (faultGiven && !blank(e[SafetyField::GridCurrent].text))
        e[SafetyField::FaultCurrent].problem = "Deje vacía la corriente de malla IG o la de falla 3I0: no ambas.";
    else if (!faultGiven)
        current = positive(e[SafetyField::GridCurrent], format, "Ingrese la corriente de malla.");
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
    std::optional<double> diameterMm;
    // A listed size typed as the section, with no diameter, gives its own.
    const ConductorSize* listed = ListedConductor(conductor.text);
    if (!listed && blank(conductor.text))
        listed = ListedConductor(e[SafetyField::Section].text);
    if (listed) {
        diameterMm = listed->diameterMm;
        in.conductorSize = std::string(listed->label);
    } else {
        diameterMm = positive(conductor, format, "Elija un conductor o ingrese su diámetro en mm.");
    }
    // The fault's duration tf: the clearing time unless given.
    SafetyEntry& faultTime = e[SafetyField::FaultTime];
    std::optional<double> tf = duration;
    if (!blank(faultTime.text))
        tf = positive(faultTime, format, "");
    if (faultGiven && e[SafetyField::FaultCurrent].problem.empty() && tf)
        in.fault = readFault(e, format, *tf);
    const bool dutyRead = readConductorDuty(e, format, in.conductor);
    const bool rodsRead = readRods(e, format, in.rods);
    if (e.FirstProblem() || !dutyRead || !rodsRead || !tf || (faultGiven && !in.fault))
        return std::nullopt;
    if (current)
        in.gridCurrent = *current;
    in.faultDuration = *duration;
    in.conductor.duration = *tf;
    in.surfaceResistivity = rhoS;
    in.surfaceThickness = hs;
    in.conductorDiameter = *diameterMm / 1000;
    return in;
}

std::optional<RodLayout> ReadRodLayout(SafetyEntries& entries, const NumberFormat& format)
{
    RodLayout rods;
    if (!readRods(entries, format, rods))
        return std::nullopt;
    return rods;
}

}  // namespace core
