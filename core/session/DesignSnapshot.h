#pragma once
// One calculated design as a report shows it: the input texts exactly as
// the calculation read them with its number format, the design state and
// values it left, its four result texts, and the grid view's spacings and
// total length.

#include "Calculation.h"
#include "DesignDocument.h"
#include "DesignState.h"
#include "GridLayout.h"
#include "GridSummary.h"
#include "NumberText.h"
#include "SoilSurvey.h"

#include <array>
#include <optional>
#include <string>

namespace core {

struct DesignResultTexts {
    std::string bolsas;
    std::string rhoEq;
    std::string rhoEqFactorR;
    std::string resistencia;
};

struct DesignSnapshot {
    DesignInputTexts inputs;
    NumberFormat format;  // the texts' symbols; the report writes its figures with them
    DesignState state;
    CalculationValues values;
    DesignResultTexts results;
    // The grid view's figures; a spacing is missing for a group of one
    // conductor, which has none.
    std::optional<std::string> spacingAnchoText;
    std::optional<std::string> spacingLargoText;
    double spacingAncho = 0;
    double spacingLargo = 0;
    std::string totalLengthText;
    double totalLength = 0;
    // The grid's layout when it is not the rectangle of the fields.
    std::optional<GridLayout> layout;
    // The soil survey whose model the layer fields hold, when there is one.
    std::optional<SoilSurvey> soil;

    std::int32_t Layers() const { return state.NEstratos; }
};

// Fills the grid view's figures from the input texts and the format; the
// rest is the caller's.
void SummarizeForReport(DesignSnapshot& snapshot);

// The survey when the design's layer fields (the count, each resistivity
// and thickness of the model) still hold the model used and the readings
// still give a model of as many layers; nothing otherwise.
std::optional<SoilSurvey> SurveyForReport(const DesignSoil& soil, const DesignInputTexts& texts,
                                          const NumberFormat& format);

}  // namespace core
