// The layout as table rows: each cell typed into is refused as the layout
// file's reader refuses it, numbers read back to the same value, a change
// of kind keeps what the new kind can hold; and the shapes of the layout
// dialog from their values, with the values that make no grid refused.
#include "LayoutElements.h"
#include "LayoutFigures.h"
#include "LayoutSource.h"

#include "Errors.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

const NumberFormat kComma{",", "."};
const LayoutDefaults kDesign{0.6, 3, 0.0105, 0.016};

GridLayout sample()
{
    GridLayout layout = RectangleLayout({20, 10, 0.5, 3, 3, 0.01});
    layout.rods.push_back({{0, 0}, 0.5, 3, 0.016});
    MetalGroup& fence = GroupNamed(layout, "cerco");
    fence.conductors.push_back({{-2, -2}, {12, -2}, 0.3, 0.01});
    fence.rods.push_back({{-2, -2}, 0, 0.8, 0.05});
    layout.fences.push_back({{-2, -2}, {12, -2}, "cerco"});
    return layout;
}

std::string refusal(const LayoutElement& e, ElementColumn column, const std::string& text)
{
    try {
        EditElement(e, column, text, kComma, kDesign);
    } catch (const ElementError& error) {
        return error.what();
    }
    return "(accepted)";
}

}  // namespace

TEST(LayoutElements, RowsGiveBackTheLayoutAndTheirTextsReadBackExactly)
{
    const GridLayout layout = sample();
    const std::vector<LayoutElement> rows = ElementsOf(layout);
    EXPECT_EQ(LayoutOf(rows), layout);
    // A cell typed into changes that value only, to the last bit.
    for (const LayoutElement& row : rows) {
        LayoutElement moved = row;
        moved.a.x = 0.7;
        if (row.kind == ElementKind::Rod)
            moved.b = moved.a;
        EXPECT_EQ(EditElement(row, ElementColumn::X1, "0,7", kComma, kDesign), moved);
    }

    for (const LayoutElement& row : rows) {
        const LayoutElement read = ReadElement(ElementTextsOf(row, kComma), kComma, kDesign);
        EXPECT_EQ(read.kind, row.kind);
        EXPECT_EQ(read.a, row.a);
        EXPECT_EQ(read.b, row.b);
        EXPECT_NEAR(read.diameter, row.diameter, 1e-15);
    }
    EXPECT_EQ(ExactText(0.1, kComma), "0,1");
    EXPECT_EQ(ExactText(-12.5, kComma), "-12,5");
}

