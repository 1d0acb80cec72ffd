// Piece skeletons: the board's skeleton ports over a real skeleton animation (the frogs' loop from
// an event, tint and track-0 seeking, the squid's set and queued loops), and the shipped piece
// templates whose pieces find them among their components.
#include "game/presentation/pieces/PieceSkeleton.h"
#include "game/presentation/pieces/PieceSprite.h"

#include "ShippedPiecesFixture.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetJson.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PowerPieces.h"
#include "game/powers/cats/PowerCombination.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace piecepresentation {
namespace {

using powers::PowerColor;

// Expected times in the fixture's tests come from these numbers. The loop range of Hop runs from
// 0.6 to 1.6, one second or ten 0.1 s frames, and half of Idle's 1.2 s is the 0.6 start point.
// Changing a duration or an event time means reworking the expectations below.
const char* kSkeleton = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root"}],
  "animations": {
    "Hop": {"duration": 2.0, "events": [
        {"time": 0.2, "name": "Enter"}, {"time": 0.6, "name": "Loop_Start"}, {"time": 1.6, "name": "Loop_End"}]},
    "Idle": {"duration": 1.2},
    "jump": {"duration": 0.7},
    "Death": {"duration": 0.9}}})";

class PieceSkeletonTest : public ::testing::Test {
protected:
    // The object is inactive while the component is added, so the data is already set when it is
    // switched on. With withData false the component goes live with no data at all, the state the
    // empty cases need.
    PieceSkeleton* MakeSkeleton(bool withData = true) {
        engine::GameObject* owner = engine::GameObject::Create("skeleton");
        owner->SetActive(false);
        auto* skeleton = owner->AddComponent<PieceSkeleton>();
        if (withData) skeleton->SetSkeletonData(engine::SkeletonData::FromAsset(*engine::AssetValue::Parse(kSkeleton), "Hopper"));
        owner->SetActive(true);
        return skeleton;
    }
    // Null while nothing plays on the track, which some tests check for. AnimationState() is
    // dereferenced unchecked, so call this only on a skeleton made with data; the empty ones are
    // asked through Track0Playing() instead.
    static std::shared_ptr<engine::TrackEntry> Track0(const PieceSkeleton& s) { return s.AnimationState()->GetCurrent(0); }

    // gtest builds a new fixture for each test, so each one starts with its own engine and no
    // pieces left over from another.
    engine::Engine engine;
};

