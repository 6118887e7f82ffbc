// The Wenner forward models against each other, the probe-depth formula,
// and the two-layer fit on published readings and on synthetic ones.
#include "CheckedMath.h"
#include "SoilFit.h"
#include "SoilReadings.h"
#include "WennerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace core;

TEST(WennerModel, ImageSeriesAgreesWithTheHankelTransform)
{
    for (double contrast : {0.01, 0.1, 0.5, 2.0, 10.0, 100.0}) {
        for (double aOverH : {0.25, 1.0, 4.0, 16.0, 64.0, 128.0}) {
            const double h = 2;
            const double a = aOverH * h;
            const double images = WennerTwoLayerImages(100, 100 * contrast, h, a);
            const double hankel = WennerLayered({{100, 100 * contrast}, {h}}, a);
            EXPECT_NEAR(images / hankel, 1, 1e-5) << "contrast " << contrast << ", a/h " << aOverH;
        }
    }
    // Uniform soil reads its own resistivity; three layers sit between their extremes.
    EXPECT_DOUBLE_EQ(WennerTwoLayerImages(300, 300, 1, 10), 300);
    const double three = WennerLayered({{100, 1000, 50}, {2, 5}}, 8);
    EXPECT_GT(three, 50);
    EXPECT_LT(three, 1000);
}

TEST(WennerModel, ProbeDepthFormula)
{
    const double shallow = WennerApparentResistivity(10, 5, 0);
    EXPECT_NEAR(shallow, 2 * kPi * 10 * 5, 1e-9);
    EXPECT_NEAR(WennerApparentResistivity(10, 5, 0.01) / shallow, 1, 1e-5);
    EXPECT_GT(WennerApparentResistivity(10, 5, 2), shallow);  // deeper probes read lower R for the same soil
}

TEST(SoilFit, RecoversThePublishedModels)
{
    const struct {
        const char* name;
        std::vector<WennerReading> readings;
        double rho1, rho2, h;
    } cases[] = {
        {"1000 over 200 at 5 m",
         {{1, 996}, {2, 974}, {4, 858}, {6, 696}, {8, 549}, {12, 361}, {16, 276}, {22, 230}, {32, 210}},
         1000,
         200,
         5},
        {"700 over 180 at 2,5 m",
         {{1, 684}, {2, 611}, {4, 415}, {6, 294}, {8, 237}, {16, 189}, {32, 182}},
         700,
         180,
         2.5},
    };
    for (const auto& c : cases) {
        const TwoLayerFit fit = FitTwoLayers(c.readings);
        ASSERT_TRUE(fit.found) << c.name;
        EXPECT_NEAR(fit.rho1 / c.rho1, 1, 0.03) << c.name;
        EXPECT_NEAR(fit.rho2 / c.rho2, 1, 0.03) << c.name;
        EXPECT_NEAR(fit.h / c.h, 1, 0.05) << c.name;
        EXPECT_LT(fit.rmsPercent, 1) << c.name;
        EXPECT_EQ(fit.residualsPercent.size(), c.readings.size());
        for (double u : fit.uncertainty)
            EXPECT_LT(u, 0.05) << c.name;
    }
}

