// The "BoosterConfig" section, the pre-game boosters with their collector as the play flow reads
// them, and the booster-unlocked popup alone and in a post-level run of the map popup manager.
#include "tests/game/flow/start/StartFakes.h"

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "game/flow/start/PreGameBoosters.h"
#include "runtime/json/JsonSerializer.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/flow/level/PlayLevelFakes.h"
#include "tests/game/screens/placements/MapPopupFakes.h"

#include <gtest/gtest.h>

namespace start_test {
namespace {

using placements::MapPopupManager;
using placements::PopupFlow;

// Fields other than these keep their defaults, so two calls with the same id give infos that
// compare equal by value.
BoosterInfo Selected(const std::string& id) {
    BoosterInfo info;
    info.id = id;
    info.isSelected = true;
    info.isPregame = true;
    return info;
}

// Steps the routine by hand through its yields to the end. A single step would not do: the
// recorded present yields a frame before it writes to the log, so the log would still be empty.
void RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

class BoosterConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset is static, so its effect reaches beyond one fixture. It runs before the types are
        // registered and again in TearDown, while the registry member is still alive, since
        // members are destroyed after TearDown.
        JsonSerializer::Reset();
        RegisterGameFlowStartTypes(registry.Get());
    }
    void TearDown() override { JsonSerializer::Reset(); }
    core::reflection::ScopedRegistry registry;
};

TEST_F(BoosterConfigTest, KeysEqualThePropertyNamesAndAbsentValuesAreZeroFalseOrNone) {
    // The list holds one id twice, with 2 and then 7, and one entry without an id, so the lookups
    // below can tell which entry answers. PaintbrushRows is 4 outside and 6 inside, so a mix-up of
    // the two levels would show.
    auto config = JsonSerializer::Decode<std::shared_ptr<BoosterConfig>>(R"({
        "UnlockAmounts": [{"BoosterId": "BoosterShield", "Amount": 2}, {"BoosterId": "BoosterShield", "Amount": 7}, {"Amount": 4}],
        "UseSuperAimMonocular": true, "PaintbrushRows": 4, "ShowSuggestionOnFail": true, "SuggestionNeedToFailXTimes": 3,
        "CustomLimitedBoosterConfig": {"PaintbrushRows": 6}})");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->UseSuperAimMonocular);
    EXPECT_EQ(config->PaintbrushRows, 4);
    EXPECT_TRUE(config->ShowSuggestionOnFail);
    EXPECT_EQ(config->SuggestionNeedToFailXTimes, 3);
    ASSERT_TRUE(config->CustomLimitedBoosterConfig);
    EXPECT_EQ(config->CustomLimitedBoosterConfig->PaintbrushRows, 6);
    EXPECT_EQ(config->GetUnlockAmount("BoosterShield"), 2) << "the first entry of an id counts";
    EXPECT_EQ(config->GetUnlockAmount(""), 4) << "an entry without id stands for the empty id";
    // An id without an entry gives 0, the same answer as an empty section. The popup takes an
    // absent amount as nothing to give.
    EXPECT_EQ(config->GetUnlockAmount("BoosterPaintbrush"), 0);

    auto empty = JsonSerializer::Decode<std::shared_ptr<BoosterConfig>>("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->UnlockAmounts.empty());
    EXPECT_FALSE(empty->UseSuperAimMonocular);
    EXPECT_EQ(empty->PaintbrushRows, 0);
    EXPECT_FALSE(empty->ShowSuggestionOnFail);
    EXPECT_EQ(empty->SuggestionNeedToFailXTimes, 0);
    // The nested section stays null when its key is absent, while the list is merely empty, so a
    // reader has to check this pointer before using it.
    EXPECT_EQ(empty->CustomLimitedBoosterConfig, nullptr);
    EXPECT_EQ(empty->GetUnlockAmount("BoosterShield"), 0);
}

