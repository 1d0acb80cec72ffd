// The booster suggestion after a failed attempt: when it shows, what it offers, and what the
// player's answer does to the next level start's selection.
#include "core/fibers/Fiber.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/inventory/boosters/BoosterSuggester.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/flow/HookOnlyFlow.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace boosters_suggester_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Inventory::BoosterSuggester;
using VantrelModules::Inventory::SuggestionLevel;
using Items = std::vector<std::string>;

// Records each showing; stays open until the test answers.
class RecordingSuggestionView final : public VantrelModules::Inventory::IBoosterSuggestionView {
public:
    // Runs as a coroutine: it records the offer, then yields on each step until an answer is set,
    // and passes that answer on through the result. The answer is not cleared, so a later showing
    // with it still set closes without waiting.
    Fibers::Coroutine Show(std::any, std::vector<std::string> boosters, Fibers::EnumeratorResult<std::optional<Items>> used) override {
        shown.push_back(boosters);
        open = true;
        while (!answer) co_yield nullptr;
        // Unwraps the outer optional alone. What is passed on is the inner one, which may itself
        // be empty when the player dismissed the view.
        used.Set(*answer);
        open = false;
    }
    std::vector<Items> shown;
    bool open = false;
    // Set to close the view: a list when the player takes the boosters, none when dismissed.
    std::optional<std::optional<Items>> answer;
};

// An attempt that is already over. Its one switch turns the end state, Completed and
// DidPlayAndFail together, so they cannot contradict each other. The session and the game are
// null.
class EndedAttempt final : public lp::ILevelAttempt {
public:
    Fibers::Coroutine Run() override { co_return; }
    void OnExit() override {}
    std::shared_ptr<lp::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return level; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    bool WasCompletedBefore() const override { return false; }
    lp::LevelEndState FinalEndState() const override { return failed ? lp::LevelEndState::Failed : lp::LevelEndState::Completed; }
    double SecondsPlayed() const override { return 1.0; }
    std::shared_ptr<lp::ILevelSessionStats> Stats() const override { return nullptr; }
    bool Completed() const override { return !failed; }
    bool WasCompletedForTheFirstTime() const override { return false; }
    bool DidPlayAndFail() const override { return failed; }
    std::int32_t LevelSeed() const override { return 1; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }
    levels::LevelProxy level{levels::MapIdentifier("Main"), std::vector<int>{3}};
    bool failed = true;
};

// Gives out a shared section that tests change in place or replace as a whole, which works because
// the getter returns the current pointer on each call.
class Config final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<lp::BoosterConfig> {
public:
    std::shared_ptr<lp::BoosterConfig> Get() override { return config; }
    std::shared_ptr<lp::BoosterConfig> config = std::make_shared<lp::BoosterConfig>();
};

class SuggesterTest : public ::testing::Test {
protected:
    SuggesterTest() {
        config->config->ShowSuggestionOnFail = true;
        config->config->SuggestionNeedToFailXTimes = 3;
        BoosterSuggester::Services services;
        services.playFlowEvents = events;
        services.preGameBoosters = preGame;
        services.config = config;
        services.inventory = inventory;
        services.view = view;
        // Copies the fixture's level at the time of the call, so a test can change the fails after
        // the suggester was created. The attempt itself is not read.
        services.readLevel = [this](const lp::ILevelAttempt&) { return level; };
        suggester = BoosterSuggester::Create(std::move(services));
    }
    // Ends an attempt of a new flow and steps its level-ended hooks until they end (or 20 steps).
    void EndAttempt(bool failed = true) {
        auto flow = events->NewFlow();
        auto attempt = std::make_shared<EndedAttempt>();
        attempt->failed = failed;
        // The fiber is in the manual bucket and moves when Step is called, so a test decides how
        // far the hooks get.
        hooks = std::make_unique<Fibers::Fiber>(flow->levelEnded.InvokeAll(attempt), Fibers::FiberBucket::Manual);
        // Keeps the flow alive after this function returns, as its hooks may still be waiting for
        // the view.
        flows.push_back(flow);
        Step();
    }
    void Step() {
        // A view without an answer would keep the hooks running for ever. The limit of 20 steps
        // lets such a test go on and look at the open view.
        for (int i = 0; i < 20 && !hooks->IsTerminated(); ++i) hooks->Step();
    }

    std::shared_ptr<flow_fakes::FlowEvents> events = std::make_shared<flow_fakes::FlowEvents>();
    std::shared_ptr<lp::PreGameBoosters> preGame = std::make_shared<lp::PreGameBoosters>(nullptr);
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<RecordingSuggestionView> view = std::make_shared<RecordingSuggestionView>();
    // Three fails, just as many as the configured threshold, so a failed attempt suggests by
    // default.
    SuggestionLevel level{{}, 3, false};
    std::shared_ptr<BoosterSuggester> suggester;
    std::vector<std::shared_ptr<flow_fakes::HookOnlyFlow>> flows;
    std::unique_ptr<Fibers::Fiber> hooks;
};

