// Layouts from DXF drawings written here: every entity kind on its layer,
// units, depths from z, endpoints joined within the tolerance, separate
// metal by layer, the program's own layer names, and bad files refused by
// their line.
#include "DxfLayout.h"
#include "LayoutFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

using namespace core;

namespace {

// A drawing's text, group by group.
class Dxf {
public:
    // Writes a whole HEADER section, closed by its own ENDSEC, so it has to come before Begin.
    // Like the other building methods it returns the object itself, which lets a drawing be
    // written as one chained expression.
    Dxf& Units(int insunits)
    {
        text_ += "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n9\n$INSUNITS\n70\n";
        text_ += std::to_string(insunits);
        text_ += "\n0\nENDSEC\n";
        return *this;
    }
    Dxf& Begin()
    {
        text_ += "0\nSECTION\n2\nENTITIES\n";
        return *this;
    }
    Dxf& Line(const char* layer, double x1, double y1, double x2, double y2, double z = 0)
    {
        text_ += "0\nLINE\n8\n";
        text_ += layer;
        const std::pair<int, double> groups[] = {{10, x1}, {20, y1}, {30, z}, {11, x2}, {21, y2}, {31, z}};
        for (const auto& [code, value] : groups) {
            text_ += "\n";
            text_ += std::to_string(code);
            text_ += "\n";
            text_ += std::to_string(value);
        }
        text_ += "\n";
        return *this;
    }
    // Appends raw groups as they are. They must end in a newline, because whatever is added next
    // begins with a group code.
    Dxf& Entity(const std::string& groups)
    {
        text_ += groups;
        return *this;
    }
    // Returns a finished copy and leaves text_ without the ending.
    std::string End() { return text_ + "0\nENDSEC\n0\nEOF\n"; }

private:
    std::string text_;
};

// Runs the whole import on the default mapping: one entry per layer, in the order of
// drawing.layers. The chord goes to ReadDxf before metresPerUnit is applied.
DxfImport imported(const std::string& text, double metresPerUnit = 1, double chord = 1)
{
    const DxfDrawing drawing = ReadDxf(text, chord);
    std::vector<LayerMapping> mapping;
    for (const DxfLayer& layer : drawing.layers)
        mapping.push_back(DefaultLayerMapping(layer.name));
    DxfImportSettings settings;
    settings.metresPerUnit = metresPerUnit;
    return LayoutFromDxf(drawing, mapping, settings);
}

// Catches DxfError alone, so another kind of exception fails the test by itself. An accepted
// drawing gives a text that matches no expected message.
std::string refusal(const std::string& text)
{
    try {
        imported(text);
    } catch (const DxfError& error) {
        return error.what();
    }
    return "(accepted)";
}

}  // namespace

