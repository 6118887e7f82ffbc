#pragma once
// Unit costs from a CSV file, with the batch's conventions (the separator
// and the regional number symbols it is given, quotes, a byte order mark,
// UTF-8): a header naming the columns `concepto` and `precio` in any order
// and case, then one concept a record:
//   conductor    per metre of the row's conductor, whatever its size
//   zanja        per metre of trench
//   union        each welded joint
//   barra        each rod
//   barra_metro  each metre of rod
//   bolsa        each bag of the product
// A price left empty is not given. An unknown or repeated concept, or a
// price that is no number of nothing or more, refuses the file by its line.

#include "UnitCosts.h"

#include "NumberText.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace core {

// "costos.csv, línea 4: concepto desconocido \"cable\"", or the file's
// whole problem.
class CostsCsvError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kCostsCsvMaxBytes = 1 << 20;

// `name` is the file's as the messages say it; nothing is half-read.
UnitCosts ReadCostsCsv(std::string_view text, std::string_view name, char separator, const NumberFormat& format);

}  // namespace core
