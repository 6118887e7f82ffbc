#pragma once
// The design as a document: every input field's text as typed (the hidden
// layer fields too), the layer rows shown, the dose list's selection, the
// report's title block, the safety values and the soil survey. The design
// file, the window and zendrilo-calc hold a design in this form.

#include "DesignFields.h"
#include "DesignSoil.h"
#include "GridLayout.h"
#include "LayoutSource.h"
#include "SafetyFields.h"
#include "TitleFields.h"
#include "UnitCosts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace core {

// The longest title-block text and safety text the dialog takes.
inline constexpr std::size_t kTitleTextMaxLength = 200;
inline constexpr std::size_t kSafetyTextMaxLength = 40;

struct DesignTitleBlock {
    std::string proyecto;
    std::string cliente;
    std::string ubicacion;
    std::string elaboradoPor;
    std::string revisadoPor;
    std::string aprobadoPor;
    std::string revision;

    std::string& operator[](TitleField field);
    const std::string& operator[](TitleField field) const;
    bool operator==(const DesignTitleBlock&) const = default;
};

// What the report dialog holds of a design: its title block (not the date)
// and the safety check's values.
struct DesignReportEntries {
    DesignTitleBlock title;
    std::array<std::string, kSafetyFieldCount> safety;  // by SafetyField, as typed
    bool includeSafety = false;

    bool operator==(const DesignReportEntries&) const = default;
};

// The input fields' texts, named.
struct DesignInputTexts {
    std::string nEstratos;
    std::string profundidad;
    std::string largo;
    std::string nConductorLargo;
    std::string ancho;
    std::string nConductorAncho;
    std::array<std::string, kMaxLayers> rho;          // layers 1..4, as typed
    std::array<std::string, kMaxLayers - 1> espesor;  // layers 1..3
    std::string dosis;

    // The text of an input field.
    std::string& operator[](InputField field);
    const std::string& operator[](InputField field) const;

    bool operator==(const DesignInputTexts&) const = default;
};

struct DesignDocument {
    DesignInputTexts texts;                   // as typed
    std::int32_t shownLayers = 2;             // the layer rows shown, 2 to 4
    std::optional<std::string> doseSelected;  // the dose list's selected code, if any
    DesignReportEntries report;
    DesignSoil soil;  // the Wenner readings and the model used, if any
    // The grid's own layout, in place of the rectangle of the fields.
    std::optional<GridLayout> layout;
    // Where the layout came from, so its dialog reopens where it was.
    std::optional<LayoutSource> layoutSource;
    // The last numerical analysis, as its JSON text, while it stands for
    // this design (its texts, layout and safety values).
    std::optional<std::string> analysis;
    // The prices the design's bill of materials is costed with, once the
    // engineer has set them for it; until then the window's own.
    std::optional<UnitCosts> costs;

    std::string& operator[](InputField f) { return texts[f]; }
    const std::string& operator[](InputField f) const { return texts[f]; }
    bool operator==(const DesignDocument&) const = default;
};

}  // namespace core
