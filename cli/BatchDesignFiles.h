#pragma once
// zendrilo-calc --guardar-disenos: one design file per calculated row, in a
// folder, named like the row's report, so a spreadsheet of designs becomes
// files the design window opens. An existing file is replaced only when
// asked; the row's message says why none was written.

#include "AnalysisRow.h"
#include "DesignRow.h"
#include "DesignSoil.h"

#include "NumberText.h"

#include <QString>

#include <cstddef>
#include <string>

namespace calc {

class BatchDesignFiles {
public:
    BatchDesignFiles(QString folder, bool replace, core::NumberFormat format);

    // The message for the row's error column, empty when the file was written.
    // `name` is the file's name without its extension; a design file's soil
    // survey, when given, is kept with the design, and so is the row's
    // numerical analysis, which the window then shows without a run.
    std::string Write(const QString& name, const DesignRow& row, const core::DesignSoil* soil = nullptr,
                      const std::optional<core::GridLayout>& layout = std::nullopt,
                      const AnalysisRow* analysis = nullptr);

private:
    QString folder_;
    bool replace_;
    core::NumberFormat format_;
};

}  // namespace calc
