/*
 * Writes a saved analysis as one JSON object and reads it back, checking each value before it is
 * stored. Writing puts the figures down as plain JSON and packs each map's doubles into base64.
 * Reading parses the text, compares the keys with the expected set, then takes the values one by
 * one through Reader, which builds the dotted key that a refusal names. Every refusal goes through
 * one function that throws, so a caller gets a complete analysis or none. The key names are
 * spelled out on both sides and have to change together.
 */
#include "AnalysisJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace core {

namespace {

using Json = nlohmann::ordered_json;

// A character's position is its six-bit value: encode indexes this table and decode searches it,
// so the order must not change.
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Puts "analisis" before the key, so callers pass only the path below it; an empty key blames the
// whole block, as in "analisis: no es JSON válido".
[[noreturn]] void fail(const std::string& key, const std::string& problem)
{
    throw AnalysisFileError("analisis" + (key.empty() ? std::string() : "." + key) + ": " + problem);
}

// The doubles' bytes, little-endian whatever the machine, in base64.
std::string encode(const std::vector<double>& values)
{
    std::string bytes;
    bytes.reserve(values.size() * 8);
    for (const double v : values) {
        // Working on the bit pattern instead of a decimal text keeps NaN payloads and the sign of
        // zero too.
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int b = 0; b < 8; ++b)
            bytes.push_back(static_cast<char>((bits >> (8 * b)) & 0xFF));
    }
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // A short last group is filled with zero bits so that the shifts below stay the same for
        // every group.
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < left ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // With left bytes in the group, left + 1 digits carry data and the rest become '='. The
        // single value 1.0 has 8 bytes, grouped 3, 3 and 2, and gives "AAAAAAAA8D8=".
        for (std::size_t k = 0; k < 4; ++k)
            out.push_back(k <= left ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return out;
}

std::vector<double> decode(const std::string& text, std::size_t count, const std::string& key)
{
    // Checks the length before anything is reserved. Padding can add at most two bytes to the
    // estimate: one value needs 8 bytes, and its 12 characters stand for 9, within 8 to 10. A
    // count of 0 takes the empty text.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 < count * 8 || text.size() / 4 * 3 > count * 8 + 2)
        fail(key, "no tiene los " + std::to_string(count) + " valores del mapa");
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr also matches the terminating zero of the table, so a zero character in the
            // text gets a non-null pointer here and has to be refused by its own test below.
            const char* at = c == '=' ? nullptr : std::strchr(kDigits, c);
            // Padding may stand only in the last two places of the last group; once one '=' is
            // seen, a digit after it is refused through pad > 0.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
            } else if (!at || c == '\0' || pad > 0) {
                fail(key, "no es base64");
            }
            group = group << 6 | (at ? static_cast<std::uint32_t>(at - kDigits) : 0u);
        }
        // Each '=' takes one byte off the group's three, so the zero bits it stood for are not
        // taken as data.
        for (int k = 0; k < 3 - pad; ++k)
            bytes.push_back(static_cast<char>((group >> (16 - 8 * k)) & 0xFF));
    }
    // The earlier test only bounded the size. Twelve characters without '=' pass it for one value
    // but decode to 9 bytes, and are refused here.
    if (bytes.size() != count * 8)
        fail(key, "no tiene los " + std::to_string(count) + " valores del mapa");
    std::vector<double> values(count);
    for (std::size_t v = 0; v < count; ++v) {
        std::uint64_t bits = 0;
        // Bytes were written lowest first, so they are gathered from the last to the first.
        for (int b = 7; b >= 0; --b)
            bits = bits << 8 | static_cast<unsigned char>(bytes[v * 8 + static_cast<std::size_t>(b)]);
        values[v] = std::bit_cast<double>(bits);
        // Infinities are refused, while a NaN passes and stays in the map as a NaN.
        if (std::isinf(values[v]))
            fail(key, "un valor del mapa no es finito");
    }
    return values;
}

Json rasterJson(const SurfaceRaster& r)
{
    return {{"x0", r.x0}, {"y0", r.y0}, {"paso", r.step}, {"nx", r.nx}, {"ny", r.ny}, {"valores", encode(r.values)}};
}

Json pointJson(const SurfacePoint& p) { return Json::array({p.x, p.y}); }

