// Invariant general number format, parsing and rounding.
#include "runtime/json/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

using namespace VantrelModules::JSON;

TEST(NumberFormat, GeneralFormatMatchesInvariantCulture) {
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    const Case cases[] = {
        {0.5, 15, "0.5"},
        {0.1f, 15, "0.100000001490116"},
        {0.1f, 7, "0.1"},
        {1e20, 15, "1E+20"},
        {1.5e20, 15, "1.5E+20"},
        {1e15, 15, "1E+15"},
        {123456789012345.0, 15, "123456789012345"},
        {1234567890123456.0, 15, "1.23456789012346E+15"},
        {0.0001, 15, "0.0001"},
        {0.00001, 15, "1E-05"},
        {-2.5e-7, 15, "-2.5E-07"},
        {1e100, 15, "1E+100"},
        {42, 15, "42"},
        {-7, 15, "-7"},
        {-0.0, 15, "0"},
        {1.0 / 3.0, 15, "0.333333333333333"},
        {2.0 / 3.0, 15, "0.666666666666667"},
        {100.25, 15, "100.25"},
        {12345678, 7, "1.234568E+07"},
        {9007199254740993.0, 15, "9.00719925474099E+15"},
        {std::numeric_limits<double>::quiet_NaN(), 15, "NaN"},
        {std::numeric_limits<double>::infinity(), 15, "Infinity"},
        {-std::numeric_limits<double>::infinity(), 15, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.value, c.precision), c.text) << c.text;
}

// Fifteen digits would round the largest doubles up past the largest, and the text would read
// back as infinity (or be refused); those values keep the digits that read back exactly.
TEST(NumberFormat, TheLargestDoublesReadBackAsThemselves) {
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(FormatGeneral(largest, 15), "1.7976931348623157E+308");
    EXPECT_EQ(FormatGeneral(-largest, 15), "-1.7976931348623157E+308");
    for (double value : {largest, -largest, std::nextafter(largest, 0.0)}) {
        EXPECT_EQ(ParseDouble(FormatGeneral(value, 15)), value) << FormatGeneral(value, 15);
    }
    // Below them, fifteen digits stay finite, though (as everywhere) not always exact.
    EXPECT_TRUE(ParseDouble(FormatGeneral(1.797693134862315e308, 15)));
    EXPECT_EQ(FormatGeneral(1.7976931348623e308, 15), "1.7976931348623E+308");
    EXPECT_EQ(FormatGeneral(1e308, 15), "1E+308");
}

TEST(NumberFormat, ParseDoubleAcceptsOnlyInvariantNumbers) {
    EXPECT_EQ(ParseDouble("2.5"), 2.5);
    EXPECT_EQ(ParseDouble("-1e3"), -1000.0);
    EXPECT_EQ(ParseDouble("+4"), 4.0);
    EXPECT_EQ(ParseDouble("1."), 1.0);
    EXPECT_EQ(ParseDouble("-.5"), -0.5);
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
    for (const char* bad : {"", "-", "1.2.3", "1e", "+-1", "inf", "nan", "0x10", "1,5", " 1", "1e400"}) {
        EXPECT_FALSE(ParseDouble(bad)) << bad;
    }
}

TEST(NumberFormat, IntegersParseWholeTextAndRoundHalvesToEven) {
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_FALSE(ParseInt64("9223372036854775808"));
    EXPECT_EQ(ParseInt32("+7"), 7);
    EXPECT_FALSE(ParseInt32("7x"));
    EXPECT_FALSE(ParseUInt32("-1"));

    EXPECT_EQ(RoundToInt32(2.5), 2);
    EXPECT_EQ(RoundToInt32(3.5), 4);
    EXPECT_EQ(RoundToInt32(-2.5), -2);
    EXPECT_FALSE(RoundToInt32(2147483648.0));
    EXPECT_EQ(RoundToInt32(-2147483648.0), INT32_MIN);
    EXPECT_FALSE(RoundToInt64(9223372036854775808.0));
    EXPECT_FALSE(RoundToInt64(std::nan("")));
    EXPECT_EQ(RoundToUInt32(4294967295.0), 4294967295u);
    EXPECT_FALSE(RoundToUInt32(-1.0));
}

// The general form's digits are the value correctly rounded to the precision (glibc's printf
// is the yardstick), at every magnitude, and seventeen digits always read back exactly.
TEST(NumberFormat, GeneralDigitsAreTheValueCorrectlyRounded) {
    std::uint64_t state = 99;
    auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        double value;
        const std::uint64_t bits = next();
        std::memcpy(&value, &bits, sizeof value);
        // Half of them any bits, half the ratios stored data is full of.
        if (i % 2 == 0) value = static_cast<double>(next() >> 11) / static_cast<double>((next() >> (11 + i % 40)) | 1);
        if (!std::isfinite(value) || value == 0) continue;
        const std::string text = FormatGeneral(value, 15);
        if (std::fabs(value) >= 1.797693134862315e308) continue; // keeps its exact digits instead
        char reference[64];
        std::snprintf(reference, sizeof reference, "%.14e", value);
        ASSERT_EQ(ParseDouble(text), std::strtod(reference, nullptr)) << text << " beside " << reference;
        std::snprintf(reference, sizeof reference, "%.6e", value);
        ASSERT_EQ(ParseDouble(FormatGeneral(value, 7)), std::strtod(reference, nullptr)) << reference;
        ASSERT_EQ(ParseDouble(FormatGeneral(value, 17)), value) << FormatGeneral(value, 17);
    }
}
