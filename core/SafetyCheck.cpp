/*
 * Checks a grounding grid against tolerable touch and step voltages, and reads the typed inputs
 * for that check. ReadSafetyTexts turns texts into SafetyInputs or a set of problems,
 * SafetyDesignOf picks the grid's values out of the calculation, and CheckSafety combines both
 * into a SafetyResult. Within CheckSafety the limits and the GPR come first, then the geometry,
 * the factors and the grid's own voltages, and last the verdict. Intermediate results are stored
 * as doubles and later steps read them back, so the order of the statements matters.
 */
#include "core/SafetyCheck.h"

#include "core/CheckedMath.h"
#include "core/Errors.h"
#include "core/GridSummary.h"
#include "core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace core {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

Ext Ln(Ext x)
{
    // Negated so that a NaN fails too; zero and negative arguments count as invalid operations.
    if (!(x.Value() > 0)) [[unlikely]]
        throw EInvalidOp();
    return std::log(x.Value());
}

Ext Pow(Ext base, Ext exponent)
{
    const long double result = std::pow(base.Value(), exponent.Value());
    // NaN is tested before infinity because both are non-finite and they raise different errors.
    if (std::isnan(result)) [[unlikely]]
        throw EInvalidOp();
    if (!std::isfinite(result)) [[unlikely]]
        throw EOverflow();
    return result;
}

// Words the excess over the limit, not the voltage itself: 612.5 against 600 reports 12.5 V.
std::string exceeds(const char* what, double value, double limit)
{
    return std::string(what) + " supera su límite en " + VoltageText(value - limit) + " V";
}

}  // namespace

SafetyDesign SafetyDesignOf(const DesignState& s)
{
    return {s.Largo, s.Ancho, s.Profundidad, s.NConductorAncho, s.NConductorLargo, s.Rho[1], s.RhoEq, s.Resistencia};
}

std::string VoltageText(double volts) { return FormatReal(volts, RealLayout::Fixed, 8, 2); }