// An absent value is written as null instead of leaving the key out, because the reader requires
// the key to be there.
Json optionalNumber(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

class Reader {
public:
    // Refuses keys outside the list but does not notice missing ones; those come out when member
    // looks for them. Together they demand exactly the listed keys.
    void only(const Json& value, const std::string& key, std::initializer_list<std::string_view> keys) const
    {
        if (!value.is_object())
            fail(key, "debe ser un objeto");
        for (const auto& [name, ignored] : value.items()) {
            if (std::find(keys.begin(), keys.end(), name) == keys.end())
                fail(key.empty() ? name : key + "." + name, "clave desconocida");
        }
    }
    // The reference points into the parsed tree, so it is valid only while that tree lives.
    const Json& member(const Json& parent, const std::string& key, const std::string& name) const
    {
        const auto it = parent.find(name);
        if (it == parent.end())
            fail(join(key, name), "falta");
        return *it;
    }
    double number(const Json& parent, const std::string& key, const std::string& name) const
    {
        const Json& v = member(parent, key, name);
        // The type is tested first because get would throw the library's own exception on a text
        // or an object, not an AnalysisFileError. The size bound keeps absurd but finite figures
        // out.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > 1e15)
            fail(join(key, name), "debe ser un número");
        return v.get<double>();
    }
    std::optional<double> optional(const Json& parent, const std::string& key, const std::string& name) const
    {
        // Null means no value, but a missing key is still refused by member.
        if (member(parent, key, name).is_null())
            return std::nullopt;
        return number(parent, key, name);
    }
    long long whole(const Json& parent, const std::string& key, const std::string& name, long long low,
                    long long high) const
    {
        const Json& v = member(parent, key, name);
        // A number written as 3.0 is refused, since it parses as floating point. An unsigned value
        // too large for long long wraps to a negative one and falls below the lower bounds used
        // here, 0 and 1.
        if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
            fail(join(key, name), "debe ser un número entero de " + std::to_string(low) + " a " + std::to_string(high));
        return v.get<long long>();
    }
    std::string text(const Json& parent, const std::string& key, const std::string& name) const
    {
        const Json& v = member(parent, key, name);
        // The limit counts UTF-8 bytes, not characters, so accented letters use up two.
        if (!v.is_string() || v.get<std::string>().size() > 2000)
            fail(join(key, name), "debe ser un texto");
        return v.get<std::string>();
    }
    SurfacePoint point(const Json& parent, const std::string& key, const std::string& name) const
    {
        const Json& v = member(parent, key, name);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>()))
            fail(join(key, name), "debe ser un par de números");
        return {v[0].get<double>(), v[1].get<double>()};
    }
    SurfaceRaster raster(const Json& parent, const std::string& name) const
    {
        const Json& v = member(parent, "", name);
        only(v, name, {"x0", "y0", "paso", "nx", "ny", "valores"});
        SurfaceRaster r;
        r.x0 = number(v, name, "x0");
        r.y0 = number(v, name, "y0");
        r.step = number(v, name, "paso");
        if (!(r.step > 0))
            fail(name + ".paso", "debe ser mayor que 0");
        r.nx = static_cast<int>(whole(v, name, "nx", 0, static_cast<long long>(kMaxMapPoints)));
        r.ny = static_cast<int>(whole(v, name, "ny", 0, static_cast<long long>(kMaxMapPoints)));
        // Both sides are already bounded and fit an int, so their product is taken in std::size_t.
        // It is checked before decode, which allocates by this count.
        const auto count = static_cast<std::size_t>(r.nx) * static_cast<std::size_t>(r.ny);
        if (count > kMaxMapPoints)
            fail(name, "tiene más puntos de los que un análisis toma");
        const Json& values = member(v, name, "valores");
        if (!values.is_string())
            fail(name + ".valores", "debe ser un texto en base64");
        // The text must hold exactly nx times ny doubles, so later indexing by the two sides stays
        // inside values. A map with a side of 0 has an empty text.
        r.values = decode(values.get<std::string>(), count, name + ".valores");
        return r;
    }

private:
    static std::string join(const std::string& key, const std::string& name) { return key.empty() ? name : key + "." + name; }
};

}  // namespace

