#pragma once
// What a design report is made of: the calculated design and the title
// block the engineer fills in. Texts are shown literally.

#include "core/DesignSnapshot.h"

#include <QString>

struct ReportTitleBlock {
    QString proyecto;
    QString cliente;
    QString ubicacion;
    QString elaboradoPor;
    QString fecha;
};

// Title-block texts longer than this are cut, in the dialog and the batch.
inline constexpr int kTitleFieldMaxLength = 200;

struct ReportInput {
    core::DesignSnapshot design;
    ReportTitleBlock title;
    QString programVersion;  // "Zendrilo 1.0.0"
};
