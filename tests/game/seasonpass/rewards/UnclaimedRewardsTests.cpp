// The special rewards registry and the unclaimed rewards kept per season.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/seasonpass/rewards/SeasonPassRewardsFakes.h"

namespace seasonpass_rewards_test {
namespace {

using Category = SeasonPassRewardsCategoryEnum;
using testing::ElementsAre;

// Knows the ids it was given; records what it was asked to do.
class Provider final : public SP::ISeasonPassSpecialRewardProvider {
public:
    Provider(int priority, std::vector<std::string> ids, std::string name = {}) : priority(priority), ids(std::move(ids)), name(std::move(name)) {}
    // The list of known ids decides this answer, the prize name and IsGameItemSpecialReward, so
    // the three agree for an id.
    bool DoesSpecialRewardExists(const std::string& rewardId) override { return std::find(ids.begin(), ids.end(), rewardId) != ids.end(); }
    std::optional<std::string> GetLocalizedPrizeNameForReward(const std::string& rewardId) override {
        return DoesSpecialRewardExists(rewardId) ? std::optional<std::string>(name) : std::nullopt;
    }
    // Shares the loaded list with LoadSpecialReward, so a test sees which id was asked for but not
    // through which of the two calls.
    void LoadAndDisplaySpecialReward(engine::GameObject*, const std::string& rewardId, int) override { loaded.push_back(rewardId); }
    void LoadSpecialReward(const std::string& rewardId) override { loaded.push_back(rewardId); }
    // Takes two steps: the first records the id and suspends, the second sets animationEnded. The
    // gap lets a test see whether the registry waits for the end.
    Fibers::Coroutine AnimateReward(std::shared_ptr<OmbrelUI::IViewPresenter>, GI::GameItem item) override {
        animated.push_back(item.ItemId);
        co_yield nullptr;
        animationEnded = true;
    }
    bool IsGameItemSpecialReward(const GI::GameItem& gameItem) override { return DoesSpecialRewardExists(gameItem.ItemId); }
    std::optional<std::string> GetCategory(const std::string&) override { return std::nullopt; }
    int GetPriority() override { return priority; }

