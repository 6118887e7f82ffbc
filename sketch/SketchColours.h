#pragma once
// The colours of the grid sketch; the report's plan draws its conductors in the same red.

#include <QColor>

namespace SketchColours {
inline const QColor Background{255, 255, 255};
inline const QColor AxisTitles{0, 0, 255};
inline const QColor Rulers{0, 0, 0};
inline const QColor Conductors{255, 0, 0};
}  // namespace SketchColours
