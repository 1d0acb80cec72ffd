// One attempt through a driven core play flow, and the hunt's map flow over the real feature
// manager: the playable dot, taps on dots, what follows an attempt (the next level, the chest,
// the end of the hunt), and the overlay's exit.
#include "tests/game/mapevents/treasurehunt/TreasureHuntFlowFakes.h"

#include "game/map/streaming/dots/MapDot.h"
#include "game/mapevents/treasurehunt/TreasureHuntPlayFlow.h"
#include "tests/game/flow/analytics/AttemptFakes.h"

namespace th_flow_test {

using namespace th_test;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// Builds one scripted attempt that has only its end state set. Tests put these into
// DrivenFactory::next, and the factory copies that list into each core play flow it creates.
inline lp::AttemptPtr Attempt(lp::LevelEndState end) {
    auto attempt = std::make_shared<flow_analytics_test::SetAttempt>();
    attempt->endState = end;
    return attempt;
}

// A dot with a level id only: what the saga map passes on a tap.
class TappedDot final : public VantrelModules::PuzzleGame::MapStreaming::MapDotBase {
public:
    // The dot claims to be unlocked whatever its id, so when a tap on a locked dot is refused, the
    // map flow decided that from the hunt's progress and not from the dot.
    bool IsUnlocked() const override { return true; }
    bool IsCompleted() const override { return false; }
    int LevelId() const override { return id; }
    void SetLevelId(int levelId) override { id = levelId; }
    void Initialize() override {}
    void UpdateUI() override {}
    int id = 0;
};

// The dot lives only for the duration of this call, so the map flow must take what it needs from
// it inside DotClicked.
void Tap(TH::TreasureHuntMapFlow& map, int dot) {
    TappedDot tapped;
    tapped.id = dot;
    map.DotClicked(&tapped);
}

TEST_F(TreasureHuntFlowTest, AnAttemptRetriesWithLivesMovesTheProgressOnAWinAndNamesTheNextDotWhenPlayed) {
    ASSERT_TRUE(Activate());
    // Progress is the index of the last completed level, so 0 means level 0 is done and level 1 is
    // next. A win moves it to 1 and names dot 2, a loss keeps 0 and names dot 1 again.
    handler->CustomData()->farthestCompletedLevel = 0;
    struct Case {
        const char* what;
        std::vector<lp::LevelEndState> attempts;
        int progress;
        int nextDot;
    };
    const Case cases[] = {
        {"lost, then won on a retry", {lp::LevelEndState::Failed, lp::LevelEndState::Completed}, 1, 2},
        {"lost only: the same level again", {lp::LevelEndState::Failed}, 0, 1},
        {"left at the first booster selection: nothing starts by itself", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The won case leaves the progress at 1. Without this reset the next case would play level
        // 2 and its expected index path {0, 1} would fail.
        handler->CustomData()->farthestCompletedLevel = 0;
        factory->next.clear();
        for (const auto end : c.attempts) factory->next.push_back(Attempt(end));
        // The progress and the scripted attempts must be in place first: the level is read here,
        // and the factory copies the attempts when the core flow is created.
        auto flow = std::make_shared<TH::TreasureHuntPlayFlow>(handler, handler->GetNextLevel(), factory);
        Fibers::Fiber fiber(flow->Run(), Fibers::FiberBucket::Manual);
        RunToEnd(fiber);
        ASSERT_TRUE(fiber.IsTerminated());
        // The play flow hands itself to the core flow as its context. The factory keeps only a
        // weak pointer, so this holds only while the test still owns the flow.
        EXPECT_EQ(factory->context.lock(), flow);
        EXPECT_EQ(factory->created.back()->proxy.IndexPath(), (std::vector<int>{0, 1}));
        EXPECT_EQ(handler->FarthestCompletedLevel(), c.progress);
        EXPECT_EQ(flow->NextDotIndexToOpen(), c.nextDot);
    }
    auto flow = std::make_shared<TH::TreasureHuntPlayFlow>(handler, handler->GetNextLevel(), factory);
    EXPECT_TRUE(flow->ConsumesNormalLives());
    EXPECT_TRUE(flow->AllowRetries());
    EXPECT_FALSE(flow->SkipLevelStartView());
    EXPECT_EQ(flow->GetLevelDescriptionForEndUser(), "[Level " + flow->LevelProxy().DisplayName() + "]");
}

TEST_F(TreasureHuntFlowTest, OnlyTheDotAfterTheProgressStartsALevelAndAnEarlierOneTakesTheProgressBack) {
    // The override counts sets from 1, so 2 selects set index 1. With progress 1 the playable dot
    // is 2, which gives the index path {1, 2} below.
    ASSERT_TRUE(Activate(R"({"levelSetOverrideIndex":2})"));
    handler->CustomData()->farthestCompletedLevel = 1;
    auto map = OpenMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->MapIdentifier().ToString(), "TreasureHunt");
    EXPECT_EQ(map->GetFarthestUnlockedDotIndex(), 2);
    EXPECT_EQ(map->CreateMeAvatarInfo()->dotIndex, 2);

    Tap(*map, 3);
    EXPECT_TRUE(stack.pushed.empty()) << "a locked dot does nothing";
    Tap(*map, 2);
    ASSERT_EQ(stack.pushed.size(), 1u);
    auto play = std::dynamic_pointer_cast<TH::TreasureHuntPlayFlow>(stack.pushed[0]);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->LevelProxy().IndexPath(), (std::vector<int>{1, 2}));