TEST(PreGameBoostersTest, HoldTheStoredListItselfAndANewCollectorEmptiesAnOldSelection) {
    auto config = std::make_shared<FixedBoosterConfig>();
    auto boosters = std::make_shared<PreGameBoosters>(config);
    EXPECT_FALSE(boosters->ShouldUseSuperAimMonocular());
    // Changed after the boosters were built, in the same object the getter hands out. A value
    // copied at construction would still read false on the next line.
    config->config->UseSuperAimMonocular = true;
    EXPECT_TRUE(boosters->ShouldUseSuperAimMonocular()) << "read from the current section";
    // The getter is optional: a null one answers false, and tests that need just the list build
    // the boosters this way.
    EXPECT_FALSE(PreGameBoosters(nullptr).ShouldUseSuperAimMonocular());

    auto left = std::make_shared<std::vector<BoosterInfo>>(std::vector<BoosterInfo>{Selected("BoosterShield")});
    boosters->SetPreGameBoosters(left);
    // Shared pointers compare by address, so an equal copy of the list would fail here.
    ASSERT_EQ(boosters->GetPreGameSelectedBoosters(), left);

    // Constructing the collector has a side effect on the boosters: it puts an empty list in place
    // of the stored one. It therefore has to exist before the start view stores a selection, or
    // that selection is lost.
    auto collector = std::make_shared<PreGameBoosterCollector>(boosters);
    EXPECT_TRUE(collector->GetSelectedBoosters()->empty()) << "a new collector empties a selection left from before";
    EXPECT_EQ(left->size(), 1u) << "the old list itself is left alone";

    // This list is empty as well, so comparing contents would prove nothing. Comparing the
    // pointers tells it from the empty list the collector put in.
    auto stored = std::make_shared<std::vector<BoosterInfo>>();
    boosters->SetPreGameBoosters(stored);
    EXPECT_EQ(collector->GetSelectedBoosters(), stored) << "the very list the start view stored";
    // Storing null reads back as an empty list, so callers can dereference the result without a
    // check.
    boosters->SetPreGameBoosters(nullptr);
    ASSERT_TRUE(boosters->GetPreGameSelectedBoosters());
    EXPECT_TRUE(boosters->GetPreGameSelectedBoosters()->empty());

    // The accessor gives access to the stored value itself: what is assigned through one call is
    // read back through the next.
    boosters->AutoSelectedBoosters() = std::vector<InventoryItem>{"BoosterSuperAim"};
    EXPECT_EQ(boosters->AutoSelectedBoosters()->at(0), "BoosterSuperAim");
}

class CollectorPlayFlowTest : public ::testing::Test, public playlevel_test::PlayLevelFixture {};

TEST_F(CollectorPlayFlowTest, ThePlayFlowReceivesTheListTheStartViewStoredAsItIsWhenTheLevelStarts) {
    auto boosters = std::make_shared<PreGameBoosters>(nullptr);
    PlayLevelImplementationFactory factory(services);
    RegisterPreGameBoosterCollector(factory, std::make_shared<PreGameBoosterCollector>(boosters));
    // Created while the selection is still empty. The same game object answers with no boosters
    // first and with two after the list is stored, so the list is looked up on each call and not
    // captured at creation.
    auto game = factory.CreatePlayLevelImplementor(levels::LevelProxy());
    EXPECT_TRUE(game->GetBoosterInfo().empty());

    auto stored = std::make_shared<std::vector<BoosterInfo>>(std::vector<BoosterInfo>{Selected("BoosterShield")});
    boosters->SetPreGameBoosters(stored);
    // The start view changes its list after storing it: the play flow sees the change.
    stored->push_back(Selected("BoosterExtraMoves"));
    // Copied into a vector, so this comparison is by content: BoosterShield, stored first, then
    // BoosterExtraMoves, pushed after the store.
    const std::vector<BoosterInfo> received = game->GetBoosterInfo();
    EXPECT_EQ(received, *stored);
}

// The popup over a booster that unlocks at level index 5 and the paintbrush that unlocks at 2.
class BoosterUnlockedPopupTest : public ::testing::Test {
protected:
    // The amounts differ, 2 for the shield and 3 for the paintbrush, so a recorded gift shows
    // which entry it was built from. The farthest level stays at -1, with both boosters locked,
    // until a test raises it.
    void SetUp() override {
        boosters->unlockAt = {{"BoosterShield", 5}, {"BoosterPaintbrush", 2}};
        config->config->UnlockAmounts = {UnlockAmount{}, UnlockAmount{}};
        config->config->UnlockAmounts[0].BoosterId = "BoosterShield";
        config->config->UnlockAmounts[0].Amount = 2;
        config->config->UnlockAmounts[1].BoosterId = "BoosterPaintbrush";
        config->config->UnlockAmounts[1].Amount = 3;
    }
    // Asks the popup and runs what it added; answers the number of popup coroutines.
    int AskAndRun(int unlockedLevelIndex) {
        PopupFlow flow(popup);
        popup->TryShowPopup(unlockedLevelIndex, flow);
        // The popup has no work to do unseen: what it adds is a popup coroutine or nothing.
        EXPECT_TRUE(flow.GetSilentActions().empty());
        const int popups = flow.NumberOfPopups();
        // Asking only queues the coroutine. The gift and the mark come from running it, so a test
        // that asks twice needs this run for the first mark to count.
        for (Fibers::Coroutine& routine : flow.GetPopups()) RunToEnd(std::move(routine));
        return popups;
    }