TEST(LayoutElements, CellsAreRefusedAsTheLayoutFileRefusesThem)
{
    const LayoutElement conductor{ElementKind::Conductor, {0, 0}, {10, 0}, 0.5, 0, 0.01, ""};
    const LayoutElement rod{ElementKind::Rod, {0, 0}, {0, 0}, 0.5, 3, 0.016, ""};
    const LayoutElement fence{ElementKind::Fence, {0, 0}, {10, 0}, 0, 0, 0, "norte"};
    const struct {
        const LayoutElement* row;
        ElementColumn column;
        const char* typed;
        const char* refusal;
    } cases[] = {
        {&conductor, ElementColumn::X2, "", "columna x2: falta el valor"},
        {&conductor, ElementColumn::X2, "1.0", "columna x2: \"1.0\" no es un número"},
        {&conductor, ElementColumn::Y1, "100001", "columna y1: \"100001\" está fuera de ±100000"},
        {&conductor, ElementColumn::X2, "0", "el conductor no tiene largo: sus extremos coinciden"},
        {&conductor, ElementColumn::Profundidad, "0", "columna profundidad: un conductor debe quedar enterrado, a más de 0 m"},
        {&conductor, ElementColumn::Largo, "3", "columna largo: solo una barra tiene largo"},
        {&conductor, ElementColumn::Diametro, "-1", "columna diametro: debe ser un número positivo de mm"},
        {&conductor, ElementColumn::Tipo, "cable", "columna tipo: \"cable\" no es conductor, barra ni cerco"},
        {&rod, ElementColumn::Profundidad, "-0,1", "columna profundidad: la cabeza de una barra no puede quedar sobre la superficie"},
        {&rod, ElementColumn::Largo, "0", "columna largo: una barra debe tener largo"},
        {&fence, ElementColumn::Profundidad, "1", "columna profundidad: una línea de cerco está en la superficie y no tiene profundidad"},
        {&fence, ElementColumn::X2, "0", "la línea de cerco no tiene largo: sus extremos coinciden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(*c.row, c.column, c.typed), c.refusal) << c.typed;

    // An empty value takes the design's; "malla" is the grid.
    EXPECT_EQ(EditElement(conductor, ElementColumn::Profundidad, "", kComma, kDesign).depth, 0.6);
    EXPECT_EQ(EditElement(fence, ElementColumn::Grupo, "Malla", kComma, kDesign).group, "");
}

TEST(LayoutElements, AChangeOfKindKeepsWhatTheNewKindHolds)
{
    const LayoutElement conductor{ElementKind::Conductor, {2, 3}, {10, 3}, 0.8, 0, 0.01, "g"};
    const LayoutElement rod = EditElement(conductor, ElementColumn::Tipo, "Barra", kComma, kDesign);
    EXPECT_EQ(rod, (LayoutElement{ElementKind::Rod, {2, 3}, {2, 3}, 0.8, 3, 0.016, "g"}));
    const LayoutElement fence = EditElement(rod, ElementColumn::Tipo, "cerco", kComma, kDesign);
    EXPECT_EQ(fence, (LayoutElement{ElementKind::Fence, {2, 3}, {3, 3}, 0, 0, 0, "g"}));
    const LayoutElement back = EditElement(fence, ElementColumn::Tipo, "conductor", kComma, kDesign);
    EXPECT_EQ(back, (LayoutElement{ElementKind::Conductor, {2, 3}, {3, 3}, 0.6, 0, 0.0105, "g"}));
}

TEST(LayoutElements, RowsThatAreNoLayoutSayWhy)
{
    std::vector<LayoutElement> rows = ElementsOf(sample());
    EXPECT_EQ(LayoutProblem(rows), std::nullopt);
    rows.push_back({ElementKind::Fence, {0, 0}, {1, 0}, 0, 0, 0, "sur"});
    EXPECT_EQ(LayoutProblem(rows), "el grupo \"sur\" no tiene conductores ni barras en el trazado");
    EXPECT_EQ(LayoutProblem({{ElementKind::Rod, {0, 0}, {0, 0}, 0.5, 3, 0.016, ""}}),
              "el trazado no tiene conductores de la malla");
}

TEST(LayoutSource, ShapesFromTheirValues)
{
    ShapeValues rectangle;
    rectangle.width = 40;
    rectangle.length = 60;
    rectangle.nAcross = 5;
    rectangle.nAlong = 7;
    EXPECT_EQ(LayoutOfShape(rectangle), RectangleLayout({60, 40, 0.5, 5, 7, 0.0105}));

    // IEEE Std 80 Annex B Example 4: an L of 70 × 105 m less 35 × 70 m, 7 m meshes.
    ShapeValues l;
    l.kind = ShapeKind::L;
    l.width = 70;
    l.length = 105;
    l.cutWidth = 35;
    l.cutLength = 70;
    l.spacingAcross = l.spacingAlong = 7;
    const LayoutFigures f = MeasureLayout(LayoutOfShape(l));
    EXPECT_NEAR(f.conductorLength, 1575, 1e-9);
    EXPECT_NEAR(f.area, 4900, 1e-9);

    ShapeValues fenced = rectangle;
    fenced.fence = FenceShape{1, 5, 0.8, 0.05, "cerco"};
    fenced.rods = ShapeRods{RodPlacement::Corners, 1, 3, 0.016};
    const GridLayout g = LayoutOfShape(fenced);
    EXPECT_EQ(g.rods.size(), 4u);
    ASSERT_EQ(g.separate.size(), 1u);
    EXPECT_EQ(g.separate[0].rods.size(), 2u * (42 / 5 + 1) + 2u * (62 / 5 + 1));  // posts every 5 m or closer
    EXPECT_EQ(g.fences.size(), 4u);
}

TEST(LayoutSource, ValuesThatMakeNoGridAreRefused)
{
    const auto refusal = [](ShapeValues v) {
        try {
            LayoutOfShape(v);
        } catch (const Exception& error) {
            return std::string(error.what());
        }
        return std::string("(accepted)");
    };
    ShapeValues v;
    v.kind = ShapeKind::L;
    v.cutWidth = 40;
    EXPECT_EQ(refusal(v), "El ancho de la escotadura debe ser menor que el ancho.");
    v.cutWidth = 20;
    v.spacingAlong = 0.01;
    EXPECT_EQ(refusal(v), "La separación a lo largo da más de 1000 conductores.");
    v.kind = ShapeKind::Tightened;
    v.ratio = 0.5;
    EXPECT_EQ(refusal(v), "La razón de ajuste debe estar entre 1 y 10.");
    v.kind = ShapeKind::Rectangle;
    v.nAcross = 1;
    EXPECT_EQ(refusal(v), "Los conductores a lo ancho deben ser de 2 a 1000.");
    v.nAcross = 5;
    v.fence = FenceShape{1, 3, 0.8, 0.05, "malla"};
    EXPECT_EQ(refusal(v), "\"malla\" es el nombre de la malla: un cerco aparte necesita otro nombre.");
}
