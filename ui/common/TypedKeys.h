#pragma once
// The characters a key filter sees for the two keys that type no text.

inline constexpr char16_t kBackspaceKey = 8;
inline constexpr char16_t kEnterKey = 13;
