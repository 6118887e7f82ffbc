#pragma once
// zendrilo-calc --informe: one PDF report per calculated row, in a folder,
// named by the row's line and its project. An existing report is replaced
// only when asked; the row's message says why none was written.

#include "AnalysisRow.h"
#include "DesignRow.h"
#include "ReportInput.h"
#include "DesignSoil.h"
#include "SafetyRow.h"

#include "NumberText.h"
#include "UnitCosts.h"

#include <QPageSize>
#include <QString>

#include <cstddef>
#include <string>

namespace calc {

// A row's title block: its title columns, and its date or else `today`.
ReportTitleBlock RowTitleBlock(const DesignRow& row, const QString& today);

class BatchReports {
public:
    // Each report's bill of materials is priced with `costs`.
    BatchReports(QString folder, bool replace, QPageSize pageSize, QString programVersion,
                 core::NumberFormat format, core::UnitCosts costs = {});

    // The message for the row's error column, empty when the report was written.
    // With the row's safety check, when there is one, as a section of the report.
    // `name` is the file's name without its extension. A design file's soil
    // survey, when given, is a section while the row's layers hold its model.
    // The row's numerical analysis, when it ran, is a section too.
    std::string Write(const QString& name, const DesignRow& row, const RowOutcome& outcome, const SafetyRow* safety,
                      const core::DesignSoil* soil = nullptr, const AnalysisRow* analysis = nullptr);

    // "000012-planta-norte": the line zero-padded to six digits, then the
    // project in ASCII letters, digits and hyphens, when there is one. The
    // report and the design file of a CSV row take this name.
    static QString RowFileStem(std::size_t line, std::string_view proyecto);

private:
    QString folder_;
    bool replace_;
    QPageSize pageSize_;
    QString programVersion_;
    core::NumberFormat format_;
    core::UnitCosts costs_;
    QString today_;
};

}  // namespace calc
