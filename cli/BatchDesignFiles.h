#pragma once
// zendrilo-calc --guardar-disenos: one design file per calculated row, in a
// folder, named like the row's report, so a spreadsheet of designs becomes
// files the design window opens. An existing file is replaced only when
// asked; the row's message says why none was written.

#include "AnalysisRow.h"
#include "DesignRow.h"
#include "OptimumRow.h"
#include "DesignSoil.h"

#include "NumberText.h"
#include "UnitCosts.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

namespace calc {

class BatchDesignFiles {
public:
    // Each design keeps `costs`, when given, as its unit costs.
    BatchDesignFiles(QString folder, bool replace, core::NumberFormat format,
                     std::optional<core::UnitCosts> costs = std::nullopt);

    // The message for the row's error column, empty when the file was written.
    // `name` is the file's name without its extension; a design file's soil
    // survey, when given, is kept with the design, and so is the row's
    // numerical analysis, which the window then shows without a run. With
    // the row's optimum, the design saved is the optimum, without the
    // analysis of the row's own grid.
    std::string Write(const QString& name, const DesignRow& row, const core::DesignSoil* soil = nullptr,
                      const std::optional<core::GridLayout>& layout = std::nullopt,
                      const AnalysisRow* analysis = nullptr, const OptimumRow* optimum = nullptr);

private:
    QString folder_;
    bool replace_;
    core::NumberFormat format_;
    std::optional<core::UnitCosts> costs_;
};

}  // namespace calc
