// The tournament level's play flow over a scripted core play flow (what it stores, which dot it
// names, the lives it uses), and the unlock popup over the shipped unlocked view.
#include "game/tournaments/map/flows/TournamentFlows.h"

#include "engine/rendering/RenderingRegistration.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/views/messages/GameTournamentMessageViews.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/localisation/L.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/game/tournaments/map/flows/TournamentFlowsFakes.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/views/UIProjectSettings.h"

#include <gtest/gtest.h>

namespace tournament_flows_test {

namespace T = VantrelModules::Tournament;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;
using T::TournamentRank;

// Six dots; the test sets the highest unlocked one and counts the lives used.
class FlowTournament : public tournament_stubs::StubTournament {
public:
    int highestUnlockedLevel = 0;
    int livesUsed = 0;
    int GetHighestUnlockedLevel() const override { return highestUnlockedLevel; }
    // Dot 5 is the last: dot 2 leads to 3, dot 4 to 5, and dot 5 to -1, which stands for no next
    // dot.
    int GetNextLevel(int dotId) const override { return dotId < 5 ? dotId + 1 : -1; }
    void UseLife() override { ++livesUsed; }
    bool GetPersistedTournamentUnlocked() const override { return unlockedFlag; }
    // The flag can only show that a save happened; the counter also shows a second save made when
    // the flag was already set.
    void SetPersistedTournamentUnlocked() override {
        unlockedFlag = true;
        ++saves;
    }
    bool unlockedFlag = false;
    int saves = 0;
};

// Gives every core flow it creates its own copy of the same script and ignores the level asked
// for, so a second flow would play the same attempts again.
class ScriptedFactory final : public LP::IPlayFlowFactory {
public:
    std::vector<std::shared_ptr<Attempt>> next;
    // Weak: the flow that hands itself over holds this factory.
    std::weak_ptr<LP::IPlayFlowContext> context;
    std::shared_ptr<LP::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy&, std::shared_ptr<LP::IPlayFlowContext> playFlowContext) override {
        // Keeps the context of the latest creation. It can be locked only while someone else owns
        // that context, so a test must hold the play flow until it has compared the two.
        context = playFlowContext;
        auto flow = std::make_shared<ScriptedCorePlayFlow>();
        flow->attempts = next;
        return flow;
    }
};

// Steps a coroutine by hand, without an engine. The limit of 1000 steps turns an endless wait into
// a failure; the ASSERT leaves just this function, so the calling test carries on with its own
// checks.
void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 1000 && !fiber.IsTerminated(); ++i) fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
}

