/*
 * Words the verdict of a finished SafetyResult in a given number format, without repeating the
 * calculation. The branches follow the order in which CheckSafety decides.
 */
#include "SafetyVerdict.h"

#include "SafetyCheck.h"

namespace core {

namespace {

std::string exceeds(const char* what, double value, double limit, const NumberFormat& format)
{
    return std::string(what) + " supera su límite en " + ResultText(value - limit, format) + " V";
}

}  // namespace

std::string SafetyVerdictText(const SafetyResult& r, const NumberFormat& format)
{
    // Comes first because the mesh and step voltages were not computed in this case.
    if (!r.meshVoltagesComputed)
        return kSafetyNeedsTwoConductors;
    // Tested ahead of the verdict, since both ways of passing share the value Cumple and only this
    // comparison tells them apart.
    if (r.gpr <= r.eTouch)
        return "Cumple: la elevación de potencial de la malla (GPR) no supera la tensión de contacto tolerable.";
    if (r.verdict == SafetyVerdict::Cumple)
        return "Cumple: la tensión de malla y la tensión de paso no superan sus límites tolerables.";
    std::string why;
    if (r.eMesh > r.eTouch)
        why = exceeds("la tensión de malla Em", r.eMesh, r.eTouch, format);
    if (r.eStepGrid > r.eStep)
        why += (why.empty() ? "" : " y ") + exceeds("la tensión de paso Es", r.eStepGrid, r.eStep, format);
    return "No cumple: " + why + ".";
}

}  // namespace core
