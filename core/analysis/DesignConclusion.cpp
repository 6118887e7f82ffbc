#include "DesignConclusion.h"

#include "AnalysisDesign.h"
#include "SafetyVerdict.h"

namespace core {

namespace {

struct Measure {
    std::string what;
    double value = 0, limit = 0;
    std::string where;  // " en (x; y) m", or empty

    double Margin() const { return 100 * (limit - value) / limit; }
};

// The verdict's words with what it rests on put after them:
// "No cumple (análisis numérico): ...".
std::string withBasis(const std::string& verdict, const char* basis)
{
    const std::size_t colon = verdict.find(':');
    if (colon == std::string::npos)
        return verdict;
    return verdict.substr(0, colon) + " (" + basis + ")" + verdict.substr(colon);
}

std::string governingText(const Measure& m, const NumberFormat& format)
{
    return "Rige " + m.what + ", " + DigitsText(m.value, 2, format) + " V" + m.where + ", frente a " +
           DigitsText(m.limit, 2, format) + " V tolerables (margen " + DigitsText(m.Margin(), 1, format) + " %).";
}

const Measure& worse(const Measure& a, const Measure& b) { return a.Margin() <= b.Margin() ? a : b; }

std::string pointText(const SurfacePoint& p, const NumberFormat& format)
{
    return " en (" + DigitsText(p.x, 2, format) + "; " + DigitsText(p.y, 2, format) + ") m";
}

constexpr const char* kNumericalBasis = "análisis numérico";
constexpr const char* kSimplifiedBasis = "verificación simplificada, IEEE Std 80";

}  // namespace

DesignConclusion ConcludeDesign(const SafetyResult& s, const AnalysisResult* analysis, const NumberFormat& format)
{
    DesignConclusion c;
    const bool simplifiedVerdict = s.verdict != SafetyVerdict::SinVerificacion;
    if (analysis) {
        c.basis = ConclusionBasis::Numerical;
        c.passes = JudgeAnalysis(*analysis, s) == NumericalVerdict::Cumple;
        c.text = withBasis(NumericalVerdictText(*analysis, s, format), kNumericalBasis);
        const Measure touch{"la tensión de contacto máxima", analysis->touchMax, s.eTouch,
                            pointText(analysis->touchMaxAt, format)};
        const Measure step{"la tensión de paso máxima", analysis->stepMax, s.eStep,
                           pointText(analysis->stepMaxAt, format)};
        c.governing = governingText(worse(touch, step), format);
        std::string figures = "Comprobación simplificada (IEEE Std 80), que no rige: GPR sin producto " +
                              DigitsText(s.gprWithoutProduct, 2, format) + " V";
        if (s.meshVoltagesComputed)
            figures += ", Em " + DigitsText(s.eMesh, 2, format) + " V y Es " + DigitsText(s.eStepGrid, 2, format) +
                       " V frente a " + DigitsText(s.eTouch, 2, format) + " V y " + DigitsText(s.eStep, 2, format) +
                       " V tolerables";
        if (!simplifiedVerdict)
            c.crossCheck = figures + "; sin resultado propio (" + s.verdictText + ")";
        else if ((s.verdict == SafetyVerdict::Cumple) == *c.passes)
            c.crossCheck = figures + "; da el mismo resultado.";
        else
            c.crossCheck = figures + "; da un resultado distinto: rige el análisis numérico.";
        return c;
    }
    c.basis = ConclusionBasis::Simplified;
    if (!simplifiedVerdict) {
        c.text = "Sin conclusión: " + s.verdictText;
        return c;
    }
    c.passes = s.verdict == SafetyVerdict::Cumple;
    c.text = withBasis(s.verdictText, kSimplifiedBasis);
    if (s.decidedByGpr) {
        c.governing = governingText({"la GPR sin producto", s.gprWithoutProduct, s.eTouch, {}}, format);
    } else {
        const Measure mesh{"la tensión de malla Em", s.eMesh, s.eTouch, {}};
        const Measure step{"la tensión de paso Es", s.eStepGrid, s.eStep, {}};
        c.governing = governingText(worse(mesh, step), format);
    }
    return c;
}

}  // namespace core
