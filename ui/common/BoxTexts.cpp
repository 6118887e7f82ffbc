#include "common/BoxTexts.h"

#include <array>

std::span<const BoxText> AllBoxTexts()
{
    static constexpr std::array kAll{
        box::kMissingValues,   box::kNumbersOnly,      box::kWholeNumbersOnly, box::kLayerCountOnly,
        box::kCalculateBeforeReport, box::kFixSafetyValues, box::kAbout,   box::kClearAll,
        box::kQuit,            box::kClosing,          box::kUnsavedChanges,   box::kFileMissing,
        box::kCannotOpen,      box::kCannotImport,     box::kCannotSaveDesign, box::kCannotSaveReport,
        box::kCalculateBeforePlan, box::kCannotSavePlan, box::kCalculateBeforeAnalysis, box::kFixSafetyForAnalysis,
        box::kAnalysisElement, box::kAnalysisStep, box::kAnalysisFailed, box::kUnknownError,
        box::kLayoutCellRefused, box::kLayoutNotUsable, box::kShapeRefused, box::kNotANumber, box::kValueMissing,
        box::kReplaceEditedLayout, box::kDropLayout, box::kAnalysisNotRestored,
        box::kCalculateBeforeMaterials, box::kCalculateBeforeOptimiser, box::kFixSafetyForOptimiser,
        box::kNoOutlineForOptimiser, box::kBadUnitPrice, box::kBadSearchValue, box::kBadRodLengths,
        box::kOptimiserFailed,
    };
    return kAll;
}
