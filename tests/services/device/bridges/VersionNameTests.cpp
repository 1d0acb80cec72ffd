// Tests of version names: parsing by pieces and ordering.
#include <gtest/gtest.h>

#include "services/device/bridges/VersionName.h"

using VantrelModules::DeviceUtils::VersionName;

namespace {

TEST(VersionName, ParsesUpToThreePiecesEachOrZero) {
    struct Case {
        const char* text;
        const char* parsed;
    };
    for (Case c : {Case{"14.5", "14.5.0"}, Case{"1.2.3.4", "1.2.3"}, Case{"2..1", "2.0.1"}, Case{"", "0.0.0"},
                   Case{" 3 . +4 .-5", "3.4.-5"}, Case{"7.x.2", "7.0.2"}, Case{"99999999999.1", "0.1.0"}}) {
        const VersionName version(c.text);
        EXPECT_EQ(version.ToString(), c.parsed) << c.text;
        EXPECT_EQ(version.GetRaw(), c.text);
    }
}

TEST(VersionName, OrdersByMajorThenMinorThenPatch) {
    struct Case {
        const char* a;
        const char* b;
        bool greater;
        bool greaterOrEqual;
    };
    for (Case c : {Case{"14.5.0", "14.5", false, true}, Case{"14.4.9", "14.5.0", false, false},
                   Case{"15.0.0", "14.9.9", true, true}, Case{"14.5.1", "14.5.0", true, true},
                   Case{"2.0", "10.0", false, false}}) {
        EXPECT_EQ(VersionName(c.a).IsGreaterThan(VersionName(c.b)), c.greater) << c.a << " > " << c.b;
        EXPECT_EQ(VersionName(c.a).IsGreaterThanOrEquals(VersionName(c.b)), c.greaterOrEqual) << c.a << " >= " << c.b;
    }
    EXPECT_TRUE(VersionName("1.2").Equals(VersionName("1.2.0")));
    EXPECT_FALSE(VersionName("1.2.1").Equals(VersionName("1.2")));
}

}  // namespace