TEST_F(SuggesterTest, OffersTheOwnedBoostersOnceTheLevelFailedOftenEnough) {
    inventory->Add("BoosterSuperAim", 1, std::nullopt);
    struct Case {
        int threshold;
        bool failed;
        std::vector<Items> shown;
    };
    // The fails stay at 3: a threshold of 3 is met, 4 is not, and 0 is met as well. A completed
    // attempt shows nothing even with the threshold met.
    for (const Case& c : {Case{3, true, {{"BoosterSuperAim"}}}, Case{4, true, {}}, Case{3, false, {}}, Case{0, true, {{"BoosterSuperAim"}}}}) {
        view->shown.clear();
        // The outer optional is set and the inner one is empty: the view is dismissed at once, so
        // the hooks can end within their steps.
        view->answer = std::optional<Items>();
        config->config->SuggestionNeedToFailXTimes = c.threshold;
        EndAttempt(c.failed);
        EXPECT_TRUE(hooks->IsTerminated());
        EXPECT_EQ(view->shown, c.shown) << c.threshold << " " << c.failed;
    }
}

TEST_F(SuggesterTest, TheShieldNeedsMinusOrDeathPiecesAndTheOthersOnlyOwnership) {
    struct Case {
        Items owned;
        bool minusOrDeath;
        std::vector<Items> shown;
    };
    // The offer has a fixed order, queue, aim, shield, whatever the order in which they are owned.
    // Without such pieces the shield drops out, and when it was the sole booster owned the view
    // does not show at all.
    for (const Case& c : {Case{{"BoosterShield", "BoosterSuperAim", "BoosterSuperQueue"}, true, {{"BoosterSuperQueue", "BoosterSuperAim", "BoosterShield"}}},
                          Case{{"BoosterShield", "BoosterSuperAim"}, false, {{"BoosterSuperAim"}}}, Case{{"BoosterShield"}, false, {}},
                          Case{{"BoosterSuperQueue"}, true, {{"BoosterSuperQueue"}}}, Case{{}, true, {}}}) {
        // A suggester keeps the inventory it was given, so a new inventory also needs the new
        // suggester built below.
        inventory = std::make_shared<economy::InMemoryInventory>();
        for (const auto& id : c.owned) inventory->Add(id, 2, std::nullopt);
        BoosterSuggester::Services services;
        services.playFlowEvents = events;
        services.preGameBoosters = preGame;
        services.config = config;
        services.inventory = inventory;
        services.view = view;
        // Five fails are above the threshold of 3, so ownership and the level's pieces alone
        // decide each row.
        services.readLevel = [&c](const lp::ILevelAttempt&) { return SuggestionLevel{{}, 5, c.minusOrDeath}; };
        suggester = BoosterSuggester::Create(std::move(services));
        view->shown.clear();
        view->answer = std::optional<Items>();
        EndAttempt();
        // Events and view are shared by the rows, so an earlier suggester that still answered
        // would add a showing of its own and break this comparison.
        EXPECT_EQ(view->shown, c.shown) << c.owned.size() << " " << c.minusOrDeath;
    }
}

TEST_F(SuggesterTest, UsingReplacesTheSelectionAndDismissingLeavesIt) {
    inventory->Add("BoosterSuperAim", 1, std::nullopt);
    inventory->Add("BoosterSuperQueue", 1, std::nullopt);
    // A selection from before the suggestion, there to tell a dismissal, which leaves it, from an
    // answer that replaces it.
    preGame->AutoSelectedBoosters() = Items{"BoosterShield"};

    EndAttempt();
    // The hook waits for the view.
    EXPECT_TRUE(view->open);
    // No answer is set yet, so all 20 steps passed with the hook still waiting. The level-ended
    // flow cannot go on before the player has decided.
    EXPECT_FALSE(hooks->IsTerminated());
    view->answer = std::optional<Items>();
    Step();
    EXPECT_TRUE(hooks->IsTerminated());
    EXPECT_EQ(preGame->AutoSelectedBoosters(), (Items{"BoosterShield"}));

    view->answer = std::optional<Items>(Items{"BoosterSuperQueue", "BoosterSuperAim"});
    EndAttempt();
    // The shield is gone: the boosters taken replace the earlier selection instead of joining it.
    EXPECT_EQ(preGame->AutoSelectedBoosters(), (Items{"BoosterSuperQueue", "BoosterSuperAim"}));
}

TEST_F(SuggesterTest, ASectionWithoutTheKeysSuggestsNothing) {
    inventory->Add("BoosterSuperAim", 1, std::nullopt);
    config->config = std::make_shared<lp::BoosterConfig>();
    // 100 fails would meet a threshold of 3 or 4, so it is the default section that keeps the view
    // closed, not the count.
    level.consecutiveFails = 100;
    EndAttempt();
    EXPECT_TRUE(view->shown.empty());
}

TEST(SuggesterLevelTest, AnAttemptOfAnotherGameIsAnError) {
    // The attempt here has no game implementation to read a level from. That is reported as an
    // error rather than taken as a level without fails.
    EXPECT_THROW(VantrelModules::Inventory::ReadPlayLevel(EndedAttempt()), std::logic_error);
}

}  // namespace boosters_suggester_test
