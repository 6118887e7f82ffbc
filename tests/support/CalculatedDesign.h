#pragma once
// A design entered and calculated as the window would, for tests that need
// a calculated design (the report, the safety check).

#include "DesignRow.h"

#include <map>
#include <string>

using DesignValues = std::map<calc::Column, std::string>;

// The worked examples, decimal ",": A (two layers, dose 14), B (three
// layers, dose 28) and C (four layers, dose 7).
inline DesignValues ExampleA()
{
    using calc::Column;
    return {{Column::Estratos, "2"},      {Column::Largo, "20"},           {Column::Ancho, "10"},
            {Column::Profundidad, "0,6"}, {Column::ConductoresAncho, "5"}, {Column::ConductoresLargo, "9"},
            {Column::Rho1, "100"},        {Column::Rho2, "300"},           {Column::Espesor1, "2"},
            {Column::Dosis, "14"}};
}

inline DesignValues ExampleB()
{
    using calc::Column;
    return {{Column::Estratos, "3"},      {Column::Largo, "30"},           {Column::Ancho, "20"},
            {Column::Profundidad, "0,6"}, {Column::ConductoresAncho, "4"}, {Column::ConductoresLargo, "6"},
            {Column::Rho1, "50"},         {Column::Rho2, "200"},           {Column::Rho3, "1000"},
            {Column::Espesor1, "1,5"},    {Column::Espesor2, "4"},         {Column::Dosis, "28"}};
}

inline DesignValues ExampleC()
{
    using calc::Column;
    return {{Column::Estratos, "4"},         {Column::Largo, "50"},
            {Column::Ancho, "30"},           {Column::Profundidad, "0,6"},
            {Column::ConductoresAncho, "6"}, {Column::ConductoresLargo, "11"},
            {Column::Rho1, "800"},           {Column::Rho2, "250"},
            {Column::Rho3, "1500"},          {Column::Rho4, "3000"},
            {Column::Espesor1, "0,5"},       {Column::Espesor2, "2"},
            {Column::Espesor3, "6"},         {Column::Dosis, "7"}};
}

inline core::DesignSnapshot CalculatedSnapshot(const DesignValues& values, std::string* error = nullptr)
{
    calc::DesignRow row;
    for (const auto& [column, text] : values) {
        row[column] = text;
        row.given[static_cast<std::size_t>(column)] = true;
    }
    calc::RowOutcome outcome;
    calc::CalculateDesign(row, outcome);
    if (error)
        *error = outcome.error;
    return outcome.calculated ? calc::SnapshotOf(row, outcome) : core::DesignSnapshot{};
}