TEST(SoilFit, SyntheticRoundTripsWithNoise)
{
    std::mt19937 random(20261216);
    std::normal_distribution<double> noise(0, 0.03);
    const std::vector<double> spacings{0.5, 1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
    for (double contrast : {0.01, 0.1, 0.3, 3.0, 10.0, 100.0}) {
        const double rho1 = 200;
        const double rho2 = rho1 * contrast;
        const double h = 3;
        std::vector<WennerReading> readings;
        for (double a : spacings)
            readings.push_back({a, WennerTwoLayerImages(rho1, rho2, h, a) * (1 + noise(random))});
        const TwoLayerFit fit = FitTwoLayers(readings);
        ASSERT_TRUE(fit.found) << contrast;
        EXPECT_NEAR(std::log(fit.rho1 / rho1), 0, 0.15) << contrast;
        EXPECT_NEAR(std::log(fit.rho2 / rho2), 0, 0.5) << contrast;
        EXPECT_NEAR(std::log(fit.h / h), 0, 0.4) << contrast;
        EXPECT_LT(fit.rmsPercent, 6) << contrast;
    }
    // A uniform soil gives two layers of about the same resistivity.
    std::vector<WennerReading> uniform;
    for (double a : spacings)
        uniform.push_back({a, 150 * (1 + noise(random))});
    const TwoLayerFit flat = FitTwoLayers(uniform);
    ASSERT_TRUE(flat.found);
    EXPECT_NEAR(flat.rho1 / flat.rho2, 1, 0.15);
}

TEST(SoilFit, ThreeLayersAreRecoveredAndOfferedOnlyWhenTheyExplainMuchMore)
{
    std::mt19937 random(20261217);
    std::normal_distribution<double> noise(0, 0.02);
    const std::vector<double> spacings{0.5, 1, 1.5, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48};
    const struct {
        LayeredSoil soil;
    } models[] = {
        {{{100, 1000, 50}, {2, 5}}},   // a resistive middle layer
        {{{800, 80, 2000}, {1.5, 6}}},  // a conductive one
    };
    for (const auto& [soil] : models) {
        std::vector<WennerReading> readings;
        for (double a : spacings)
            readings.push_back({a, WennerLayered(soil, a) * (1 + noise(random))});
        const TwoLayerFit two = FitTwoLayers(readings);
        const ThreeLayerFit three = FitThreeLayers(readings);
        ASSERT_TRUE(three.found) << soil.rho[1];
        EXPECT_NEAR(std::log(three.rho1 / soil.rho[0]), 0, 0.15) << soil.rho[1];
        EXPECT_NEAR(std::log(three.rho3 / soil.rho[2]), 0, 0.5) << soil.rho[1];
        EXPECT_NEAR(std::log(three.h1 / soil.thickness[0]), 0, 0.4) << soil.rho[1];
        EXPECT_LT(three.rmsPercent, 4) << soil.rho[1];
        EXPECT_TRUE(OfferThreeLayers(two, three, readings.size())) << two.rmsPercent << " " << three.rmsPercent;
    }
    // Readings of two layers: a third one explains nothing more.
    for (double contrast : {0.2, 5.0}) {
        std::vector<WennerReading> readings;
        for (double a : spacings)
            readings.push_back({a, WennerTwoLayerImages(300, 300 * contrast, 3, a) * (1 + noise(random))});
        const TwoLayerFit two = FitTwoLayers(readings);
        const ThreeLayerFit three = FitThreeLayers(readings);
        EXPECT_FALSE(OfferThreeLayers(two, three, readings.size()))
            << contrast << ": " << two.rmsPercent << " against " << three.rmsPercent;
    }
    // Too few spacings for five parameters.
    const std::vector<WennerReading> few{{1, 100}, {2, 120}, {4, 150}, {8, 160}, {16, 170}};
    EXPECT_FALSE(FitThreeLayers(few).found);
}

TEST(SoilFit, AReadingFarOffTheCurveIsFlagged)
{
    std::vector<WennerReading> readings;
    for (double a : {1.0, 2.0, 4.0, 6.0, 8.0, 12.0, 16.0, 22.0, 32.0})
        readings.push_back({a, WennerTwoLayerImages(1000, 200, 5, a)});
    readings[4].rhoApparent *= 1.3;
    const TwoLayerFit fit = FitTwoLayers(readings);
    ASSERT_TRUE(fit.found);
    for (std::size_t i = 0; i < readings.size(); ++i)
        EXPECT_EQ(fit.flagged[i], i == 4) << i;
}

TEST(SoilReadings, BadValuesNameTheirRowAndColumn)
{
    const NumberFormat comma{",", "."};
    const struct {
        ReadingTexts row;
        const char* message;
    } cases[] = {
        {{"A", "x", "10", ""}, "fila 2, columna a (m): \"x\" no es un número"},
        {{"A", "", "10", ""}, "fila 2, columna a (m): (vacío) no es un número"},
        {{"A", "-2", "10", ""}, "fila 2, columna a (m): debe ser mayor que cero"},
        {{"A", "2", "0", ""}, "fila 2, columna R (Ω): debe ser mayor que cero"},
        {{"A", "2", "1E9", ""}, "fila 2, columna R (Ω): es demasiado grande para una medición"},
        {{"A", "5000", "10", ""}, "fila 2, columna a (m): es demasiado grande para una medición"},
        {{"A", "0,05", "10", ""}, "fila 2, columna a (m): es demasiado pequeña para una medición"},
        {{"A", "2", "10", "-0,1"}, "fila 2, columna b (m): no puede ser negativa"},
        {{"A", "2", "10", "3"}, "fila 2, columna b (m): debe ser menor que la separación a"},
        {{"A", "2", "10", "2.5"}, "fila 2, columna b (m): \"2.5\" no es un número"},
    };
    for (const auto& c : cases) {
        const std::vector<ReadingTexts> rows{{"A", "1", "100", ""}, c.row};
        try {
            PrepareReadings(rows, ReadingValue::Resistance, comma);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ReadingError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SoilReadings, ResistancesAveragedPerSpacingWithWarnings)
{
    const NumberFormat comma{",", "."};
    const std::vector<ReadingTexts> rows{
        {"N", "0,5", "100", ""}, {"N", "2", "10", ""}, {"N", "2", "12", ""},
        {"N", "1", "20", "0,1"},  // out of order, and probes deeper than a/20
        {"S", "4", "5", ""},
    };
    const PreparedReadings prepared = PrepareReadings(rows, ReadingValue::Resistance, comma);
    ASSERT_EQ(prepared.readings.size(), 4u);  // 0,5, 1, 2 and 4 m
    EXPECT_DOUBLE_EQ(prepared.readings[0].rhoApparent, 2 * static_cast<double>(kPi) * 0.5 * 100);
    EXPECT_DOUBLE_EQ(prepared.readings[2].rhoApparent, 2 * static_cast<double>(kPi) * 2 * 11);  // the mean of 10 and 12
    EXPECT_DOUBLE_EQ(prepared.readings[1].rhoApparent, WennerApparentResistivity(1, 20, 0.1));
    const std::vector<std::string> expected{
        "Fila 4: la profundidad de los electrodos supera a/20; se corrige con la fórmula de electrodos profundos.",
        "Recorrido N: las separaciones no están en orden creciente.",
        "Recorrido N: la separación 2,00 m se repite; se usa el promedio de sus lecturas.",
        "Hay separaciones menores que 1 m: dependen mucho de la posición y la profundidad de los electrodos.",
    };
    EXPECT_EQ(prepared.warnings, expected);

    const std::vector<ReadingTexts> few{{"", "2", "300", ""}, {"", "4", "250", ""}};
    const PreparedReadings sparse = PrepareReadings(few, ReadingValue::ApparentResistivity, comma);
    EXPECT_DOUBLE_EQ(sparse.readings[1].rhoApparent, 250);
    EXPECT_EQ(sparse.warnings,
              std::vector<std::string>{"Hay menos de 4 separaciones distintas: el modelo queda poco determinado."});
}