TEST(TournamentPlayFlowTest, EachEndOfALevelStoresWhatItWonAndNamesTheDotToOpenNext) {
    // The map opens the named dot when it is 1 or more.
    const struct {
        const char* name;
        int dot;
        int highestUnlocked;
        std::vector<bool> attempts;  // completed?
        // A win names the dot after the played one: 2 gives 3, and 5 gives -1. A loss names the
        // highest unlocked dot, so losing a replay of dot 1 with dot 3 unlocked gives 3. Both 0
        // and -1 open nothing.
        int nextDot;
        bool stored;
        // One life for each lost attempt and none for a win: lose, lose, win uses 2, and closing
        // the start view uses 0.
        int livesUsed;
    } cases[] = {
        {"winning dot 2", 2, 2, {true}, 3, true, 0},
        {"winning the last dot", 5, 5, {true}, -1, true, 0},
        {"losing on dot 0", 0, 0, {false}, 0, false, 1},
        {"losing on dot 3", 3, 3, {false}, 3, false, 1},
        {"losing a replay of dot 1 with dots 0 to 2 scored", 1, 3, {false}, 3, false, 1},
        {"winning a replay of dot 0", 0, 4, {true}, 1, true, 0},
        {"losing twice, then winning dot 1", 1, 1, {false, false, true}, 2, true, 2},
        {"closing the start view at the first booster selection", 2, 2, {}, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tournament = std::make_shared<FlowTournament>();
        tournament->highestUnlockedLevel = c.highestUnlocked;
        auto factory = std::make_shared<ScriptedFactory>();
        // Losing attempts carry 4200 as well, so a score stored after a loss would show up: what
        // decides is the outcome, not a missing score.
        for (const bool completed : c.attempts) factory->next.push_back(std::make_shared<Attempt>(completed, 4200));
        auto flow = std::make_shared<T::TournamentPlayFlow>(c.dot, factory, tournament);
        RunToEnd(flow->Run());
        EXPECT_EQ(flow->NextDotIndexToOpen(), c.nextDot);
        EXPECT_EQ(tournament->PersistedUnsubmittedScore().has_value(), c.stored);
        // Keeps the check from dereferencing an empty optional in the rows where nothing is
        // stored.
        if (c.stored) {
            EXPECT_EQ(tournament->PersistedUnsubmittedScore()->Score, 4200);
        }
        EXPECT_EQ(tournament->livesUsed, c.livesUsed);
        EXPECT_EQ(factory->context.lock().get(), flow.get()) << "the flow is its core play flow's context";
    }
}

// These answers come from the flow itself, without Run, so a factory with an empty script is
// enough.
TEST(TournamentPlayFlowTest, ATournamentLevelUsesNoNormalLivesAllowsRetriesAndNamesItsDot) {
    auto flow = std::make_shared<T::TournamentPlayFlow>(3, std::make_shared<ScriptedFactory>(), std::make_shared<FlowTournament>());
    EXPECT_FALSE(flow->ConsumesNormalLives());
    EXPECT_TRUE(flow->AllowRetries());
    EXPECT_FALSE(flow->SkipLevelStartView());
    // The localiser is process-wide, so it is set just before the text is asked for and taken away
    // again below. It marks translated text with brackets, which tells "[Level 4]" from a plain
    // string built in code.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    EXPECT_EQ(flow->GetLevelDescriptionForEndUser(), "[Level 4]") << "the dot counted from 1, in the translated text";
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

// Counts the map flows it would push.
class CountingFactory final : public T::ITournamentControllerFactory {
public:
    int pushed = 0;
    std::shared_ptr<T::TournamentMapFlow> CreateAndPushMapFlow() override {
        ++pushed;
        // Counting is all this does: with null returned, it fits only callers that leave the
        // resulting map flow alone.
        return nullptr;
    }
};

// Puts the popup on a real engine with its views registered. The localiser, the project settings
// and the screen services are process-wide, so the constructor sets them and the destructor clears
// them for the next test.
class UnlockPopupTest : public toolkit_test::ViewsTest {
protected:
    UnlockPopupTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        T::RegisterTournamentMessageViews(engine.registry());
        Fablewick::Tournament::RegisterGameTournamentMessageViews(engine.registry());
        // Drops any settings instance an earlier test left behind, so this one doesn't start from
        // it.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // The model and the screen services share one inventory, so tickets granted through either
        // show in the amounts the test reads.
        tournament->inventory = inventory;
        services->tournament = tournament;
        services->inventory = inventory;
        services->setup = tournament_stubs::ThreeRanks();
        Fablewick::Tournament::TournamentScreenServices::Set(services);
    }
    ~UnlockPopupTest() override {
        Fablewick::Tournament::TournamentScreenServices::Set(nullptr);
        VantrelModules::Localization::L::SetRuntime(nullptr);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
    }
    // What one map visit's popup flow would run: each popup added, to its end.
    int RunPopups(T::TournamentPopup& popup) {
        // A new popup flow for each call stands for a new map visit, so the returned number counts
        // just what this visit added.
        placements::PopupFlow flow(nullptr);
        popup.TryShowPopup(-1, flow);
        int shown = 0;
        for (auto& coroutine : flow.GetPopups()) {
            ++shown;
            Fibers::Fiber fiber(std::move(coroutine), Fibers::FiberBucket::Update);
            // Here the engine's frames drive the fiber, not direct steps. The limit is 200 frames
            // of 0.05 seconds, or 10 seconds of game time.
            for (int i = 0; i < 200 && !fiber.IsTerminated(); ++i) {
                engine.Step(0.05f);
                // Continue is pressed once, on the sixth frame, after 0.3 seconds. A view that
                // isn't up by that frame gets no press, and the wait then runs into the limit.
                if (auto* view = manager->FindView<T::TournamentUnlockedView>(); view && i == 5) view->ContinueClicked();
            }
            // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void
            // and this one returns the count.
            EXPECT_TRUE(fiber.IsTerminated());
        }
        return shown;
    }

    // The initialisers of these members run before the constructor body, which is why the body can
    // already wire them together.
    std::shared_ptr<FlowTournament> tournament = std::make_shared<FlowTournament>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<Fablewick::Tournament::TournamentScreenServices> services = std::make_shared<Fablewick::Tournament::TournamentScreenServices>();
};

// Uses one popup object over several map visits and follows the flag, the tickets and the pushed
// maps together, since a grant without the flag would repeat on the next visit.
TEST_F(UnlockPopupTest, ReachingBronzeShowsTheUnlockOnceGivesThreeBronzeTicketsAndOpensTheMap) {
    auto factory = std::make_shared<CountingFactory>();
    T::TournamentPopup popup(tournament, factory);
    tournament->highestUnlocked = TournamentRank::None;
    EXPECT_EQ(RunPopups(popup), 0) << "not before Bronze unlocks";

    tournament->highestUnlocked = TournamentRank::Bronze;
    {
        // Queued by a map visit whose popup flow never ran it: nothing given, nothing flagged.
        placements::PopupFlow clamped(nullptr);
        // Adds the popup to a list that is dropped without running its coroutine. The checks after
        // the block show that queuing alone has no effect and that the next visit can still offer
        // the unlock.
        popup.TryShowPopup(-1, clamped);
        EXPECT_EQ(clamped.GetPopups().size(), 1u);
    }
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("TicketBronze")), 0);
    EXPECT_FALSE(tournament->unlockedFlag);
    EXPECT_EQ(RunPopups(popup), 1);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("TicketBronze")), 3);
    EXPECT_TRUE(tournament->unlockedFlag);
    // One save for the whole unlock, although the popup was queued twice by now.
    EXPECT_EQ(tournament->saves, 1);
    EXPECT_EQ(factory->pushed, 1) << "lands on the tournament map";

    // The rank is still Bronze, so what holds the popup back now is the unlock already made.
    // Tickets and pushed maps must keep their earlier values of 3 and 1.
    EXPECT_EQ(RunPopups(popup), 0) << "once per player";
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("TicketBronze")), 3);
    EXPECT_EQ(factory->pushed, 1);
}

}  // namespace tournament_flows_test
