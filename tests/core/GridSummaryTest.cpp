// The grid view's spacings and total conductor length, and the entry rules
// the window and zendrilo-calc share.
#include "DesignEntry.h"
#include "DoseTable.h"
#include "Errors.h"
#include "GridSummary.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core;

namespace {

const NumberFormat kComma{",", "."};

// Takes each side followed by its own count, while SummarizeGrid's input lists them in another
// order. All four are plain text, so the compiler would not notice a swap here.
GridFigures summarize(const char* ancho, const char* nAncho, const char* largo, const char* nLargo)
{
    return SummarizeGrid({largo, nAncho, ancho, nLargo}, kComma);
}

// Rethrows the stored exception to test its type, so a class derived from Error matches too. The
// Failed check comes first because rethrowing a null exception pointer is undefined.
template <typename Error>
bool failedWith(const GridFigure& figure)
{
    if (!figure.Failed())
        return false;
    try {
        std::rethrow_exception(figure.failure);
    } catch (const Error&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

TEST(GridSummary, SpacingsAndTotalAsTheGridViewShowsThem)
{
    // A spacing is the side over its count less one, and the total multiplies each side by the
    // other side's count: 30 / 5 = 6, 50 / 3 = 16,67 and 30 * 4 + 50 * 6 = 420.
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
        const GridFigures s = summarize(c.ancho, c.nAncho, c.largo, c.nLargo);
        EXPECT_EQ(s.spacingAncho.text, c.spacingAncho) << c.ancho;
        EXPECT_EQ(s.spacingLargo.text, c.spacingLargo) << c.largo;
        EXPECT_EQ(s.totalLength.text, c.total) << c.ancho;
    }
    // The value keeps full precision; only the text is rounded.
    EXPECT_DOUBLE_EQ(summarize("30", "6", "50", "4").spacingLargo.value, 50.0 / 3);
}

TEST(GridSummary, EachFigureFailsOnItsOwn)
{
    const GridFigures one = summarize("30", "1", "50", "4");
    EXPECT_TRUE(failedWith<EZeroDivide>(one.spacingAncho));
    EXPECT_EQ(one.spacingLargo.text, "16,67");
    EXPECT_EQ(one.totalLength.text, "170,00");
    // Zero over zero is an invalid operation, unlike 30 over zero above.
    EXPECT_TRUE(failedWith<EInvalidOp>(summarize("0", "1", "50", "4").spacingAncho));
    // With a comma as decimal symbol 5.0 is refused, which fails just the two figures that use
    // that side.
    const GridFigures point = summarize("30", "6", "5.0", "4");
    EXPECT_FALSE(point.spacingAncho.Failed());
    EXPECT_TRUE(failedWith<EConvertError>(point.spacingLargo));
    EXPECT_TRUE(failedWith<EConvertError>(point.totalLength));
}

TEST(DoseTable, CodesLabelsAndFactors)
{
    EXPECT_EQ(DoseWithCode("56")->label, "4.0 bolsa por metro lineal");
    EXPECT_FALSE(DoseWithCode("10"));
    EXPECT_EQ(DoseFor(28).divisor, 30);
    // Comparing addresses shows that a dose without an entry yields the shared fallback object
    // itself.
    EXPECT_EQ(&DoseFor(10), &kOtherDose);
}