TEST(DxfLayout, EveryEntityKindReachesItsLayer)
{
    const std::string text =
        Dxf()
            .Begin()
            .Line("MALLA-1", 0, 0, 20, 0)
            // A closed LWPOLYLINE, its first edge a half circle (bulge 1).
            .Entity("0\nLWPOLYLINE\n8\nMALLA-1\n90\n3\n70\n1\n10\n20\n20\n0\n42\n1\n10\n20\n20\n10\n10\n0\n20\n10\n")
            // A 3D polyline 0,8 m down.
            .Entity("0\nPOLYLINE\n8\nCONDUCTORES\n66\n1\n70\n8\n10\n0\n20\n0\n30\n0\n"
                    "0\nVERTEX\n8\nCONDUCTORES\n10\n0\n20\n20\n30\n-0.8\n70\n32\n"
                    "0\nVERTEX\n8\nCONDUCTORES\n10\n20\n20\n20\n30\n-0.8\n70\n32\n0\nSEQEND\n")
            .Entity("0\nARC\n8\nMALLA-1\n10\n10\n20\n30\n30\n0\n40\n5\n50\n0\n51\n180\n")
            .Entity("0\nCIRCLE\n8\nBARRAS\n10\n0\n20\n0\n30\n0\n40\n0.1\n")
            .Entity("0\nPOINT\n8\nBARRAS\n10\n20\n20\n0\n30\n0\n")
            .Entity("0\nINSERT\n8\nBARRAS\n2\nBARRA\n10\n20\n20\n20\n30\n0\n")
            .Entity("0\nTEXT\n8\nTEXTOS\n10\n0\n20\n0\n40\n1\n1\nNada\n")
            .End();
    const DxfDrawing drawing = ReadDxf(text, 1);
    // TEXTOS holds nothing but a TEXT and makes no layer. The three others stand in order of first
    // appearance, which the indices below rely on.
    ASSERT_EQ(drawing.layers.size(), 3u);
    EXPECT_EQ(drawing.layers[0].name, "MALLA-1");
    EXPECT_EQ(drawing.layers[0].Count(DxfKind::Line), 1u);
    EXPECT_EQ(drawing.layers[0].Count(DxfKind::Polyline), 1u);
    EXPECT_EQ(drawing.layers[0].Count(DxfKind::Arc), 1u);
    EXPECT_EQ(drawing.layers[2].Count(DxfKind::Circle) + drawing.layers[2].Count(DxfKind::Point) +
                  drawing.layers[2].Count(DxfKind::Insert),
              3u);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. The edge from
    // (20; 0) to (20; 10) thus has radius 5 round (20; 5).
    EXPECT_EQ(drawing.bulges, 1u);
    EXPECT_TRUE(drawing.layers[1].hasZ);

    const DxfImport in = imported(text);
    const GridLayout& l = in.layout;
    // The circle, the point and the block insert on BARRAS give one rod each.
    EXPECT_EQ(l.rods.size(), 3u);
    // The half circle round (20; 5) bulges to x > 20 in chords of at most
    // 1 m; the arc round (10; 30) is 16 chords; the 3D polyline lies at
    // 0,8 m, the rest at the depth asked.
    const auto onCircle = [](const LayoutConductor& c, double x, double y) {
        return std::abs(std::hypot(c.a.x - x, c.a.y - y) - 5) < 1e-9 && std::abs(std::hypot(c.b.x - x, c.b.y - y) - 5) < 1e-9;
    };
    double bulge = 0;
    int arc = 0;
    for (const LayoutConductor& c : l.conductors) {
        const double length = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
        // If the bulge were read as a straight edge, that edge would pass this filter with a
        // length of 10 and fail the limit below. If it curved to the wrong side, the sum would
        // fall short of 5π.
        if (onCircle(c, 20, 5) && c.a.x >= 20 - 1e-9 && c.b.x >= 20 - 1e-9) {
            EXPECT_LE(length, 1 + 1e-9);
            bulge += length;
        }
        arc += onCircle(c, 10, 30);
        // Only the 3D polyline has both ends at y = 20, so that tells it apart. Its vertices' z of
        // -0.8 becomes a depth of 0.8.
        EXPECT_DOUBLE_EQ(c.depth, c.a.y == 20 && c.b.y == 20 ? 0.8 : 0.5);
    }
    // Sixteen equal chords would add up to 15.683 against an arc of 15.708, well within the
    // tolerance.
    EXPECT_NEAR(bulge, std::numbers::pi * 5, 0.1);
    // The arc is 15.708 long, so chords of at most 1 need 16 pieces.
    EXPECT_EQ(arc, 16);
}

