// The game's presentation of season grants over the real reward flows manager and the recording
// reward view: which claimed items fly in as a quick reward and which come as the gold chest, what
// shows nothing, and the support points' present. Nothing here grants: the claim did.
#include "tests/game/rewards/RewardFlowsFixture.h"

#include "core/bootstrap/ISystem.h"
#include "game/seasonpass/client/SeasonPassAnimations.h"
#include "game/seasonpass/client/SeasonPassAttachments.h"
#include "services/localisation/L.h"

#include <optional>
#include <tuple>

namespace {

namespace Loc = VantrelModules::Localization;
namespace SP = VantrelModules::SeasonPass;
namespace Client = Fablewick::SeasonPass;
using rewards::GiftRewardTier;
using rewards::RewardContainerType;

// Every translated text shows as "<text>", so a test sees what went through the translation.
class BracketTexts final : public Loc::ILocalizationRuntime {
public:
    Loc::LanguageCode CurrentLanguageCode() const override { return {}; }
    // Handed out by reference, so the formatter is a member that lives as long as the runtime.
    Loc::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const Loc::IAssetBundleReader&) override {}
    std::string Get(const std::string& sourceText, const std::string&) override { return "<" + sourceText + ">"; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<Loc::ILanguageFormatter>) override {}
    Loc::StringFormatter formatter;
};

// Flattens a shown transaction into (item, amount) pairs in their own order, so that a test can
// compare it whole. Null, or a transaction that carries no inventory items, fails the cast and
// gives an empty list.
std::vector<std::pair<std::string, int>> Amounts(const std::shared_ptr<rewards::IVisualTransaction>& shown) {
    std::vector<std::pair<std::string, int>> amounts;
    if (const auto items = std::dynamic_pointer_cast<rewards::IInventoryItemTransaction>(shown))
        for (const economy::ItemAmount& item : items->GetItems()) amounts.emplace_back(item.ItemId, item.Amount);
    return amounts;
}

class SeasonPassAnimationsTest : public rewardflows_test::RewardFlowsTest {
protected:
    // The runtime is set on L itself and not on an object of this fixture, so the destructor has
    // to take it off again or later tests would see bracketed texts.
    SeasonPassAnimationsTest() { Loc::L::SetRuntime(std::make_shared<BracketTexts>()); }
    ~SeasonPassAnimationsTest() override { Loc::L::SetRuntime(nullptr); }

    // Builds the system over the fixture's inventory, which lets the tests check that the
    // animations leave it alone. The result is null if the builder returns another type, hence the
    // assertion in the first test.
    std::shared_ptr<Client::SeasonPassAnimationsSystem> Built() {
        return std::dynamic_pointer_cast<Client::SeasonPassAnimationsSystem>(Client::SeasonPassAnimationsSystemBuilder(nullptr, inventory).Build());
    }
};

TEST_F(SeasonPassAnimationsTest, ClaimedItemsFlyFromTheClaimedRewardOrComeAsTheSeasonsGoldChestAndOnlyInventoryItemsShow) {
    struct Case {
        const char* name;
        std::vector<SP::GameItem> claimed;
        // None: nothing shows.
        std::optional<RewardContainerType> shows;
        // The expected items in order. Empty means that nothing shows; a list with no container
        // set above means a quick reward.
        std::vector<std::pair<std::string, int>> shown;
    };
    // The number of inventory item kinds decides, not their amounts: three of one booster fly in,
    // while coins and two booster kinds make a chest. Items that are not of the inventory are
    // dropped before that choice, so the pass beside one booster still counts as one kind, and the
    // pass alone leaves nothing to show.
    const std::vector<Case> cases{
        {"three boosters of one kind", {{"Inventory", "BoosterShield", 3}}, std::nullopt, {{"BoosterShield", 3}}},
        {"coins and two booster kinds",
         {{"Inventory", "Coin", 100}, {"Inventory", "BoosterShield", 1}, {"Inventory", "BoosterSuperAim", 2}},
         RewardContainerType::CHEST,
         {{"Coin", 100}, {"BoosterShield", 1}, {"BoosterSuperAim", 2}}},
        {"the pass beside one booster", {{"season-pass", "SeasonPassExtra", 1}, {"Inventory", "BoosterRainbow", 1}}, std::nullopt, {{"BoosterRainbow", 1}}},
        {"only the pass", {{"season-pass", "SeasonPassExtra", 1}}, std::nullopt, {}},
        {"only a special item", {{"", "golden-cat-frame", 1}}, std::nullopt, {}},
    };
    const auto system = Built();
    ASSERT_TRUE(system);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders serve the whole table, so what the case before showed is cleared first.
        views->last = nullptr;
        quickFlows->records.clear();
        auto flow = system->seasonPassRewardsAnimationFlowFactory->CreateRewardsAnimationFlow(nullptr);
        // The two coordinates differ from each other and from zero, so a position lost or swapped
        // on its way to the quick reward would show below.
        flow->SetWorldPos({1.5f, -2.0f, 0.0f});
        const int frames = RunToEnd(system->seasonPassRewardsAnimator->AnimateRewards(c.claimed, flow));
        // The 500 coins are the balance before any case runs. It has to hold even after the case
        // that shows 100 coins.
        EXPECT_EQ(inventory->Coins(), 500) << "the claim granted the items; the animation only shows them";
        // Has to be tested first: a quick reward and no reward at all both leave the container
        // unset, and the empty item list is what tells them apart.
        if (c.shown.empty()) {
            EXPECT_FALSE(LastView());
            EXPECT_TRUE(quickFlows->records.empty());
            EXPECT_EQ(frames, 0) << "ends at once";
        } else if (c.shows == RewardContainerType::CHEST) {
            ASSERT_TRUE(LastView());
            EXPECT_TRUE(quickFlows->records.empty());
            const auto& record = *LastView()->record;
            EXPECT_EQ(record.RewardContainerType, RewardContainerType::CHEST);
            EXPECT_EQ(record.RewardTier, GiftRewardTier::GOLD);
            // The brackets show that title and text went through the translation; a raw text would
            // come without them.
            EXPECT_EQ(record.Title, "<Season Pass>");
            EXPECT_EQ(record.RewardText, "<Measure twice, cut once to avoid cat-astrophe!>");
            EXPECT_FALSE(record.TapToOpen);
            // The chest carries all the inventory items in one transaction, in the order they were
            // claimed.
            EXPECT_EQ(Amounts(record.transaction), c.shown);
        } else {
            EXPECT_FALSE(LastView());
            // One record for the whole claim, not one for each piece: three boosters make a single
            // quick reward with amount 3. Asserted because the next lines read the first record.
            ASSERT_EQ(quickFlows->records.size(), 1u);
            EXPECT_EQ(quickFlows->records[0]->WorldPos.x, 1.5f);
            EXPECT_EQ(quickFlows->records[0]->WorldPos.y, -2.0f);
            EXPECT_EQ(Amounts(quickFlows->records[0]->transaction), c.shown);
        }
    }
    // Checked once after the whole table: no snapshot reference may be left open when the
    // animations have ended.
    EXPECT_EQ(visual->SnapshotReferences(), 0);
}

