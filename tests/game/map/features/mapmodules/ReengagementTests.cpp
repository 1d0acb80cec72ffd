// The reengagement rewards: when a returning player is welcomed, what the welcome gives on a level
// and before a gate, when the pending level ends, and how "rer" is stored and merged.
#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "game/map/features/reengagement/ReengagementGameplayAdapters.h"
#include "runtime/json/MiniJSON.h"
#include "tests/game/map/features/mapmodules/ReengagementFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reengagement_test;
namespace JSON = VantrelModules::JSON;

// Midnight UTC unless an hour is given. The Utc kind matters because these dates are compared by
// ticks with the fake clock's UTC time.
DateTime May(int day, int hour = 0) { return DateTime(2026, 5, day, hour, 0, 0, DateTimeKind::Utc); }

// The world's members, such as the clock, inventory and store record, are used directly as the
// fixture's own. GoogleTest builds a new fixture for each test, so a test may change the config or
// the record without affecting the next one.
class ReengagementTest : public ::testing::Test, public ReengagementWorld {
protected:
    // The away times in the tests are chosen around this threshold: 3 days are 72 hours, so 71
    // hours falls just short.
    ReengagementTest() { sections->config->DaysAwayRequired = 3; }

    // Idle means the default visit date, level -1 and no popup shown. A failed ASSERT here leaves
    // this helper but not the calling test, and the trace tells which call it was.
    void ExpectIdle(const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(Rer());
        EXPECT_EQ(Rer()->LastDateVisitedMap.Ticks(), PersistableState::DefaultTime().Ticks());
        EXPECT_EQ(Rer()->LevelIndex, -1);
        EXPECT_FALSE(Rer()->IsPopupShown);
    }
};

// Visit() gives 1 when the visit brought the welcome and 0 when it did not. The first visit finds
// no earlier date, and that must not be taken for a long absence.
TEST_F(ReengagementTest, TheWelcomeComesAfterEnoughDaysBetweenTwoVisitsOfTheMap) {
    ASSERT_TRUE(popup) << "the builder registers the popup";
    EXPECT_EQ(Visit(), 0) << "a first visit only records the date";
    EXPECT_EQ(Rer()->LastDateVisitedMap.Ticks(), clock->UtcNowTicks());

    struct Case {
        const char* name;
        TimeSpan away;
        bool welcomed;
    };
    // The limit is inclusive: 71 hours stays below 72 and gives nothing, exactly 72 hours gives
    // the welcome, and a longer absence does too.
    for (const Case& c : {Case{"2 days 23 hours", TimeSpan::FromHours(71), false}, Case{"exactly 3 days", TimeSpan::FromDays(3), true},
                          Case{"a week", TimeSpan::FromDays(7), true}}) {
        SCOPED_TRACE(c.name);
        // A welcome leaves this flag set, and a pending welcome blocks the next one, so it is
        // lowered by hand. The level index from the previous case stays as it is, which shows that
        // it alone does not hold a welcome back.
        Rer()->IsPopupShown = false;
        // Counting back from the clock's present time makes the difference exactly `away`, so the
        // 3-day case sits on the limit to the tick.
        Rer()->LastDateVisitedMap = DateTime(clock->UtcNowTicks(), DateTimeKind::Utc) - c.away;
        EXPECT_EQ(Visit(), c.welcomed ? 1 : 0);
        // The date moves even when the player came back too early. Otherwise short absences would
        // add up until they passed the limit.
        EXPECT_EQ(Rer()->LastDateVisitedMap.Ticks(), clock->UtcNowTicks()) << "every look records the visit";
    }
}

