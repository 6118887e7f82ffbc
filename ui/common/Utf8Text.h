#pragma once
// The core's texts (UTF-8 in string views) as the toolkit's strings.

#include <QString>

#include <string_view>

inline QString Utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