    std::shared_ptr<FakeSagaBoosters> boosters = std::make_shared<FakeSagaBoosters>();
    std::shared_ptr<RecordingRewardFlows> rewards = std::make_shared<RecordingRewardFlows>();
    std::shared_ptr<FixedBoosterConfig> config = std::make_shared<FixedBoosterConfig>();
    // Has to stay below the three members above: members are initialized in declaration order, and
    // this initializer copies their pointers.
    std::shared_ptr<BoosterUnlockedPopup> popup = std::make_shared<BoosterUnlockedPopup>(boosters, rewards, config);
};

TEST_F(BoosterUnlockedPopupTest, OffersTheGiftOfTheBoosterUnlockingAtTheIndex) {
    // At 5 both boosters are unlocked and unmarked, so both could be offered. One popup and one
    // gift show that the booster unlocking at exactly this index goes first.
    boosters->farthest = 5;
    EXPECT_EQ(AskAndRun(5), 1);
    ASSERT_EQ(rewards->gifts.size(), 1u);
    const Gift& gift = rewards->gifts[0];
    EXPECT_EQ(gift.rewards, (std::vector<GiftItem>{{"BoosterShield", 2}}));
    EXPECT_EQ(gift.title, "Booster Unlocked!");
    EXPECT_EQ(gift.text, "Hard work pays off in the fur-ture!");
    // A Gift starts with tapToOpen true, so false has to come from the popup's own call.
    EXPECT_FALSE(gift.tapToOpen);
    EXPECT_EQ(gift.tier, GiftRewardTier::BRONZE);
    // Pins the number behind the tier as well as its name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(gift.tier), 1);
    EXPECT_EQ(gift.tag, "booster unlocked");
    EXPECT_TRUE(boosters->IsBoosterNeedingAttention("BoosterShield"));
    EXPECT_FALSE(boosters->IsBoosterNeedingAttention("BoosterPaintbrush")) << "the unlocking booster stops the paintbrush";
    // One booster was newly marked, and the fake saves once for each real change.
    EXPECT_EQ(boosters->stored->saves, 1);
}

