#include "SafetyVerdict.h"

namespace core {

namespace {

std::string exceeds(const char* what, double value, double limit, const NumberFormat& format)
{
    return std::string(what) + " supera su límite en " + ResultText(value - limit, format) + " V";
}

}  // namespace

SafetyResult CheckSafety(const SafetyDesign& design, const SafetyInputs& inputs, const NumberFormat& format)
{
    SafetyResult result = ComputeSafety(design, inputs);
    result.verdictText = SafetyVerdictText(result, format);
    result.conductorText = ConductorVerdictText(result, inputs.conductor.areaMm2, format);
    return result;
}

std::string AreaText(double areaMm2, const NumberFormat& format) { return DigitsText(areaMm2, 1, format) + " mm²"; }

std::string ConductorDescription(const SafetyInputs& in, const NumberFormat& format)
{
    std::string text(kConductorMaterials[in.conductor.material].label);
    if (!in.conductorSize.empty())
        text += ", " + in.conductorSize;
    text += " (";
    if (in.conductor.areaMm2)
        text += AreaText(*in.conductor.areaMm2, format) + ", ";
    return text + "diámetro " + DigitsText(in.conductorDiameter * 1000, 1, format) + " mm)";
}

std::string ConductorVerdictText(const SafetyResult& r, std::optional<double> areaMm2, const NumberFormat& format)
{
    if (!r.conductorSufficient || !areaMm2)
        return "Conductor sin verificar: indique su sección en mm² (requiere " + AreaText(r.minimumArea, format) +
               ").";
    if (*r.conductorSufficient)
        return "Conductor suficiente: " + AreaText(*areaMm2, format) + " ≥ " + AreaText(r.minimumArea, format) +
               " requeridos";
    return "Conductor insuficiente: " + AreaText(*areaMm2, format) + " < " + AreaText(r.minimumArea, format) +
           " requeridos";
}

std::string ConductorBasisText(const SafetyResult& r, const NumberFormat& format)
{
    const std::string current = ResultText(r.sizingCurrent, format) + " A";
    return r.sizedByFault ? "Sección mínima para la corriente de falla Df · 3I0 = " + current + "."
                          : "Sección mínima para la corriente de malla IG = " + current +
                                ", pues no se dio la corriente de falla 3I0 (que la sección debe soportar entera).";
}

std::optional<SafetyStudy> StudySafety(const SafetyDesign& design, SafetyEntries& entries, const NumberFormat& format)
{
    const std::optional<SafetyInputs> inputs = ReadSafetyEntries(entries, format);
    if (!inputs)
        return std::nullopt;
    return SafetyStudy{*inputs, CheckSafety(design, *inputs, format)};
}

std::string SafetyVerdictText(const SafetyResult& r, const NumberFormat& format)
{
    if (r.tooManyRods)
        return "Sin verificación: la disposición de barras da más de " + std::to_string(kMaxRods) + " barras.";
    if (!r.notForLayout.empty())
        return "Sin verificación simplificada: las ecuaciones de IEEE Std 80 no se hicieron para este trazado (" +
               r.notForLayout + "); el análisis numérico decide.";
    if (!r.meshVoltagesComputed)
        return kSafetyNeedsTwoConductors;
    if (r.decidedByGpr)
        return "Cumple: la elevación de potencial de la malla sin el producto (GPR) no supera la tensión de contacto "
               "tolerable.";
    if (r.verdict == SafetyVerdict::Cumple)
        return "Cumple: la tensión de malla y la tensión de paso no superan sus límites tolerables.";
    std::string why;
    if (r.eMesh > r.eTouch)
        why = exceeds("la tensión de malla Em", r.eMesh, r.eTouch, format);
    if (r.eStepGrid > r.eStep)
        why += (why.empty() ? "" : " y ") + exceeds("la tensión de paso Es", r.eStepGrid, r.eStep, format);
    return "No cumple: " + why + ".";
}

std::string SafetyProductInformation(const SafetyResult& r, const NumberFormat& format)
{
    return "Con el factor reductor del producto (dato del fabricante, no verificado por este cálculo): Rg " +
           ResultText(r.resistanceWithProduct, format) + " Ω, GPR " + ResultText(r.gpr, format) + " V.";
}

std::string SafetyVoltagesAboveGprNote(const SafetyResult& r)
{
    if (!r.meshVoltagesComputed)
        return {};
    const bool mesh = r.eMesh > r.gprWithoutProduct;
    const bool step = r.eStepGrid > r.gprWithoutProduct;
    if (!mesh && !step)
        return {};
    const std::string which = mesh && step ? "Las tensiones de malla Em y de paso Es superan"
                              : mesh       ? "La tensión de malla Em supera"
                                           : "La tensión de paso Es supera";
    return which + " la GPR sin producto porque las ecuaciones simplificadas usan la mayor entre la resistividad "
                   "del primer estrato y la equivalente, y la GPR solo la equivalente: verifique con el análisis "
                   "numérico.";
}

}  // namespace core
