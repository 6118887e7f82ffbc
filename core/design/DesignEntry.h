#pragma once
// The design window's entry rules as data: the texts its fields start with,
// which layer rows a layer count shows and the box that says a
// value is missing. The window and zendrilo-calc both
// take them from here, so a change is made once.

#include "DesignFields.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// Texts of the fields that do not start empty.
inline constexpr std::string_view kStartDepthText = "0,6";
inline constexpr std::string_view kStartDoseText = "7";

// The plain box shown by "Calcular" and "Ver Malla..." for an empty field.
inline constexpr const char* kMissingValuesMessage = "Por Favor ingrese valores a todos los campos";

// The layer count a key of the count field sets: the digits 2 to 4 only.
std::optional<std::int32_t> LayerCountOfKey(char32_t key);

// Until a count is typed (NEstratos 0) the rows of a two-layer soil show.
std::int32_t ShownLayerCount(std::int32_t nEstratos);

// Per-layer controls carry their layer's number as tag: a resistivity row
// shows for every layer, a thickness row for every layer above the last.
bool ResistivityRowShown(int tag, std::int32_t shownLayers);
bool ThicknessRowShown(int tag, std::int32_t shownLayers);

// A layer's resistivity and thickness rows show by the rows shown; every
// other field always shows.
bool FieldShown(InputField field, std::int32_t shownLayers);

// Result fields carry this tag.
inline constexpr int kResultTag = 99;

}  // namespace core
