#pragma once
// Where a design's layout came from, as its design file keeps it (key
// "origen_trazado"): the shape and its values in metres, or the drawing's
// file name with each layer's use and the import's settings, and whether
// the table was edited since. Read without trusting the file.

#include "LayoutSource.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace core {

nlohmann::ordered_json LayoutSourceToJson(const LayoutSource& source);

// `fail(key, problem)` must throw.
LayoutSource LayoutSourceFromJson(const nlohmann::ordered_json& json, const std::string& path,
                                  const std::function<void(const std::string&, const std::string&)>& fail);

}  // namespace core
