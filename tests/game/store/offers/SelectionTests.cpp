// Which offer the selector gives: the activatable choice by priority, personalised offers and the
// level requirement; the popup's least recently shown activated offer; pending purchases first;
// and the global cooldown over "gct".
#include <gtest/gtest.h>

#include "tests/game/store/offers/OfferFakes.h"

namespace offers_test {
namespace {

// Sets the selector option alone and leaves the DTO's other fields at their defaults. A test that
// needs a name, a location or a way past the cooldown edits the returned copy.
SOC::SpecialOfferDTO Request(SOC::SpecialOfferSelectorOptions option) {
    SOC::SpecialOfferDTO dto;
    dto.SelectorOption = option;
    return dto;
}

// A null offer becomes "none", so a missing offer and a wrong one both fail as a readable string
// comparison instead of a null dereference.
std::string IdOf(const SOC::OfferPtr& offer) { return offer ? offer->FeatureInstanceId() : "none"; }

class SelectionTest : public OffersTest {
public:
    SelectionTest() { Build(false); }
    SOC::OfferPtr Activatable() { return system->specialOfferSelector->GetOffer(Request(SOC::SpecialOfferSelectorOptions::ActivatableOffer)); }
    SOC::OfferPtr Popup() { return system->specialOfferSelector->GetOffer(Request(SOC::SpecialOfferSelectorOptions::All)); }
    // The stamp is written after Activate, so the test's own value is the one that stands. The id
    // must already be scheduled, because the result of OfferOf is dereferenced at once.
    void Activate(const std::string& id, int shownAt) {
        OfferOf(id)->Activate();
        OfferOf(id)->GetInstanceData()->DidShowTimeStamp = shownAt;
    }
};

TEST_F(SelectionTest, TheActivatableChoiceFollowsPriorityAndTheLevelRequirement) {
    struct Case {
        const char* what;
        int priorityA, priorityB;
        int levelRequired;
        int minimumLevel;
        // A zero-based index, one below the level that the row's text speaks of: index 13 is level
        // 14 and falls short of 15, while index 14 is level 15 and meets it.
        int farthestIndex;
        const char* expected;
    };
    // The first two rows swap the priorities while "a" stays first in the list, so list order
    // cannot explain both results. In the last two, an offer's own requirement replaces the
    // section's even where it is lower: at index 19 the player has level 20, which meets 20
    // although MinimumLevel is 30.
    const Case cases[] = {
        {"the higher priority wins", 5, 10, 1, 1, 100, "b"},
        {"whichever side holds it", 10, 5, 1, 1, 100, "a"},
        {"requirement 0 defers to MinimumLevel 15: level 14 is short", 5, 10, 0, 15, 13, "none"},
        {"requirement 0 defers to MinimumLevel 15: level 15 is enough", 5, 10, 0, 15, 14, "b"},
        {"an own requirement of 20 overrides MinimumLevel 30", 5, 10, 20, 30, 19, "b"},
        {"an own requirement of 20 is not met at level 19", 5, 10, 20, 30, 18, "none"},
    };
    for (const Case& c : cases) {
        OfferMeta a, b;
        a.priority = c.priorityA;
        b.priority = c.priorityB;
        a.levelRequired = b.levelRequired = c.levelRequired;
        section->section->MinimumLevel = c.minimumLevel;
        mainLevels->index = c.farthestIndex;
        ScheduleOffers({Scheduled("a", a), Scheduled("b", b)});
        EXPECT_EQ(IdOf(Activatable()), c.expected) << c.what;
    }
}

TEST_F(SelectionTest, AnActivatedOfferIsNotActivatableAndOnePersonalisedOfferRunsAtATime) {
    OfferMeta top;
    top.priority = 9;
    // "smartoffer_2" is listed before "plain" with the same default priority, so it is the rule
    // for personalised offers that passes it over below.
    ScheduleOffers({Scheduled("smartoffer_1", top), Scheduled("smartoffer_2"), Scheduled("plain")});
    ASSERT_EQ(IdOf(Activatable()), "smartoffer_1");
    OfferOf("smartoffer_1")->Activate();
    const auto next = Activatable();
    EXPECT_EQ(IdOf(next), "plain") << "a second personalised offer waits while one is activated";
    OfferOf("plain")->Activate();
    // Now "smartoffer_2" is the one offer not yet activated, and it still has to wait for
    // "smartoffer_1". The selector gives nothing rather than a second personalised offer.
    EXPECT_EQ(IdOf(Activatable()), "none");
}

TEST_F(SelectionTest, ThePopupTakesTheLeastRecentlyShownActivatedOfferOutsideTheCooldown) {
    // The time is moved on first so that the first two choices fall outside the global cooldown,
    // which from a gct of 0 would last through 3600.
    manager->ServerTimeUpdated(5000);
    ScheduleOffers({Scheduled("a"), Scheduled("b"), Scheduled("c")});
    Activate("a", 100);
    Activate("b", 50);
    EXPECT_EQ(IdOf(system->specialOfferSelector->GetOffer(Request(SOC::SpecialOfferSelectorOptions::ActivatedOffer))), "b");
    // Now "a" and "b" share the stamp 100, which leaves list order to decide. "c" was not
    // activated, so it does not compete.
    OfferOf("b")->GetInstanceData()->DidShowTimeStamp = 100;
    EXPECT_EQ(IdOf(system->specialOfferSelector->GetOffer(Request(SOC::SpecialOfferSelectorOptions::ActivatedOffer))), "a")
        << "equal stamps: the first in the list";

    // Reset starts the cooldown at the current server time, 5000. With a cooldown of 3600 it lasts
    // through 8600, and the time does not move again in this test.
    system->globalCoolDown->Reset();
    EXPECT_EQ(IdOf(system->specialOfferSelector->GetOffer(Request(SOC::SpecialOfferSelectorOptions::ActivatedOffer))), "none");
    auto named = Request(SOC::SpecialOfferSelectorOptions::ActivatedOffer);
    named.FeatureInstanceId = "b";
    EXPECT_EQ(IdOf(system->specialOfferSelector->GetOffer(named)), "none") << "the cooldown holds a named request too";
    named.IgnoreCooldown = true;
    // The stamps are still equal, so an unnamed request would fall to "a" by list order. Getting
    // "b" shows that the name was followed once the cooldown was ignored.
    EXPECT_EQ(IdOf(system->specialOfferSelector->GetOffer(named)), "b");
}

TEST_F(SelectionTest, AnOfferWithAPendingPurchaseComesFirstEvenDuringTheCooldown) {
    manager->ServerTimeUpdated(5000);
    OfferMeta top;
    top.priority = 10;
    ScheduleOffers({Scheduled("shown"), Scheduled("bought"), Scheduled("waiting", top)});
    Activate("shown", 10);
    Activate("bought", 20);
    // From here the cooldown holds back activated offers. Without it, "shown" with stamp 10 would
    // be ahead of "bought" with stamp 20 by recency.
    system->globalCoolDown->Reset();
    // Handing out the offer's own reward items is what leaves its purchase pending.
    // ConsumePendingPurchase below clears that, and "bought" loses its precedence.
    gameItems->GiveItems(OfferOf("bought")->GetRewardsAsGameItems(), {});
    EXPECT_EQ(IdOf(Popup()), "bought");
    OfferOf("bought")->ConsumePendingPurchase();
    EXPECT_EQ(IdOf(Popup()), "waiting") << "then the activatable offer, cooldown or not";
}

TEST_F(SelectionTest, ARequestForAnotherLocationFindsNothing) {
    ScheduleOffers({Scheduled("a")});
    // The location filters even under the option All, and a request without a match gets a null
    // pointer, not the one scheduled offer as a fallback.
    auto dto = Request(SOC::SpecialOfferSelectorOptions::All);
    dto.Location = "Shop";
    EXPECT_EQ(system->specialOfferSelector->GetOffer(dto), nullptr);
}

TEST_F(SelectionTest, TheCooldownRunsUpToAndIncludingGctPlusTheGlobalCooldown) {
    ScheduleOffers({Scheduled("a")});
    struct Case {
        int gct;
        int serverTime;
        bool coolingDown;
    };
    // The cooldown here is 3600 and its last second still counts: 1000 + 3600 = 4600 is cooling
    // down and 4601 is not. A gct of 0 is an ordinary start time, not a mark for "no cooldown", so
    // 3600 is still inside.
    const Case cases[] = {{1000, 4600, true}, {1000, 4601, false}, {1000, 1000, true}, {0, 3600, true}, {0, 3601, false}};
    for (const Case& c : cases) {
        TypeData()->GlobalCooldownTimestamp = c.gct;
        manager->ServerTimeUpdated(c.serverTime);
        EXPECT_EQ(system->globalCoolDown->IsCoolingDown(), c.coolingDown) << "gct " << c.gct << " at " << c.serverTime;
    }
    manager->ServerTimeUpdated(7000);
    system->globalCoolDown->Reset();
    // Reset stores the server time and not the time plus the cooldown. Storing the end here would
    // make IsCoolingDown add the 3600 twice.
    EXPECT_EQ(system->globalCoolDown->GetCoolDownTimeStamp(), 7000);
}

}  // namespace
}  // namespace offers_test
