// The end-of-level bonus: falling pieces, flying balls and their pacing, ink after a death piece, the queued balls, charging and the Completed state.
#include "tests/game/board/TurnFixture.h"

#include "core/fibers/Fiber.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/turn/AfterMath.h"
#include "game/powers/cats/GamePowers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace board::turntest {
namespace {

// Five pieces and no goal: the first shot wins the level.
const Placement kWonBoard = {{{5, 0}, "NormalPiece:Red"},
                             {{6, 0}, "NormalPiece:Red"},
                             {{4, 1}, "NormalPiece:Blue"},
                             {{6, 1}, "NormalPiece:Blue"}};
// The four placed pieces plus the green ball of the winning shot, which matches nothing and stays
// on the board.
constexpr int kPiecesAfterWinningShot = 5;

// Stands in for the queue display and keeps what the aftermath tells it. Label updates are stored
// as engine times, so tests can measure the gap between balls.
class RecordingQueueView : public ICannonBallQueueView {
public:
    engine::Vector3 QueueSlotWorldPosition() const override { return {300.0f, -1800.0f, 0.0f}; }
    int Layer() const override { return 7; }
    void UpdateLabel() override { labelTimes.push_back(engine::Time::time()); }
    // Ends without suspending, so awaiting the highlight adds no frames to the measured run.
    Fibers::Coroutine HighlightBoxAnimation(bool good) override {
        highlights.push_back(good);
        co_return;
    }
    std::vector<float> labelTimes;
    std::vector<bool> highlights;
};

// Plays and resets share one log, which lets a test check their order relative to each other.
class RecordingSounds : public ILevelSounds {
public:
    void Play(const SoundDefinitionRef& sound) override { log.push_back("play " + sound.asset); }
    void ResetSequence(const SoundDefinitionRef& sound) override { log.push_back("reset " + sound.asset); }
    std::vector<std::string> log;
};

class AftermathTest : public TurnFixture {
protected:
    // Changes a copy of the visuals and swaps the pointer, so just the flight curve differs from
    // the fixture's own.
    AftermathTest() {
        // The shipped flight: up in 0.8 s.
        auto visuals = std::make_shared<LevelVisuals>(pieces_.Visuals());
        visuals->aftermathCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.8f, 1.0f);
        pieces_.levelVisuals = visuals;
    }
    // Plays the winning shot with `moves` balls in all; the aftermath then has moves - 1.
    LevelSession& Win(int moves = 6) {
        LevelSession& s = Start(kWonBoard, {"NormalPiece:Green"}, moves);
        FireUp(3, 1);
        // The turn has to be played out first; after that the session is ready for the aftermath.
        EXPECT_TRUE(FinishTurn());
        EXPECT_EQ(s.SessionState, LevelSessionState::ReadyForAftermath);
        return s;
    }
    // The result holds plain pointers to view_ and sounds_, so it must not be used after the test
    // object is gone. The two asset names are the ones that show up in the sound log.
    AftermathPresentation Presentation() {
        auto sounds = std::make_shared<SoundDatabase>();
        sounds->bubblePop.asset = "pop";
        sounds->aftermathCannon.asset = "cannon";
        return AftermathPresentation{&view_, &sounds_, sounds};
    }
    // Steps the coroutine and the engine until it ends.
    void RunToEnd(Fibers::Coroutine code, int maxFrames = 3000) {
        Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
        // The coroutine is stepped before the engine, and Step returns false once it has ended.
        // Engine time therefore moves one frame between two steps, which its waits depend on.
        for (int frames = 0; fiber.Step(); ++frames) {
            // Turns a coroutine that never ends into a test failure instead of a hang.
            if (frames > maxFrames) {
                ADD_FAILURE() << "still running after " << maxFrames << " frames";
                return;
            }
            engine_.Step(kFrame);
        }
    }
    int EffectsNamed(const std::string& name) const {
        return static_cast<int>(std::count_if(effects_->spawned.begin(), effects_->spawned.end(),
                                              [&](const hittest::EffectRecord& e) { return e.name == name; }));
    }

    RecordingQueueView view_;
    RecordingSounds sounds_;
};

