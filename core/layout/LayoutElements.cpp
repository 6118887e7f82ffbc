/*
 * Converts layout elements between three forms: the texts of a table row, a LayoutElement, and the
 * lists of a GridLayout. ReadElement holds the rules of what a row may contain, and both the file
 * reader and EditElement go through it. EditElement writes the element out as texts, replaces one,
 * reads the row again, and takes over only the edited value. ElementsOf and LayoutOf carry whole
 * layouts to rows and back, and LayoutProblem checks what no single row can show.
 */
#include "LayoutElements.h"

#include "Errors.h"
#include "Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace core {

namespace {

// Indexed by ElementColumn, so the order must follow that enum.
constexpr std::array<std::string_view, kElementColumns> kNames{"tipo",        "x1",    "y1",       "x2",   "y2",
                                                               "profundidad", "largo", "diametro", "grupo"};
// In the order of ElementKind: ElementTextsOf indexes it by kind, and EditElement turns a position
// found here back into a kind.
constexpr std::array<std::string_view, 3> kKindNames{"conductor", "barra", "cerco"};

const std::string& cell(const ElementTexts& texts, ElementColumn column)
{
    return texts[static_cast<std::size_t>(column)];
}

// Reads single cells of one row and reports failures by column. It holds references, so the texts
// and the format must outlive it.
class RowReader {
public:
    RowReader(const ElementTexts& texts, const NumberFormat& format) : texts_(texts), format_(format) {}

    // An empty cell gives no value rather than 0, leaving the caller to choose between a default
    // and a refusal.
    std::optional<double> optionalNumber(ElementColumn column) const
    {
        const std::string& value = cell(texts_, column);
        if (value.empty())
            return std::nullopt;
        double number = 0;
        try {
            number = static_cast<double>(ParseReal(value, format_));
        } catch (const Exception&) {
            throw ElementError(column, "\"" + value + "\" no es un número");
        }
        // Written as a negated <= so that a NaN is refused too. The limit applies to the number as
        // typed, before any change of unit: a diameter is held to 100000 mm, which is 100 m.
        if (!(std::abs(number) <= kLayoutFarthest))
            throw ElementError(column, "\"" + value + "\" está fuera de ±" +
                                           std::to_string(static_cast<int>(kLayoutFarthest)));
        return number;
    }

    double coordinate(ElementColumn column) const
    {
        const std::optional<double> value = optionalNumber(column);
        if (!value)
            throw ElementError(column, "falta el valor");
        return *value;
    }

    // A line's second end, which must not be its first.
    LayoutPoint otherEnd(LayoutPoint a, const std::string& what) const
    {
        const LayoutPoint b{coordinate(ElementColumn::X2), coordinate(ElementColumn::Y2)};
        // Compares the parsed numbers exactly, with no tolerance: ends a millimetre apart make a
        // line.
        if (a == b)
            throw ElementError(what + " no tiene largo: sus extremos coinciden");
        return b;
    }

    // In mm in the row, in m in the layout.
    double diameter(double fallback) const
    {
        // The fallback is already in metres and must not be divided: a cell of 12 gives 0.012, an
        // empty one the fallback as it stands.
        const std::optional<double> mm = optionalNumber(ElementColumn::Diametro);
        if (!mm)
            return fallback;
        if (!(*mm > 0))
            throw ElementError(ElementColumn::Diametro, "debe ser un número positivo de mm");
        return *mm / 1000;
    }

    // A cell that has no meaning for the kind is refused rather than dropped; even a typed "0"
    // counts as a value.
    void noValue(ElementColumn column, const std::string& why) const
    {
        if (!cell(texts_, column).empty())
            throw ElementError(column, why);
    }

private:
    const ElementTexts& texts_;
    const NumberFormat& format_;
};

}  // namespace

std::string_view ElementColumnName(ElementColumn column) { return kNames[static_cast<std::size_t>(column)]; }

// what() names the column for whoever shows it alone, while `problem` stays bare for a caller that
// writes its own prefix, as the file reader does with its line.
ElementError::ElementError(ElementColumn c, const std::string& p)
    : std::runtime_error("columna " + std::string(ElementColumnName(c)) + ": " + p), column(c), problem(p)
{}

ElementError::ElementError(const std::string& p) : std::runtime_error(p), problem(p) {}

