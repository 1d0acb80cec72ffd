// The HUD's score text: thousands grouped by commas, the sign kept, the lowest int whole.
#include "game/presentation/level/hud/HudDisplay.h"

#include <gtest/gtest.h>

#include <climits>

namespace hud::testing {
namespace {

TEST(HudDisplayGrouped, GroupsThousandsFromTheRight) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},           {999, "999"},         {1000, "1,000"},           {12345, "12,345"},
        {123456, "123,456"}, {1234567, "1,234,567"}, {-1000, "-1,000"},       {-999, "-999"},
        {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(HudDisplay::Grouped(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace hud::testing
