#pragma once
// What a run of zendrilo-calc reads: each input opened and checked before
// anything is written (a CSV file, standard input, or a design file read
// whole into its records), and files read whole up to a limit.

#include "CsvBatch.h"
#include "DesignSoil.h"
#include "WholeRead.h"

#include "NumberText.h"

#include <QString>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calc {

using FileCloser = int (*)(std::FILE*);

struct OpenInput {
    std::string name;
    // A design file's records; nothing for CSV, which is read from `stream`.
    std::optional<std::vector<Record>> records;
    std::unique_ptr<std::FILE, FileCloser> file{nullptr, std::fclose};
    std::FILE* stream = nullptr;
    // The name of the design file's report and saved design; empty for CSV,
    // whose rows are named by their line.
    QString designName;
    // The design file's soil survey, for its report and saved design.
    std::optional<core::DesignSoil> soil;
    // The design file's layout, in place of its rectangle, and where it
    // came from.
    std::optional<core::GridLayout> layout;
    std::optional<core::LayoutSource> layoutSource;
};

// Opens `path` ("-" for standard input) as an input whose numbers are in
// `format`; the message when it cannot be used.
std::optional<std::string> OpenBatchInput(const std::string& path, const core::NumberFormat& format,
                                          OpenInput& input);

// Reading a file while replacing or appending to it would lose it: the
// message when the output `outputPath` ("-" for standard output) is the
// input, nothing otherwise.
std::optional<std::string> SameFileProblem(std::FILE* input, const std::string& outputPath);

}  // namespace calc
