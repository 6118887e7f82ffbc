#include "DxfReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace core {

namespace {

// One group: its code, its value's text and the line the code is on.
struct Group {
    int code = 0;
    std::string_view value;
    std::size_t line = 0;
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void fail(std::size_t line, const std::string& why)
{
    throw DxfError("línea " + std::to_string(line) + ": " + why);
}

std::vector<Group> groupsOf(std::string_view text)
{
    std::vector<Group> groups;
    std::size_t line = 0;
    std::size_t at = 0;
    std::optional<Group> pending;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view content = trimmed(text.substr(at, end - at));
        at = end + 1;
        ++line;
        if (!pending) {
            int code = 0;
            const auto [past, error] = std::from_chars(content.data(), content.data() + content.size(), code);
            if (error != std::errc() || past != content.data() + content.size() || content.empty())
                fail(line, "se esperaba un código de grupo y hay «" + std::string(content.substr(0, 40)) + "»");
            pending = Group{code, {}, line};
        } else {
            pending->value = content;
            groups.push_back(*pending);
            pending.reset();
        }
    }
    if (pending)
        fail(pending->line, "el código de grupo no tiene valor: el archivo está cortado");
    return groups;
}

double number(const Group& g)
{
    double value = 0;
    const std::string_view v = g.value;
    const auto [past, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (error != std::errc() || past != v.data() + v.size() || v.empty() || !std::isfinite(value))
        fail(g.line + 1, "«" + std::string(v.substr(0, 40)) + "» no es un número (código " + std::to_string(g.code) + ")");
    if (!(std::abs(value) <= kDxfFarthest))
        fail(g.line + 1, "«" + std::string(v.substr(0, 40)) + "» está demasiado lejos del origen");
    return value;
}

int integer(const Group& g)
{
    int value = 0;
    const std::string_view v = g.value;
    const auto [past, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (error != std::errc() || past != v.data() + v.size() || v.empty())
        fail(g.line + 1, "«" + std::string(v.substr(0, 40)) + "» no es un entero (código " + std::to_string(g.code) + ")");
    return value;
}

// Chords of the arc round `centre` of `radius` from `from` to `to` radians
// (anticlockwise), none longer than `chord` (or a thousand of them).
std::vector<DxfPoint> arcPoints(DxfPoint centre, double radius, double from, double to, double chord)
{
    while (to <= from)
        to += 2 * std::numbers::pi;
    const double sweep = to - from;
    const double length = radius * sweep;
    // A thousand chords follow any arc a yard is drawn with; past that the
    // chords grow longer rather than without end.
    const double pieces = std::clamp(std::ceil(length / chord), 1.0, 1000.0);
    const auto n = static_cast<int>(pieces);
    std::vector<DxfPoint> points;
    for (int i = 0; i <= n; ++i) {
        const double angle = from + sweep * i / n;
        points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z});
    }
    return points;
}

// The vertices between `a` and `b` of a polyline's edge with `bulge`
// (the tangent of a quarter of its arc's angle, positive anticlockwise).
std::vector<DxfPoint> bulgePoints(DxfPoint a, DxfPoint b, double bulge, double chord)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double half = std::hypot(dx, dy) / 2;
    if (!(half > 0))
        return {};
    const double angle = 4 * std::atan(bulge);
    const double radius = half / std::sin(std::abs(angle) / 2);
    // The centre lies off the chord's middle, to the left for an anticlockwise arc.
    const double toCentre = radius * std::cos(std::abs(angle) / 2) * (bulge > 0 ? 1 : -1);
    const DxfPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2, a.z};
    const DxfPoint centre{middle.x - dy / (2 * half) * toCentre, middle.y + dx / (2 * half) * toCentre, a.z};
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    std::vector<DxfPoint> points = arcPoints(centre, radius, start, start + std::abs(angle), chord);
    if (bulge < 0) {  // clockwise: the same arc walked from a the other way
        const double end = std::atan2(b.y - centre.y, b.x - centre.x);
        points = arcPoints(centre, radius, end, end + std::abs(angle), chord);
        std::reverse(points.begin(), points.end());
    }
    points.front() = a;
    points.back() = b;
    return {points.begin() + 1, points.end() - 1};
}

class Reader {
public:
    Reader(const std::vector<Group>& groups, double chord) : g_(groups), chordMetres_(chord), chord_(chord) {}

