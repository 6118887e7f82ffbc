#pragma once
// The design window's fourteen input fields, declared once: the control
// that shows each, its tag, its batch column, its key in a design file, its
// label and what typing it takes. The batch's columns, the design file and
// the checks of a text read from outside take them from here.

#include "NumberText.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace core {

// A soil has 2 to 4 layers.
constexpr int kMaxLayers = 4;

// In the order the window's fields are entered.
enum class InputField {
    Profundidad,
    Largo,
    NConductorLargo,
    Ancho,
    NConductorAncho,
    NEstratos,
    Rho1,
    Rho2,
    Rho3,
    Rho4,
    Espesor1,
    Espesor2,
    Espesor3,
    Dosis,
};
inline constexpr std::size_t kInputFieldCount = 14;

// The field of layer `layer`'s resistivity (1 to 4) and thickness (1 to 3).
constexpr InputField RhoField(int layer)
{
    return static_cast<InputField>(static_cast<int>(InputField::Rho1) + layer - 1);
}
constexpr InputField ThicknessField(int layer)
{
    return static_cast<InputField>(static_cast<int>(InputField::Espesor1) + layer - 1);
}

// Whether a field is a layer's resistivity or thickness.
constexpr bool IsRhoField(InputField field) { return field >= InputField::Rho1 && field <= InputField::Rho4; }
constexpr bool IsThicknessField(InputField field)
{
    return field >= InputField::Espesor1 && field <= InputField::Espesor3;
}

// Whether a field describes the rectangle (its sides and conductor counts),
// which a layout replaces.
constexpr bool IsRectangleField(InputField field)
{
    return field >= InputField::Largo && field <= InputField::NConductorAncho;
}

// The rectangle's fields and its depth: what a layout of its own replaces.
constexpr bool IsGridField(InputField field) { return IsRectangleField(field) || field == InputField::Profundidad; }

// What the field's key handler lets through when typed.
enum class FieldKind {
    Real,        // digits and the decimal symbol
    Whole,       // digits
    LayerCount,  // the digits 2 to 4
    FreeText,    // anything typed (the dose: the list writes its code, the user may type over it)
};

struct InputFieldInfo {
    InputField id;
    std::string_view control;  // the window's control
    int tag;                   // the layer's number on per-layer controls, 0 elsewhere
    std::string_view column;   // the batch's column and the design file's key
    std::string_view label;
    FieldKind kind;
};

inline constexpr std::array<InputFieldInfo, kInputFieldCount> kInputFields{{
    {InputField::Profundidad, "edtProfundidad", 0, "profundidad", "Profundidad de la malla", FieldKind::Real},
    {InputField::Largo, "edtLargo", 0, "largo", "Largo de la malla", FieldKind::Real},
    {InputField::NConductorLargo, "edtNConductorLargo", 0, "conductores_largo", "Conductores a lo largo",
     FieldKind::Whole},
    {InputField::Ancho, "edtAncho", 0, "ancho", "Ancho de la malla", FieldKind::Real},
    {InputField::NConductorAncho, "edtNConductorAncho", 0, "conductores_ancho", "Conductores a lo ancho",
     FieldKind::Whole},
    {InputField::NEstratos, "edtNEstratos", 0, "estratos", "Número de estratos", FieldKind::LayerCount},
    {InputField::Rho1, "edtRho1", 1, "rho1", "Resistividad del estrato 1", FieldKind::Real},
    {InputField::Rho2, "edtRho2", 2, "rho2", "Resistividad del estrato 2", FieldKind::Real},
    {InputField::Rho3, "edtRho3", 3, "rho3", "Resistividad del estrato 3", FieldKind::Real},
    {InputField::Rho4, "edtRho4", 4, "rho4", "Resistividad del estrato 4", FieldKind::Real},
    {InputField::Espesor1, "edtEspesor1", 1, "espesor1", "Espesor del estrato 1", FieldKind::Real},
    {InputField::Espesor2, "edtEspesor2", 2, "espesor2", "Espesor del estrato 2", FieldKind::Real},
    {InputField::Espesor3, "edtEspesor3", 3, "espesor3", "Espesor del estrato 3", FieldKind::Real},
    {InputField::Dosis, "edtDosis", 0, "dosis", "Dosis de producto", FieldKind::FreeText},
}};

constexpr const InputFieldInfo& FieldInfo(InputField field) { return kInputFields[static_cast<std::size_t>(field)]; }

// The longest text a field holds: the toolkit's default for an edit field.
inline constexpr std::size_t kFieldMaxLength = 32767;

// True when every character of `text` is one the field takes when typed.
bool TypeableText(FieldKind kind, std::string_view text, const NumberFormat& format);

}  // namespace core