TEST_F(ReengagementTest, OnALevelTheWelcomeGivesTheGiftAndHighlightsTheFarthestLevelUntilItsFirstCompletion) {
    // Two items show that the whole list is granted in its order. The fake inventory notes a grant
    // as id, amount and reason in one text.
    sections->config->Items = {{"BoosterSuperAim", 2}, {"Coin", 100}};
    StandOn(1);
    Rer()->LastDateVisitedMap = May(1);
    // The same manager is held through the interface it offers to the map's dots, so the checks
    // below cover that interface and the object behind it together.
    const std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IReengagementRewardManager> dots = manager;
    int dotsTold = 0;
    auto dotSubscription = dots->OnReengagementActivated().Subscribe([&] { ++dotsTold; });

    ASSERT_EQ(Visit(), 1);
    // Comparing the whole list also catches an item granted twice or in another order.
    EXPECT_EQ(inventory->added, (std::vector<std::string>{"BoosterSuperAim 2 ReengagementReward", "Coin 100 ReengagementReward"}));
    EXPECT_EQ(views->shown, std::vector<std::string>{"ReengagementRewardsView"});
    EXPECT_EQ(Rer()->LevelIndex, 1);
    EXPECT_TRUE(Rer()->IsPopupShown);
    // Two listeners count the activation separately: the world's own counter and the subscription
    // made through the interface. One welcome must reach both exactly once.
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(dotsTold, 1);
    // Being active depends on the stored level index, here 1, so dot 0 gets false although a
    // welcome is pending.
    EXPECT_TRUE(dots->IsActiveOnLevel(1));
    EXPECT_FALSE(dots->IsActiveOnLevel(0));
    // The port asks the manager at each call. The same object therefore answers false further
    // down, once the level has been completed.
    ReengagementSessionPort session(manager);
    EXPECT_TRUE(session.IsActiveOnLevel(1)) << "the level starts with the extra-moves booster";

    // While the level is pending nothing more is offered and the visit date stays.
    const auto visited = Rer()->LastDateVisitedMap.Ticks();
    // Ten days are far beyond the 3-day limit, so the pending level is the one thing that can hold
    // the welcome back here.
    clock->AdvanceSeconds(10 * 86400);
    EXPECT_EQ(Visit(), 0);
    // This differs from a visit without a pending welcome, which moves the date even when it gives
    // nothing.
    EXPECT_EQ(Rer()->LastDateVisitedMap.Ticks(), visited);

    // The stored index is 1 and this event carries dot 0, so the indexes do not match and the
    // pending level must survive.
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, Dot(0), 1);
    EXPECT_TRUE(manager->IsActiveOnLevel(1)) << "another level's first completion changes nothing";
    // Now the event's level matches the stored index, and the whole record goes back to idle, the
    // visit date included.
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, Dot(1), 1);
    ExpectIdle("after the level's first completion");
    EXPECT_FALSE(session.IsActiveOnLevel(1));
    EXPECT_EQ(gates->CurrentGateKeys(), 0) << "no gate was opened";
    // The reset put the default date back, which counts as no earlier visit. Without that rule the
    // ten days added above would bring a second welcome at once.
    EXPECT_EQ(Visit(), 0) << "after a reset the next visit only records the date";
}

// The gate branch differs from the level branch in three ways: another view is shown, the gate is
// completed, and no level becomes pending. The gift is granted in both.
TEST_F(ReengagementTest, BeforeAGateTheWelcomeGivesTheGiftAndOpensTheGateWithoutAReengagementLevel) {
    sections->config->Items = {{"Life", 5}};
    StandOn(kGateDot);
    // A precondition: if the player did not stand at the gate, the welcome would take the level
    // branch and the checks below would fail for a misleading reason.
    ASSERT_TRUE(gates->PlayerOnGate());
    Rer()->LastDateVisitedMap = May(1);

    ASSERT_EQ(Visit(), 1);
    EXPECT_EQ(inventory->added, std::vector<std::string>{"Life 5 ReengagementReward"});
    EXPECT_EQ(views->shown, std::vector<std::string>{"ReengagementRewardsGateView"});
    EXPECT_TRUE(gates->CurrentGateComplete()) << "the gate is open";
    // Listeners are told of a level to highlight, and before a gate there is none, so the
    // activation event must not fire.
    EXPECT_EQ(activated, 0);
    EXPECT_FALSE(manager->IsActiveOnLevel(kGateDot));
    // With no level to wait for, the record is reset within the same visit. It ends with the
    // default date and not with the time of this visit.
    ExpectIdle("after the gate opened");
}

// An empty item list is a valid setup and not a reason to skip the welcome. No StandOn call is
// made, so the level checked below is the one where the world places the player at the start.
TEST_F(ReengagementTest, AWelcomeWithoutItemsGrantsNothingButStillShowsAndMarksTheLevel) {
    sections->config->Items.clear();
    Rer()->LastDateVisitedMap = May(1);
    ASSERT_EQ(Visit(), 1);
    EXPECT_TRUE(inventory->added.empty());
    EXPECT_EQ(views->shown, std::vector<std::string>{"ReengagementRewardsView"});
    EXPECT_TRUE(manager->IsActiveOnLevel(1));
}

// A null section switches the welcome off without stopping the visit record. The old date would
// otherwise be enough for a welcome.
TEST_F(ReengagementTest, WithoutItsSectionNoOneIsWelcomed) {
    sections->config = nullptr;
    Rer()->LastDateVisitedMap = May(1);
    EXPECT_EQ(Visit(), 0);
    // Since the date keeps moving, a section that appears later measures the absence from the last
    // real visit.
    EXPECT_EQ(Rer()->LastDateVisitedMap.Ticks(), clock->UtcNowTicks());
}