TEST(DxfLayout, UnitsJoinsSeparateMetalAndTheProgramsOwnNames)
{
    // Millimetres; a 10 m square whose last corner misses by 0,4 mm; a
    // crossing; two groups of separate metal with their fence lines.
    const std::string text = Dxf()
                                 .Units(4)
                                 .Begin()
                                 .Line("CONDUCTORES", 0, 0, 10000, 0)
                                 .Line("CONDUCTORES", 10000, 0, 10000, 10000)
                                 .Line("CONDUCTORES", 10000, 10000, 0, 10000)
                                 .Line("CONDUCTORES", 0, 10000, 0.4, 0)
                                 .Line("CONDUCTORES", 5000, 0, 5000, 10000)
                                 .Line("CONDUCTORES", 0, 5000, 10000, 5000)
                                 .Line("CONDUCTORES", 0, 0, 10000, 0)  // laid twice
                                 .Line("METAL-norte", -2000, 12000, 12000, 12000)
                                 .Line("CERCO-norte", -2000, 11000, 12000, 11000)
                                 .Line("METAL-sur", -2000, -2000, 12000, -2000)
                                 .Line("CERCO", 1000, 1000, 9000, 1000)
                                 .Line("TEXTOS", 0, 0, 1, 1)
                                 .End();
    const DxfDrawing drawing = ReadDxf(text, 1000);
    // The unit is optional, so it is asserted before the next line dereferences it.
    ASSERT_EQ(drawing.insunits, 4);
    const DxfImport in = imported(text, *MetresPerDxfUnit(*drawing.insunits));
    const GridLayout& l = in.layout;
    EXPECT_EQ(in.joined, 1u);
    EXPECT_EQ(in.merged, 1u);
    // Seven lines are drawn on CONDUCTORES and one repeats another. The crossing lines stay whole
    // instead of being split where they meet.
    EXPECT_EQ(l.conductors.size(), 6u);
    const LayoutFigures f = MeasureLayout(l);
    EXPECT_NEAR(f.area, 100, 1e-9);
    // Six conductors of 10 m. The tolerance is tight enough to notice the join: left at 0.4 mm,
    // the last side would be about 8e-9 m too long.
    EXPECT_NEAR(f.conductorLength, 60, 1e-9);
    ASSERT_EQ(l.separate.size(), 2u);
    // The group's name is what follows the hyphen in the layer's name. A fence on plain CERCO has
    // no such part and gets an empty group.
    EXPECT_EQ(l.separate[0].name, "norte");
    EXPECT_EQ(l.separate[1].name, "sur");
    ASSERT_EQ(l.fences.size(), 2u);
    EXPECT_EQ(l.fences[0].group, "norte");
    EXPECT_EQ(l.fences[1].group, "");
    // Drawn at y = 12000 mm, which shows that the scale reaches separate metal too.
    EXPECT_DOUBLE_EQ(l.separate[0].conductors[0].a.y, 12);

    EXPECT_EQ(MetresPerDxfUnit(2), 0.3048);
    EXPECT_EQ(MetresPerDxfUnit(1), 0.0254);
    // Code 0 means a drawing without units, so the result is empty and a caller must check it
    // before use.
    EXPECT_FALSE(MetresPerDxfUnit(0));
}

TEST(DxfLayout, BadDrawingsAreRefusedByTheirLine)
{
    // Lines are counted from 1, and faults of the drawing as a whole name none. A bad value is
    // blamed on its own line, while an unfinished polyline or an arc without radius is blamed on
    // the line where the entity starts. The binary case passes its length, 22, because its text
    // ends in a zero byte that a plain C string would drop.
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"empty", "", "el archivo está vacío"},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "es un DXF binario: guárdelo como DXF ASCII"},
        {"no group code", "0\nSECTION\nx\nENTITIES\n", "línea 3: se esperaba un código de grupo y hay «x»"},
        {"cut in half", "0\nSECTION\n2\n", "línea 3: el código de grupo no tiene valor: el archivo está cortado"},
        {"a coordinate that is no number", Dxf().Begin().Entity("0\nLINE\n8\nMALLA\n10\nabc\n").End(),
         "línea 10: «abc» no es un número (código 10)"},
        {"far away", Dxf().Begin().Line("MALLA", 0, 0, 2e9, 0).End(),
         "línea 16: «2000000000.000000» está demasiado lejos del origen"},
        {"a polyline without its end", Dxf().Begin().Entity("0\nPOLYLINE\n8\nMALLA\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n").End(),
         "línea 5: la polilínea no termina con SEQEND"},
        {"no entities", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n",
         "el dibujo no tiene líneas, polilíneas, arcos, círculos, puntos ni bloques"},
        {"no grid conductor", Dxf().Begin().Line("OTRA", 0, 0, 10, 0).End(),
         "ninguna capa asignada a los conductores de la malla tiene líneas"},
        {"outside a section", "0\nLINE\n", "línea 1: «LINE» fuera de una sección"},
        {"an arc without radius", Dxf().Begin().Entity("0\nARC\n8\nMALLA\n10\n0\n20\n0\n").End(), "línea 5: el arco no tiene radio"},
    };
    // The full message is compared, so a change of wording or of line breaks the case. The name
    // tells which one failed, and the rest still run.
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.text), c.message) << c.name;
}
