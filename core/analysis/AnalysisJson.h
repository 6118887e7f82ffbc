#pragma once
// A numerical analysis as a design file keeps it (key "analisis"): the
// settings it ran with, its figures, its separate groups and notes, and its
// three maps, each map's values as the bytes of its doubles in base64 so
// that it reads back to the last bit. Read without trusting the file: a
// damaged block is refused with its key and the problem.

#include "GroundingAnalysis.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

class AnalysisFileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SavedAnalysis {
    AnalysisSettings settings;
    AnalysisResult result;
};

// The JSON object's text.
std::string AnalysisToJsonText(const SavedAnalysis& analysis);

// Throws AnalysisFileError ("analisis.mapa_contacto.valores: ...").
SavedAnalysis AnalysisFromJsonText(std::string_view text);

}  // namespace core
