/*
 * Turns the values of a shape form into a finished layout, and sums up a layout in one line of
 * text. Values are checked before the builder that uses them runs, and the first one out of range
 * throws an exception whose Spanish message is worded for the user. The builders themselves return
 * an empty layout or do nothing on bad input, so these checks are what gives a reason. The base
 * mesh comes first, then diagonals, rods and fence, each working on what is already laid.
 */
#include "LayoutSource.h"

#include "Errors.h"
#include "LayoutCsv.h"
#include "LayoutFigures.h"

#include <cmath>
#include <string>
#include <vector>

namespace core {

namespace {

// More lines each way than this is a slip, not a yard, and would hold the
// window up building it.
constexpr double kMostLinesEachWay = 1000;

// The shared check for lengths in metres. The comparisons are negated so that NaN, which fails
// every comparison, is refused as well.
void positive(double value, const char* what)
{
    if (!(value > 0) || !(value <= kLayoutFarthest))
        throw Exception(std::string(what) + " debe ser mayor que 0 m y no pasar de 100000 m.");
}

// Two is the least that puts a conductor on both opposite sides.
void conductors(int count, const char* what)
{
    if (count < 2 || count > kMostLinesEachWay)
        throw Exception(std::string(what) + " deben ser de 2 a " + std::to_string(static_cast<int>(kMostLinesEachWay)) +
                        ".");
}

// The value is checked first because it divides the side. A side of 200 m at 0.1 m would need 2000
// spacings and is refused.
void spacing(double value, double side, const char* what)
{
    positive(value, what);
    if (side / value > kMostLinesEachWay)
        throw Exception(std::string(what) + " da más de " + std::to_string(static_cast<int>(kMostLinesEachWay)) +
                        " conductores.");
}

// The cut must be strictly smaller, since one equal to the side would leave part of the outline
// with no width.
void cutWithin(double cut, double side, const char* what, const char* sideName)
{
    positive(cut, what);
    if (!(cut < side))
        throw Exception(std::string(what) + " debe ser menor que " + sideName + ".");
}

}  // namespace

const char* ShapeName(ShapeKind kind)
{
    switch (kind) {
        case ShapeKind::Rectangle: return "Rectángulo";
        case ShapeKind::L: return "Forma en L";
        case ShapeKind::T: return "Forma en T";
        case ShapeKind::U: return "Forma en U";
        case ShapeKind::Tightened: return "Rectángulo con mallas ajustadas al borde";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

GridLayout LayoutOfShape(const ShapeValues& v)
{
    positive(v.width, "El ancho");
    positive(v.length, "El largo");
    if (!(v.size.depth > 0) || !(v.size.depth <= 100))
        throw Exception("La profundidad debe ser mayor que 0 m y no pasar de 100 m.");
    if (!(v.size.diameter > 0) || !(v.size.diameter <= 1))
        throw Exception("El diámetro del conductor debe ser mayor que 0 mm y no pasar de 1000 mm.");
    GridLayout layout;
    switch (v.kind) {
        case ShapeKind::Rectangle:
        case ShapeKind::Tightened:
            conductors(v.nAcross, "Los conductores a lo ancho");
            conductors(v.nAlong, "Los conductores a lo largo");
            if (v.kind == ShapeKind::Rectangle) {
                // Length goes before width here, the reverse of TightenedRectangle below; swapping
                // them would turn the yard on its side.
                layout = RectangleLayout(
                    {v.length, v.width, v.size.depth, v.nAcross, v.nAlong, v.size.diameter});
            } else {
                // A ratio below 1 would widen the meshes toward the edge instead of tightening
                // them.
                if (!(v.ratio >= 1) || !(v.ratio <= 10))
                    throw Exception("La razón de ajuste debe estar entre 1 y 10.");
                layout = TightenedRectangle(v.width, v.length, v.nAcross, v.nAlong, v.ratio, v.size);
            }
            break;
        case ShapeKind::L:
        case ShapeKind::T:
        case ShapeKind::U: {
            spacing(v.spacingAcross, v.width, "La separación a lo ancho");
            spacing(v.spacingAlong, v.length, "La separación a lo largo");
            std::vector<LayoutPoint> outline;
            // The two cut values change meaning with the shape: the notch of an L, the stem width
            // and bar length of a T, the arm width and base length of a U. TOutline and UOutline
            // take the length first, LOutline the width.
            if (v.kind == ShapeKind::L) {
                cutWithin(v.cutWidth, v.width, "El ancho de la escotadura", "el ancho");
                cutWithin(v.cutLength, v.length, "El largo de la escotadura", "el largo");
                outline = LOutline(v.width, v.length, v.cutWidth, v.cutLength);
            } else if (v.kind == ShapeKind::T) {
                cutWithin(v.cutWidth, v.width, "El ancho del pie", "el ancho");
                cutWithin(v.cutLength, v.length, "El largo de la barra", "el largo");
                outline = TOutline(v.width, v.length, v.cutLength, v.cutWidth);
            } else {
                // Arms of 15 m on a width of 30 m would touch and close the gap between them, so
                // equality is refused too.
                if (!(2 * v.cutWidth < v.width))
                    throw Exception("Los dos brazos juntos deben ser más angostos que el ancho.");
                positive(v.cutWidth, "El ancho de los brazos");
                cutWithin(v.cutLength, v.length, "El largo de la base", "el largo");
                outline = UOutline(v.width, v.length, v.cutLength, v.cutWidth);
            }
            layout = MeshedOutline(outline, v.spacingAcross, v.spacingAlong, v.size);
            break;
        }
    }
    // Catches whatever the builder turned down that the checks above let through.
    if (layout.conductors.empty())
        throw Exception("Los valores de la forma no dan ninguna malla.");
    // Diagonals precede rods so that rods at every joint also cover the diagonals' crossings.
    if (v.diagonals)
        AddDiagonals(layout, v.size);
    if (v.rods) {
        positive(v.rods->length, "El largo de las barras");
        if (!(v.rods->diameter > 0) || !(v.rods->diameter <= 1))
            throw Exception("El diámetro de las barras debe ser mayor que 0 mm y no pasar de 1000 mm.");
        if (v.rods->every < 1 || v.rods->every > 1000)
            throw Exception("Las barras van cada 1 a 1000 uniones.");
        // Rods go in before the fence because AddRods skips a spot that already has one, and posts
        // bonded to the grid are stored among the same rods.
        AddRods(layout, v.rods->placement, v.rods->every, v.rods->length, v.rods->diameter);
    }
    if (v.fence) {
        const FenceShape& f = *v.fence;
        // A negative offset is allowed and puts the fence inside the outline.
        if (!(std::abs(f.offset) <= 1000))
            throw Exception("El cerco debe quedar a no más de 1000 m del contorno.");
        if (!(f.postSpacing >= 0.5) || !(f.postSpacing <= 1000))
            throw Exception("Los postes del cerco van cada 0,5 a 1000 m.");
        positive(f.postLength, "El largo de los postes");
        if (!(f.postDiameter > 0) || !(f.postDiameter <= 1))
            throw Exception("El diámetro de los postes debe ser mayor que 0 mm y no pasar de 1000 mm.");
        // An empty group passes and bonds the fence to the grid.
        if (f.group == "malla")
            throw Exception("\"malla\" es el nombre de la malla: un cerco aparte necesita otro nombre.");
        AddFence(layout, f);
    }
    return layout;
}

std::string LayoutSummary(const GridLayout& layout, const std::optional<LayoutSource>& source,
                          const NumberFormat& format)
{
    std::string what = "Trazado propio";
    // Edited wins over imported, and both over the shape, so a shape changed by hand no longer
    // goes by its shape's name.
    if (source && source->edited)
        what = "Trazado editado";
    else if (source && source->imported)
        what = "Trazado importado";
    else if (source && source->shape)
        what = ShapeName(source->shape->kind);
    const LayoutFigures f = MeasureLayout(layout);
    // The rod count includes posts bonded to the grid but not those of a separate group.
    return what + ": " + std::to_string(layout.conductors.size()) + " conductores, " +
           std::to_string(layout.rods.size()) + " barras, " + DigitsText(f.conductorLength, 0, format) + " m, " +
           DigitsText(f.area, 0, format) + " m²";
}

}  // namespace core
