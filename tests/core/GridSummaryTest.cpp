// The grid view's spacings and total conductor length, and the entry rules
// the window and zendrilo-calc share.
#include "core/DesignEntry.h"
#include "core/Errors.h"
#include "core/GridSummary.h"
#include "core/NumberText.h"

#include "support/SymbolScope.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core;

namespace {

// The grid view's three figures from the texts it copies, in its order.
struct Summary {
    double spacingLargo = 0;
    std::string spacingAnchoText;
    std::string spacingLargoText;
    std::string totalLengthText;
};

Summary SummarizeGrid(const char* ancho, const char* nAncho, const char* largo, const char* nLargo)
{
    Summary s;
    s.spacingAnchoText = SpacingText(ConductorSpacing(ParseReal(ancho), ParseReal(nAncho)));
    s.spacingLargo = ConductorSpacing(ParseReal(largo), ParseReal(nLargo));
    s.spacingLargoText = SpacingText(s.spacingLargo);
    s.totalLengthText =
        TotalLengthText(TotalConductorLength(ParseReal(largo), ParseReal(nAncho), ParseReal(ancho), ParseReal(nLargo)));
    return s;
}

}  // namespace

TEST(GridSummary, SpacingsAndTotalAsTheGridViewShowsThem)
{
    SymbolScope symbols(",", ".");
    const struct {
        const char *ancho, *nAncho, *largo, *nLargo;
        const char *spacingAncho, *spacingLargo, *total;
    } cases[] = {
        {"30", "6", "50", "4", "6,00", "16,67", "420,00"},
        {"1000", "4", "10", "2", "333,30", "10,00", "2.040,00"},  // four significant digits
        {"30", "0", "50", "4", "-30,00", "16,67", "120,00"},      // count 0 divides by -1
        {"100000", "3", "1000", "3", "5E04", "500,00", "303.000,00"},
    };
    for (const auto& c : cases) {
        const Summary s = SummarizeGrid(c.ancho, c.nAncho, c.largo, c.nLargo);
        EXPECT_EQ(s.spacingAnchoText, c.spacingAncho) << c.ancho;
        EXPECT_EQ(s.spacingLargoText, c.spacingLargo) << c.largo;
        EXPECT_EQ(s.totalLengthText, c.total) << c.ancho;
    }
    EXPECT_DOUBLE_EQ(SummarizeGrid("30", "6", "50", "4").spacingLargo, 50.0 / 3);
}

TEST(GridSummary, FailsAtTheFirstBadFigure)
{
    SymbolScope symbols(",", ".");
    EXPECT_THROW(SummarizeGrid("30", "1", "50", "4"), EZeroDivide);
    EXPECT_THROW(SummarizeGrid("0", "1", "50", "4"), EInvalidOp);
    EXPECT_THROW(SummarizeGrid("30", "6", "5.0", "4"), EConvertError);
}

TEST(DesignEntry, EmptyFieldCheckAndLayerRows)
{
    const std::vector<EntryField> hiddenEmpty{{0, true, false}, {3, false, true}, {kResultTag, true, true}};
    EXPECT_FALSE(CamposVacios(hiddenEmpty));
    const std::vector<EntryField> visibleEmpty{{0, true, false}, {1, true, true}};
    EXPECT_TRUE(CamposVacios(visibleEmpty));

    EXPECT_EQ(ShownLayerCount(0), 2);
    EXPECT_EQ(ShownLayerCount(4), 4);
    EXPECT_TRUE(ResistivityRowShown(3, 3));
    EXPECT_FALSE(ThicknessRowShown(3, 3));
    EXPECT_EQ(LayerCountOfKey(U'3'), 3);
    EXPECT_FALSE(LayerCountOfKey(U'5'));
    EXPECT_FALSE(LayerCountOfKey(U'1'));
    EXPECT_EQ(DoseItemWithCode("56")->label, "4.0 bolsa por metro lineal");
    EXPECT_FALSE(DoseItemWithCode("10"));
}