TEST_F(SeasonPassAnimationsTest, WithoutAFlowOrTheRunsRewardFlowsNothingShows) {
    const auto system = Built();
    // One coin stack would fly in as a quick reward, but without a flow there is no place to fly
    // from, so the routine ends in zero frames.
    EXPECT_EQ(RunToEnd(system->seasonPassRewardsAnimator->AnimateRewards({{"Inventory", "Coin", 10}}, nullptr)), 0);
    // Done after the system was built, so the animators have to cope with a manager that
    // disappears between building and animating.
    VantrelModules::Rewards::SagaRewardFlowsManager::ResetInstance();
    auto flow = system->seasonPassRewardsAnimationFlowFactory->CreateRewardsAnimationFlow(nullptr);
    // Two kinds, so this would be the chest. With the call above and the points below, each of the
    // three kinds of presentation is tried.
    EXPECT_EQ(RunToEnd(system->seasonPassRewardsAnimator->AnimateRewards({{"Inventory", "Coin", 10}, {"Inventory", "Life", 1}}, flow)), 0);
    EXPECT_EQ(RunToEnd(system->seasonPassAttachmentsAnimator->AnimateProgressionPoints(250)), 0);
    EXPECT_FALSE(LastView());
    EXPECT_TRUE(quickFlows->records.empty());
}

// The points travel as an item amount so that the reward view can display them, although they are
// not an inventory item. The zero balance at the end shows that the transaction is for display.
TEST_F(SeasonPassAnimationsTest, SupportPointsShowAsTheBronzeUserSupportPresentWithoutEnteringTheInventory) {
    const auto system = Built();
    RunToEnd(system->seasonPassAttachmentsAnimator->AnimateProgressionPoints(250));
    ASSERT_TRUE(LastView());
    const auto& record = *LastView()->record;
    EXPECT_EQ(record.RewardContainerType, RewardContainerType::GIFT);
    EXPECT_EQ(record.RewardTier, GiftRewardTier::BRONZE);
    EXPECT_EQ(record.Title, "<User Support>");
    // Unlike the season's chest, the present has a title but no text below it.
    EXPECT_EQ(record.RewardText, "");
    EXPECT_FALSE(record.TapToOpen);
    EXPECT_EQ(Amounts(record.transaction), (std::vector<std::pair<std::string, int>>{{"season-pass-points", 250}}));
    EXPECT_EQ(inventory->GetAmount("season-pass-points"), 0) << "the claimer added the points to the season";
}

TEST(SeasonPassAttachmentsTest, TheSeasonsAttachmentsAreThePassOnceAndItsPoints) {
    const auto system =
        std::dynamic_pointer_cast<Client::SeasonPassAttachmentsSystem>(Client::SeasonPassAttachmentsSystemBuilder().Build());
    // Both are checked in one go; the second half is not evaluated when the cast gave null.
    ASSERT_TRUE(system && system->seasonPassAttachments);
    std::vector<std::tuple<std::string, std::string, std::int32_t>> rows;
    // A missing name becomes an empty text, so it fails the comparison below instead of throwing
    // on access.
    for (const auto& row : system->seasonPassAttachments->GetAttachmentData())
        rows.emplace_back(row->GameEnum.value_or(""), row->Name.value_or(""), row->MaxAmount);
    // The order counts as well. The pass is limited to one, while the points may go up to
    // 2147483647, the largest value the 32-bit amount can hold.
    EXPECT_EQ(rows, (std::vector<std::tuple<std::string, std::string, std::int32_t>>{{"season-pass", "Season Pass Ticket", 1},
                                                                                    {"season-pass-points", "Season Pass Points", 2147483647}}));
}

}  // namespace