    DxfDrawing Read()
    {
        while (i_ < g_.size()) {
            const Group& at = g_[i_];
            if (at.code == 999) {  // a comment
                ++i_;
                continue;
            }
            if (at.code != 0)
                fail(at.line, "se esperaba el comienzo de una sección (código 0)");
            if (at.value == "EOF")
                return std::move(drawing_);
            if (at.value != "SECTION")
                fail(at.line, "«" + std::string(at.value.substr(0, 40)) + "» fuera de una sección");
            if (++i_ >= g_.size() || g_[i_].code != 2)
                fail(at.line, "la sección no tiene nombre");
            const std::string_view name = g_[i_++].value;
            if (name == "HEADER")
                header();
            else if (name == "ENTITIES")
                entities();
            else
                skipSection();
        }
        return std::move(drawing_);  // no EOF: what was read is whole
    }

private:
    // Up to the section's end; the index then stands past it.
    void skipSection()
    {
        while (i_ < g_.size() && !(g_[i_].code == 0 && g_[i_].value == "ENDSEC"))
            ++i_;
        if (i_ >= g_.size())
            fail(g_.back().line, "el archivo termina dentro de una sección");
        ++i_;
    }

    void header()
    {
        for (; i_ < g_.size() && !(g_[i_].code == 0 && g_[i_].value == "ENDSEC"); ++i_) {
            if (g_[i_].code == 9 && g_[i_].value == "$INSUNITS" && i_ + 1 < g_.size() && g_[i_ + 1].code == 70) {
                drawing_.insunits = integer(g_[i_ + 1]);
                // The header comes before the entities: their chords in its unit.
                if (const std::optional<double> unit = MetresPerDxfUnit(*drawing_.insunits))
                    chord_ = chordMetres_ / *unit;
            }
        }
        skipSection();
    }

    // The groups of the entity that starts at the index, up to the next 0.
    std::vector<Group> entity()
    {
        std::vector<Group> out;
        ++i_;
        while (i_ < g_.size() && g_[i_].code != 0)
            out.push_back(g_[i_++]);
        return out;
    }

    DxfLayer& layer(const std::vector<Group>& groups)
    {
        std::string_view name = "0";
        for (const Group& g : groups) {
            if (g.code == 8)
                name = g.value;
        }
        for (DxfLayer& l : drawing_.layers) {
            if (l.name == name)
                return l;
        }
        drawing_.layers.push_back({std::string(name), {}, {}, {}, false});
        return drawing_.layers.back();
    }

    static DxfPoint point(const std::vector<Group>& groups, int x)
    {
        DxfPoint p;
        for (const Group& g : groups) {
            if (g.code == x)
                p.x = number(g);
            else if (g.code == x + 10)
                p.y = number(g);
            else if (g.code == x + 20)
                p.z = number(g);
        }
        return p;
    }

    static double value(const std::vector<Group>& groups, int code, double otherwise)
    {
        for (const Group& g : groups) {
            if (g.code == code)
                return number(g);
        }
        return otherwise;
    }

    static int flags(const std::vector<Group>& groups)
    {
        for (const Group& g : groups) {
            if (g.code == 70)
                return integer(g);
        }
        return 0;
    }

    void segment(DxfLayer& l, DxfPoint a, DxfPoint b, DxfKind kind)
    {
        if (++segments_ > kDxfMaxSegments)
            throw DxfError("el dibujo tiene más de " + std::to_string(kDxfMaxSegments) + " tramos");
        l.hasZ = l.hasZ || a.z != 0 || b.z != 0;
        l.segments.push_back({a, b, kind});
    }

    void mark(DxfLayer& l, DxfPoint at, DxfKind kind)
    {
        if (++marks_ > kDxfMaxMarks)
            throw DxfError("el dibujo tiene más de " + std::to_string(kDxfMaxMarks) + " barras");
        l.hasZ = l.hasZ || at.z != 0;
        l.marks.push_back({at, kind});
        ++l.counts[static_cast<std::size_t>(kind)];
    }

    // A polyline's vertices in order, each with the bulge of its edge to the next.
    void polyline(DxfLayer& l, const std::vector<std::pair<DxfPoint, double>>& vertices, bool closed)
    {
        ++l.counts[static_cast<std::size_t>(DxfKind::Polyline)];
        const std::size_t n = vertices.size();
        const std::size_t edges = closed ? n : (n > 0 ? n - 1 : 0);
        for (std::size_t k = 0; k < edges && n > 1; ++k) {
            const auto& [a, bulge] = vertices[k];
            const DxfPoint b = vertices[(k + 1) % n].first;
            if (bulge == 0) {
                segment(l, a, b, DxfKind::Polyline);
                continue;
            }
            ++drawing_.bulges;
            DxfPoint from = a;
            for (const DxfPoint& p : bulgePoints(a, b, bulge, chord_)) {
                segment(l, from, p, DxfKind::Polyline);
                from = p;
            }
            segment(l, from, b, DxfKind::Polyline);
        }
    }

