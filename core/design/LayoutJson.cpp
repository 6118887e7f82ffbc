#include "LayoutJson.h"

#include "JsonChecks.h"
#include "LayoutCsv.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace core {

namespace {

using Json = nlohmann::ordered_json;
using Fail = JsonChecks::Fail;

Json conductorsJson(const std::vector<LayoutConductor>& all)
{
    Json list = Json::array();
    for (const LayoutConductor& c : all)
        list.push_back({{"x1", c.a.x}, {"y1", c.a.y}, {"x2", c.b.x}, {"y2", c.b.y}, {"profundidad", c.depth},
                        {"diametro", c.diameter}});
    return list;
}

Json rodsJson(const std::vector<LayoutRod>& all)
{
    Json list = Json::array();
    for (const LayoutRod& r : all)
        list.push_back({{"x", r.at.x}, {"y", r.at.y}, {"profundidad", r.top}, {"largo", r.length},
                        {"diametro", r.diameter}});
    return list;
}

class Reader : public JsonChecks {
public:
    explicit Reader(const Fail& fail) : JsonChecks(fail) {}

    std::vector<LayoutConductor> Conductors(const Json& parent, const std::string& path) const
    {
        std::vector<LayoutConductor> all;
        const Json& list = Array(parent, "conductores", path + ".conductores");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = path + ".conductores[" + std::to_string(i) + "]";
            const Json& item = list[i];
            CheckObject(item, at, {"x1", "y1", "x2", "y2", "profundidad", "diametro"});
            LayoutConductor k{{Number(item, "x1", at + ".x1", -kLayoutFarthest), Number(item, "y1", at + ".y1", -kLayoutFarthest)},
                              {Number(item, "x2", at + ".x2", -kLayoutFarthest), Number(item, "y2", at + ".y2", -kLayoutFarthest)},
                              Positive(item, "profundidad", at + ".profundidad"),
                              Positive(item, "diametro", at + ".diametro")};
            if (k.a == k.b)
                fail_(at, "el conductor no tiene largo: sus extremos coinciden");
            all.push_back(k);
        }
        return all;
    }

    std::vector<LayoutRod> Rods(const Json& parent, const std::string& path) const
    {
        std::vector<LayoutRod> all;
        const Json& list = Array(parent, "barras", path + ".barras");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = path + ".barras[" + std::to_string(i) + "]";
            const Json& item = list[i];
            CheckObject(item, at, {"x", "y", "profundidad", "largo", "diametro"});
            all.push_back({{Number(item, "x", at + ".x", -kLayoutFarthest), Number(item, "y", at + ".y", -kLayoutFarthest)},
                           Number(item, "profundidad", at + ".profundidad", 0), Positive(item, "largo", at + ".largo"),
                           Positive(item, "diametro", at + ".diametro")});
        }
        return all;
    }

};

}  // namespace

Json LayoutToJson(const GridLayout& layout)
{
    Json json = Json::object();
    json["conductores"] = conductorsJson(layout.conductors);
    json["barras"] = rodsJson(layout.rods);
    Json separate = Json::array();
    for (const MetalGroup& g : layout.separate)
        separate.push_back({{"grupo", g.name}, {"conductores", conductorsJson(g.conductors)}, {"barras", rodsJson(g.rods)}});
    json["metal_aparte"] = separate;
    Json fences = Json::array();
    for (const FenceLine& f : layout.fences)
        fences.push_back({{"x1", f.a.x}, {"y1", f.a.y}, {"x2", f.b.x}, {"y2", f.b.y}, {"grupo", f.group}});
    json["cercos"] = fences;
    return json;
}

GridLayout LayoutFromJson(const Json& json, const std::string& path, const Fail& fail)
{
    const Reader read(fail);
    read.CheckObject(json, path, {"conductores", "barras", "metal_aparte", "cercos"});
    GridLayout layout;
    layout.conductors = read.Conductors(json, path);
    if (layout.conductors.empty())
        fail(path + ".conductores", "el trazado no tiene conductores de la malla");
    layout.rods = read.Rods(json, path);
    const Json& separate = read.Array(json, "metal_aparte", path + ".metal_aparte");
    for (std::size_t i = 0; i < separate.size(); ++i) {
        const std::string at = path + ".metal_aparte[" + std::to_string(i) + "]";
        read.CheckObject(separate[i], at, {"grupo", "conductores", "barras"});
        MetalGroup g{read.Text(separate[i], "grupo", at + ".grupo"), read.Conductors(separate[i], at),
                     read.Rods(separate[i], at)};
        if (g.name.empty() || g.name == "malla")
            fail(at + ".grupo", "el metal aparte necesita un nombre que no sea \"malla\"");
        for (const MetalGroup& before : layout.separate) {
            if (before.name == g.name)
                fail(at + ".grupo", "el grupo \"" + g.name + "\" se repite");
        }
        layout.separate.push_back(std::move(g));
    }
    const Json& fences = read.Array(json, "cercos", path + ".cercos");
    for (std::size_t i = 0; i < fences.size(); ++i) {
        const std::string at = path + ".cercos[" + std::to_string(i) + "]";
        const Json& item = fences[i];
        read.CheckObject(item, at, {"x1", "y1", "x2", "y2", "grupo"});
        FenceLine f{{read.Number(item, "x1", at + ".x1", -kLayoutFarthest), read.Number(item, "y1", at + ".y1", -kLayoutFarthest)},
                    {read.Number(item, "x2", at + ".x2", -kLayoutFarthest), read.Number(item, "y2", at + ".y2", -kLayoutFarthest)},
                    read.Text(item, "grupo", at + ".grupo")};
        if (f.a == f.b)
            fail(at, "la línea de cerco no tiene largo: sus extremos coinciden");
        if (f.group == "malla")  // the grid's own, as every layout holds it
            f.group.clear();
        const bool known = f.group.empty() ||
                           std::any_of(layout.separate.begin(), layout.separate.end(),
                                       [&](const MetalGroup& g) { return g.name == f.group; });
        if (!known)
            fail(at + ".grupo", "el grupo \"" + f.group + "\" no está en metal_aparte");
        layout.fences.push_back(std::move(f));
    }
    return layout;
}

}  // namespace core
