#include "LayoutSourceJson.h"

#include "JsonChecks.h"

#include <array>
#include <string_view>

namespace core {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, kShapeKinds> kShapeKeys{"rectangulo", "L", "T", "U", "ajustada"};
constexpr std::array<std::string_view, 3> kPlacementKeys{"esquinas", "contorno", "uniones"};
constexpr std::array<std::string_view, 5> kUseKeys{"nada", "conductores", "barras", "metal", "cerco"};

template <std::size_t N>
std::size_t keyIndex(const JsonChecks& read, const std::array<std::string_view, N>& keys, const std::string& text,
                     const std::string& path)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (keys[i] == text)
            return i;
    }
    std::string known;
    for (const std::string_view key : keys)
        known += (known.empty() ? "" : ", ") + std::string(key);
    read.Refuse(path, "debe ser uno de " + known);
}

Json shapeJson(const ShapeValues& v)
{
    Json json = {{"tipo", kShapeKeys[static_cast<std::size_t>(v.kind)]},
                 {"ancho", v.width},
                 {"largo", v.length},
                 {"conductores_ancho", v.nAcross},
                 {"conductores_largo", v.nAlong},
                 {"corte_ancho", v.cutWidth},
                 {"corte_largo", v.cutLength},
                 {"separacion_ancho", v.spacingAcross},
                 {"separacion_largo", v.spacingAlong},
                 {"razon", v.ratio},
                 {"profundidad", v.size.depth},
                 {"diametro", v.size.diameter},
                 {"diagonales", v.diagonals}};
    json["cerco"] = nullptr;
    if (v.fence)
        json["cerco"] = {{"distancia", v.fence->offset},
                         {"postes_cada", v.fence->postSpacing},
                         {"postes_largo", v.fence->postLength},
                         {"postes_diametro", v.fence->postDiameter},
                         {"grupo", v.fence->group}};
    json["barras"] = nullptr;
    if (v.rods)
        json["barras"] = {{"ubicacion", kPlacementKeys[static_cast<std::size_t>(v.rods->placement)]},
                          {"cada", v.rods->every},
                          {"largo", v.rods->length},
                          {"diametro", v.rods->diameter}};
    return json;
}

ShapeValues shapeFrom(const JsonChecks& read, const Json& json, const std::string& path)
{
    read.CheckObject(json, path,
                     {"tipo", "ancho", "largo", "conductores_ancho", "conductores_largo", "corte_ancho", "corte_largo",
                      "separacion_ancho", "separacion_largo", "razon", "profundidad", "diametro", "diagonales", "cerco",
                      "barras"});
    ShapeValues v;
    v.kind = static_cast<ShapeKind>(keyIndex(read, kShapeKeys, read.Text(json, "tipo", path + ".tipo"), path + ".tipo"));
    const auto number = [&](const char* key, double low = 0) { return read.Number(json, key, path + "." + key, low); };
    v.width = number("ancho");
    v.length = number("largo");
    v.nAcross = read.Whole(json, "conductores_ancho", path + ".conductores_ancho", 0, 100000);
    v.nAlong = read.Whole(json, "conductores_largo", path + ".conductores_largo", 0, 100000);
    v.cutWidth = number("corte_ancho");
    v.cutLength = number("corte_largo");
    v.spacingAcross = number("separacion_ancho");
    v.spacingAlong = number("separacion_largo");
    v.ratio = number("razon");
    v.size.depth = number("profundidad");
    v.size.diameter = number("diametro");
    v.diagonals = read.Bool(json, "diagonales", path + ".diagonales");
    const Json& fence = read.Member(json, "cerco", path + ".cerco");
    if (!fence.is_null()) {
        const std::string at = path + ".cerco";
        read.CheckObject(fence, at, {"distancia", "postes_cada", "postes_largo", "postes_diametro", "grupo"});
        v.fence = FenceShape{read.Number(fence, "distancia", at + ".distancia", -kLayoutFarthest),
                             read.Number(fence, "postes_cada", at + ".postes_cada", 0),
                             read.Number(fence, "postes_largo", at + ".postes_largo", 0),
                             read.Number(fence, "postes_diametro", at + ".postes_diametro", 0),
                             read.Text(fence, "grupo", at + ".grupo")};
    }
    const Json& rods = read.Member(json, "barras", path + ".barras");
    if (!rods.is_null()) {
        const std::string at = path + ".barras";
        read.CheckObject(rods, at, {"ubicacion", "cada", "largo", "diametro"});
        v.rods = ShapeRods{static_cast<RodPlacement>(keyIndex(read, kPlacementKeys,
                                                              read.Text(rods, "ubicacion", at + ".ubicacion"),
                                                              at + ".ubicacion")),
                           read.Whole(rods, "cada", at + ".cada", 1, 100000), read.Number(rods, "largo", at + ".largo", 0),
                           read.Number(rods, "diametro", at + ".diametro", 0)};
    }
    return v;
}

