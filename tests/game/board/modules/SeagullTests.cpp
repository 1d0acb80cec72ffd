// Seagull tests: the stored counter and readiness, background flights, the configuration section, and the flight over a level with its hit, rewards and endings.
#include "tests/game/board/EventProbes.h"
#include "tests/game/board/TurnFixture.h"

#include "core/fibers/FiberHelper.h"
#include "game/board/modules/Seagull.h"
#include "game/board/modules/TurnModuleContext.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace board::turntest {
namespace {

// Drives the seagull module and its manager through stepped engine time, with a fake flight
// standing in for the bird on screen. The fixture's services hand out the fake and record the
// setup parameters, inventory additions and sightings, which the tests then compare. Flight tests
// set the stored counter first, start a level, step until take-off, and then move the fake or
// change the session state. Other tests call the manager or the configuration reader directly.
class FakeFlight : public ISeagullFlight {
public:
    engine::Vector3 WorldPosition() const override { return position; }
    void SetFinishedCallback(std::function<void()> f) override { finished = std::move(f); }
    void SetupRewards(const std::vector<SeagullReward>& r) override { rewards = r; }
    void Hit() override { ++hits; }
    Fibers::Coroutine ShowRewards() override {
        ++shown;
        co_yield Fibers::FiberHelper::Wait(0.5f);
    }
    void Terminate() override { ++terminated; }

    // Starts far above the balls the tests place (y of 0 to 420), so nothing is hit until a test
    // moves it.
    engine::Vector3 position{0.0f, 5000.0f, 0.0f};
    // Set by the module; the fake never calls it itself, so a test decides when the flight is
    // over.
    std::function<void()> finished;
    std::vector<SeagullReward> rewards;
    int hits = 0, shown = 0, terminated = 0;
};

class SeagullTest : public TurnFixture {
protected:
    SeagullTest() : scope_(context_) {
        context_.seagull = services_;
        services_->manager = manager_;
        // Each spawn replaces flight_, so only the latest flight can be inspected, while params_
        // keeps one entry per spawn.
        services_->spawnSeagull = [this](const SeagullSetupParameters& p, int) {
            params_.push_back(p);
            flight_ = std::make_shared<FakeFlight>();
            return flight_;
        };
        services_->addToInventory = [this](const InventoryItem& item, int amount, std::string_view source) {
            added_.push_back(std::make_tuple(item, amount, std::string(source)));
        };
        services_->logSeagullSeen = [this](bool hit) { seen_.push_back(hit); };
        // A fixed seed keeps the random wait before take-off the same from run to run.
        services_->random = std::make_shared<VantrelModules::Random::SeededRandom>(3);
        config_.IsActive = true;
        config_.SpawnIntervalInLevelEnds = 3;
        config_.Rewards = {{"Coins", 50}, {"BoosterShield", 1}};
    }

    const Placement level_ = {{{0, 0}, "GoalPiece:Red"}, {{5, 0}, "NormalPiece:Blue"}};

    // Finds the module by type among those of the current turn, so a level must be started first.
    // The turn's list owns the result.
    SeagullModule& Module() {
        for (auto& m : turn_->logicModules)
            if (auto* gull = dynamic_cast<SeagullModule*>(m.get())) return *gull;
        throw std::logic_error("no seagull module");
    }
    // Steps until the seagull has taken off; false when it did not within two minutes.
    bool WaitForTakeOff() {
        // At most 1300 steps of 0.1 s, or 130 s, well past the longest wait expected. A flight_
        // left from an earlier level ends the loop at once, so reset it before waiting again.
        for (int frame = 0; frame < 1300 && !flight_; ++frame) engine_.Step(0.1f);
        return flight_ != nullptr;
    }
    // Places the piece by its transform alone, with no tile index, as a ball in mid-flight would
    // be.
    FWPiece* Ball(float x, float y) {
        auto* ball = dynamic_cast<FWPiece*>(board_->SpawnPiece(PieceId::FromString("NormalPiece:Green")));
        ball->cachedTransform()->SetPosition(engine::Vector3(x, y, 0.0f));
        return ball;
    }