LayoutElement ReadElement(const ElementTexts& texts, const NumberFormat& format, const LayoutDefaults& defaults)
{
    using C = ElementColumn;
    const RowReader row(texts, format);
    const std::string kind = LowerAscii(cell(texts, C::Tipo));
    const std::string& group = cell(texts, C::Grupo);
    LayoutElement e;
    // The grid's name is recognised in any case and stored as empty, the one form the rest of the
    // code tests for. Other names keep their case, so "Reja" and "reja" are two groups.
    e.group = group.empty() || LowerAscii(group) == "malla" ? std::string() : group;
    // Read before the kind is known, so a row with both a bad `x1` and an unknown kind is reported
    // for its `x1`.
    e.a = {row.coordinate(C::X1), row.coordinate(C::Y1)};
    if (kind == "conductor") {
        e.kind = ElementKind::Conductor;
        e.b = row.otherEnd(e.a, "el conductor");
        row.noValue(C::Largo, "solo una barra tiene largo");
        e.depth = row.optionalNumber(C::Profundidad).value_or(defaults.depth);
        // The default is tested as well: with a default depth of 0, an empty cell is refused here.
        if (!(e.depth > 0))
            throw ElementError(C::Profundidad, "un conductor debe quedar enterrado, a más de 0 m");
        e.diameter = row.diameter(defaults.conductorDiameter);
    } else if (kind == "barra") {
        e.kind = ElementKind::Rod;
        // The second end repeats the first, as ElementsOf also builds it, so that the same rod
        // compares equal whichever way it was made.
        e.b = e.a;
        e.depth = row.optionalNumber(C::Profundidad).value_or(defaults.depth);
        // Unlike a conductor's depth, 0 is allowed: a rod's top may be level with the surface.
        if (!(e.depth >= 0))
            throw ElementError(C::Profundidad, "la cabeza de una barra no puede quedar sobre la superficie");
        e.length = row.optionalNumber(C::Largo).value_or(defaults.rodLength);
        if (!(e.length > 0))
            throw ElementError(C::Largo, "una barra debe tener largo");
        e.diameter = row.diameter(defaults.rodDiameter);
    } else if (kind == "cerco") {
        e.kind = ElementKind::Fence;
        e.b = row.otherEnd(e.a, "la línea de cerco");
        for (const C none : {C::Profundidad, C::Largo, C::Diametro})
            row.noValue(none, "una línea de cerco está en la superficie y no tiene " +
                                  std::string(ElementColumnName(none)));
    } else {
        throw ElementError(C::Tipo, "\"" + cell(texts, C::Tipo) + "\" no es conductor, barra ni cerco");
    }
    return e;
}

std::string ExactText(double value, const NumberFormat& format)
{
    // Also catches negative zero, which would otherwise show as "-0".
    if (value == 0)
        return "0";
    // Fixed notation spells out every zero, so the largest doubles take over 300 characters and
    // the smallest nearly 330; the buffer holds either.
    char buffer[400];
    const auto [end, failed] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, failed == std::errc() ? end : buffer);
    const std::size_t point = text.find('.');
    // to_chars writes a plain point whatever the region and never groups digits, so one
    // replacement is enough: 1.5 becomes "1,5" where the decimal is a comma.
    if (point != std::string::npos)
        text.replace(point, 1, format.decimal);
    return text;
}

ElementTexts ElementTextsOf(const LayoutElement& e, const NumberFormat& format)
{
    using C = ElementColumn;
    ElementTexts t;
    const auto set = [&t](C column, std::string text) { t[static_cast<std::size_t>(column)] = std::move(text); };
    set(C::Tipo, std::string(kKindNames[static_cast<std::size_t>(e.kind)]));
    set(C::X1, ExactText(e.a.x, format));
    set(C::Y1, ExactText(e.a.y, format));
    // The cells left empty from here on match the ones ReadElement refuses or does without for
    // each kind. Filling in a conductor's `largo`, for instance, would make its own row
    // unreadable.
    if (e.kind != ElementKind::Rod) {
        set(C::X2, ExactText(e.b.x, format));
        set(C::Y2, ExactText(e.b.y, format));
    }
    if (e.kind != ElementKind::Fence) {
        set(C::Profundidad, ExactText(e.depth, format));
        set(C::Diametro, ExactText(e.diameter * 1000, format));
    }
    if (e.kind == ElementKind::Rod)
        set(C::Largo, ExactText(e.length, format));
    set(C::Grupo, e.group);
    return t;
}

