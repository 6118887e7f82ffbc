#pragma once
// The faces the windows and the sketch ask for, and the installed faces
// that stand in for them. The program and zendrilo-calc set them up the
// same way, so a sketch or a report reads alike from either.

inline constexpr const char* kDesignFace = "MS Sans Serif";  // the windows' controls
inline constexpr const char* kSketchFace = "Arial";          // the sketch's labels

void InstallFontSubstitutes();