// Runs 5 s in 0.1 s frames and looks for falls in the track time, each fall being one wrap of the
// loop. Starting from 0.2 the lead-in takes 1.4 s and the remaining 3.6 s hold at least three
// wraps of one second.
TEST_F(PieceSkeletonTest, ALoopFromAnEventPlaysOnToTheLoopsEndThenStaysBetweenTheEvents) {
    struct Case {
        const char* what;
        const char* fromEvent;
        float firstTime;
    };
    const Case cases[] = {
        {"the frog's loop: from the loop's own start", "Loop_Start", 0.6f},
        {"from an earlier event: the lead-in plays once", "Enter", 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PieceSkeleton* skeleton = MakeSkeleton();
        board::ISkeletonLoop& port = *skeleton;
        // A manual fiber moves only when the test steps it, so the test decides when the loop can
        // pull the time back. The first step already puts the entry at the event's time.
        Fibers::Fiber fiber(port.AnimateLoop("Hop", c.fromEvent, "Loop_Start", "Loop_End"), Fibers::FiberBucket::Manual);
        fiber.Step();
        ASSERT_TRUE(Track0(*skeleton));
        EXPECT_FLOAT_EQ(Track0(*skeleton)->trackTime, c.firstTime);
        std::vector<float> times;
        for (int frame = 0; frame < 50; ++frame) {
            // The order matters: the engine advances the track, then the fiber wraps it, and only
            // then is the time read. Reading before the fiber's step would record times past the
            // loop's end.
            engine.Step(0.1f);
            fiber.Step();
            times.push_back(Track0(*skeleton)->trackTime);
        }
        EXPECT_FALSE(fiber.IsTerminated()) << "the loop has no end";
        // Rising from the event up to the loop's end; from then on inside the range, wrapping.
        std::size_t firstDrop = 0;
        int drops = 0;
        for (std::size_t i = 1; i < times.size(); ++i) {
            if (times[i] >= times[i - 1]) continue;
            // Keeps the index of the first reading lower than the one before it, which is where
            // the lead-in and first pass are over.
            if (!drops) firstDrop = i;
            ++drops;
        }
        ASSERT_GE(drops, 3);
        // One frame of slack, since the wrap can replace the reading at 1.6 itself: the last time
        // seen may be 1.5, followed by 0.6.
        EXPECT_NEAR(times[firstDrop - 1], 1.6f, 0.1f + 1e-4f);
        // Checked from the first wrap on, because the lead-in from Enter rightly reads times below
        // 0.6.
        for (std::size_t i = firstDrop; i < times.size(); ++i) {
            EXPECT_GE(times[i], 0.6f - 1e-4f) << "frame " << i;
            EXPECT_LE(times[i], 1.6f + 1e-4f) << "frame " << i;
        }
        // Stopped, the entry plays on past the loop's end.
        fiber.Terminate();
        // Only the engine steps here. Twelve frames are 1.2 s, longer than the loop, so even an
        // entry just wrapped to 0.6 reaches 1.8.
        for (int frame = 0; frame < 12; ++frame) engine.Step(0.1f);
        EXPECT_GT(Track0(*skeleton)->trackTime, 1.6f);
    }
}

// One step must finish the fiber whenever there is no loop to keep. Whether track 0 holds an entry
// afterwards tells a refused animation from one that started but has no end event to loop at.
TEST_F(PieceSkeletonTest, ALoopThatCannotBePlayedEndsAtOnce) {
    struct Case {
        const char* what;
        const char* animation;
        const char* loopEnd;
        bool played;  // whether the play from the event still shows
    };
    const Case cases[] = {
        {"an unknown animation leaves the track alone", "Swim", "Loop_End", false},
        {"a missing loop event: the animation plays on from the event", "Hop", "Nope", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PieceSkeleton* skeleton = MakeSkeleton();
        Fibers::Fiber fiber(skeleton->AnimateLoop(c.animation, "Loop_Start", "Loop_Start", c.loopEnd), Fibers::FiberBucket::Manual);
        fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(Track0(*skeleton) != nullptr, c.played);
    }
    // A skeleton without data: nothing to play, nothing breaks.
    Fibers::Fiber empty(MakeSkeleton(false)->AnimateLoop("Hop", "Enter", "Loop_Start", "Loop_End"), Fibers::FiberBucket::Manual);
    empty.Step();
    EXPECT_TRUE(empty.IsTerminated());
}

// Calls before an animation is set must be harmless: the end time reads 0 and the seek has no
// effect. Once Hop plays, the end time is its 2.0 s duration.
TEST_F(PieceSkeletonTest, TintAndTrackZeroSeekDriveTheSkeleton) {
    PieceSkeleton* skeleton = MakeSkeleton();
    board::ISkeletonTint& port = *skeleton;
    EXPECT_FALSE(port.Track0Playing());
    EXPECT_FLOAT_EQ(port.Track0EndTime(), 0.0f);
    port.SetTrack0Time(0.5f);  // nothing to seek

    skeleton->SetAnimationName("Hop");
    EXPECT_TRUE(port.Track0Playing());
    EXPECT_FLOAT_EQ(port.Track0EndTime(), 2.0f);
    port.SetTrack0Time(1.25f);
    EXPECT_FLOAT_EQ(Track0(*skeleton)->trackTime, 1.25f);
    engine.Step(0.1f);
    EXPECT_NEAR(Track0(*skeleton)->trackTime, 1.35f, 1e-4f) << "plays on from the time set";

    port.SetSkeletonColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(skeleton->skeleton()->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    // Before the skeleton is valid every call does nothing.
    PieceSkeleton* empty = MakeSkeleton(false);
    empty->SetSkeletonColor(engine::Color(0, 0, 0, 1));
    empty->SetTrack0Time(1.0f);
    EXPECT_FALSE(empty->Track0Playing());
}

// The start point is a fraction of the animation's duration, used for loops and ignored for single
// plays: 0.5 on Idle gives 0.6 s, while jump still starts at 0. Time scale multiplies each frame,
// so one 0.1 s frame at 2.0 gives 0.2.
TEST_F(PieceSkeletonTest, TheSquidsAnimationsAreSetAtOnceAndItsIdleQueuedFromItsStartPoint) {
    struct Case {
        const char* what;
        // Takes the board's interface, so the cases use just what the squid piece itself can call.
        std::function<void(board::ISquidSkeleton&)> act;
        // Zero checks the track straight after the calls, before any engine step.
        int frames;
        const char* animation;  // track 0's after the frames
        bool loop;
        float timeScale;
        float trackTime;
    };
    const Case cases[] = {
        {"a loop starts at its start point", [](auto& s) { s.SetAnimation("Idle", true, 1.0f, 0.5f); }, 0, "Idle", true, 1.0f, 0.6f},
        {"a single play starts at its beginning, at its time scale",
         [](auto& s) { s.SetAnimation("jump", false, 2.0f, 0.5f); }, 1, "jump", false, 2.0f, 0.2f},
        {"an unknown animation leaves the track",
         [](auto& s) {
             s.SetAnimation("Idle", true, 1.0f, 0.0f);
             s.SetAnimation("Swim", false, 1.0f, 0.0f);
         },
         0, "Idle", true, 1.0f, 0.0f},
        // The jump ends after 0.35 s (0.7 at twice the speed); the fourth frame carries 0.1 s of
        // its track time into the idle, which starts from 0.5 × 1.2 s.
        {"the idle is queued after the jump and jumps to its start point once",
         [](auto& s) {
             s.SetAnimation("jump", false, 2.0f, 0.0f);
             s.QueueLoop("Idle", 0.5f);
         },
         5, "Idle", true, 1.0f, 0.8f},
        {"on an empty track the queued loop starts at once", [](auto& s) { s.QueueLoop("Idle", 0.25f); }, 0, "Idle", true, 1.0f, 0.3f},
        {"a new animation drops the queued idle",
         [](auto& s) {
             s.SetAnimation("jump", false, 1.0f, 0.0f);
             s.QueueLoop("Idle", 0.5f);
             s.SetAnimation("Death", false, 1.0f, 0.0f);
         },
         5, "Death", false, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PieceSkeleton* skeleton = MakeSkeleton();
        c.act(*skeleton);
        for (int frame = 0; frame < c.frames; ++frame) engine.Step(0.1f);
        const std::shared_ptr<engine::TrackEntry> entry = Track0(*skeleton);
        // The checks below dereference both, so an empty track stops the test here.
        ASSERT_TRUE(entry && entry->animation);
        EXPECT_EQ(entry->animation->name, c.animation);
        EXPECT_EQ(entry->loop, c.loop);
        EXPECT_FLOAT_EQ(entry->timeScale, c.timeScale);
        EXPECT_NEAR(entry->trackTime, c.trackTime, 1e-4f);
    }
}

// The update's own handlers come after the queued loop's jump: in the frame the idle takes over
// they already read its time from the start point.
TEST_F(PieceSkeletonTest, UpdateHandlersSeeTheQueuedLoopAlreadyAtItsStartPoint) {
    PieceSkeleton* skeleton = MakeSkeleton();
    skeleton->SetAnimation("jump", false, 2.0f, 0.0f);
    skeleton->QueueLoop("Idle", 0.5f);
    std::vector<float> idleTimes;
    // The handler writes to idleTimes by reference. The vector is declared first and so destroyed
    // after the subscription.
    const engine::Subscription seen = skeleton->_UpdateLocal().Subscribe([&](effects::SkeletonAnimation& a) {
        const auto entry = a.AnimationState()->GetCurrent(0);
        // Frames still showing the jump are skipped, leaving the fourth and fifth.
        if (entry && entry->animation && entry->animation->name == "Idle") idleTimes.push_back(entry->trackTime);
    });
    for (int frame = 0; frame < 5; ++frame) engine.Step(0.1f);
    // Taken over in the fourth frame with 0.1 s beyond the jump's end, from 0.5 × 1.2 s.
    ASSERT_EQ(idleTimes.size(), 2u);
    // 0.6 from the start point plus the 0.1 carried over from the jump. A handler run before the
    // move to the start point would read 0.1 here.
    EXPECT_NEAR(idleTimes[0], 0.7f, 1e-4f);
    EXPECT_NEAR(idleTimes[1], 0.8f, 1e-4f);
}

// The shipped templates, as the level screen makes its pieces.
class ShippedPieceSkeletonsTest : public testing::ShippedPiecesTest {
protected:
    // Null when the template cannot be made, so callers assert on the result before using it.
    engine::GameObject* Make(const std::string& name) {
        engine::GameObject* piece = engine.Instantiate("Pieces/" + name);
        if (piece) piece->SetActive(true);
        return piece;
    }
    // Track 0 of the skeleton, with the animation it plays.
    static std::shared_ptr<engine::TrackEntry> Playing(const PieceSkeleton* skeleton, const char* animation) {
        if (!skeleton || !skeleton->valid() || !skeleton->AnimationState()) return nullptr;
        auto entry = skeleton->AnimationState()->GetCurrent(0);
        return entry && entry->animation && entry->animation->name == animation ? entry : nullptr;
    }
};

TEST_F(ShippedPieceSkeletonsTest, TheFrogsIdleInTheirLoopOnTheirOwnSkeletons) {
    engine::GameObject* frogPiece = Make("PowerPieceHorizontal");
    ASSERT_TRUE(frogPiece);
    auto* horizontal = frogPiece->GetComponent<board::PowerPieceHorizontal>();
    ASSERT_TRUE(horizontal && horizontal->spine);
    // The piece holds its skeleton through a board interface; a failed cast gives null, which
    // Playing() turns into a failed assertion.
    auto* frog = dynamic_cast<PieceSkeleton*>(horizontal->spine);

    engine::GameObject* comboPiece = Make("ComboPowerPiece");
    ASSERT_TRUE(comboPiece);
    auto* combo = comboPiece->GetComponent<board::ComboPowerPiece>();
    // The combination has to be set before fireFrog is looked at, as the frog is expected to be
    // present and active for this pair.
    combo->SetPowerCombination(powers::PowerCombination{PowerColor::Green, PowerColor::Red});
    ASSERT_TRUE(combo->fireFrog.Get());
    auto* fireFrog = combo->fireFrog.Get()->GetComponent<PieceSkeleton>();
    ASSERT_TRUE(fireFrog);
    EXPECT_TRUE(combo->fireFrog.Get()->activeSelf());

    // Three seconds is well past the loop's end at 1.6, so a time still inside the range shows
    // that the loop has wrapped. No fiber is stepped by hand: the pieces keep their loops going
    // from the engine's steps alone.
    for (int frame = 0; frame < 30; ++frame) engine.Step(0.1f);
    for (const PieceSkeleton* skeleton : {frog, fireFrog}) {
        const auto entry = Playing(skeleton, "FrogIntoBubble");
        ASSERT_TRUE(entry);
        EXPECT_GE(entry->trackTime, 0.6f - 1e-4f);
        EXPECT_LE(entry->trackTime, 1.6f + 1e-4f);
    }
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

TEST_F(ShippedPieceSkeletonsTest, TheSquidAndTheGoalsKittenFindTheirSkeletons) {
    engine::GameObject* squidPiece = Make("SquidPiece");
    ASSERT_TRUE(squidPiece);
    auto* squid = squidPiece->GetComponent<board::SquidPiece>();
    ASSERT_TRUE(squid && squid->spine);
    squid->spine->SetAnimation("Idle", true, 1.0f, 0.5f);
    const auto idle = Playing(dynamic_cast<PieceSkeleton*>(squid->spine), "Idle");
    ASSERT_TRUE(idle);
    // Read with no engine step in between: half of a 1.2 s idle.
    EXPECT_FLOAT_EQ(idle->trackTime, 0.6f);

    for (const char* colour : {"Red", "Blue", "Green", "Yellow", "Purple"}) {
        SCOPED_TRACE(colour);
        engine::GameObject* goalPiece = Make(std::string("GoalPiece_") + colour);
        ASSERT_TRUE(goalPiece);
        auto* goal = goalPiece->GetComponent<board::GoalPiece>();
        ASSERT_TRUE(goal && goal->part);
        // The first call supplies the kitten and the second must return the same object, or each
        // access would add another.
        engine::GameObject* kitten = goal->part->GetInstanceObject();
        ASSERT_TRUE(kitten);
        EXPECT_EQ(goal->part->GetInstanceObject(), kitten) << "made once";
        auto* tint = kitten->GetComponentInChildren<board::ISkeletonTint>();
        ASSERT_TRUE(tint);
        // The test starts no animation and steps no frame, so the kitten has to come with one
        // already on track 0, of the same length for all five colours.
        EXPECT_TRUE(tint->Track0Playing());
        EXPECT_FLOAT_EQ(tint->Track0EndTime(), 1.5f);
    }
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace piecepresentation