LayoutElement EditElement(const LayoutElement& element, ElementColumn column, const std::string& text,
                          const NumberFormat& format, const LayoutDefaults& defaults)
{
    ElementTexts texts = ElementTextsOf(element, format);
    // A change of kind cannot go through the row's texts as they are, because the new kind needs
    // cells the old one left empty: a rod has no `x2` for a conductor to use. The element is
    // converted first and then read.
    if (column == ElementColumn::Tipo) {
        const std::string kind = LowerAscii(text);
        const auto known = std::find(kKindNames.begin(), kKindNames.end(), kind);
        if (known == kKindNames.end())
            throw ElementError(column, "\"" + text + "\" no es conductor, barra ni cerco");
        LayoutElement changed = element;
        changed.kind = static_cast<ElementKind>(known - kKindNames.begin());
        // The same kind typed again, in any case, returns the element untouched instead of
        // resetting its sizes to the defaults.
        if (changed.kind == element.kind)
            return element;
        // A line made of a rod runs a metre along x from it.
        if (element.kind == ElementKind::Rod)
            changed.b = {element.a.x + 1, element.a.y};
        // Depth carries over between conductor and rod, but a fence line has none to give. A rod
        // with its top at 0 passes that 0 on, and the reading below refuses it as a conductor.
        if (changed.kind == ElementKind::Conductor) {
            changed.depth = element.kind == ElementKind::Rod ? element.depth : defaults.depth;
            changed.diameter = defaults.conductorDiameter;
        } else if (changed.kind == ElementKind::Rod) {
            // The second end is lost here: turned back into a conductor, the element runs one
            // metre along x instead of returning to its old end.
            changed.b = changed.a;
            changed.depth = element.kind == ElementKind::Conductor ? element.depth : defaults.depth;
            changed.length = defaults.rodLength;
            changed.diameter = defaults.rodDiameter;
        }
        changed.length = changed.kind == ElementKind::Rod ? changed.length : 0;
        if (changed.kind == ElementKind::Fence)
            changed.depth = changed.diameter = 0;
        // Puts the converted element through the same checks as a row of the file, defaults
        // included.
        return ReadElement(ElementTextsOf(changed, format), format, defaults);
    }
    // The whole row is read again, not just the cell, so rules that span cells hold: an `x2` that
    // brings both ends together is refused, and an emptied `profundidad` takes the default.
    texts[static_cast<std::size_t>(column)] = text;
    const LayoutElement read = ReadElement(texts, format, defaults);
    // The other cells keep their values to the last bit (a diameter's mm
    // text would not give its metres back exactly).
    LayoutElement changed = element;
    // Only the edited value comes from the reading. The kind was dealt with above, so its case has
    // nothing to do.
    switch (column) {
        case ElementColumn::X1: changed.a.x = read.a.x; break;
        case ElementColumn::Y1: changed.a.y = read.a.y; break;
        case ElementColumn::X2: changed.b.x = read.b.x; break;
        case ElementColumn::Y2: changed.b.y = read.b.y; break;
        case ElementColumn::Profundidad: changed.depth = read.depth; break;
        case ElementColumn::Largo: changed.length = read.length; break;
        case ElementColumn::Diametro: changed.diameter = read.diameter; break;
        case ElementColumn::Grupo: changed.group = read.group; break;
        case ElementColumn::Tipo: break;
    }
    // Moving a rod changes only `a` above; without this, `b` would stay at the old place and the
    // rod would no longer equal itself read afresh.
    if (changed.kind == ElementKind::Rod)
        changed.b = changed.a;
    return changed;
}

std::vector<LayoutElement> ElementsOf(const GridLayout& layout)
{
    std::vector<LayoutElement> rows;
    // Adds one owner's conductors, then its rods. A group with neither gives no rows, so it does
    // not survive a trip through ElementsOf and LayoutOf.
    const auto metal = [&rows](const std::vector<LayoutConductor>& conductors, const std::vector<LayoutRod>& rods,
                               const std::string& group) {
        for (const LayoutConductor& c : conductors)
            rows.push_back({ElementKind::Conductor, c.a, c.b, c.depth, 0, c.diameter, group});
        for (const LayoutRod& r : rods)
            rows.push_back({ElementKind::Rod, r.at, r.at, r.top, r.length, r.diameter, group});
    };
    metal(layout.conductors, layout.rods, {});
    for (const MetalGroup& group : layout.separate)
        metal(group.conductors, group.rods, group.name);
    for (const FenceLine& f : layout.fences)
        rows.push_back({ElementKind::Fence, f.a, f.b, 0, 0, 0, f.group});
    return rows;
}

GridLayout LayoutOf(const std::vector<LayoutElement>& elements)
{
    GridLayout layout;
    for (const LayoutElement& e : elements) {
        // Handled before GroupNamed is reached, so a fence line never creates a group;
        // LayoutProblem needs that to notice a group without metal.
        if (e.kind == ElementKind::Fence) {
            layout.fences.push_back({e.a, e.b, e.group});
            continue;
        }
        // Groups end up in the order their first metal row appears. Rows of different kinds may be
        // mixed, since each goes to its own list.
        MetalGroup* group = e.group.empty() ? nullptr : &GroupNamed(layout, e.group);
        if (e.kind == ElementKind::Conductor)
            (group ? group->conductors : layout.conductors).push_back({e.a, e.b, e.depth, e.diameter});
        else
            (group ? group->rods : layout.rods).push_back({e.a, e.depth, e.length, e.diameter});
    }
    return layout;
}

// Makes the file reader's two whole-layout checks on rows, returning the first problem instead of
// throwing, as rows have no file line to name.
std::optional<std::string> LayoutProblem(const std::vector<LayoutElement>& elements)
{
    const GridLayout layout = LayoutOf(elements);
    if (layout.conductors.empty())
        return std::string("el trazado no tiene conductores de la malla");
    for (const FenceLine& fence : layout.fences) {
        // A fence line of the grid needs no search: the grid was just found to have conductors.
        if (fence.group.empty())
            continue;
        const bool metal = std::any_of(layout.separate.begin(), layout.separate.end(),
                                       [&fence](const MetalGroup& g) { return g.name == fence.group; });
        if (!metal)
            return "el grupo \"" + fence.group + "\" no tiene conductores ni barras en el trazado";
    }
    return std::nullopt;
}

}  // namespace core
