#include "DesignEntry.h"

namespace core {

std::optional<std::int32_t> LayerCountOfKey(char32_t key)
{
    if (key >= U'2' && key <= U'4')
        return static_cast<std::int32_t>(key - U'0');
    return std::nullopt;
}

std::int32_t ShownLayerCount(std::int32_t nEstratos) { return nEstratos == 0 ? 2 : nEstratos; }

bool ResistivityRowShown(int tag, std::int32_t shownLayers) { return tag <= shownLayers; }
bool ThicknessRowShown(int tag, std::int32_t shownLayers) { return tag < shownLayers; }

bool FieldShown(InputField field, std::int32_t shownLayers)
{
    const int tag = FieldInfo(field).tag;
    if (IsRhoField(field))
        return ResistivityRowShown(tag, shownLayers);
    if (IsThicknessField(field))
        return ThicknessRowShown(tag, shownLayers);
    return true;
}

}  // namespace core
