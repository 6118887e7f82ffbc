#pragma once
// The one conclusion a design's documents state: the numerical analysis's
// verdict when the design as it stands was analysed, the simplified check's
// otherwise; both on the soil without the product, whose divisor is the
// maker's factor and no basis for a pass.

#include "GroundingAnalysis.h"
#include "NumberText.h"
#include "SafetyCheck.h"

#include <optional>
#include <string>

namespace core {

enum class ConclusionBasis { Simplified, Numerical };

struct DesignConclusion {
    ConclusionBasis basis = ConclusionBasis::Simplified;
    std::optional<bool> passes;  // none: the simplified check has no verdict and nothing was analysed
    // "Cumple (análisis numérico): ..." or "No cumple (verificación
    // simplificada, IEEE Std 80): ...", or why there is none.
    std::string text;
    // The governing figure, its limit and where it stands: the worse of
    // touch and step by its margin.
    std::string governing;
    // The other check, as a cross-check: its figures against the limits
    // and whether it agrees; empty when there is none.
    std::string crossCheck;
};

DesignConclusion ConcludeDesign(const SafetyResult& safety, const AnalysisResult* analysis,
                                const NumberFormat& format);

}  // namespace core