Json importedJson(const ImportedDrawing& d)
{
    Json layers = Json::array();
    for (const auto& [name, mapping] : d.layers)
        layers.push_back({{"capa", name}, {"uso", kUseKeys[static_cast<std::size_t>(mapping.use)]}, {"grupo", mapping.group}});
    return {{"archivo", d.file},
            {"capas", layers},
            {"metros_por_unidad", d.settings.metresPerUnit},
            {"profundidad", d.settings.depth},
            {"largo_barras", d.settings.rodLength},
            {"diametro_conductor", d.settings.conductorDiameter},
            {"diametro_barras", d.settings.rodDiameter},
            {"tolerancia", d.settings.tolerance}};
}

ImportedDrawing importedFrom(const JsonChecks& read, const Json& json, const std::string& path)
{
    read.CheckObject(json, path,
                     {"archivo", "capas", "metros_por_unidad", "profundidad", "largo_barras", "diametro_conductor",
                      "diametro_barras", "tolerancia"});
    ImportedDrawing d;
    d.file = read.Text(json, "archivo", path + ".archivo");
    const Json& layers = read.Array(json, "capas", path + ".capas");
    if (layers.size() > 10000)
        read.Refuse(path + ".capas", "tiene más de 10000 capas");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string at = path + ".capas[" + std::to_string(i) + "]";
        read.CheckObject(layers[i], at, {"capa", "uso", "grupo"});
        const std::string name = read.Text(layers[i], "capa", at + ".capa");
        const auto use = static_cast<LayerUse>(
            keyIndex(read, kUseKeys, read.Text(layers[i], "uso", at + ".uso"), at + ".uso"));
        d.layers.push_back({name, {use, read.Text(layers[i], "grupo", at + ".grupo")}});
    }
    d.settings.metresPerUnit = read.Positive(json, "metros_por_unidad", path + ".metros_por_unidad");
    d.settings.depth = read.Number(json, "profundidad", path + ".profundidad", 0);
    d.settings.rodLength = read.Number(json, "largo_barras", path + ".largo_barras", 0);
    d.settings.conductorDiameter = read.Number(json, "diametro_conductor", path + ".diametro_conductor", 0);
    d.settings.rodDiameter = read.Number(json, "diametro_barras", path + ".diametro_barras", 0);
    d.settings.tolerance = read.Number(json, "tolerancia", path + ".tolerancia", 0);
    return d;
}

}  // namespace

Json LayoutSourceToJson(const LayoutSource& source)
{
    Json json = Json::object();
    json["forma"] = source.shape ? shapeJson(*source.shape) : Json(nullptr);
    json["importado"] = source.imported ? importedJson(*source.imported) : Json(nullptr);
    json["editado"] = source.edited;
    return json;
}

LayoutSource LayoutSourceFromJson(const Json& json, const std::string& path, const JsonChecks::Fail& fail)
{
    const JsonChecks read(fail);
    read.CheckObject(json, path, {"forma", "importado", "editado"});
    LayoutSource source;
    if (const Json& shape = read.Member(json, "forma", path + ".forma"); !shape.is_null())
        source.shape = shapeFrom(read, shape, path + ".forma");
    if (const Json& imported = read.Member(json, "importado", path + ".importado"); !imported.is_null())
        source.imported = importedFrom(read, imported, path + ".importado");
    source.edited = read.Bool(json, "editado", path + ".editado");
    return source;
}

}  // namespace core