std::string AnalysisToJsonText(const SavedAnalysis& a)
{
    const AnalysisResult& r = a.result;
    Json separate = Json::array();
    for (const SeparateMetalResult& g : r.separate)
        separate.push_back({{"grupo", g.name},
                            {"potencial", g.potential},
                            {"transferida", g.transferred},
                            {"contacto_cerco_max", optionalNumber(g.fenceTouchMax)},
                            {"contacto_cerco_en", pointJson(g.fenceTouchAt)}});
    Json json = {{"largo_elementos", a.settings.elementLength},
                 {"paso_mapa", a.settings.rasterStep},
                 {"elementos", r.elements},
                 {"rg", r.rg},
                 {"gpr", r.gpr},
                 {"fraccion_barras", r.rodShare},
                 {"t1", optionalNumber(r.t1)},
                 {"contacto_max", r.touchMax},
                 {"contacto_max_en", pointJson(r.touchMaxAt)},
                 {"s1", optionalNumber(r.s1)},
                 {"paso_max", r.stepMax},
                 {"paso_max_en", pointJson(r.stepMaxAt)},
                 {"mapa_potencial", rasterJson(r.surface)},
                 {"mapa_contacto", rasterJson(r.touch)},
                 {"mapa_paso", rasterJson(r.step)},
                 {"metal_aparte", separate},
                 {"notas", r.notes}};
    // Compact, with accented letters left as UTF-8. Bytes that are not valid UTF-8 in a name or
    // note become the replacement character; the default handler would throw. A NaN or infinite
    // figure outside the maps is written as null, which number refuses on reading.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SavedAnalysis AnalysisFromJsonText(std::string_view text)
{
    Json json;
    try {
        // The library's parse error is turned into this module's own, so callers have a single
        // exception type to catch for malformed text.
        json = Json::parse(text);
    } catch (const Json::exception&) {
        fail("", "no es JSON válido");
    }
    const Reader read;
    read.only(json, "",
              {"largo_elementos", "paso_mapa", "elementos", "rg", "gpr", "fraccion_barras", "t1", "contacto_max",
               "contacto_max_en", "s1", "paso_max", "paso_max_en", "mapa_potencial", "mapa_contacto", "mapa_paso",
               "metal_aparte", "notas"});
    SavedAnalysis a;
    a.settings.elementLength = read.number(json, "", "largo_elementos");
    a.settings.rasterStep = read.number(json, "", "paso_mapa");
    // Both settings share the same limits, inclusive at each end.
    if (!(a.settings.elementLength >= kShortestAnalysisLength && a.settings.elementLength <= kLongestAnalysisLength))
        fail("largo_elementos", "está fuera de lo que un análisis toma");
    if (!(a.settings.rasterStep >= kShortestAnalysisLength && a.settings.rasterStep <= kLongestAnalysisLength))
        fail("paso_mapa", "está fuera de lo que un análisis toma");
    AnalysisResult& r = a.result;
    r.elements = static_cast<std::size_t>(read.whole(json, "", "elementos", 1, 100000000));
    r.rg = read.number(json, "", "rg");
    r.gpr = read.number(json, "", "gpr");
    // A gpr of 0 is accepted, but a resistance of 0 is not.
    if (!(r.rg > 0) || !(r.gpr >= 0))
        fail("rg", "la resistencia debe ser mayor que 0");
    r.rodShare = read.number(json, "", "fraccion_barras");
    r.t1 = read.optional(json, "", "t1");
    r.touchMax = read.number(json, "", "contacto_max");
    r.touchMaxAt = read.point(json, "", "contacto_max_en");
    r.s1 = read.optional(json, "", "s1");
    r.stepMax = read.number(json, "", "paso_max");
    r.stepMaxAt = read.point(json, "", "paso_max_en");
    r.surface = read.raster(json, "mapa_potencial");
    r.touch = read.raster(json, "mapa_contacto");
    r.step = read.raster(json, "mapa_paso");
    const Json& separate = read.member(json, "", "metal_aparte");
    if (!separate.is_array() || separate.size() > 10000)
        fail("metal_aparte", "debe ser una lista");
    for (std::size_t i = 0; i < separate.size(); ++i) {
        // The index goes into the key, so a bad number in the first group is reported as
        // "analisis.metal_aparte[0].potencial".
        const std::string key = "metal_aparte[" + std::to_string(i) + "]";
        read.only(separate[i], key, {"grupo", "potencial", "transferida", "contacto_cerco_max", "contacto_cerco_en"});
        SeparateMetalResult g;
        g.name = read.text(separate[i], key, "grupo");
        g.potential = read.number(separate[i], key, "potencial");
        g.transferred = read.number(separate[i], key, "transferida");
        g.fenceTouchMax = read.optional(separate[i], key, "contacto_cerco_max");
        // The point is required even when the fence voltage is null, matching the writer, which
        // puts both down for every group.
        g.fenceTouchAt = read.point(separate[i], key, "contacto_cerco_en");
        r.separate.push_back(std::move(g));
    }
    const Json& notes = read.member(json, "", "notas");
    if (!notes.is_array() || notes.size() > 1000)
        fail("notas", "debe ser una lista de textos");
    for (const Json& note : notes) {
        if (!note.is_string())
            fail("notas", "debe ser una lista de textos");
        r.notes.push_back(note.get<std::string>());
    }
    return a;
}

}  // namespace core