// The JSON holds two item lists: one nested under "Reward" and one at the top level. Reading the
// nested one would give a single Coin, while the expected result is the two top-level entries in
// their order.
TEST_F(ReengagementTest, TheSectionReadsItsDashboardKeys) {
    auto section = ::JsonSerializer::HashtableToObject<std::shared_ptr<Config>>(JSON::MiniJSON::jsonDecode(
        R"({"DaysAwayRequired": 5, "Reward": {"Items": [{"Type": "Coin", "Amount": 1}]},
            "Items": [{"Type": "BoosterSuperAim", "Amount": 2}, {"Type": "Life", "Amount": 1}]})"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->DaysAwayRequired, 5);
    EXPECT_EQ(section->Items, (std::vector<game::ItemAmount>{{"BoosterSuperAim", 2}, {"Life", 1}})) << "the obsolete package is not read";
}

// This covers the path from the live record to the saved tree and back through the descriptor. All
// three fields hold values other than their defaults, so a field that was dropped on the way would
// show up.
TEST_F(ReengagementTest, TheStoreKeepsRerInItsPlaceAndSavesItsKeys) {
    Rer()->LastDateVisitedMap = May(5, 13);
    Rer()->LevelIndex = 12;
    Rer()->IsPopupShown = true;
    store->SaveLocalSettings();
    JSON::HashtablePtr privateSettings, publicSettings;
    store->UserSettingsToHashTable(privateSettings, publicSettings);
    // The record is looked up in the private tree, under the key that the descriptor's module uses
    // in the store.
    const JSON::JsonValue* rer = privateSettings->find("rer");
    ASSERT_TRUE(rer && rer->isHashtable());
    // The afternoon hour shows that the text uses the 24-hour clock: 1 pm is written as 13:00:00
    // with no am or pm mark.
    EXPECT_EQ(rer->asHashtable()->find("ldvm")->toText(), "05/05/2026 13:00:00");
    EXPECT_EQ(rer->asHashtable()->find("li")->tryInt(), 12);
    EXPECT_EQ(rer->asHashtable()->find("ips")->tryBool(), true);

    const auto descriptor = PersistableState::Descriptor();
    // The descriptor gives back a base pointer, so the cast also checks that the decoded object
    // has the module's own state type.
    auto back = std::dynamic_pointer_cast<PersistableState>(descriptor.decode(*rer));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->DataEquals(*Rer()));
}

// The fields are merged one by one and not as a whole record: the smaller date, the larger level,
// and a shown flag that is true if either side has it.
TEST(ReengagementState, MergeKeepsTheEarlierVisitTheLargerLevelAndAnyGivenWelcome) {
    auto state = [](DateTime visited, int level, bool shown) {
        PersistableState s;
        s.LastDateVisitedMap = visited;
        s.LevelIndex = level;
        s.IsPopupShown = shown;
        return s;
    };
    struct Case {
        const char* name;
        // `local` is the side that is merged into, `newest` is the other side, and `merged` is
        // what `local` must have become.
        PersistableState local, newest, merged;
    };
    // In the second case the date comes from one side and the rest from the other: May 7, 40, true
    // merged with May 5, 12, false gives May 5, 40, true. In the third the dates are equal, and
    // level 3 wins over the idle -1.
    const Case cases[] = {
        {"local visit earlier", state(May(5), 12, false), state(May(7), 40, false), state(May(5), 40, false)},
        {"cloud visit earlier", state(May(7), 40, true), state(May(5), 12, false), state(May(5), 40, true)},
        {"cloud gave the welcome", state(May(5), -1, false), state(May(5), 3, true), state(May(5), 3, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MergeFromOther changes the object it is called on, so the merge works on a copy and the
        // table of cases stays constant.
        PersistableState merged = c.local;
        merged.MergeFromOther(c.newest, nullptr);
        EXPECT_TRUE(merged.DataEquals(c.merged));
    }
    // The checks above rest on DataEquals, so it has to notice a difference in the flag alone. If
    // it ignored the flag, a wrong merge of it would pass.
    EXPECT_FALSE(state(May(5), 1, false).DataEquals(state(May(5), 1, true)));
}

// Two failures are told apart: a value that is no object is refused with an exception, while an
// object with unreadable fields is accepted and those fields fall back to their defaults.
TEST(ReengagementState, StoredTreesOfTheWrongShapeReadAsIdleOrAreRefused) {
    const auto descriptor = PersistableState::Descriptor();
    EXPECT_THROW(descriptor.decode(JSON::JsonValue(std::string("not an object"))), std::runtime_error) << "the store keeps what it had";
    // The three keys are the right ones but each value has the wrong type: a text that is no date,
    // a text that is no number, and a number in place of a bool.
    auto table = JSON::Hashtable::Make();
    table->set("ldvm", JSON::JsonValue(std::string("yesterday")));
    table->set("li", JSON::JsonValue(std::string("seven")));
    table->set("ips", JSON::JsonValue(3));
    auto read = std::dynamic_pointer_cast<PersistableState>(descriptor.decode(JSON::JsonValue(table)));
    ASSERT_TRUE(read);
    // A default-constructed state is the idle one, so equality shows that none of the three bad
    // values got through.
    EXPECT_TRUE(read->DataEquals(PersistableState()));
}

// The bus carries payloads of different types, so the adapter has to filter twice: by event type
// and by whether the payload is a level.
TEST(ReengagementBus, OnlyFirstCompletionsThatCarryTheLevelReachTheModule) {
    auto bus = std::make_shared<board::GameEventBus>();
    BusLevelCompletions completions(bus);
    std::vector<int> seen;
    auto subscription = completions.MainLevelCompletedFirstTime().Subscribe([&](const levels::LevelProxy& level) { seen.push_back(level.Index()); });
    // The level has index 7 while the events below are sent with 8. The 7 in the result therefore
    // proves that the index is taken from the level and not from that number.
    const levels::LevelProxy level(levels::MapIdentifier("Main"), std::vector<int>{7});
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, level, 8);
    bus->Emit(board::GameEventType::LevelEnded, level, 8);  // a later completion
    // A std::string and a plain literal are two different payload types. Both are sent to show
    // that neither is taken for a level nor causes an exception.
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, std::string("Main"), 8);
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, "Main", 8);
    EXPECT_EQ(seen, std::vector<int>{7});
}

