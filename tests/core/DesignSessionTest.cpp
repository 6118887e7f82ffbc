// The entry session: what leaving a field stores, the rows a layer count
// shows, the empty-field check over them, and a calculation's partial writes.
#include "DesignSession.h"

#include "Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace core;

const NumberFormat kComma{",", "."};

// Example A typed into a fresh session, each layer field left.
DesignSession exampleA()
{
    DesignSession s(kComma);
    s.SetText(InputField::Largo, "20");
    s.SetText(InputField::NConductorLargo, "9");
    s.SetText(InputField::Ancho, "10");
    s.SetText(InputField::NConductorAncho, "5");
    s.SetText(InputField::NEstratos, "2");
    EXPECT_TRUE(s.TypeLayerCountKey(U'2'));
    s.ShowLayerRows();
    for (const auto& [field, text] : {std::pair{InputField::Rho1, "100"}, {InputField::Rho2, "300"},
                                      {InputField::Espesor1, "2"}}) {
        s.SetText(field, text);
        s.LeaveField(field);
    }
    s.SetText(InputField::Dosis, "14");
    return s;
}

std::string written(const DesignSession& s, std::size_t i) { return s.WrittenResults()[i].value_or("(none)"); }

TEST(DesignSession, StartsAsAFreshWindowAndChecksOnlyShownFields)
{
    DesignSession s(kComma);
    EXPECT_EQ(s.Text(InputField::Profundidad), "0,6");
    EXPECT_EQ(s.Text(InputField::Dosis), "7");
    EXPECT_EQ(s.ShownLayers(), 2);
    EXPECT_TRUE(s.MissingValues());

    DesignSession a = exampleA();
    EXPECT_FALSE(a.MissingValues());  // the hidden rows 3 and 4 are empty
    a.SetText(InputField::Rho2, "   ");
    EXPECT_FALSE(a.MissingValues());  // spaces are not empty
    // A count typed changes the rows only once they are shown.
    EXPECT_FALSE(a.TypeLayerCountKey(U'5'));
    EXPECT_TRUE(a.TypeLayerCountKey(U'3'));
    EXPECT_FALSE(a.Shown(InputField::Rho3));
    EXPECT_FALSE(a.MissingValues());
    a.ShowLayerRows();
    EXPECT_TRUE(a.Shown(InputField::Rho3));
    EXPECT_TRUE(a.Shown(InputField::Espesor2));
    EXPECT_FALSE(a.Shown(InputField::Espesor3));
    EXPECT_TRUE(a.MissingValues());
}

TEST(DesignSession, AResistivityCountsAsItWasWhenItsFieldWasLeft)
{
    DesignSession s = exampleA();
    s.Calculate();
    const std::string resistance = written(s, 3);
    EXPECT_EQ(written(s, 0), "190,00");
    EXPECT_EQ(written(s, 1), "207,58");
    EXPECT_EQ(written(s, 2), "11,53");

    s.SetText(InputField::Rho1, "500");  // typed, not left
    s.Calculate();
    EXPECT_EQ(written(s, 3), resistance);
    s.LeaveField(InputField::Rho1);
    s.Calculate();
    EXPECT_NE(written(s, 3), resistance);

    // A text that is no number stores nothing and says why.
    s.SetText(InputField::Rho2, "3x");
    EXPECT_THROW(s.LeaveField(InputField::Rho2), EConvertError);
    EXPECT_EQ(s.State().Rho[2], 300);
}

TEST(DesignSession, AFailedCalculationKeepsWhatItWrote)
{
    DesignSession s = exampleA();
    s.SetText(InputField::Rho1, "0");
    s.LeaveField(InputField::Rho1);
    EXPECT_THROW(s.Calculate(), EMathError);
    EXPECT_EQ(written(s, 0), "190,00");  // the bags come before the soil
    EXPECT_EQ(written(s, 1), "(none)");
    EXPECT_EQ(written(s, 3), "(none)");
}

TEST(DesignSession, OpeningAFileAndUsingASoilModelEnterAsTyped)
{
    DesignDocument d;
    d[InputField::NEstratos] = "3";
    d[InputField::Rho1] = "50";
    d[InputField::Rho2] = "abc";  // refused when typed: stays unstored
    d[InputField::Rho4] = "70";   // a hidden row is still stored
    d[InputField::Espesor1] = "1,5";
    d[InputField::Espesor2] = "4";
    d.shownLayers = 3;
    DesignSession s(kComma);
    s.Open(d);
    EXPECT_EQ(s.Text(InputField::Profundidad), "");
    EXPECT_EQ(s.ShownLayers(), 3);
    EXPECT_EQ(s.State().NEstratos, 3);
    EXPECT_EQ(s.State().Rho[1], 50);
    EXPECT_EQ(s.State().Rho[2], 0);
    EXPECT_EQ(s.State().Rho[4], 70);
    EXPECT_EQ(s.State().H[2], 5.5);

    LayeredSoil model;
    model.rho = {120.456, 40, 900};
    model.thickness = {2.5, 10.125};
    s.UseSoilModel(model);
    EXPECT_EQ(s.Text(InputField::NEstratos), "3");
    EXPECT_EQ(s.Text(InputField::Rho1), "120,46");
    EXPECT_EQ(s.Text(InputField::Espesor2), "10,13");
    EXPECT_EQ(s.State().Rho[1], 120.46);
    EXPECT_EQ(s.State().Rho[2], 40);
    EXPECT_EQ(s.State().H[2], 2.5 + 10.13);
}

}  // namespace
