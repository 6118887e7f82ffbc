#include "BatchColumns.h"

#include "DesignFields.h"

namespace calc {

namespace {

// The design's columns are the window's input fields, named and ordered as
// the field table declares them; the rest are the batch's own.
constexpr std::size_t kDesignColumns = core::kInputFieldCount;
static_assert(static_cast<std::size_t>(Column::Dosis) + 1 == kDesignColumns);

// What every design needs: the window's start texts stand in for a missing
// depth or dose, and the layers a design does not use need no columns.
constexpr bool kDesignColumnRequired[kDesignColumns] = {
    false, true, true, true, true, true, true, true, false, false, true, false, false, false,
};


}  // namespace

std::string_view ColumnName(Column column)
{
    const auto i = static_cast<std::size_t>(column);
    if (i < kDesignColumns)
        return core::kInputFields[i].column;
    if (column < Column::Fecha)
        return core::kTitleFields[i - static_cast<std::size_t>(Column::Proyecto)].key;
    if (column == Column::Fecha)
        return "fecha";
    if (column == Column::Trazado)
        return "trazado";
    return core::kSafetyFields[i - static_cast<std::size_t>(Column::CorrienteMalla)].column;
}

bool ColumnRequired(Column column, bool layouts)
{
    const auto i = static_cast<std::size_t>(column);
    if (i >= kDesignColumns)
        return false;
    return kDesignColumnRequired[i] && !(layouts && core::IsRectangleField(static_cast<core::InputField>(i)));
}

}  // namespace calc
