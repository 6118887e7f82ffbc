// FormatReal never fails; its Fixed and Number texts parse back (without the
// grouping symbol) to within half a unit of the last digit it could show, and
// show no more significant digits than the precision.
#include "Errors.h"
#include "FuzzSymbols.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace core;

namespace {

std::string withoutGroups(std::string text, const std::string& group)
{
    if (group.empty())
        return text;
    for (std::size_t at; (at = text.find(group)) != std::string::npos;)
        text.erase(at, group.size());
    return text;
}

int significantDigits(const std::string& text)
{
    std::string digits;
    for (char c : text.substr(0, text.find('E')))
        if (c >= '0' && c <= '9')
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    const std::size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 11)
        return 0;
    const core::NumberFormat& symbols = ChooseSymbols(data[0]);
    const RealLayout layout = (data[1] & 1) ? RealLayout::Number : RealLayout::Fixed;
    const int precision = static_cast<int>(data[1] >> 1) % 24 - 2;  // also outside 2..18
    const int digits = static_cast<int>(data[2]) % 24;
    double value;
    std::memcpy(&value, data + 3, sizeof value);
    const std::string input = std::to_string(value) + " p" + std::to_string(precision) + " d" + std::to_string(digits);

    const std::string text = FormatReal(value, layout, precision, digits, symbols);
    if (std::isnan(value)) {
        if (text != "NAN")
            FuzzFailure("NaN", input);
        return 0;
    }
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-INF" : "INF"))
            FuzzFailure("infinity", input);
        return 0;
    }
    const int shownPrecision = std::clamp(precision, 2, 18);
    const int shownDigits = std::clamp(digits, 0, 18);
    if (significantDigits(text) > shownPrecision)
        FuzzFailure("more significant digits than the precision", input + " -> " + text);

    long double back = 0;
    try {
        back = ParseReal(withoutGroups(text, symbols.group), symbols);
    } catch (const Exception&) {
        FuzzFailure("the text does not parse back", input + " -> " + text);
    }
    const long double magnitude = std::fabs(static_cast<long double>(value));
    if (magnitude == 0)
        return back == 0 ? 0 : (FuzzFailure("zero", input), 0);
    // The last digit the layout could show: the precision's last significant
    // digit or the last decimal, whichever is coarser. The value is first
    // rounded to 18 digits, which may add a hair more.
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const long double unit = std::max(std::pow(10.0L, -shownDigits), std::pow(10.0L, exponent - shownPrecision));
    const long double tolerance = unit / 2 * (1 + 1e-12L) + magnitude * 1e-17L;
    if (std::fabs(back - static_cast<long double>(value)) > tolerance)
        FuzzFailure("parses back too far from the value", input + " -> " + text);
    return 0;
}
