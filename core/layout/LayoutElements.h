#pragma once
// A layout as the rows of a table, one element each (a conductor, a rod or
// a fence line, of the grid or of a separate group), in the order the user
// sees them, with the texts each cell shows in the regional decimal. A cell
// typed into is read with the layout file's own refusals, so a table holds
// only what the file reader would accept.

#include "GridLayout.h"
#include "LayoutCsv.h"
#include "NumberText.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class ElementKind { Conductor, Rod, Fence };

// The columns of the table and of the layout file, in their order.
enum class ElementColumn { Tipo, X1, Y1, X2, Y2, Profundidad, Largo, Diametro, Grupo };
inline constexpr std::size_t kElementColumns = 9;
// "tipo", "x1", ... "grupo": the layout file's column names.
std::string_view ElementColumnName(ElementColumn column);

struct LayoutElement {
    ElementKind kind = ElementKind::Conductor;
    LayoutPoint a, b;     // a rod and a post stand at a
    double depth = 0;     // m: a conductor's depth, a rod's top
    double length = 0;    // m: a rod's
    double diameter = 0;  // m
    std::string group;    // empty: the grid

    bool operator==(const LayoutElement&) const = default;
};

// The texts of one row, by column; a value a kind has not is empty.
using ElementTexts = std::array<std::string, kElementColumns>;

// A cell that cannot hold what was typed: the column and why, as the layout
// file's reader says it after its line.
class ElementError : public std::runtime_error {
public:
    ElementError(ElementColumn column, const std::string& problem);
    ElementError(const std::string& problem);  // the row as a whole
    std::optional<ElementColumn> column;
    std::string problem;
};

// The row's element; empty values take `defaults`. Throws ElementError.
LayoutElement ReadElement(const ElementTexts& texts, const NumberFormat& format, const LayoutDefaults& defaults);

// The texts a row shows, each number read back to the same value.
ElementTexts ElementTextsOf(const LayoutElement& element, const NumberFormat& format);

// A number's shortest text that reads back to the same double.
std::string ExactText(double value, const NumberFormat& format);

// The element after `text` was typed into `column`; a change of kind keeps
// the first point and takes the defaults for what the new kind needs.
LayoutElement EditElement(const LayoutElement& element, ElementColumn column, const std::string& text,
                          const NumberFormat& format, const LayoutDefaults& defaults);

// Rows of a layout: the grid's conductors and rods, each separate group's,
// then the fence lines.
std::vector<LayoutElement> ElementsOf(const GridLayout& layout);

// The layout of the rows, each group's elements in their order.
GridLayout LayoutOf(const std::vector<LayoutElement>& elements);

// What keeps the rows from being a layout the design can take, or nothing:
// no grid conductor, a fence line of a group without metal.
std::optional<std::string> LayoutProblem(const std::vector<LayoutElement>& elements);

}  // namespace core