TEST_F(AftermathTest, FiveBallsLeaveFourTenthsApartForFiveHundredEachAndTheLevelCompletes) {
    LevelSession& s = Win();
    // Win starts with 6 moves and the winning shot uses one.
    ASSERT_EQ(s.BallQueue()->BallsLeft(), 5);
    EXPECT_EQ(s.Stats()->MovesLeftBeforeAftermath, 5);
    turn_->SetStreakMultiplier(3);  // the bonus is never multiplied
    // Collecting the payments singly separates the 500 for a ball from the 20 for a piece, which
    // the total alone could not do.
    std::vector<int> paid;
    const engine::Subscription onPieceCleared =
        turn_->PieceCleared().Subscribe([&](FWPiece*, int points, const HitMark&) { paid.push_back(points); });

    RunToEnd(AfterMath::PlayLevelCompleted(session_.get(), Presentation()));

    EXPECT_EQ(std::count(paid.begin(), paid.end(), 500), 5);
    EXPECT_EQ(std::count(paid.begin(), paid.end(), 20), kPiecesAfterWinningShot);
    // 5 * 500 + 5 * 20 = 2600, so the winning shot itself paid nothing.
    EXPECT_EQ(s.Points, 5 * 500 + kPiecesAfterWinningShot * 20);
    ASSERT_EQ(view_.labelTimes.size(), 5u);
    // Balls can leave only on a frame, so the gap may differ from 0.4 s by one frame, plus a
    // little for rounding.
    for (std::size_t i = 1; i < view_.labelTimes.size(); ++i)
        EXPECT_NEAR(view_.labelTimes[i] - view_.labelTimes[i - 1], 0.4f, 1.01f * kFrame) << i;
    EXPECT_EQ(s.BallQueue()->BallsLeft(), 0);
    EXPECT_EQ(s.SessionState, LevelSessionState::Completed);
    EXPECT_EQ(s.Stats()->StarsAchieved(), 3);
    EXPECT_EQ(EffectsNamed("BubblePopSmoke"), 5 + kPiecesAfterWinningShot);
    EXPECT_TRUE(BoardIds().empty());
    EXPECT_EQ(pool_->spawned, pool_->despawned) << "every ball and piece went back to the pool";
    // Each switch-off of charging must have been matched by a release.
    EXPECT_EQ(s.Powers()->ChargingEnabled.Disables(), 0);
    // The reset has to come before the first pop, so that the pops start their sequence from the
    // beginning.
    EXPECT_EQ(sounds_.log.front(), "reset pop");
    EXPECT_EQ(std::count(sounds_.log.begin(), sounds_.log.end(), "play cannon"), 5);
}

// The bonus comes to 2600 as in the test above, below the first threshold of 5000, so completing
// raises the points to exactly 5000. Running without a presentation also shows that the view and
// sounds are optional.
TEST_F(AftermathTest, CompletedLiftsThePointsToTheFirstThreshold) {
    proxy_->thresholds = {5000, 6000, 7000};
    LevelSession& s = Win();
    RunToEnd(AfterMath::PlayLevelCompleted(session_.get()));
    EXPECT_EQ(s.Points, 5000);
    EXPECT_EQ(s.SessionState, LevelSessionState::Completed);
}

// One row of the table below. ballPoints leaves out the 20 paid for each piece on the board, which
// the check adds.
struct BallCase {
    const char* name;
    int balls;
    bool death;
    bool shield;
    int ballPoints;
    int inkSplashes;
    int highlights;
};