    void entities()
    {
        while (i_ < g_.size()) {
            const Group& start = g_[i_];
            if (start.code != 0) {
                ++i_;
                continue;
            }
            const std::string_view type = start.value;
            if (type == "ENDSEC") {
                ++i_;
                return;
            }
            const std::vector<Group> groups = entity();
            if (type == "LINE") {
                DxfLayer& l = layer(groups);
                ++l.counts[static_cast<std::size_t>(DxfKind::Line)];
                segment(l, point(groups, 10), point(groups, 11), DxfKind::Line);
            } else if (type == "LWPOLYLINE") {
                lightPolyline(groups);
            } else if (type == "POLYLINE") {
                heavyPolyline(groups, start.line);
            } else if (type == "ARC") {
                DxfLayer& l = layer(groups);
                ++l.counts[static_cast<std::size_t>(DxfKind::Arc)];
                const double radius = value(groups, 40, 0);
                if (!(radius > 0))
                    fail(start.line, "el arco no tiene radio");
                const double degrees = std::numbers::pi / 180;
                const std::vector<DxfPoint> points = arcPoints(point(groups, 10), radius, value(groups, 50, 0) * degrees,
                                                               value(groups, 51, 360) * degrees, chord_);
                for (std::size_t k = 0; k + 1 < points.size(); ++k)
                    segment(l, points[k], points[k + 1], DxfKind::Arc);
            } else if (type == "CIRCLE") {
                mark(layer(groups), point(groups, 10), DxfKind::Circle);
            } else if (type == "POINT") {
                mark(layer(groups), point(groups, 10), DxfKind::Point);
            } else if (type == "INSERT") {
                mark(layer(groups), point(groups, 10), DxfKind::Insert);
            }
        }
        fail(g_.back().line, "el archivo termina dentro de la sección ENTITIES");
    }

    void lightPolyline(const std::vector<Group>& groups)
    {
        DxfLayer& l = layer(groups);
        const double elevation = value(groups, 38, 0);
        std::vector<std::pair<DxfPoint, double>> vertices;
        for (const Group& g : groups) {
            if (g.code == 10)
                vertices.push_back({{number(g), 0, elevation}, 0});
            else if (g.code == 20 && !vertices.empty())
                vertices.back().first.y = number(g);
            else if (g.code == 42 && !vertices.empty())
                vertices.back().second = number(g);
        }
        polyline(l, vertices, (flags(groups) & 1) != 0);
    }

    // POLYLINE, its VERTEX entities, then SEQEND.
    void heavyPolyline(const std::vector<Group>& groups, std::size_t line)
    {
        DxfLayer& l = layer(groups);
        const double elevation = point(groups, 10).z;
        const bool mesh = (flags(groups) & (16 | 64)) != 0;  // a polygon mesh or a polyface: no lines of a grid
        std::vector<std::pair<DxfPoint, double>> vertices;
        while (i_ < g_.size() && g_[i_].code == 0 && g_[i_].value == "VERTEX") {
            const std::vector<Group> vertex = entity();
            DxfPoint p = point(vertex, 10);
            if ((flags(groups) & 8) == 0)
                p.z = elevation;  // 2D: the polyline's elevation
            vertices.push_back({p, value(vertex, 42, 0)});
        }
        if (i_ >= g_.size() || g_[i_].code != 0 || g_[i_].value != "SEQEND")
            fail(line, "la polilínea no termina con SEQEND");
        entity();
        if (!mesh)
            polyline(l, vertices, (flags(groups) & 1) != 0);
    }

    const std::vector<Group>& g_;
    double chordMetres_;
    double chord_;  // in the drawing's units
    std::size_t i_ = 0;
    std::size_t segments_ = 0, marks_ = 0;
    DxfDrawing drawing_;
};

}  // namespace

DxfDrawing ReadDxf(std::string_view text, double chord)
{
    if (text.size() > kDxfMaxBytes)
        throw DxfError("el archivo pasa de 64 MiB");
    if (text.rfind("AutoCAD Binary DXF", 0) == 0)
        throw DxfError("es un DXF binario: guárdelo como DXF ASCII");
    if (!(chord > 0))
        throw DxfError("el largo de las cuerdas de los arcos debe ser positivo");
    const std::vector<Group> groups = groupsOf(text);
    if (groups.empty())
        throw DxfError("el archivo está vacío");
    DxfDrawing drawing = Reader(groups, chord).Read();
    if (drawing.layers.empty())
        throw DxfError("el dibujo no tiene líneas, polilíneas, arcos, círculos, puntos ni bloques");
    return drawing;
}

std::optional<double> MetresPerDxfUnit(int insunits)
{
    switch (insunits) {
        case 1: return 0.0254;
        case 2: return 0.3048;
        case 4: return 0.001;
        case 5: return 0.01;
        case 6: return 1.0;
        default: return std::nullopt;
    }
}

}  // namespace core
