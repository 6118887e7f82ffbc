#include "SoilReadings.h"

#include "Errors.h"
#include "ReadingFields.h"
#include "WennerModel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace core {

namespace {

// Beyond these no four-pin tester reads.
constexpr double kMaxSpacing = 1000;       // m
constexpr double kMinSpacing = 0.1;        // m
constexpr double kMaxValue = 1e7;          // Ω or Ω·m
constexpr double kTightSpacing = 1;        // m: shorter ones feel the probes' placement
constexpr double kProbeDepthShare = 1.0 / 20;

std::string spaced(const std::string& text) { return text.empty() ? "(vacío)" : "\"" + text + "\""; }

double positive(const std::string& text, const NumberFormat& format, double most, int row, const std::string& column)
{
    const std::string where = "fila " + std::to_string(row) + ", columna " + column + ": ";
    double value = 0;
    try {
        value = static_cast<double>(ParseReal(text, format));
    } catch (const Exception&) {
        throw ReadingError(where + spaced(text) + " no es un número");
    }
    if (!(value > 0))
        throw ReadingError(where + "debe ser mayor que cero");
    if (value > most)
        throw ReadingError(where + "es demasiado grande para una medición");
    return value;
}

std::string metres(double value, const NumberFormat& format)
{
    return DigitsText(value, 2, format) + " m";
}

}  // namespace

PreparedReadings PrepareReadings(std::span<const ReadingTexts> rows, ReadingValue kind, const NumberFormat& format)
{
    return PrepareReadings(rows, kind, format, HeadingNames(kind));
}

PreparedReadings PrepareReadings(std::span<const ReadingTexts> rows, ReadingValue kind, const NumberFormat& format,
                                 const ReadingColumnNames& names, int firstRow)
{
    PreparedReadings prepared;
    std::map<double, std::pair<double, int>> bySpacing;  // spacing: sum of ρa, count
    std::map<std::string, double> lastSpacing;           // per traverse
    std::set<std::string> outOfOrder;
    std::set<std::pair<std::string, double>> repeated;
    std::vector<std::pair<std::string, double>> seen;
    int next = firstRow;
    for (const ReadingTexts& r : rows) {
        const int row = r.row > 0 ? r.row : next;
        ++next;
        const double a = positive(r.a, format, kMaxSpacing, row, names.a);
        if (a < kMinSpacing)
            throw ReadingError("fila " + std::to_string(row) + ", columna " + names.a +
                               ": es demasiado pequeña para una medición");
        const double value = positive(r.value, format, kMaxValue, row, names.value);
        double b = 0;
        if (r.probeDepth.find_first_not_of(' ') != std::string::npos) {
            const std::string where = "fila " + std::to_string(row) + ", columna " + names.probeDepth + ": ";
            try {
                b = static_cast<double>(ParseReal(r.probeDepth, format));
            } catch (const Exception&) {
                throw ReadingError(where + spaced(r.probeDepth) + " no es un número");
            }
            if (!(b >= 0))
                throw ReadingError(where + "no puede ser negativa");
            if (b >= a)
                throw ReadingError(where + "debe ser menor que la separación a");
            if (b > a * kProbeDepthShare)
                prepared.warnings.push_back("Fila " + std::to_string(row) +
                                            ": la profundidad de los electrodos supera a/20; se corrige con la "
                                            "fórmula de electrodos profundos.");
        }
        const double rho = kind == ReadingValue::Resistance ? WennerApparentResistivity(a, value, b) : value;
        auto& [sum, count] = bySpacing[a];
        sum += rho;
        ++count;
        const auto last = lastSpacing.find(r.traverse);
        if (last != lastSpacing.end() && a < last->second)
            outOfOrder.insert(r.traverse);
        if (std::find(seen.begin(), seen.end(), std::pair(r.traverse, a)) != seen.end())
            repeated.insert({r.traverse, a});
        seen.emplace_back(r.traverse, a);
        lastSpacing[r.traverse] = a;
    }
    const auto traverseName = [](const std::string& name) {
        return name.empty() ? std::string("Recorrido sin nombre") : "Recorrido " + name;
    };
    for (const std::string& traverse : outOfOrder)
        prepared.warnings.push_back(traverseName(traverse) + ": las separaciones no están en orden creciente.");
    for (const auto& [traverse, a] : repeated)
        prepared.warnings.push_back(traverseName(traverse) + ": la separación " + metres(a, format) +
                                    " se repite; se usa el promedio de sus lecturas.");
    for (const auto& [a, entry] : bySpacing)
        prepared.readings.push_back({a, entry.first / entry.second});
    if (prepared.readings.size() < 4)
        prepared.warnings.push_back("Hay menos de 4 separaciones distintas: el modelo queda poco determinado.");
    if (!prepared.readings.empty() && prepared.readings.front().a < kTightSpacing)
        prepared.warnings.push_back("Hay separaciones menores que 1 m: dependen mucho de la posición y la "
                                    "profundidad de los electrodos.");
    return prepared;
}

}  // namespace core
