#pragma once
// Design files in a batch: a design file read as one row of CSV with its
// own header (the design's columns, its title block, and its safety values
// when it includes the safety check), and a calculated row kept as a design
// file the window opens.

#include "DesignFile.h"
#include "DesignRow.h"
#include "OutputSink.h"

#include <string>
#include <string_view>
#include <vector>

namespace calc {

// True for an input named "*.zendrilo" (any case).
bool IsDesignFileName(std::string_view path);

// The design as a batch's two records: the header's names and the row.
std::vector<std::vector<std::string>> DesignFileRecords(const core::DesignDocument& design);

// The design a row would be in the window: its texts as entered (start
// texts for a missing depth or dose) in the form the fields hold them
// (core::TypedForm), the layer rows its count shows, the dose list's entry
// for its dose, its title block and safety values. A text in a layer row
// the count does not show is left out: the window would never read it.
// When a field could hold no text of the same value, `problem` names its
// column and says so, and `design` is not to be kept.
struct RowDesign {
    core::DesignDocument design;
    std::string problem;
};
RowDesign DesignDocumentOfRow(const DesignRow& row, const core::NumberFormat& format);

// Several inputs into one output: the header line of the first input is
// written, each later input's header must be the same line and is dropped.
class SharedHeaderSink : public OutputSink {
public:
    explicit SharedHeaderSink(OutputSink& output) : output_(output) {}
    // The next line is `name`'s header.
    void BeginInput(std::string name);
    void WriteLine(std::string_view line) override;
    void Finish() override { output_.Finish(); }

private:
    OutputSink& output_;
    std::string firstName_;
    std::string header_;
    std::string currentName_;
    bool expectHeader_ = false;
    bool first_ = true;
};

}  // namespace calc
