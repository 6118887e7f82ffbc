#include "DesignFile.h"

#include "LayoutJson.h"
#include "LayoutSourceJson.h"
#include "UnitCostsJson.h"

#include "SafetyDefaults.h"

#include "DoseTable.h"
#include "ReadingFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <tuple>

namespace core {

namespace {

using Json = nlohmann::ordered_json;

// The keys an object may hold, from a table (after `first`, when given).
template <typename Table>
constexpr auto keysOf(const Table& table)
{
    std::array<std::string_view, std::tuple_size_v<Table>> keys{};
    for (std::size_t i = 0; i < table.size(); ++i)
        keys[i] = table[i].key;
    return keys;
}
template <typename Table>
constexpr auto keysOf(const Table& table, std::string_view first)
{
    std::array<std::string_view, std::tuple_size_v<Table> + 1> keys{first};
    for (std::size_t i = 0; i < table.size(); ++i)
        keys[i + 1] = table[i].key;
    return keys;
}
constexpr auto kSafetyKeys = keysOf(kSafetyFields, "incluir");
// "incluir" and the first check's six values, before the study's.
constexpr std::size_t kFirstCheckKeys = 1 + static_cast<std::size_t>(SafetyField::FaultCurrent);
constexpr auto kTitleKeys = keysOf(kTitleFields);
constexpr auto kReadingKeys = keysOf(kReadingFields);

// The model's keys.
// A model of two layers has the first three; one of three layers all five.
constexpr std::string_view kModelKeys[] = {"rho1", "espesor1", "rho2", "espesor2", "rho3"};
constexpr std::string_view kSoilKeys[] = {"valor", "mediciones", "modelo"};
// A model's numbers beyond these are no model the fit gives.
constexpr double kModelLow = 1e-6;
constexpr double kModelHigh = 1e9;

[[noreturn]] void fail(const std::string& key, const std::string& problem)
{
    throw DesignFileError(key.empty() ? problem : key + ": " + problem);
}

std::string key(std::initializer_list<std::string_view> path)
{
    std::string joined;
    for (std::string_view part : path) {
        if (!joined.empty())
            joined += '.';
        joined += part;
    }
    return joined;
}

// Rewrites each decimal symbol of a text of digits and `from`'s symbol.
std::string convertDecimal(const std::string& text, const NumberFormat& from, const NumberFormat& to)
{
    if (from.decimal == to.decimal || from.decimal.empty())
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, from.decimal.size(), from.decimal) == 0) {
            out += to.decimal;
            i += from.decimal.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::size_t characters(const std::string& text) { return CountCharacters(text); }

void checkField(const InputFieldInfo& field, const std::string& text, const NumberFormat& format)
{
    const std::string name = key({"campos", field.column});
    if (characters(text) > kFieldMaxLength)
        fail(name, "el texto es más largo de lo que el campo admite");
    if (!TypeableText(field.kind, text, format))
        fail(name, "\"" + text + "\" tiene caracteres que el campo no admite");
}

// A member that must be an object. Pointers rather than references are
// returned, so that a caller's temporary key never looks like what the
// result refers to.
const Json* object(const Json& parent, std::string_view name, const std::string& path)
{
    const auto it = parent.find(name);
    if (it == parent.end())
        fail(path, "falta");
    if (!it->is_object())
        fail(path, "debe ser un objeto");
    return &*it;
}

void onlyKeys(const Json& object, std::initializer_list<std::string_view> expected, const std::string& path)
{
    for (const auto& [name, value] : object.items()) {
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            fail(path.empty() ? name : path + "." + name, "clave desconocida");
    }
}

void onlyKeys(const Json& object, std::span<const std::string_view> expected, const std::string& path)
{
    for (const auto& [name, value] : object.items()) {
        if (std::find(std::begin(expected), std::end(expected), name) == std::end(expected))
            fail(path.empty() ? name : path + "." + name, "clave desconocida");
    }
}

const Json* member(const Json& object, std::string_view name, const std::string& path)
{
    const auto it = object.find(name);
    if (it == object.end())
        fail(path, "falta");
    return &*it;
}

std::string text(const Json& object, std::string_view name, const std::string& path, std::size_t maxLength)
{
    const Json& value = *member(object, name, path);
    if (!value.is_string())
        fail(path, "debe ser un texto");
    std::string result = value.get<std::string>();
    if (characters(result) > maxLength)
        fail(path, "el texto tiene más de " + std::to_string(maxLength) + " caracteres");
    return result;
}

DesignSoil readSoil(const Json& soil, const NumberFormat& saved, const NumberFormat& format)
{
    onlyKeys(soil, kSoilKeys, "terreno");
    DesignSoil d;
    const std::string kind = text(soil, "valor", "terreno.valor", 20);
    const auto measured = std::find_if(kReadingValues.begin(), kReadingValues.end(),
                                       [&](const ReadingValueInfo& value) { return value.name == kind; });
    if (measured == kReadingValues.end())
        fail("terreno.valor", "debe ser \"" + std::string(kReadingValues[0].name) + "\" o \"" +
                                  std::string(kReadingValues[1].name) + "\"");
    d.kind = measured->kind;
    const Json& readings = *member(soil, "mediciones", "terreno.mediciones");
    if (!readings.is_array())
        fail("terreno.mediciones", "debe ser una lista");
    if (readings.size() > kMaxSoilReadings)
        fail("terreno.mediciones", "hay más de " + std::to_string(kMaxSoilReadings) + " mediciones");
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const std::string path = "terreno.mediciones[" + std::to_string(i + 1) + "]";
        if (!readings[i].is_object())
            fail(path, "debe ser un objeto");
        onlyKeys(readings[i], kReadingKeys, path);
        ReadingTexts r;
        for (const ReadingFieldInfo& field : kReadingFields) {
            std::string value = text(readings[i], field.key, path + "." + std::string(field.key), kFieldMaxLength);
            // A number as typed in the saved form changes with the symbol.
            if (field.column != Traverse && TypeableText(FieldKind::Real, value, saved))
                value = convertDecimal(value, saved, format);
            r.*field.text = std::move(value);
        }
        d.readings.push_back(std::move(r));
    }
    const Json& model = *member(soil, "modelo", "terreno.modelo");
    if (!model.is_null()) {
        if (!model.is_object())
            fail("terreno.modelo", "debe ser un objeto o null");
        onlyKeys(model, kModelKeys, "terreno.modelo");
        const bool threeLayers = model.contains("espesor2") || model.contains("rho3");
        const std::size_t keys = threeLayers ? 5 : 3;
        LayeredSoil used;
        for (std::size_t i = 0; i < keys; ++i) {
            const std::string path = key({"terreno.modelo", kModelKeys[i]});
            const Json& value = *member(model, kModelKeys[i], path);
            if (!value.is_number() || !(value.get<double>() >= kModelLow && value.get<double>() <= kModelHigh))
                fail(path, "debe ser un número positivo");
            // rho1, espesor1, rho2, espesor2, rho3: resistivities at even places.
            (i % 2 == 0 ? used.rho : used.thickness).push_back(value.get<double>());
        }
        d.model = std::move(used);
    }
    return d;
}

}  // namespace