    int priority;
    std::vector<std::string> ids;
    std::string name;
    std::vector<std::string> loaded, animated;
    bool animationEnded = false;
};

// Builds reward data in one expression. Special rewards are written as Item("", 3, "X"), with the
// ordinary id left empty.
SP::SeasonPassItemRewardData Item(std::string id, int amount, std::string special = {}) {
    SP::SeasonPassItemRewardData data;
    data.ItemId = std::move(id);
    data.SpecialItemId = std::move(special);
    data.Amount = amount;
    return data;
}

class SpecialRewardsTest : public SeasonPassRewardsTest {};

// An empty registry must still answer: the list keeps its order, lookups give nullopt or false,
// loading does nothing and the animation ends by itself.
TEST_F(SpecialRewardsTest, WithoutProvidersEveryQuestionHasItsNeutralAnswer) {
    const std::vector<SP::SeasonPassItemRewardData> rewards{Item("Coin", 5), Item("Frame7", 1), Item("Coin", 3)};
    EXPECT_EQ(Texts(specials->GetSortedRewardsByPriority(rewards)), Texts(rewards));
    EXPECT_EQ(specials->GetLocalizedPrizeNameForReward("Frame7"), std::nullopt);
    EXPECT_EQ(specials->GetCategory("Frame7"), std::nullopt);
    EXPECT_FALSE(specials->DoesSpecialRewardExists("Frame7"));
    EXPECT_FALSE(specials->IsGameItemSpecialReward({"", "Frame7", 1}));
    specials->LoadSpecialReward("Frame7");
    auto animation = specials->AnimateReward(nullptr, {"", "Frame7", 1});
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(animation));
    // One step is enough, as there is no provider's animation to wait for.
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
}

// The low provider is registered first, so the answer "high" for the shared id comes from the
// priority 9 over 1 and not from the order of registration.
TEST_F(SpecialRewardsTest, ProvidersAreAskedHighestPriorityFirst) {
    auto low = std::make_shared<Provider>(1, std::vector<std::string>{"Frame7", "Hat"}, "low");
    auto high = std::make_shared<Provider>(9, std::vector<std::string>{"Frame7"}, "high");
    specials->RegistrySpecialReward(low);
    specials->RegistrySpecialReward(high);
    EXPECT_EQ(specials->GetLocalizedPrizeNameForReward("Frame7"), "high");
    // The high provider does not know "Hat", so the question goes on to the next one.
    EXPECT_EQ(specials->GetLocalizedPrizeNameForReward("Hat"), "low");
    specials->LoadSpecialReward("Frame7");
    EXPECT_THAT(high->loaded, ElementsAre("Frame7"));
    // A load stops at the first provider that knows the id, although the low one knows "Frame7" as
    // well.
    EXPECT_TRUE(low->loaded.empty());

    // Each provider's rewards, walked from the back, then the rest in order.
    const std::vector<SP::SeasonPassItemRewardData> rewards{Item("Coin", 5), Item("Hat", 1), Item("Frame7", 1), Item("Hat", 2), Item("Gem", 3)};
    // Priority 9 takes "Frame7"; priority 1 then takes "Hat" from the back, 2 before 1; "Coin" and
    // "Gem" keep their order. "Frame7" is known to both providers but is listed once.
    EXPECT_THAT(Texts(specials->GetSortedRewardsByPriority(rewards)), ElementsAre("Frame7 1", "Hat 2", "Hat 1", "Coin 5", "Gem 3"));

    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(specials->AnimateReward(nullptr, {"", "Hat", 1}));
    // Runs up to the provider's co_yield: the id is recorded, but the animation has not ended.
    fiber.Step();
    EXPECT_THAT(low->animated, ElementsAre("Hat"));
    EXPECT_FALSE(fiber.IsTerminated()) << "the registry waits for the provider's animation";
    fiber.StepUntilTerminated();
    EXPECT_TRUE(low->animationEnded);
}

// The whole id has to match: an empty id and one with a trailing 2 are refused. The dotted capital
// İ lies outside ASCII and so is not folded to i.
TEST_F(SpecialRewardsTest, ThePreviewPlaceholderIsRecognisedInAnyAsciiCase) {
    struct Case {
        const char* id;
        bool preview;
    };
    for (const auto& c : {Case{"seasonPassRewardsPreview", true}, Case{"SEASONPASSREWARDSPREVIEW", true}, Case{"seasonpassrewardspreview", true},
                          Case{"", false}, Case{"seasonPassRewardsPreview2", false}, Case{"SEASONPASSREWARDSPREVİEW", false}})
        EXPECT_EQ(specials->IsRewardPreviewItem(c.id), c.preview) << c.id;
}

class UnclaimedRewardsTest : public SeasonPassRewardsTest {};

// Follows one entry through points, purchase and claim without calling Refresh, so each of these
// steps has to update it. 150 points reach both stages, at 0 and at 100.
TEST_F(UnclaimedRewardsTest, TheEntryHoldsTheReachedUnclaimedRewardsAndFollowsThePass) {
    Season(TwoStages());
    progression->OnPointsAdded(150);
    EXPECT_THAT(Texts(Stored("s1", Category::Free)), ElementsAre("Coin 50", "BoosterShield 1"));
    // Premium rewards are not stored before the pass is bought, even for reached stages.
    EXPECT_TRUE(Stored("s1", Category::Premium).empty());

    BuyPass();
    // Stage 1's 100 premium coins are missing because the purchase itself hands them out; Stage
    // 2's 200 are left to claim.
    EXPECT_THAT(Texts(Stored("s1", Category::Premium)), ElementsAre("Coin 200"));

    EXPECT_TRUE(controller->TryClaimRewards(Category::Free, 1).didPurchase);
    EXPECT_THAT(Texts(Stored("s1", Category::Free)), ElementsAre("BoosterShield 1"));
    // Free rewards come before premium ones, and the claimed 50 coins are not part of the sum.
    EXPECT_THAT(Texts(persister->GetAllUnclaimedRewardsForCurrentPassAggregated()), ElementsAre("BoosterShield 1", "Coin 200"));
}

// 50 + 20 coins become one entry of 70 at the place where "Coin" first appears, the placeholder
// goes, and the special reward keeps its mark.
TEST_F(UnclaimedRewardsTest, AggregationSumsPerIdAndDropsThePreviewPlaceholder) {
    const std::vector<SP::SeasonPassItemRewardData> rewards{Item("Coin", 50), Item("Coin", 20), Item("", 1, "seasonPassRewardsPreview"),
                                                            Item("", 3, "X")};
    const auto aggregated = persister->GetAggregatedRewardsData(rewards);
    EXPECT_THAT(Texts(aggregated), ElementsAre("Coin 70", "special X 3"));
    // One id both ordinary and special gives one special entry.
    EXPECT_THAT(Texts(persister->GetAggregatedRewardsData({Item("X", 2), Item("", 3, "X")})), ElementsAre("special X 5"));
}

// Before a season is active, an unknown id and the current pass both give empty lists.
TEST_F(UnclaimedRewardsTest, PastSeasonsStayAndOnlyTheActiveOneIsCurrent) {
    EXPECT_TRUE(Stored("nowhere", Category::Free).empty());
    EXPECT_TRUE(persister->GetAllUnclaimedRewardsForCurrentPass().empty());
    Season(TwoStages(), 0, {}, "s1");
    // Stores the entry for "s1" while it is still the active season; the later checks rely on it
    // outliving the deactivation.
    persister->Refresh();
    activation->DeactivateFeature();
    Season({{1, 0, {{"Gem", 4}}, {{"Gem", 9}}}}, 0, {}, "s2");
    persister->Refresh();
    EXPECT_THAT(Texts(Stored("s1", Category::Free)), ElementsAre("Coin 50"));
    // Shows "s1" without the 4 gems of "s2", and the next check shows the reverse, so neither list
    // mixes the seasons.
    EXPECT_THAT(Texts(persister->GetAllPreviousUnclaimedRewards()), ElementsAre("Coin 50"));
    EXPECT_THAT(Texts(persister->GetAllUnclaimedRewardsForCurrentPass()), ElementsAre("Gem 4"));
    // What buying the pass would hand out at once, whether or not it was bought.
    EXPECT_THAT(Texts(persister->GetAllImmediatelyClaimablePremiumRewardsOnBuyingSeasonPass()), ElementsAre("Gem 9"));
}

TEST_F(UnclaimedRewardsTest, EachOfTheEventsRefreshesTheEntryAndSavesIt) {
    auto record = Season(TwoStages());
    const int before = settings->saves;
    // A direct write raises no event, so the entry can change only through the sync invoked next.
    record->AccumulatedPoints = 150;
    settings->synced.Invoke();
    EXPECT_THAT(Texts(Stored("s1", Category::Free)), ElementsAre("Coin 50", "BoosterShield 1"));
    // Compares with the count taken before, so the test requires a save but not a certain number
    // of them.
    EXPECT_GT(settings->saves, before);
    // Marks both free stages as collected behind the persister's back; the entry empties once the
    // claimed event makes it look again.
    record->FreeRewardsStagesCollected = {1, 2};
    progression->OnUnclaimedRewardsClaimed(*provider->GetSeasonPassMetadata());
    EXPECT_TRUE(Stored("s1", Category::Free).empty());
}

// The persister once kept the record it was built with and wrote into it after a merge replaced it.
TEST_F(UnclaimedRewardsTest, AfterAMergeReplacesTheTypeRecordTheEntryGoesIntoTheNewOne) {
    Season(TwoStages(), 150);
    persister->Refresh();
    // The new record starts without entries, so whatever is found in it below was written after
    // the swap.
    auto merged = std::make_shared<SP::SeasonPassTypeCustomData>();
    manager->typeData[SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID] = merged;
    // The rest proves something only if the provider already hands out the new record, so the test
    // stops here otherwise.
    ASSERT_EQ(provider->GetSeasonPassTypeCustomData(), merged);
    EXPECT_TRUE(controller->TryClaimRewards(Category::Free, 1).didPurchase);
    // Has to come before the lookup below, because operator[] would insert a null entry for a
    // missing season and the test would then dereference it.
    ASSERT_EQ(merged->UnclaimedRewardsPerSeason.count("s1"), 1u);
    // With 150 points both free stages were reached; the claim took Stage 1's coins, which leaves
    // Stage 2's booster.
    EXPECT_THAT(Texts(merged->UnclaimedRewardsPerSeason["s1"]->UnclaimedFreeRewards), ElementsAre("BoosterShield 1"));
}

}  // namespace
}  // namespace seasonpass_rewards_test
