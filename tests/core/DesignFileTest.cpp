// Design files: written and read back to the same design for every layer
// count and dose, opened under the other decimal symbol with the same
// results, and every kind of bad file refused with its key and problem.
#include "DesignFile.h"
#include "DoseTable.h"
#include "SafetyDefaults.h"
#include "support/DesignExamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using namespace core;

namespace {

const NumberFormat kComma{",", "."};
const NumberFormat kPoint{".", ","};

DesignDocument documentOf(const DesignInputTexts& in)
{
    DesignDocument d;
    d.texts = in;
    d.shownLayers = in.nEstratos.empty() ? 2 : in.nEstratos[0] - '0';
    if (DoseWithCode(in.dosis))
        d.doseSelected = in.dosis;
    d.report.safety = {"1908", "0,5", "", "", "50", "2/0"};
    return d;
}

std::string refusal(const std::string& file)
{
    try {
        ReadDesignFile(file, kComma);
    } catch (const DesignFileError& error) {
        return error.what();
    }
    return "(accepted)";
}

// A good file's text with `from` replaced by `to` once.
std::string edited(const std::string& from, const std::string& to)
{
    DesignDocument d = documentOf(examples::A());
    std::string file = WriteDesignFile(d, kComma);
    const std::size_t at = file.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? file : file.replace(at, from.size(), to);
}

DesignSoil surveyed()
{
    DesignSoil soil;
    soil.kind = ReadingValue::Resistance;
    soil.readings = {{"N-S", "1", "158,5", "0,05", 0}, {"N-S", "2", "77,5", "", 0}, {"", "x", "", "", 0}};
    soil.model = LayeredSoil{{999.81234, 200.071}, {5.00012}};
    return soil;
}

// A good file with a soil survey, its text with `from` replaced by `to` once.
std::string editedSoil(const std::string& from, const std::string& to)
{
    DesignDocument d = documentOf(examples::A());
    d.soil = surveyed();
    std::string file = WriteDesignFile(d, kComma);
    const std::size_t at = file.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? file : file.replace(at, from.size(), to);
}

}  // namespace

TEST(DesignFile, SoilSurveyRoundTripsAndFollowsTheDecimalSymbol)
{
    DesignDocument d = documentOf(examples::A());
    const std::string without = WriteDesignFile(d, kComma);
    EXPECT_EQ(without.find("terreno"), std::string::npos);  // files without a survey stay as they were
    d.soil = surveyed();
    const std::string file = WriteDesignFile(d, kComma);
    EXPECT_EQ(ReadDesignFile(file, kComma), d);
    EXPECT_EQ(WriteDesignFile(ReadDesignFile(file, kComma), kComma), file);
    const DesignDocument pointed = ReadDesignFile(file, kPoint);
    EXPECT_EQ(pointed.soil.readings[0].value, "158.5");
    EXPECT_EQ(pointed.soil.readings[0].probeDepth, "0.05");
    EXPECT_EQ(pointed.soil.readings[0].traverse, "N-S");
    EXPECT_EQ(pointed.soil.readings[2].a, "x");  // typed so, kept so
    EXPECT_EQ(pointed.soil.model, d.soil.model);
    // The readings without a model, and the model alone.
    d.soil.model.reset();
    EXPECT_EQ(ReadDesignFile(WriteDesignFile(d, kComma), kComma), d);
    d.soil = {};
    d.soil.model = LayeredSoil{{10, 20}, {1}};
    EXPECT_EQ(ReadDesignFile(WriteDesignFile(d, kComma), kComma), d);
    // A three-layer model keeps all five numbers in their places.
    d.soil.model = LayeredSoil{{100, 1000.5, 50}, {2.25, 5}};
    const std::string three = WriteDesignFile(d, kComma);
    EXPECT_NE(three.find("\"espesor2\": 5"), std::string::npos) << three;
    EXPECT_NE(three.find("\"rho3\": 50"), std::string::npos) << three;
    EXPECT_EQ(ReadDesignFile(three, kComma), d);
}

