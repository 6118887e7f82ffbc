#pragma once
// What a design report is made of: the calculated design and the title
// block the engineer fills in. Texts are shown literally.

#include "BillOfMaterials.h"
#include "DesignFile.h"
#include "DesignSnapshot.h"
#include "GroundingAnalysis.h"
#include "SafetyCheck.h"

#include <QString>

#include <optional>

struct ReportTitleBlock {
    QString proyecto;
    QString cliente;
    QString ubicacion;
    QString elaboradoPor;
    QString fecha;
    QString revisadoPor;
    QString aprobadoPor;
    QString revision;

    QString& operator[](core::TitleField field);
    const QString& operator[](core::TitleField field) const;
};

// Title-block texts longer than this are cut, in the dialog and the batch.
inline constexpr int kTitleFieldMaxLength = static_cast<int>(core::kTitleTextMaxLength);

// The safety check as the report shows it: what the engineer gave and what
// came of it.
struct ReportSafety {
    core::SafetyInputs inputs;
    core::SafetyResult result;
};

// The numerical analysis as the report shows it: its settings and results,
// and the simplified check it is set beside.
struct ReportAnalysis {
    core::AnalysisSettings settings;
    core::AnalysisResult result;
    core::SafetyResult safety;
    core::GridLayout layout;  // the metal it was run on
};

// The grid's bill of materials, priced with the design's unit costs.
struct ReportMaterials {
    core::BillOfMaterials bill;
    core::UnitCosts costs;
};

struct ReportInput {
    core::DesignSnapshot design;
    std::optional<ReportSafety> safety;  // when the engineer includes it
    // When it was run on the design as it stands.
    std::optional<ReportAnalysis> analysis;
    std::optional<ReportMaterials> materials;
    ReportTitleBlock title;
    QString programVersion;  // "Zendrilo 1.0.0"
};
