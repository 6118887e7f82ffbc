#pragma once
// The program's regional number service: the symbols of the user's regional
// settings, read at start and again when the settings change, and the
// conversions in them. Only the windows use it; the core, the report and
// the batch take the format they are given.

#include "NumberText.h"

#include <cstdint>
#include <string>
#include <string_view>

const core::NumberFormat& RegionalFormat();
// Tests set the symbols they are about; the program reads them from the system.
void SetRegionalFormat(core::NumberFormat format);
void ReadRegionalSymbols();

long double ParseReal(std::string_view text);
std::int32_t ParseInteger(std::string_view text);
