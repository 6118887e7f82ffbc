#pragma once
// Unit costs as a design file keeps them (key "costos") and the window's
// settings too: the currency label, each price by its concept's word (a
// number, or null when not given) and the listed sizes' conductor prices
// by size name. Read without trusting the text.

#include "UnitCosts.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace core {

nlohmann::ordered_json UnitCostsToJson(const UnitCosts& costs);

// `fail(key, problem)` must throw.
UnitCosts UnitCostsFromJson(const nlohmann::ordered_json& json, const std::string& path,
                            const std::function<void(const std::string&, const std::string&)>& fail);

}  // namespace core