TEST_F(AftermathTest, BallsLeftDeathAndShield) {
    // A death piece without a shield makes the balls pay nothing: 25 of them give 13 splashes,
    // half rounded up, and 2 highlights. With the shield, 3 balls pay the usual 1500 and leave no
    // ink.
    const BallCase cases[] = {
        {"no ball left", 0, false, false, 0, 0, 0},
        {"death piece without shield", 25, true, false, 0, 13, 2},
        {"death piece with shield", 3, true, true, 3 * 500, 0, 0},
        {"one ball", 1, false, false, 500, 0, 0},
    };
    for (const BallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The effect list and the view keep growing across cases, so both are emptied before the
        // counts are compared.
        effects_->spawned.clear();
        view_ = RecordingQueueView();
        LevelSession& s = Win();
        // Replaces the 5 balls that Win leaves, and must come after it because Win starts a new
        // session.
        s.BallQueue()->SetBallsLeft(c.balls);
        s.IsDeathTriggered = c.death;
        s.ShieldActive = c.shield;
        const int before = s.Points;

        RunToEnd(AfterMath::PlayLevelCompleted(session_.get(), Presentation()));

        // With the shield this is 1500 + 100 = 1600. With no balls it is just 100, so the
        // fixture's first threshold must not be higher, or completing would add points.
        EXPECT_EQ(s.Points - before, c.ballPoints + kPiecesAfterWinningShot * 20);
        EXPECT_EQ(EffectsNamed("InkSplatter"), c.inkSplashes);
        // Compares the number of highlights and their flag together: each one must have been
        // called with good set to false.
        EXPECT_EQ(view_.highlights, std::vector<bool>(static_cast<std::size_t>(c.highlights), false));
        // The label is updated once per ball, including balls that turn to ink and pay nothing.
        EXPECT_EQ(static_cast<int>(view_.labelTimes.size()), c.balls);
        EXPECT_EQ(s.BallQueue()->BallsLeft(), 0);
        EXPECT_EQ(pool_->spawned, pool_->despawned);
        EXPECT_EQ(s.SessionState, LevelSessionState::Completed);
    }
}

// Index 0 is the queued ball, 1 the second one, and later indexes draw from the spawn table. That
// table holds green alone, so the random draw has a known result.
TEST_F(AftermathTest, TheFlyingBallsAreTheQueuedOnesThenRandomSpawns) {
    LevelSession& s = Win();
    GameBallQueue& queue = *s.BallQueue();
    queue.QueuedPiece = PieceId::FromString("NormalPiece:Yellow");
    queue.SecondQueuedPiece = PieceId::FromString("NormalPiece:Purple");
    EXPECT_EQ(AfterMath::GetQueuedPiece(s, 0).ToString(), "NormalPiece:Yellow");
    EXPECT_EQ(AfterMath::GetQueuedPiece(s, 1).ToString(), "NormalPiece:Purple");
    EXPECT_EQ(AfterMath::GetQueuedPiece(s, 2).ToString(), "NormalPiece:Green") << "the level's spawn table";
    // An empty second slot falls back to the spawn table instead of giving an empty piece.
    queue.SecondQueuedPiece = PieceId::Empty;
    EXPECT_EQ(AfterMath::GetQueuedPiece(s, 1).ToString(), "NormalPiece:Green");
}

// Charging is switched off by a count, not a flag. Each of the two coroutines holds one count
// while it runs, so ending one must not turn charging back on under the other.
TEST_F(AftermathTest, ChargingStaysOffWhileEitherRunsAndComesBackWhenStoppedEarly) {
    LevelSession& s = Win();
    powers::GamePowers& powers = *s.Powers();
    {
        Fibers::Fiber detach(AfterMath::DetachRemainingPieces(session_.get()), Fibers::FiberBucket::Manual);
        Fibers::Fiber run(AfterMath::Run(session_.get()), Fibers::FiberBucket::Manual);
        // The first step of each coroutine is enough to take its hold, which gives the count of 2.
        detach.Step();
        run.Step();
        EXPECT_EQ(powers.ChargingEnabled.Disables(), 2);
        for (int i = 0; i < 10; ++i) {
            engine_.Step(kFrame);
            detach.Step();
            run.Step();
        }
        // Had the run already ended by itself, stopping it would prove nothing about an early
        // stop.
        ASSERT_FALSE(run.IsTerminated());
        // Stopping the coroutine midway has to give back its hold. The count of 1 that remains
        // belongs to the detaching one.
        run.Terminate();
        EXPECT_EQ(powers.ChargingEnabled.Disables(), 1);
        detach.Terminate();
    }
    EXPECT_EQ(powers.ChargingEnabled.Disables(), 0);
}

}  // namespace
}  // namespace board::turntest