SafetyResult CheckSafety(const SafetyDesign& g, const SafetyInputs& in)
{
    SafetyResult r;
    // The product lowers the conductors' resistance, not the potential of
    // the soil around them: the larger of the two resistivities, undivided.
    r.rho = std::max(g.rho1, g.rhoEq);
    // The surface layer counts only when both its values are given. Without it rhoS equals rho and
    // Cs is 1, which makes the limits those of the bare soil.
    const bool surface = in.surfaceResistivity && in.surfaceThickness;
    r.rhoS = surface ? *in.surfaceResistivity : r.rho;
    // For rho 100, rhoS 2500 and a thickness of 0.1: 1 - 0.09 x 0.96 / 0.29, about 0.70. Equal
    // resistivities give exactly 1.
    r.Cs = surface ? Store(Ext(1) - Ext(0.09L) * (Ext(1) - Ext(r.rho) / Ext(r.rhoS)) /
                                        (Ext(2) * Ext(*in.surfaceThickness) + Ext(0.09L)))
                   : 1.0;
    // Any weight other than 70 takes the lower factor, and so the stricter limits.
    r.k = in.bodyWeight == 70 ? 0.157 : 0.116;
    const Ext rootTs = Sqrt(Ext(in.faultDuration));
    // Both limits shrink with the square root of the fault duration: four times as long halves
    // them.
    r.eTouch = Store((Ext(1000) + Ext(1.5L) * Ext(r.Cs) * Ext(r.rhoS)) * Ext(r.k) / rootTs);
    r.eStep = Store((Ext(1000) + Ext(6) * Ext(r.Cs) * Ext(r.rhoS)) * Ext(r.k) / rootTs);
    r.gpr = Store(Ext(in.gridCurrent) * Ext(g.resistencia));

    // Must come before the spacings, which divide by the count less one. The limits and the GPR
    // are already in the result, while meshVoltagesComputed is not set on this path.
    if (g.nConductorAncho < 2 || g.nConductorLargo < 2) {
        r.verdictText = kSafetyNeedsTwoConductors;
        return r;
    }
    r.totalLength = TotalConductorLength(g.largo, g.nConductorAncho, g.ancho, g.nConductorLargo);
    r.perimeter = Store(Ext(2) * (Ext(g.largo) + Ext(g.ancho)));
    r.area = Store(Ext(g.largo) * Ext(g.ancho));
    const double spacingAncho = ConductorSpacing(g.ancho, g.nConductorAncho);
    const double spacingLargo = ConductorSpacing(g.largo, g.nConductorLargo);
    // The conservative spacing for each: the larger raises Km, the smaller Ks.
    r.spacingKm = std::max(spacingAncho, spacingLargo);
    r.spacingKs = std::min(spacingAncho, spacingLargo);

    const Ext h = g.profundidad;
    const Ext d = in.conductorDiameter;
    // A 20 by 20 grid with 5 conductors each way has length 200 and perimeter 80, so na is 5; nb
    // is 1 for a square, and n is 5.
    const Ext na = Ext(2) * Ext(r.totalLength) / Ext(r.perimeter);
    const Ext nb = Sqrt(Ext(r.perimeter) / (Ext(4) * Sqrt(Ext(r.area))));
    r.n = Store(na * nb);
    // Taken from the stored double, so the factors below follow from the n that the result
    // carries.
    const Ext n = r.n;
    r.Ki = Store(Ext(0.644L) + Ext(0.148L) * n);
    r.Kh = Store(Sqrt(Ext(1) + h / Ext(1)));
    r.Kii = Store(Ext(1) / Pow(Ext(2) * n, Ext(2) / n));
    const Ext D = r.spacingKm;
    // The second logarithm is negative for larger n: at n = 5 it is ln(8 / 9π), about -1.26, and
    // lowers Km. Its argument needs 2n above 1, or Ln or the division faults.
    r.Km = Store(
        Ext(1) / (Ext(2) * Ext(kPi)) *
        (Ln(D * D / (Ext(16) * h * d) + (D + Ext(2) * h) * (D + Ext(2) * h) / (Ext(8) * D * d) - h / (Ext(4) * d)) +
         Ext(r.Kii) / Ext(r.Kh) * Ln(Ext(8) / (Ext(kPi) * (Ext(2) * n - Ext(1))))));
    const Ext Ds = r.spacingKs;
    r.Ks = Store(Ext(1) / Ext(kPi) *
                 (Ext(1) / (Ext(2) * h) + Ext(1) / (Ds + h) + Ext(1) / Ds * (Ext(1) - Pow(Ext(0.5L), n - Ext(2)))));
    r.eMesh = Store(Ext(r.rho) * Ext(r.Km) * Ext(r.Ki) * Ext(in.gridCurrent) / Ext(r.totalLength));
    r.eStepGrid = Store(Ext(r.rho) * Ext(r.Ks) * Ext(r.Ki) * Ext(in.gridCurrent) / (Ext(0.75L) * Ext(r.totalLength)));
    r.meshVoltagesComputed = true;

    // Flags the result without changing the verdict. The negated comparisons put the limits
    // themselves on the intended side and would count a NaN as outside.
    r.outsideValidity = !(r.n <= 25) || !(g.profundidad >= 0.25 && g.profundidad <= 2.5) ||
                        !(in.conductorDiameter < 0.25 * g.profundidad) || !(r.spacingKs > 2.5);

    // A GPR within the touch limit is enough by itself, so the mesh and step voltages are not
    // consulted.
    if (r.gpr <= r.eTouch) {
        r.verdict = SafetyVerdict::Cumple;
        r.verdictText = "Cumple: la elevación de potencial de la malla (GPR) no supera la tensión de contacto "
                        "tolerable.";
    } else if (r.eMesh <= r.eTouch && r.eStepGrid <= r.eStep) {
        r.verdict = SafetyVerdict::Cumple;
        r.verdictText = "Cumple: la tensión de malla y la tensión de paso no superan sus límites tolerables.";
    } else {
        r.verdict = SafetyVerdict::NoCumple;
        std::string why;
        // At least one of the two limits is exceeded on this branch, so the sentence has a reason;
        // when both are, they are joined with " y ".
        if (r.eMesh > r.eTouch)
            why = exceeds("la tensión de malla Em", r.eMesh, r.eTouch);
        if (r.eStepGrid > r.eStep)
            why += (why.empty() ? "" : " y ") + exceeds("la tensión de paso Es", r.eStepGrid, r.eStep);
        r.verdictText = "No cumple: " + why + ".";
    }
    return r;
}