TEST(DesignFile, BadSoilSurveysAreRefusedNamingTheKey)
{
    const struct {
        const char* name;
        std::string file;
        std::string message;
    } cases[] = {
        {"another value", editedSoil("\"valor\": \"resistencia\"", "\"valor\": \"ohmios\""),
         "terreno.valor: debe ser \"resistencia\" o \"rho_aparente\""},
        {"a reading's unknown key", editedSoil("\"recorrido\": \"N-S\"", "\"ruta\": \"N-S\""),
         "terreno.mediciones[1].ruta: clave desconocida"},
        {"a reading's number", editedSoil("\"a\": \"2\"", "\"a\": 2"), "terreno.mediciones[2].a: debe ser un texto"},
        {"a negative model", editedSoil("\"rho2\": 200.071", "\"rho2\": -200"),
         "terreno.modelo.rho2: debe ser un número positivo"},
        {"a model's text", editedSoil("\"rho2\": 200.071", "\"rho2\": \"200\""),
         "terreno.modelo.rho2: debe ser un número positivo"},
        {"a model's unknown key", editedSoil("\"rho2\": 200.071", "\"rho4\": 200"),
         "terreno.modelo.rho4: clave desconocida"},
        {"a model's missing key", editedSoil("\"espesor1\": 5.00012,", ""), "terreno.modelo.espesor1: falta"},
        {"a third layer without its thickness", editedSoil("\"rho2\": 200.071", "\"rho2\": 200.071, \"rho3\": 50"),
         "terreno.modelo.espesor2: falta"},
    };
    for (const auto& c : cases) {
        try {
            ReadDesignFile(c.file, kComma);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const DesignFileError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message) << c.name;
        }
    }
}

TEST(DesignFile, RoundTripForEveryLayerCountAndDose)
{
    DesignInputTexts hidden = examples::A();
    hidden.rho[2] = "777";  // typed before the count was lowered: kept, though hidden
    hidden.espesor[2] = "9,5";
    const DesignInputTexts designs[] = {examples::A(), examples::B(), examples::C(), hidden};
    for (const DesignInputTexts& in : designs) {
        for (const Dose& dose : kDoses) {
            DesignInputTexts withDose = in;
            withDose.dosis = std::string(dose.code);
            DesignDocument d = documentOf(withDose);
            d.report.title = {"Planta \"Norte\" <b>ñandú</b>", "Cliente & Cía.", "Ruta 5, km 1.234", "Ing. Ana Pérez",
                              "Ing. Luis Soto", "Ing. María Rojas", "B: emitido para construcción"};
            d.report.includeSafety = true;
            d.report.safety = {"1908", "0,5", "2500", "0,102", "70", "12,5"};
            const std::string file = WriteDesignFile(d, kComma);
            EXPECT_EQ(ReadDesignFile(file, kComma), d) << file;
            EXPECT_EQ(WriteDesignFile(ReadDesignFile(file, kComma), kComma), file);  // stable, so it diffs well
        }
    }
    // A dose typed outside the list, with nothing selected.
    DesignDocument other = documentOf(examples::C());
    other[InputField::Dosis] = "10";
    other.doseSelected.reset();
    EXPECT_EQ(ReadDesignFile(WriteDesignFile(other, kComma), kComma), other);
    // What the keys let through too: a second count digit behind the caret,
    // any text typed over the dose.
    DesignDocument typed = documentOf(examples::C());
    typed[InputField::NEstratos] = "32";
    typed[InputField::Dosis] = "7 kg/m ñ";
    EXPECT_EQ(ReadDesignFile(WriteDesignFile(typed, kComma), kComma), typed);
}

TEST(DesignFile, OpenedUnderTheOtherDecimalSymbolGivesTheSameResults)
{
    for (const DesignInputTexts& in : {examples::A(), examples::B(), examples::C()}) {
        const DesignDocument saved = documentOf(in);
        const DesignDocument opened = ReadDesignFile(WriteDesignFile(saved, kComma), kPoint);
        EXPECT_EQ(opened[InputField::Profundidad], "0.6");
        EXPECT_EQ(opened.report.safety[static_cast<std::size_t>(SafetyField::FaultDuration)], "0.5");
        const DesignSnapshot there = CalculatedSnapshot(opened.texts, kPoint);
        const DesignSnapshot here = CalculatedSnapshot(in, kComma);
        EXPECT_EQ(there.state, here.state);
        std::string resistance = here.results.resistencia;
        std::replace(resistance.begin(), resistance.end(), ',', '.');
        EXPECT_EQ(there.results.resistencia, resistance);
        // And back: the texts as first typed.
        EXPECT_EQ(ReadDesignFile(WriteDesignFile(opened, kPoint), kComma), saved);
    }
}