    // The manager reads this through a lambda on demand, so a test can change it after the manager
    // is built.
    SeagullConfig config_;
    std::shared_ptr<SeagullManager> manager_ =
        std::make_shared<SeagullManager>(prefs_, [this] { return config_; });
    std::shared_ptr<SeagullServices> services_ = std::make_shared<SeagullServices>();
    TurnModuleContext context_;
    // Must stay declared after context_, which it is constructed from; members are built in order
    // and destroyed in reverse.
    TurnModuleContext::Scope scope_;
    std::shared_ptr<FakeFlight> flight_;
    std::vector<SeagullSetupParameters> params_;
    std::vector<std::tuple<InventoryItem, int, std::string>> added_;
    std::vector<bool> seen_;
};

TEST_F(SeagullTest, TheCounterIsStoredAndReadyAtTheInterval) {
    struct Case {
        int interval, counter;
        bool ready;
    };
    // Readiness follows counter >= interval: 2 of 3 is not due, 7 of 3 still is, and a zero or
    // negative interval is due even at counter 0.
    for (const Case& c : {Case{3, 2, false}, Case{3, 3, true}, Case{3, 7, true}, Case{0, 0, true}, Case{-2, 0, true}}) {
        SCOPED_TRACE(c.interval * 100 + c.counter);
        config_.SpawnIntervalInLevelEnds = c.interval;
        manager_->SetSpawnSeagullCounter(c.counter);
        EXPECT_EQ(manager_->IsSeagullReady(), c.ready);
    }
    manager_->ResetCount();
    manager_->MarkCount();
    manager_->MarkCount();
    EXPECT_EQ(prefs_->values.at("SeagullManager_Counter"), 2);
    // A second manager over the same prefs picks up the 2, so the count outlives the object that
    // made it.
    SeagullManager again(prefs_, [this] { return config_; });
    EXPECT_EQ(again.SpawnSeagullCounter(), 2);
}

TEST_F(SeagullTest, BackgroundFlightsComeNearerAsTheCounterGrowsAndSurviveAZeroInterval) {
    struct Case {
        bool active;
        int interval, counter;
        float low, high;
    };
    // With the section active, the bands centre on 1 - 0.5 * counter / interval, give or take
    // 0.05: 2 of 4 gives 0.75. A zero interval counts as fully due, giving 0.5. When inactive, the
    // counter is ignored and the whole range 0.5 to 1 is allowed.
    for (const Case& c : {Case{false, 4, 2, 0.5f, 1.0f}, Case{true, 4, 0, 0.95f, 1.05f}, Case{true, 4, 2, 0.7f, 0.8f},
                          Case{true, 0, 0, 0.45f, 0.55f}}) {
        SCOPED_TRACE(c.interval * 100 + c.counter);
        config_.IsActive = c.active;
        config_.SpawnIntervalInLevelEnds = c.interval;
        manager_->SetSpawnSeagullCounter(c.counter);
        VantrelModules::Random::SeededRandom random(11);
        for (int i = 0; i < 20; ++i) {
            const SeagullSetupParameters p = manager_->GetBackgroundParams(random);
            // Dividing 0 by 0 in floats would give NaN, so this stops at the first such draw.
            ASSERT_TRUE(std::isfinite(p.distanceAway));
            EXPECT_GE(p.distanceAway, c.low);
            EXPECT_LE(p.distanceAway, c.high);
            EXPECT_GE(p.flyDuration, 4.0f);
            EXPECT_LE(p.flyDuration, 8.0f);
            EXPECT_GE(p.height, 0.0f);
            EXPECT_LE(p.height, 1.0f);
        }
    }
}

TEST_F(SeagullTest, TheConfigurationSectionReadsItsKeysWithDefaults) {
    const auto decode = [](const char* text) {
        // The decoded result is dereferenced unchecked, so the text must be valid JSON; only its
        // keys and value types vary.
        return SeagullConfigFromJson(*VantrelModules::JSON::MiniJSON::jsonDecodeStrict(text));
    };
    const SeagullConfig full = decode(
        R"({"IsActive": true, "SpawnIntervalInLevelEnds": 5,
            "Rewards": [{"Type": "Coins", "Amount": 20}, {"Amount": 3}, {"Type": "BoosterSuperAim"}]})");
    EXPECT_TRUE(full.IsActive);
    EXPECT_EQ(full.SpawnIntervalInLevelEnds, 5);
    // Of three entries two remain: the one without a Type is dropped, and the one without an
    // Amount is kept with 0, which puts it at index 1.
    ASSERT_EQ(full.Rewards.size(), 2u);
    EXPECT_EQ(full.Rewards[0].Type, "Coins");
    EXPECT_EQ(full.Rewards[0].Amount, 20);
    EXPECT_EQ(full.Rewards[1].Amount, 0);
    // Covers missing keys, values of the wrong type and a root that is not an object. The string
    // "3" is not converted to a number.
    for (const char* text : {"{}", R"({"IsActive": "yes", "SpawnIntervalInLevelEnds": "3", "Rewards": 4})", "[]"}) {
        SCOPED_TRACE(text);
        const SeagullConfig empty = decode(text);
        EXPECT_FALSE(empty.IsActive);
        EXPECT_EQ(empty.SpawnIntervalInLevelEnds, 0);
        EXPECT_TRUE(empty.Rewards.empty());
    }
}