TEST_F(BoosterUnlockedPopupTest, OffersThePaintbrushOnceWhileItIsUnlockedAndNotMarked) {
    struct Case {
        const char* name;
        int farthest;
        int index;
        int popups;
    };
    // The cases run in order on one fixture and depend on each other. Index 1 is below the
    // paintbrush's 2, so nothing is offered; at 3 it is offered and marked; at 4 that mark keeps
    // it back. None of the indexes is 5, where the shield would be offered instead.
    const Case cases[] = {
        {"the paintbrush is locked", 1, 1, 0},
        {"no booster unlocks at the index: the unlocked, unmarked paintbrush", 3, 3, 1},
        {"once marked it is not offered again", 4, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boosters->farthest = c.farthest;
        EXPECT_EQ(AskAndRun(c.index), c.popups);
    }
    // One gift over all three cases: the list is not cleared between them.
    ASSERT_EQ(rewards->gifts.size(), 1u);
    EXPECT_EQ(rewards->gifts[0].rewards, (std::vector<GiftItem>{{"BoosterPaintbrush", 3}}));
    EXPECT_TRUE(boosters->IsBoosterNeedingAttention("BoosterPaintbrush"));
}

TEST_F(BoosterUnlockedPopupTest, WithoutAnUnlockAmountNothingIsAddedShownOrMarked) {
    // With no entries each amount is 0. Index 5 then tries the shield and index 3 the paintbrush,
    // which is unlocked at farthest 5 and still unmarked.
    config->config->UnlockAmounts.clear();
    boosters->farthest = 5;
    EXPECT_EQ(AskAndRun(5), 0) << "the unlocking booster";
    EXPECT_EQ(AskAndRun(3), 0) << "the paintbrush";
    // The section may lose its entry between the ask and the show.
    config->config->UnlockAmounts = {UnlockAmount{}};
    config->config->UnlockAmounts[0].BoosterId = "BoosterPaintbrush";
    config->config->UnlockAmounts[0].Amount = 1;
    // Asks by hand instead of through AskAndRun, because the section has to change between the ask
    // and the run.
    PopupFlow flow(popup);
    popup->TryShowPopup(3, flow);
    ASSERT_EQ(flow.NumberOfPopups(), 1);
    // The popup is already queued with an amount of 1. Emptying the same section object now makes
    // the coroutine find 0 when it runs, so it must read the amount again before giving or
    // marking.
    config->config->UnlockAmounts.clear();
    RunToEnd(std::move(flow.GetPopups()[0]));
    EXPECT_TRUE(rewards->gifts.empty());
    EXPECT_TRUE(boosters->stored->state.boostersNeedingAttention.empty());
    // Zero saves also rules out a mark that was set at the ask and taken back later.
    EXPECT_EQ(boosters->stored->saves, 0);
}

TEST(BoosterSugesterSystemBuilderTest, TheSystemKeepsTheSuggesterHookedOnThePlayFlowsForItsLife) {
    core::reflection::ScopedRegistry registry;
    // The config getter finds its section by reflected type, so BoosterConfig is registered before
    // the system is built.
    RegisterGameFlowStartTypes(registry.Get());
    auto events = std::make_shared<FakePlayFlowEvents>();
    auto preGameBoosters = std::make_shared<PreGameBoosters>(nullptr);
    auto configuration = std::make_shared<FixedConfiguration>();
    auto suggesters = std::make_shared<RecordingSuggesters>();
    auto system = BoosterSugesterSystemBuilder(events, preGameBoosters, configuration, suggesters).Build();
    ASSERT_TRUE(std::dynamic_pointer_cast<BoosterSugesterSystem>(system));
    // The factory keeps a weak pointer, so this lock succeeds only because the system owns the
    // suggester. The strong reference taken here must be dropped before the expiry check below.
    std::shared_ptr<RecordingSuggester> suggester = suggesters->made.lock();
    ASSERT_TRUE(suggester);
    EXPECT_EQ(suggester->preGameBoosters, preGameBoosters) << "it presets the very pre-game boosters the start view reads";
    ASSERT_TRUE(suggester->config);
    EXPECT_EQ(suggester->config->Get(), configuration->repository->config) << "the current \"BoosterConfig\" section";
    // A null flow is enough, as the recording suggester counts the event without looking at the
    // flow.
    events->created.Invoke(nullptr);
    EXPECT_EQ(suggester->flowsHooked, 1);
    // Both owners go, first the test's reference and then the system. With either one left, the
    // weak pointer would not expire.
    suggester.reset();
    system.reset();
    EXPECT_TRUE(suggesters->made.expired());
    events->created.Invoke(nullptr);  // nobody listens any more
    // Missing pre-game boosters are refused with an exception while the system is built, not later
    // when a play flow starts.
    EXPECT_THROW((void)BoosterSugesterSystemBuilder(events, nullptr, configuration, suggesters).Build(), std::invalid_argument);
}

// The boosters module composed over the map popup manager, run as the map runs it after a level.
class PostLevelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        JsonSerializer::Reset();
        placements::RegisterMapPopupTypes(registry.Get());
        RegisterGameFlowStartTypes(registry.Get());
        // The manager is a single static instance, so one left by another test is dropped before
        // this fixture creates its own with its own fakes.
        MapPopupManager::ResetInstance();
        manager = MapPopupManager::CreateInstance(sessions, nullptr, analytics);
        boosters->unlockAt = {{"BoosterSuperAim", 7}, {"BoosterPaintbrush", 2}};
        boosters->farthest = 7;
        // The paintbrush is marked already, so only the level's own booster has something to give.
        boosters->stored->state.boostersNeedingAttention.insert("BoosterPaintbrush");
    }
    void TearDown() override {
        MapPopupManager::ResetInstance();
        JsonSerializer::Reset();
    }
    // The cast gives null if the builder returns another system type, so a test that uses the
    // result asserts it first.
    std::shared_ptr<FBWBoostersSystem> Build() {
        return std::dynamic_pointer_cast<FBWBoostersSystem>(
            FBWBoostersSystemBuilder(boosters, rewards, configuration, manager).Build());
    }
    // The built-in entry of the popup: urgent, before progress, of no blocking type.
    std::shared_ptr<placements::PopupConfig> PopupSection() {
        auto section = std::make_shared<placements::PopupConfig>();
        section->MaxPopupSequence = 3;
        placements::PopupConfigData entry;
        // The entry refers to the popup by class name as a string, so renaming the class means
        // changing this text too.
        entry.PopupClassName = "BoosterUnlockedPopup";
        entry.Enabled = true;
        entry.IsUrgent = true;
        entry.Priority = 60;
        entry.PopupLocation = placements::PopupLocation::PreProgress;
        section->PopupConfigDatas.push_back(entry);
        return section;
    }

    core::reflection::ScopedRegistry registry;
    std::shared_ptr<map_popups_test::FakeSessionManager> sessions = std::make_shared<map_popups_test::FakeSessionManager>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    // Shared by the reward flows and the map's provider, so one list shows the order of gifts and
    // progress. It is declared above the rewards because their initializer copies this pointer.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeSagaBoosters> boosters = std::make_shared<FakeSagaBoosters>();
    std::shared_ptr<RecordingRewardFlows> rewards = std::make_shared<RecordingRewardFlows>(log);
    std::shared_ptr<FixedConfiguration> configuration = std::make_shared<FixedConfiguration>();
    std::shared_ptr<MapPopupManager> manager;
};