TEST(DesignFile, BadFilesAreRefusedNamingTheKey)
{
    const struct {
        const char* name;
        std::string file;
        std::string message;
    } cases[] = {
        {"not JSON", "{\"formato\": ", "no es un archivo JSON válido (byte 13)"},
        {"a number beyond any double", "7e7000", "no es un archivo JSON válido (un número fuera de rango)"},
        {"another format", edited("zendrilo-diseno", "otro"), "formato: no es un archivo de diseño de Zendrilo"},
        {"a JSON array", "[1, 2]", "no es un archivo de diseño de Zendrilo"},
        {"a newer version", edited("\"version\": 3", "\"version\": 8"),
         "version: el archivo es de una versión más nueva del programa (8)"},
        {"a reviewer missing in a version 3 file", edited("\"revisado_por\": \"\",", ""), "informe.revisado_por: falta"},
        {"a study value missing", edited("\"barras\": \"\",", ""), "seguridad.barras: falta"},
        {"a study value in a version 1 file", edited("\"version\": 3", "\"version\": 1"),
         "seguridad.corriente_falla: clave desconocida"},
        {"a missing key", edited("\"largo\": \"20\",", ""), "campos.largo: falta"},
        {"an unknown key", edited("\"largo\": \"20\",", "\"largo\": \"20\", \"altura\": \"3\","),
         "campos.altura: clave desconocida"},
        {"a wrong type", edited("\"largo\": \"20\"", "\"largo\": 20"), "campos.largo: debe ser un texto"},
        {"a layer count outside 2 to 4", edited("\"estratos_mostrados\": 2", "\"estratos_mostrados\": 5"),
         "estratos_mostrados: debe estar entre 2 y 4"},
        {"a dose outside the list", edited("\"dosis_seleccionada\": \"14\"", "\"dosis_seleccionada\": \"10\""),
         "dosis_seleccionada: \"10\" no es una dosis de la lista"},
        {"a character the field refuses", edited("\"largo\": \"20\"", "\"largo\": \"2E1\""),
         "campos.largo: \"2E1\" tiene caracteres que el campo no admite"},
        {"a layer count with a digit the field refuses", edited("\"estratos\": \"2\"", "\"estratos\": \"25\""),
         "campos.estratos: \"25\" tiene caracteres que el campo no admite"},
        {"a title too long", edited("\"proyecto\": \"\"", "\"proyecto\": \"" + std::string(201, 'x') + "\""),
         "informe.proyecto: el texto tiene más de 200 caracteres"},
        {"a weight not in the list", edited("\"peso\": \"50\"", "\"peso\": \"60\""), "seguridad.peso: debe ser 50 o 70"},
        {"a decimal symbol of two characters", edited("\"simbolo_decimal\": \",\"", "\"simbolo_decimal\": \",,\""),
         "simbolo_decimal: debe ser un solo carácter"},
        {"over 32 MiB", std::string(kDesignFileMaxBytes + 1, ' '), "el archivo pasa de 32 MiB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.file), c.message) << c.name;
}

// A file written before the safety study opens as it did, the study's
// values starting as a new design's.
TEST(DesignFile, AVersionOneFileOpensWithTheStudysDefaults)
{
    std::ifstream example(ZENDRILO_SOURCE_DIR "/docs/ejemplo.zendrilo");
    ASSERT_TRUE(example);
    const std::string v1((std::istreambuf_iterator<char>(example)), {});
    ASSERT_NE(v1.find("\"version\": 1"), std::string::npos);
    const DesignDocument d = ReadDesignFile(v1, kComma);
    EXPECT_EQ(d.report.safety[static_cast<std::size_t>(SafetyField::GridCurrent)], "1500");
    for (const SafetyFieldInfo& field : kSafetyFields) {
        if (IsStudyField(field.id)) {
            EXPECT_EQ(d.report.safety[static_cast<std::size_t>(field.id)], DefaultSafetyText(field.id, kComma))
                << field.key;
        }
    }
    // Saved again it is a file of this version that reads back the same.
    const std::string v3 = WriteDesignFile(d, kComma);
    EXPECT_NE(v3.find("\"version\": 3"), std::string::npos);
    EXPECT_EQ(ReadDesignFile(v3, kComma), d);
}

// A file of version 2 has no reviewer, approver or revision: they start empty.
TEST(DesignFile, AVersionTwoFileOpensWithoutReview)
{
    DesignDocument d = documentOf(examples::A());
    d.report.title.proyecto = "Planta Norte";
    std::string file = WriteDesignFile(d, kComma);
    for (const std::string key : {"revisado_por", "aprobado_por", "revision"}) {
        const std::size_t at = file.find("\"" + key + "\": \"\"");
        ASSERT_NE(at, std::string::npos) << key;
        file.erase(at, file.find('\n', at) + 1 - at);
    }
    file.replace(file.find("\"version\": 3"), 12, "\"version\": 2");
    // The last title key now ends the object with a comma: mend it.
    const std::size_t comma = file.rfind(',', file.find('}', file.find("\"informe\"")));
    file.erase(comma, 1);
    const DesignDocument opened = ReadDesignFile(file, kComma);
    EXPECT_EQ(opened.report.title.proyecto, "Planta Norte");
    EXPECT_EQ(opened.report.title.revision, "");
}

TEST(DesignFile, ATextNoFieldTakesIsNotWritten)
{
    DesignDocument pasted = documentOf(examples::A());
    pasted[InputField::Largo] = "20 m";  // pasted, not typed
    try {
        WriteDesignFile(pasted, kComma);
        FAIL() << "written";
    } catch (const DesignFileError& error) {
        EXPECT_STREQ(error.what(), "campos.largo: \"20 m\" tiene caracteres que el campo no admite");
    }
}

namespace {

// An L with a rod, a fence earthed apart and a fence line of the grid's,
// at lengths no decimal text holds exactly.
GridLayout laidOut()
{
    GridLayout l;
    l.conductors = {{{0, 0}, {70, 0}, 0.5, 0.0105}, {{0, 0}, {0, 105}, 0.5, 0.0105},
                    {{70, 0}, {70, 35}, 0.5, 0.0105}, {{1.0 / 3, 35}, {70, 35}, 0.1 + 0.2, 0.0105}};
    l.rods = {{{0, 0}, 0.25, 7.5, 0.0159}};
    l.separate = {{"cerco", {{{-4, -4}, {74, -4}, 0.5, 0.0105}}, {{{-3, -3}, 0, 0.762, 0.051}}}};
    l.fences = {{{-3, -3}, {73, -3}, "cerco"}, {{1, 1}, {69, 1}, ""}};
    return l;
}

std::string editedLayout(const std::string& from, const std::string& to)
{
    DesignDocument d = documentOf(examples::A());
    d.layout = laidOut();
    std::string file = WriteDesignFile(d, kComma);
    const std::size_t at = file.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? file : file.replace(at, from.size(), to);
}

}  // namespace

TEST(DesignFile, ALayoutIsKeptExactlyAsVersionFourAndABadOneIsRefusedNamingTheKey)
{
    DesignDocument d = documentOf(examples::A());
    EXPECT_NE(WriteDesignFile(d, kComma).find("\"version\": 3"), std::string::npos);  // no layout: as before
    d.layout = laidOut();
    const std::string file = WriteDesignFile(d, kComma);
    EXPECT_NE(file.find("\"version\": 4"), std::string::npos);
    EXPECT_EQ(ReadDesignFile(file, kComma), d);
    EXPECT_EQ(WriteDesignFile(ReadDesignFile(file, kComma), kComma), file);

    const struct {
        const char* name;
        std::string file;
        std::string message;
    } cases[] = {
        {"in a version 3 file", editedLayout("\"version\": 4", "\"version\": 3"), "trazado: clave desconocida"},
        {"a conductor at the surface", editedLayout("\"profundidad\": 0.5", "\"profundidad\": 0"),
         "trazado.conductores[0].profundidad: debe ser mayor que 0"},
        {"a text for a number", editedLayout("\"x2\": 70.0", "\"x2\": \"70\""),
         "trazado.conductores[0].x2: debe ser un número"},
        {"a conductor of no length", editedLayout("\"x2\": 70.0", "\"x2\": 0.0"),
         "trazado.conductores[0]: el conductor no tiene largo"},
        {"a rod of no length", editedLayout("\"largo\": 7.5", "\"largo\": 0"),
         "trazado.barras[0].largo: debe ser mayor que 0"},
        {"a rod above the surface", editedLayout("\"profundidad\": 0.25", "\"profundidad\": -1"),
         "trazado.barras[0].profundidad: debe ser un número"},
        {"an unknown key", editedLayout("\"cercos\"", "\"vallas\""), "trazado.vallas: clave desconocida"},
        {"separate metal named as the grid", editedLayout("\"grupo\": \"cerco\",", "\"grupo\": \"malla\","),
         "trazado.metal_aparte[0].grupo"},
        {"no grid conductor", editedLayout("\"conductores\": [", "\"conductores\": [], \"x\": ["),
         "trazado.x: clave desconocida"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.file).substr(0, c.message.size()), c.message) << c.name << "\n" << refusal(c.file);
}

TEST(DesignFile, WhereTheLayoutCameFromIsKeptAsVersionFive)
{
    DesignDocument d = documentOf(examples::A());
    d.layout = laidOut();
    ShapeValues shape;
    shape.kind = ShapeKind::L;
    shape.ratio = 1.25;
    shape.fence = FenceShape{-0.5, 2.5, 0.8, 0.05, "cerco"};
    shape.rods = ShapeRods{RodPlacement::Outline, 3, 6, 0.019};
    ImportedDrawing drawing{"patio.dxf", {{"MALLA", {LayerUse::GridConductors, ""}}, {"VALLA", {LayerUse::SeparateMetal, "v"}}},
                            {0.001, 0.8, 2.4, 0.01, 0.016, 0.002}};
    for (const LayoutSource& source : {LayoutSource{shape, std::nullopt, true}, LayoutSource{std::nullopt, drawing, false}}) {
        d.layoutSource = source;
        const std::string file = WriteDesignFile(d, kComma);
        EXPECT_NE(file.find("\"version\": 5"), std::string::npos);
        EXPECT_EQ(ReadDesignFile(file, kComma), d);
    }

    const std::string file = WriteDesignFile(d, kComma);
    const auto edited = [&file](const std::string& from, const std::string& to) {
        std::string changed = file;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    const struct {
        const char* name;
        std::string file;
        std::string message;
    } cases[] = {
        {"in a version 4 file", edited("\"version\": 5", "\"version\": 4"), "origen_trazado: clave desconocida"},
        {"an unknown use", edited("\"uso\": \"metal\"", "\"uso\": \"valla\""),
         "origen_trazado.importado.capas[1].uso: debe ser uno de nada, conductores, barras, metal, cerco"},
        {"units of nothing", edited("\"metros_por_unidad\": 0.001", "\"metros_por_unidad\": 0"),
         "origen_trazado.importado.metros_por_unidad: debe ser mayor que 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.file).substr(0, c.message.size()), c.message) << c.name << "\n" << refusal(c.file);
}

TEST(DesignFile, UnitCostsAreKeptExactlyAsVersionSevenAndBadOnesRefusedNamingTheKey)
{
    DesignDocument d = documentOf(examples::A());
    UnitCosts costs;
    costs.currency = "CLP $";
    costs.conductorBySize[3] = 18.75;  // 2/0
    costs.conductorPerMetre = 12.1;
    costs.joint = 0;  // given as free, not missing
    costs.rod = 1.0 / 3;
    costs.bag = 4500;
    d.costs = costs;
    const std::string file = WriteDesignFile(d, kComma);
    EXPECT_NE(file.find("\"version\": 7"), std::string::npos);
    EXPECT_NE(file.find("\"zanja\": null"), std::string::npos);
    EXPECT_EQ(ReadDesignFile(file, kComma), d);
    EXPECT_EQ(WriteDesignFile(ReadDesignFile(file, kComma), kComma), file);

    const auto edited = [&file](const std::string& from, const std::string& to) {
        std::string changed = file;
        const std::size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
    };
    const struct {
        const char* name;
        std::string file;
        std::string message;
    } cases[] = {
        {"in a version 6 file", edited("\"version\": 7", "\"version\": 6"), "costos: clave desconocida"},
        {"a negative price", edited("\"bolsa\": 4500.0", "\"bolsa\": -1"),
         "costos.bolsa: debe ser un número mayor o igual que cero, o null"},
        {"a text for a price", edited("\"bolsa\": 4500.0", "\"bolsa\": \"4500\""),
         "costos.bolsa: debe ser un número mayor o igual que cero, o null"},
        {"a size not listed", edited("\"2/0\":", "\"7/0\":"), "costos.conductor_por_calibre: \"7/0\" no es una sección"},
        {"an unknown concept", edited("\"zanja\"", "\"cable\""), "costos.cable: clave desconocida"},
        {"a currency too long", edited("\"CLP $\"", "\"" + std::string(21, 'x') + "\""),
         "costos.moneda: debe ser un texto de hasta 20 caracteres"},
        {"no object", file.substr(0, file.find("\"costos\": ")) + "\"costos\": 1\n}\n", "costos: debe ser un objeto"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.file).substr(0, c.message.size()), c.message) << c.name << "\n" << refusal(c.file);
}
