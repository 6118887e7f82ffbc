#pragma once
// A batch of designs from CSV to CSV: the header names the columns, each
// record is one design, and each output line repeats the record's fields
// and adds the four result texts and the message of the box the window
// would have shown. Reads and writes as it goes, so memory stays the same
// whatever the number of rows.

#include "BatchHeader.h"
#include "DesignRow.h"
#include "OutputSink.h"
#include "AnalysisRow.h"
#include "OptimumRow.h"
#include "SafetyRow.h"

#include "BillOfMaterials.h"
#include "UnitCosts.h"

#include "GroundingAnalysis.h"

#include "NumberText.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace calc {

struct BatchOptions {
    core::NumberFormat format;  // the symbols of the rows' numbers and of the results
    char separator = ',';
    std::string inputName = "-";
    // The sheet's folder, where its rows' layout files are; empty for the
    // current one.
    std::string folder;
    // A design file's layout, for its one design, and where it came from.
    std::optional<core::GridLayout> layout;
    std::optional<core::LayoutSource> layoutSource;
    // Lines without quotes are split directly instead of through the CSV
    // library; both give the same rows (the fuzz harness compares them).
    bool splitPlainLines = true;
    // Called for each row whose design was calculated, with the line its
    // record starts on; a message it returns becomes the row's error.
    // `safety` is the row's safety check when the input has its columns,
    // `analysis` its numerical analysis when it ran, `optimum` the cheapest
    // safe grid the optimiser found for it.
    std::function<std::string(std::size_t line, const DesignRow& row, const RowOutcome& outcome,
                              const SafetyRow* safety, const AnalysisRow* analysis, const OptimumRow* optimum)>
        onCalculated;
    // With the numerical analysis of each row whose safety check ran, its
    // columns after the safety check's.
    std::optional<core::AnalysisSettings> analysis;
    // With unit costs, each calculated row's bill of materials and cost,
    // after the analysis's columns.
    std::optional<core::UnitCosts> costs;
    // With unit costs too, the cheapest grid of each row whose safety check
    // ran that passes the numerical analysis, before the materials.
    std::optional<OptimiseOptions> optimise;
    // Told each priced row's bill, with the line its record starts on.
    std::function<void(std::size_t line, const core::PricedBill& bill)> onMaterials;
    // Told what a row's input changed on the way without making it wrong:
    // conductors of a layout file laid twice or overlapping, merged.
    std::function<void(const std::string& notice)> notice;
    // Called now and then with the rows done so far, and once at the end.
    std::function<void(std::size_t rows, std::size_t errors, bool done)> progress;
};

struct BatchCounts {
    std::size_t rows = 0;    // output lines after the header
    std::size_t errors = 0;  // of which with a message
};

// Lines (and records) longer than this become error rows.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;

BatchCounts RunBatch(std::FILE* input, OutputSink& output, const BatchOptions& options);

// The same for records given already split, the header's names first: a
// design file's one design, which is no CSV text.
using Record = std::vector<std::string>;
BatchCounts RunRecords(const std::vector<Record>& records, OutputSink& output, const BatchOptions& options);

}  // namespace calc
