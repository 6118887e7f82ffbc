#pragma once
// The least-squares fit that gives the Hankel filter's weights. The program
// carries its result as a table (core/J0FilterTable.cpp); this fit is what
// regenerates that table and what the table is checked against.

#include "J0Filter.h"

namespace tools {

core::J0Filter FitJ0Filter();

}  // namespace tools