// Both builders as the boot composes them, with the world's services offered in their place: the
// welcome's builder, listed first, waits for the provider's.
class ReengagementCompositionTest : public ::testing::Test, public ReengagementWorld {};

TEST_F(ReengagementCompositionTest, TheWelcomeComposesAfterItsProviderAndRegistersItsPopup) {
    namespace Bootstrapping = VantrelModules::Bootstrapping;
    using core::reflection::TypeOf;
    Bootstrapping::RegisterCoreBootstrapTypes(registry.Get());
    auto objects = Bootstrapping::AutomaticBootstrapperFactory::Create();
    // The order of this list is the reverse of the order that is needed. The bootstrapper must
    // work out the right one from what the builders require, and the check on order.front() below
    // proves that it did.
    const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<ReengagementRewardSystemBuilder>(),
                                                                   TypeOf<ReengagementRewardProviderSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);
    auto& boot = *objects.automaticBootstrapper;
    // The services are converted to pointers to their interfaces before they are offered, because
    // the builders ask for the interface and not for the fake's own class.
    boot.AddBuildResult(std::shared_ptr<IReengagementInventory>(inventory));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::PuzzleGame::Gates::IGateManager>(gates));
    boot.AddBuildResult(std::shared_ptr<Vantrel::IUserSettings>(device.store));
    boot.AddBuildResult(bus);
    boot.AddBuildResult(std::shared_ptr<screens::IFlowStack>(flows));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(progression));
    boot.AddBuildResult(std::shared_ptr<placements::IMapPopupManager>(popups));
    boot.AddBuildResult(std::shared_ptr<IReengagementViews>(views));
    // This getter factory stands on the same store that was offered above, so the composed manager
    // and the test's Rer() see one record.
    boot.AddBuildResult(std::shared_ptr<Vantrel::IUserSettingsGetterFactory>(std::make_shared<Vantrel::UserSettingsGetterFactory>(device.store)));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>(sections));
    // The popup list is not assumed to be empty, because the world registers a popup of its own.
    // The test therefore compares the growth and not the total.
    const std::size_t popupsBefore = popups->registered.size();
    const auto results = boot.Boot();

    const auto order = objects.automaticBootstrapper->GetOrderAfterBuild();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.front(), TypeOf<ReengagementRewardProviderSystemBuilder>());
    const auto composed = VantrelModules::Foundation::GetBuildResult<ReengagementRewardManager>(*results);
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(popups->registered.size(), popupsBefore + 1) << "the welcome joined the map's popups";

    // The composed provider hears the bus: the first completion of the pending level ends it.
    StandOn(1);
    // The pending level is written straight into the record. No welcome has to run first, since
    // the manager derives its answer from these stored values.
    Rer()->LevelIndex = 1;
    Rer()->IsPopupShown = true;
    EXPECT_TRUE(composed->IsActiveOnLevel(1));
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, Dot(1), 1);
    EXPECT_FALSE(composed->IsActiveOnLevel(1));
}

}  // namespace
