// The chain of tiers over the default and looping lists, the tiers a row of widgets shows, and
// the ticket a purchase carries.
#include <gtest/gtest.h>

#include "tests/game/store/endlessoffer/EndlessOfferFakes.h"

namespace endless_test {
namespace {

// Only the identifier is set, and it serves as a label for telling tiers apart.
EO::EndlessOfferTierData Named(const std::string& name) {
    EO::EndlessOfferTierData tier;
    tier.IapIdentifier = name;
    return tier;
}

// Joins the identifiers without a separator, so the result is unambiguous only for names of one
// letter. No tiers give an empty string.
std::string Names(const std::vector<EO::EndlessOfferTierData>& tiers) {
    std::string names;
    for (const auto& tier : tiers) names += tier.IapIdentifier;
    return names;
}

EO::EndlessOfferMetaData Meta(const std::vector<std::string>& defaults, const std::vector<std::string>& looping) {
    EO::EndlessOfferMetaData meta;
    for (const auto& name : defaults) meta.Tiers.push_back(Named(name));
    for (const auto& name : looping) meta.LoopingTiers.push_back(Named(name));
    return meta;
}

// Eleven tiers from position 0 are the two defaults and then nine looping ones, three full rounds
// of XYZ. A negative position yields no tier instead of wrapping back into the loop.
TEST(TierChainTest, ReadsTheDefaultTiersThenLoopsForEver) {
    const auto meta = Meta({"A", "B"}, {"X", "Y", "Z"});
    EXPECT_EQ(Names(EO::TierChain(meta).From(0, 11)), "ABXYZXYZXYZ");
    EXPECT_FALSE(EO::TierChain(meta).At(-1));
}

TEST(TierChainTest, TheRowShowsTheTiersAheadOfTheProgress) {
    struct Case {
        const char* what;
        std::vector<std::string> defaults, looping;
        int progress, widgets;
        const char* shown;
    } cases[] = {
        {"inside the default tiers", {"A", "B"}, {"X", "Y", "Z"}, 1, 3, "BXY"},
        {"inside the loop", {"A", "B"}, {"X", "Y", "Z"}, 4, 3, "ZXY"},
        {"wrapping again", {"A", "B"}, {"X", "Y", "Z"}, 8, 4, "XYZX"},
        {"no default tiers", {}, {"X", "Y"}, 3, 3, "YXY"},
        {"the chain ends without looping tiers", {"A", "B"}, {}, 1, 3, "B"},
        {"nothing past the end of a chain without looping tiers", {"A", "B"}, {}, 2, 3, ""},
    };
    // Past the defaults the looping index is (progress - defaults) modulo the loop's length:
    // progress 8 with two defaults and three looping tiers gives 6 % 3 = 0, so the row starts at
    // X; progress 4 gives 2, so it starts at Z. Without looping tiers the row is shorter than the
    // widget count, not padded.
    for (const auto& c : cases) EXPECT_EQ(Names(EO::TierChain(Meta(c.defaults, c.looping)).From(c.progress, c.widgets)), c.shown) << c.what;
}

TEST(TierTicketTest, NamesProductInstanceAndPositionAndReadsThemBack) {
    // The instance id holds a separator itself, so the product has to end at the first separator
    // and the position has to start after the last one.
    const EO::TierTicket ticket{"endless_tier", "inst#1", 7};
    const auto item = ticket.ToGameItem();
    EXPECT_EQ(item.ItemType, "EndlessOffer");
    EXPECT_EQ(item.Amount, 1);
    const auto back = EO::TierTicket::Parse(item.ItemId);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->IapIdentifier, "endless_tier");
    EXPECT_EQ(back->FeatureInstanceId, "inst#1") << "the separator may stand inside an instance id";
    EXPECT_EQ(back->Position, 7);

    // A free tier has no product, so an empty first part must parse, while a wholly empty id is
    // refused below.
    const auto free = EO::TierTicket::Parse(EO::TierTicket{"", "inst", 0}.ToGameItem().ItemId);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->IapIdentifier, "");

    // Refused are ids that lack a part and those whose position is empty, not a number or
    // negative.
    for (const char* bad : {"endless_tier", "endless_tier#inst", "a#b#", "a#b#x", "a#b#-1", ""})
        EXPECT_FALSE(EO::TierTicket::Parse(bad)) << bad;
}

}  // namespace
}  // namespace endless_test