std::string WriteDesignFile(const DesignDocument& d, const NumberFormat& format)
{
    for (const InputFieldInfo& field : kInputFields)
        checkField(field, d[field.id], format);

    Json file;
    file["formato"] = kDesignFileFormat;
    // Each design in the oldest version that holds it, for older readers.
    file["version"] = d.costs                      ? kDesignFileVersion
                      : d.analysis                 ? kDesignFileVersionWithAnalysis
                      : d.layout && d.layoutSource ? kDesignFileVersionWithLayoutSource
                      : d.layout                   ? kDesignFileVersionWithLayout
                                                   : kDesignFileVersionWithoutLayout;
    file["simbolo_decimal"] = format.decimal;
    Json fields = Json::object();
    for (const InputFieldInfo& field : kInputFields)
        fields[std::string(field.column)] = d[field.id];
    file["campos"] = fields;
    file["estratos_mostrados"] = d.shownLayers;
    file["dosis_seleccionada"] = d.doseSelected ? Json(*d.doseSelected) : Json(nullptr);
    Json title = Json::object();
    for (const TitleFieldInfo& field : kTitleFields)
        title[std::string(field.key)] = d.report.title[field.id];
    file["informe"] = title;
    Json safety = Json::object();
    safety["incluir"] = d.report.includeSafety;
    for (const SafetyFieldInfo& field : kSafetyFields)
        safety[std::string(field.key)] = d.report.safety[static_cast<std::size_t>(field.id)];
    file["seguridad"] = safety;
    if (!d.soil.Empty()) {
        if (d.soil.readings.size() > kMaxSoilReadings)
            fail("terreno.mediciones", "hay más de " + std::to_string(kMaxSoilReadings) + " mediciones");
        Json soil = Json::object();
        soil["valor"] = ValueInfo(d.soil.kind).name;
        Json readings = Json::array();
        for (const ReadingTexts& r : d.soil.readings) {
            Json reading = Json::object();
            for (const ReadingFieldInfo& field : kReadingFields) {
                const std::string& cell = r.*field.text;
                if (CountCharacters(cell) > kFieldMaxLength)
                    fail("terreno.mediciones", "un texto es más largo de lo que la tabla admite");
                reading[std::string(field.key)] = cell;
            }
            readings.push_back(std::move(reading));
        }
        soil["mediciones"] = readings;
        Json model(nullptr);
        if (d.soil.model) {
            const LayeredSoil& used = *d.soil.model;
            if (used.rho.size() < 2 || used.rho.size() > 3 || used.thickness.size() + 1 != used.rho.size())
                fail("terreno.modelo", "un modelo tiene dos o tres estratos");
            model = Json::object();
            for (std::size_t i = 0; i < 2 * used.rho.size() - 1; ++i)
                model[std::string(kModelKeys[i])] = i % 2 == 0 ? used.rho[i / 2] : used.thickness[i / 2];
        }
        soil["modelo"] = model;
        file["terreno"] = soil;
    }
    if (d.layout)
        file["trazado"] = LayoutToJson(*d.layout);
    if (d.layout && d.layoutSource)
        file["origen_trazado"] = LayoutSourceToJson(*d.layoutSource);
    if (d.analysis) {
        try {
            file["analisis"] = Json::parse(*d.analysis);
        } catch (const Json::exception&) {
            fail("analisis", "no es JSON válido");
        }
    }
    if (d.costs)
        file["costos"] = UnitCostsToJson(*d.costs);
    // Texts the toolkit gave are UTF-8; anything else is refused, not mangled.
    try {
        return file.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
    } catch (const Json::exception&) {
        fail("", "un texto no es UTF-8 válido");
    }
}

