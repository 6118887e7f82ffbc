#pragma once
// A layout as a design file keeps it: every length in metres, exactly as
// held, so a design read back is the design written. Reading never trusts
// the file: a value out of place is refused with its key.

#include "GridLayout.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace core {

nlohmann::ordered_json LayoutToJson(const GridLayout& layout);

// `fail(key, problem)` must throw.
GridLayout LayoutFromJson(const nlohmann::ordered_json& json, const std::string& path,
                          const std::function<void(const std::string&, const std::string&)>& fail);

}  // namespace core