bool SafetyProblems::Any() const
{
    return !gridCurrent.empty() || !faultDuration.empty() || !surfaceResistivity.empty() || !surfaceThickness.empty() ||
           !bodyWeight.empty() || !conductor.empty();
}

// Matches the name exactly; nothing returned means the caller should try the text as a diameter.
std::optional<double> AwgDiameterMm(const std::string& name)
{
    if (name == "2/0")
        return 10.5;
    if (name == "3/0")
        return 11.8;
    if (name == "4/0")
        return 13.4;
    return std::nullopt;
}

namespace {

constexpr const char* kNotPositive = "Debe ser un número positivo.";

// A positive number in the regional form, or its problem.
std::optional<double> positive(const std::string& text, std::string& problem, const char* whenEmpty)
{
    // Blank and invalid texts get different messages, so blank is settled before parsing.
    if (text.find_first_not_of(' ') == std::string::npos) {
        problem = whenEmpty;
        return std::nullopt;
    }
    // A text that does not parse or overflows a double throws, and ends with the same message as
    // zero or a negative number.
    try {
        const double value = Store(ParseReal(text));
        if (value > 0)
            return value;
    } catch (const Exception&) {
    }
    problem = kNotPositive;
    return std::nullopt;
}

}  // namespace

std::optional<SafetyInputs> ReadSafetyTexts(const SafetyTexts& t, SafetyProblems& p)
{
    // Problems left from an earlier reading are cleared, since Any decides the outcome below.
    p = {};
    SafetyInputs in;
    const auto current = positive(t.gridCurrent, p.gridCurrent, "Ingrese la corriente de malla.");
    const auto duration = positive(t.faultDuration, p.faultDuration, "Ingrese el tiempo de despeje.");
    const bool hasSurface = t.surfaceResistivity.find_first_not_of(' ') != std::string::npos;
    const bool hasThickness = t.surfaceThickness.find_first_not_of(' ') != std::string::npos;
    std::optional<double> rhoS;
    std::optional<double> hs;
    // The text is known not to be blank here, so the empty message is never used.
    if (hasSurface)
        rhoS = positive(t.surfaceResistivity, p.surfaceResistivity, "");
    if (hasThickness)
        hs = positive(t.surfaceThickness, p.surfaceThickness, "");
    // The two surface values go together: one alone puts the problem on the field left blank, and
    // neither is accepted.
    if (hasThickness && !hasSurface)
        p.surfaceResistivity = "Ingrese la resistividad de la capa superficial, o deje vacío el espesor.";
    if (hasSurface && !hasThickness)
        p.surfaceThickness = "Ingrese el espesor de la capa superficial, o deje vacía la resistividad.";
    if (t.bodyWeight == "50" || t.bodyWeight == "70")
        in.bodyWeight = t.bodyWeight == "50" ? 50 : 70;
    else
        p.bodyWeight = "Elija 50 o 70 kg.";
    std::optional<double> diameterMm = AwgDiameterMm(t.conductor);
    if (!diameterMm)
        diameterMm = positive(t.conductor, p.conductor, "Elija un conductor o ingrese su diámetro en mm.");
    // Every field has been examined by now, so all problems are reported together. It also guards
    // the dereferences below: a missing required value has left its message in `p`.
    if (p.Any())
        return std::nullopt;
    in.gridCurrent = *current;
    in.faultDuration = *duration;
    in.surfaceResistivity = rhoS;
    in.surfaceThickness = hs;
    // Millimetres to metres: 10.5 becomes 0.0105, the unit of the grid's depth it is compared
    // with.
    in.conductorDiameter = *diameterMm / 1000;
    return in;
}

}  // namespace core