TEST_F(SeagullTest, TheBallThatHitsTheSeagullIsTakenOutAndItsRewardsGoToTheInventory) {
    manager_->SetSpawnSeagullCounter(3);
    Start(level_, {});
    const float begun = engine::Time::time();
    ASSERT_TRUE(WaitForTakeOff());
    EXPECT_GE(engine::Time::time() - begun, 15.0f);
    // The wait is at most 60 s; the extra half second leaves room for the 0.1 s steps.
    EXPECT_LE(engine::Time::time() - begun, 60.5f);
    // Take-off itself clears the counter, before the level has ended or anything was hit.
    EXPECT_EQ(manager_->SpawnSeagullCounter(), 0);
    ASSERT_EQ(params_.size(), 1u);
    EXPECT_EQ(params_[0].flyDuration, 6.0f);
    EXPECT_EQ(params_[0].height, 1.0f);
    EXPECT_EQ(params_[0].distanceAway, 0.0f);
    EXPECT_EQ(flight_->rewards.size(), 2u);

    // A three-way shot: the middle ball flies into the seagull, not the one started last.
    std::vector<int> intercepted;
    FWPiece* balls[3] = {Ball(-500.0f, 0.0f), Ball(300.0f, 420.0f), Ball(800.0f, 0.0f)};
    // The index is captured by value because each callback runs after its loop pass is over.
    for (int i = 0; i < 3; ++i)
        testing::TurnEvents::RaiseShotMovementStarted(*turn_, balls[i], [&, i](bool) { intercepted.push_back(i); });
    engine_.Step(kFrame);
    EXPECT_TRUE(intercepted.empty());
    // About 86 units from the middle ball at (300, 420), but over 500 from the other two.
    flight_->position = engine::Vector3(350.0f, 350.0f, 0.0f);
    engine_.Step(kFrame);
    engine_.Step(kFrame);
    // Exactly one entry after two frames: the other balls fly on, and the hit ball is not reported
    // twice.
    EXPECT_EQ(intercepted, std::vector<int>{1});
    EXPECT_EQ(flight_->hits, 1);
    EXPECT_EQ(flight_->shown, 1);
    const std::vector<std::tuple<InventoryItem, int, std::string>> expected = {{"Coins", 50, "Seagull"},
                                                                                {"BoosterShield", 1, "Seagull"}};
    EXPECT_EQ(added_, expected);
    // The flight plays out, then the sighting is logged.
    for (int i = 0; i < 60; ++i) engine_.Step(kFrame);
    // Passing time is not enough; the sighting is logged only after the flight reports that it has
    // finished.
    EXPECT_TRUE(seen_.empty());
    flight_->finished();
    engine_.Step(kFrame);
    EXPECT_EQ(seen_, std::vector<bool>{true});
    EXPECT_EQ(flight_->terminated, 1);
}

TEST_F(SeagullTest, TheSeagullWaitsForPlayAndEndsWithTheLevel) {
    manager_->SetSpawnSeagullCounter(3);
    LevelSession& s = Start(level_, {});
    SeagullModule& gull = Module();
    EXPECT_TRUE(gull.ShouldStartSeagullYet());
    s.IsTurnResolving = true;
    EXPECT_FALSE(gull.ShouldStartSeagullYet());
    s.IsTurnResolving = false;
    s.FirstShots.push_back(PieceId::FromString("NormalPiece:Red"));
    EXPECT_FALSE(gull.ShouldStartSeagullYet());
    // Still held back by the scripted shot long after the wait.
    for (int i = 0; i < 700; ++i) engine_.Step(0.1f);
    EXPECT_EQ(flight_, nullptr);
    s.FirstShots.clear();
    ASSERT_TRUE(WaitForTakeOff());

    struct Case {
        LevelSessionState state;
        int counted;
    };
    // Take-off has already reset the counter to 0, so the expected value is what the ending adds:
    // nothing for an abandoned level, one for a completed one.
    for (const Case& c : {Case{LevelSessionState::Abandoned, 0}, Case{LevelSessionState::Completed, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        manager_->SetSpawnSeagullCounter(3);
        // Without this the wait below would return at once with the previous level's flight.
        flight_.reset();
        LevelSession& again = Start(level_, {});
        ASSERT_TRUE(WaitForTakeOff());
        again.SetState(c.state);
        EXPECT_EQ(flight_->terminated, 1);
        EXPECT_EQ(manager_->SpawnSeagullCounter(), c.counted);
        // No longer listening: a later change counts nothing more.
        again.SetState(LevelSessionState::Failed);
        EXPECT_EQ(manager_->SpawnSeagullCounter(), c.counted);
    }
}

TEST_F(SeagullTest, NoFlightWhenOffOrNotDueButEveryFinishedLevelCounts) {
    struct Case {
        bool active;
        int counter;
    };
    // The first case is due by its counter but switched off; the second is on but has 1 of the 3
    // level ends needed.
    for (const Case& c : {Case{false, 3}, Case{true, 1}}) {
        SCOPED_TRACE(c.counter);
        config_.IsActive = c.active;
        manager_->SetSpawnSeagullCounter(c.counter);
        LevelSession& s = Start(level_, {});
        for (int i = 0; i < 700; ++i) engine_.Step(0.1f);
        EXPECT_EQ(flight_, nullptr);
        s.SetState(LevelSessionState::Failed);
        // No take-off means no reset, so the failed level adds one to the old value, 3 to 4 and 1
        // to 2, even while the seagull is switched off.
        EXPECT_EQ(manager_->SpawnSeagullCounter(), c.counter + 1);
    }
}

}  // namespace
}  // namespace board::turntest
