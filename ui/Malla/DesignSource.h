#pragma once
// What the grid view reads of a design: the design state as the last
// calculation left it and the texts of the fields it summarises; and where
// the report dialog's entries (title block, safety values) start from and
// are kept. The design window provides it, so either window can be built
// and tested without the other.

#include "Calculation.h"
#include "DesignFile.h"
#include "DesignSnapshot.h"
#include "DesignState.h"
#include "ReportInput.h"

#include <QString>

#include <optional>

class DesignSource {
public:
    virtual ~DesignSource() = default;
    virtual const core::DesignState& Design() const = 0;
    virtual QString SummaryText(core::DesignField field) const = 0;
    // The design of the last calculation that ran to its end, while the
    // input fields still hold the texts it read; nothing otherwise.
    virtual std::optional<core::DesignSnapshot> ReportableDesign() const = 0;
    // The report dialog's entries for this design; nothing when the design
    // has none of its own yet (the dialog then starts from its defaults).
    virtual std::optional<core::DesignReportEntries> ReportEntries() const = 0;
    // Keeps the entries the report dialog closed with, as part of the design.
    virtual void KeepReportEntries(const core::DesignReportEntries& entries) = 0;
    // The last numerical analysis, while the design and its safety values
    // are those it ran on; nothing otherwise.
    virtual std::optional<ReportAnalysis> ReportableAnalysis() const { return std::nullopt; }
    // The prices the design's bill of materials is costed with.
    virtual core::UnitCosts DesignCosts() const { return {}; }
    // The grid's own layout in place of the rectangle, when it has one.
    virtual std::optional<core::GridLayout> Layout() const { return std::nullopt; }
};
