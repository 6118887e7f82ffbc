#include "NumberText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace core;

namespace {

TEST(ChooseDecimalSymbol, OneCharacterOrPoint)
{
    EXPECT_EQ(ChooseDecimalSymbol(","), ",");
    EXPECT_EQ(ChooseDecimalSymbol("\xD9\xAB"), "\xD9\xAB");  // one character, two bytes
    EXPECT_EQ(ChooseDecimalSymbol(""), ".");
    EXPECT_EQ(ChooseDecimalSymbol(",,"), ".");
    EXPECT_EQ(ChooseDecimalSymbol(std::nullopt), ".");
}

TEST(ChooseGroupSymbol, OneCharacterNoneOrComma)
{
    EXPECT_EQ(ChooseGroupSymbol("."), ".");
    EXPECT_EQ(ChooseGroupSymbol("\xC2\xA0"), "\xC2\xA0");  // no-break space
    EXPECT_EQ(ChooseGroupSymbol(""), "");
    EXPECT_EQ(ChooseGroupSymbol("''"), ",");
    EXPECT_EQ(ChooseGroupSymbol(std::nullopt), ",");
}

}  // namespace
