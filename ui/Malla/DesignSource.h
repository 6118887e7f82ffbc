#pragma once
// What the grid view reads of a design: the design state as the last
// calculation left it and the texts of the fields it summarises. The design
// window provides it; the grid view only reads, so either window can be
// built and tested without the other.

#include "DesignSnapshot.h"
#include "DesignState.h"

#include <QString>

#include <optional>

enum class SummaryField {
    Ancho,
    NConductorAncho,
    Largo,
    NConductorLargo,
    Profundidad,
    ResistenciaMalla,
    Dosis,
    Bolsas,
};

class DesignSource {
public:
    virtual ~DesignSource() = default;
    virtual const core::DesignState& Design() const = 0;
    virtual QString SummaryText(SummaryField field) const = 0;
    // The design of the last calculation that ran to its end, while the
    // input fields still hold the texts it read; nothing otherwise.
    virtual std::optional<core::DesignSnapshot> ReportableDesign() const = 0;
};