DesignDocument ReadDesignFile(std::string_view bytes, const NumberFormat& format)
{
    if (bytes.size() > kDesignFileMaxBytes)
        fail("", "el archivo pasa de 32 MiB");
    Json file;
    try {
        file = Json::parse(bytes);
    } catch (const Json::parse_error& error) {
        fail("", "no es un archivo JSON válido (byte " + std::to_string(error.byte) + ")");
    } catch (const Json::exception&) {
        // A number too large for any reading (1e9999) stops the parser too.
        fail("", "no es un archivo JSON válido (un número fuera de rango)");
    }
    if (!file.is_object())
        fail("", "no es un archivo de diseño de Zendrilo");
    const auto formatName = file.find("formato");
    if (formatName == file.end() || !formatName->is_string() || formatName->get<std::string>() != kDesignFileFormat)
        fail("formato", "no es un archivo de diseño de Zendrilo");
    const Json& version = *member(file, "version", "version");
    if (!version.is_number_integer())
        fail("version", "debe ser un número entero");
    if (version.get<std::int64_t>() > kDesignFileVersion)
        fail("version", "el archivo es de una versión más nueva del programa (" +
                            std::to_string(version.get<std::int64_t>()) + ")");
    if (version.get<std::int64_t>() < 1)
        fail("version", "versión desconocida");
    onlyKeys(file,
             {"formato", "version", "simbolo_decimal", "campos", "estratos_mostrados", "dosis_seleccionada", "informe",
              "seguridad", "terreno", "trazado", "origen_trazado", "analisis", "costos"},
             "");

    // The symbol the texts were typed with; the group is not part of them.
    const std::string saved = text(file, "simbolo_decimal", "simbolo_decimal", 4);
    if (CountCharacters(saved) != 1)
        fail("simbolo_decimal", "debe ser un solo carácter");
    if (saved.find_first_of("0123456789") != std::string::npos)
        fail("simbolo_decimal", "no puede ser un dígito");
    const NumberFormat savedFormat{saved, ""};

    DesignDocument d;
    const Json& fields = *object(file, "campos", "campos");
    std::string_view fieldKeys[kInputFieldCount];
    for (std::size_t i = 0; i < kInputFieldCount; ++i)
        fieldKeys[i] = kInputFields[i].column;
    onlyKeys(fields, fieldKeys, "campos");
    for (const InputFieldInfo& field : kInputFields) {
        const std::string path = key({"campos", field.column});
        std::string value = text(fields, field.column, path, kFieldMaxLength);
        checkField(field, value, savedFormat);
        d[field.id] = field.kind == FieldKind::Real ? convertDecimal(value, savedFormat, format) : value;
    }

    const Json& shown = *member(file, "estratos_mostrados", "estratos_mostrados");
    if (!shown.is_number_integer())
        fail("estratos_mostrados", "debe ser un número entero");
    if (shown.get<std::int64_t>() < 2 || shown.get<std::int64_t>() > 4)
        fail("estratos_mostrados", "debe estar entre 2 y 4");
    d.shownLayers = static_cast<std::int32_t>(shown.get<std::int64_t>());

    const Json& selected = *member(file, "dosis_seleccionada", "dosis_seleccionada");
    if (!selected.is_null()) {
        if (!selected.is_string())
            fail("dosis_seleccionada", "debe ser un texto o null");
        if (!DoseWithCode(selected.get<std::string>()))
            fail("dosis_seleccionada", "\"" + selected.get<std::string>() + "\" no es una dosis de la lista");
        d.doseSelected = selected.get<std::string>();
    }

    const Json& title = *object(file, "informe", "informe");
    onlyKeys(title, kTitleKeys, "informe");
    // Files before version 3 have no one who reviewed or approved, nor a revision.
    const bool withReview = version.get<std::int64_t>() >= 3;
    for (const TitleFieldInfo& field : kTitleFields) {
        if (withReview || field.id < TitleField::RevisadoPor)
            d.report.title[field.id] = text(title, field.key, key({"informe", field.key}), kTitleTextMaxLength);
    }

    const Json& safety = *object(file, "seguridad", "seguridad");
    // Files of version 1 hold only the first check's values; the study's
    // start as a new design's do.
    const bool firstCheckOnly = version.get<std::int64_t>() < 2;
    onlyKeys(safety, firstCheckOnly ? std::span(kSafetyKeys).first(kFirstCheckKeys) : std::span(kSafetyKeys),
             "seguridad");
    const Json& include = *member(safety, "incluir", "seguridad.incluir");
    if (!include.is_boolean())
        fail("seguridad.incluir", "debe ser true o false");
    d.report.includeSafety = include.get<bool>();
    for (const SafetyFieldInfo& field : kSafetyFields) {
        if (firstCheckOnly && IsStudyField(field.id)) {
            d.report.safety[static_cast<std::size_t>(field.id)] = DefaultSafetyText(field.id, format);
            continue;
        }
        const std::string path = key({"seguridad", field.key});
        std::string value = text(safety, field.key, path, kSafetyTextMaxLength);
        // Only a number as typed in the saved form changes with the symbol.
        if (field.number && TypeableText(FieldKind::Real, value, savedFormat))
            value = convertDecimal(value, savedFormat, format);
        d.report.safety[static_cast<std::size_t>(field.id)] = std::move(value);
    }
    const std::string& weight = d.report.safety[static_cast<std::size_t>(SafetyField::BodyWeight)];
    if (std::none_of(kBodyWeights.begin(), kBodyWeights.end(),
                     [&weight](int kg) { return weight == std::to_string(kg); }))
        fail("seguridad.peso", "debe ser 50 o 70");

    // The soil survey is there only when the design has one.
    if (file.contains("terreno"))
        d.soil = readSoil(*object(file, "terreno", "terreno"), savedFormat, format);
    // Only version 4 keeps a layout.
    if (file.contains("trazado")) {
        if (version.get<std::int64_t>() < 4)
            fail("trazado", "clave desconocida");
        d.layout = LayoutFromJson(file.at("trazado"), "trazado",
                                  [](const std::string& key, const std::string& problem) { fail(key, problem); });
    }
    // Only version 5 says where it came from, and only with a layout.
    if (file.contains("origen_trazado")) {
        if (version.get<std::int64_t>() < 5 || !d.layout)
            fail("origen_trazado", "clave desconocida");
        d.layoutSource = LayoutSourceFromJson(file.at("origen_trazado"), "origen_trazado",
                                              [](const std::string& key, const std::string& problem) { fail(key, problem); });
    }
    // Version 6 keeps the last analysis, read by the analysis itself: a
    // damaged block there leaves the design to open without it.
    if (file.contains("analisis")) {
        if (version.get<std::int64_t>() < 6)
            fail("analisis", "clave desconocida");
        if (!file.at("analisis").is_object())
            fail("analisis", "debe ser un objeto");
        d.analysis = file.at("analisis").dump();
    }
    if (file.contains("costos")) {
        if (version.get<std::int64_t>() < 7)
            fail("costos", "clave desconocida");
        d.costs = UnitCostsFromJson(file.at("costos"), "costos",
                                    [](const std::string& key, const std::string& problem) { fail(key, problem); });
    }
    return d;
}

}  // namespace core