TEST_F(PostLevelRunTest, ALevelThatUnlocksABoosterShowsItsGiftThenTheProgressAndTheStartViewMayOpen) {
    configuration->repository->config->UnlockAmounts = {UnlockAmount{}};
    configuration->repository->config->UnlockAmounts[0].BoosterId = "BoosterSuperAim";
    configuration->repository->config->UnlockAmounts[0].Amount = 3;
    std::shared_ptr<FBWBoostersSystem> system = Build();
    ASSERT_TRUE(system && system->preGameBoosters);

    // An avatar moves to the unlocked dot, so the start view will show: only urgent popups run.
    auto provider = std::make_shared<map_popups_test::RecordingProvider>(log, PopupSection());
    // Index 7 is the one at which BoosterSuperAim unlocks, and the section's entry is urgent, so
    // the popup still qualifies in this run.
    RunToEnd(manager->Run(provider, true, 7));
    // The present logs its gift after yielding a frame, so this order shows that the run waits for
    // the popup to finish before it moves progress.
    EXPECT_EQ(*log, (std::vector<std::string>{"gift:BoosterSuperAim", "progress"}));
    ASSERT_EQ(rewards->gifts.size(), 1u);
    EXPECT_EQ(rewards->gifts[0].rewards, (std::vector<GiftItem>{{"BoosterSuperAim", 3}}));
    EXPECT_EQ(manager->popupResult().numPopupsShowed, 1);
    // A shown popup alone does not hold back the start view; that takes a blocking type, which
    // this entry lacks.
    EXPECT_TRUE(manager->popupResult().shouldShowLevelStartView());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(PostLevelRunTest, WithoutAnUnlockAmountTheRunShowsAndBlocksNothing) {
    // The unmarked paintbrush and a booster unlocking at the level, neither with an amount; the
    // popup typed to block the start view still blocks nothing.
    boosters->stored->state.boostersNeedingAttention.clear();
    (void)Build();
    std::shared_ptr<placements::PopupConfig> section = PopupSection();
    // With a blocking type set, the start view stays allowed because no popup is added at all, not
    // because the entry is harmless.
    section->PopupConfigDatas[0].PopupType = placements::PopupType::BlockStartView;
    auto provider = std::make_shared<map_popups_test::RecordingProvider>(log, section);
    for (int index : {7, -1}) {
        SCOPED_TRACE(index);
        // The log is shared by both rounds; without this the progress of index 7 would still be
        // there for -1.
        log->clear();
        RunToEnd(manager->Run(provider, false, index));
        // Index 7 moves progress although no gift is due, while -1 leaves the log empty.
        EXPECT_EQ(*log, index >= 0 ? std::vector<std::string>{"progress"} : std::vector<std::string>{});
        EXPECT_EQ(manager->popupResult().numPopupsShowed, 0);
        EXPECT_TRUE(manager->popupResult().shouldShowLevelStartView());
    }
    EXPECT_TRUE(rewards->gifts.empty());
    EXPECT_TRUE(boosters->stored->state.boostersNeedingAttention.empty());
}

}  // namespace
}  // namespace start_test
