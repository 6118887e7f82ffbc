#pragma once
// Wenner readings as the engineer types or pastes them (a traverse, the
// spacing, the tester's R or the apparent resistivity, and optionally the
// probes' depth), checked and made ready for the fit: a bad value is
// refused naming its row and column; what is only doubtful is a warning.

#include "NumberText.h"
#include "SoilFit.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

enum class ReadingValue { Resistance, ApparentResistivity };

struct ReadingTexts {
    std::string traverse;
    std::string a;
    std::string value;  // R (Ω) or ρa (Ω·m)
    std::string probeDepth;  // b (m), empty when not given
    int row = 0;             // the row's number as the user knows it; 0 counts from `firstRow`
};

// The columns' names as the refusals name them (see ReadingFields.h).
struct ReadingColumnNames {
    std::string a;
    std::string value;
    std::string probeDepth;
};

class ReadingError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PreparedReadings {
    std::vector<WennerReading> readings;  // one per distinct spacing (averaged), shortest first
    std::vector<std::string> warnings;
};

// Rows are numbered from `firstRow`. Throws ReadingError for a value that
// is not a number, not positive, or beyond any field measurement.
PreparedReadings PrepareReadings(std::span<const ReadingTexts> rows, ReadingValue kind, const NumberFormat& format,
                                 const ReadingColumnNames& names, int firstRow = 1);
// The same with the columns named by the tables' headings.
PreparedReadings PrepareReadings(std::span<const ReadingTexts> rows, ReadingValue kind, const NumberFormat& format);

}  // namespace core