    stack.pushed.clear();
    // Tapping a completed dot starts no level but lowers the progress from 1 to 0, so dot 1
    // becomes the playable one and the avatar moves back to it.
    Tap(*map, 0);
    EXPECT_TRUE(stack.pushed.empty());
    EXPECT_EQ(handler->FarthestCompletedLevel(), 0) << "the dot stays completed, the later ones playable again";
    EXPECT_EQ(map->CreateMeAvatarInfo()->dotIndex, 1);

    // Dot 1 is playable at this point, so the missing top flow is the only reason left for the tap
    // to push nothing.
    stack.top = nullptr;
    Tap(*map, 1);
    EXPECT_TRUE(stack.pushed.empty()) << "not the top flow";
}

TEST_F(TreasureHuntFlowTest, AfterAnAttemptTheNextLevelOpensWhileTimeIsLeft) {
    ASSERT_TRUE(Activate());
    // Levels 0 and 1 are done, so level 2 is the one that may open. The set has indices 0 to 3,
    // which puts both -1 and 9 outside it.
    handler->CustomData()->farthestCompletedLevel = 1;
    auto map = OpenMap();
    ASSERT_TRUE(map);
    struct Case {
        const char* what;
        int nextDot;
        bool starts;
    };
    const Case cases[] = {
        {"won level 1: level 2 opens", 2, true},
        {"no dot named", -1, false},
        {"past the set", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a push made by the current case may count towards the expected size.
        stack.pushed.clear();
        AfterAttempt(*map, c.nextDot);
        EXPECT_EQ(stack.pushed.size(), c.starts ? 1u : 0u);
        EXPECT_FALSE(map->Ended());
        EXPECT_TRUE(manager->HasActiveFeature(*handler));
    }
    EXPECT_TRUE(rewardFlow->granted.empty());
}

TEST_F(TreasureHuntFlowTest, TheChestIsGrantedOnceDeactivatesAndClosesTheMapAlsoWhenTheTimeRanOut) {
    for (const bool timeOver : {false, true}) {
        SCOPED_TRACE(timeOver ? "time over" : "time left");
        rewardFlow->granted.clear();
        ASSERT_TRUE(handler->TryActivate(OfferHunt(timeOver ? "late" : "early")));
        // Of the four indices the last one, 3, is the chest. Progress 2 therefore means that every
        // level before it has been won.
        handler->CustomData()->farthestCompletedLevel = 2;
        auto map = OpenMap();
        ASSERT_TRUE(map);
        // The time runs out while the map is already open. A chest that has been reached is still
        // paid then, and the ended view stays away.
        if (timeOver) Advance(7201);
        // The decision alone changes nothing: the grant, the deactivation and the closing come
        // from the sequence that runs next, which is why exactly one grant is expected after both
        // calls.
        EXPECT_EQ(map->DecideAfterAttempt(3), TH::AfterAttempt::ClaimChest);
        AfterAttempt(*map, 3);
        EXPECT_EQ(rewardFlow->granted, (std::vector<std::vector<ItemAmount>>{{ItemAmount{"Coin", 500}}}));
        EXPECT_FALSE(manager->HasActiveFeature(*handler));
        EXPECT_TRUE(map->Ended());
        EXPECT_TRUE(stack.pushed.empty());
        EXPECT_TRUE(std::find(views->shown.begin(), views->shown.end(), "ended") == views->shown.end());
    }
}

TEST_F(TreasureHuntFlowTest, BackWithNoTimeAndNoChestEndsTheHuntWithTheEndedViewAndClosesTheMap) {
    ASSERT_TRUE(Activate());
    handler->CustomData()->farthestCompletedLevel = 0;
    auto map = OpenMap();
    ASSERT_TRUE(map);
    // The time is over here as in the chest test, but progress 0 is short of the chest, so the
    // sequence ends the hunt without a gift.
    Advance(7201);
    AfterAttempt(*map, -1);
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
    EXPECT_EQ(views->shown, (std::vector<std::string>{"ended"}));
    EXPECT_TRUE(map->Ended());
    EXPECT_TRUE(rewardFlow->granted.empty());
}

TEST_F(TreasureHuntFlowTest, TheOverlayShowsWithTheMapAndItsExitEndsTheMapFlow) {
    ASSERT_TRUE(Activate());
    auto map = OpenMap();
    ASSERT_TRUE(map);
    Fibers::Fiber acquired(map->AfterScreenAcquired(), Fibers::FiberBucket::Manual);
    RunToEnd(acquired);
    ASSERT_EQ(views->shown, (std::vector<std::string>{"buttons"}));
    ASSERT_TRUE(views->exit);
    // The overlay received this callback when it was shown, so it exists only after
    // AfterScreenAcquired has run. Calling it stands for the player pressing the exit.
    views->exit();
    EXPECT_TRUE(map->Ended());
    EXPECT_TRUE(manager->HasActiveFeature(*handler)) << "leaving the map does not end the hunt";
    map->AfterScreenLost();
    EXPECT_EQ(views->shown.back(), "buttons closed");
}

TEST_F(TreasureHuntFlowTest, NoMapOpensWithoutAnInstance) {
    // With no hunt active the handler pushes no map flow, which OpenMap reports as null.
    EXPECT_FALSE(OpenMap());
}

}  // namespace th_flow_test
