// The cannon cat on simulated time over a real session: its mood, the aim scrubbing, the throw's
// tracks and return to idle, the costume, super aim, the celebration, the thrown piece's movement
// and letting go of a finished session.
#include "game/presentation/level/cannon/CannonOperator.h"
#include "game/presentation/level/queue/CannonBallQueue.h"

#include "../LevelEffectsFixture.h"
#include "tests/game/board/SessionFakes.h"

#include "game/board/aim/GameCannon.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "game/presentation/effects/SpineColorizer.h"

#include "core/fibers/Fiber.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/AssetJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cannonview {
namespace {

using engine::Vector2;
using engine::Vector3;
using leveleffects::testing::kFrame;

// A cat with every animation the operator names: the aims last 2 s, the throws 1 s.
constexpr const char* kCatSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root"}, {"name": "Kikkert_Glass", "bone": "root"}],
  "skins": {"default": {}, "Goggles": {}},
  "animations": {
    "Aim": {"duration": 2}, "Aim2": {"duration": 2}, "Aim3_Beekeeper": {"duration": 2}, "Aim4_Beekeeper": {"duration": 2},
    "Idle": {"duration": 1}, "Idle_sad": {"duration": 1}, "Idle2_Beekeeper": {"duration": 1}, "Idle_sad2_Beekeeper": {"duration": 1},
    "Throw": {"duration": 1}, "Throw2": {"duration": 1}, "Throw3": {"duration": 1},
    "Throwsad": {"duration": 1}, "Throwsad2": {"duration": 1}, "Throwsad3": {"duration": 1},
    "Throw_Beekeeper": {"duration": 1}, "Throw2_Beekeeper": {"duration": 1}, "Throw3_Beekeeper": {"duration": 1},
    "Throwsad_Beekeeper": {"duration": 1}, "Throwsad2_Beekeeper": {"duration": 1}, "Throwsad3_Beekeeper": {"duration": 1},
    "Celebration": {"duration": 1}}})";

// Stands in for the cannon's touches: raises its aiming events at the test's word.
class StandInCannon : public board::GameCannon {
public:
    // The number of points is what tells a straight shot from a bouncing one here, so they all
    // share one position. The direction is set on its own and steers the cat.
    void Aim(Vector2 direction, int collisionPoints) {
        board::AimInfo& main = aimingState.Main();
        main.direction = direction;
        main.collisionPoints.assign(static_cast<std::size_t>(collisionPoints), Vector2(0.0f, 500.0f));
    }
    void StartAim() { aimingStarted_(aimingState); }
    void EndAim() { aimingEnded_(aimingState); }
};

class RecordingSounds : public powers::ISoundPlayer {
public:
    // Keeps the asset names in playing order, so a test can check the sequence as well as the
    // choice of sounds.
    void Play(const board::SoundDefinitionRef& sound) override { played.push_back(sound.asset); }
    std::vector<std::string> played;
};

class RecordingEffects : public board::IEffectPool {
public:
    // Records the request and returns null, so callers get no effect object to work with.
    engine::Transform* SpawnEffect(std::string_view name, Vector3 at, int) override {
        spawned.emplace_back(std::string(name), at);
        return nullptr;
    }
    std::vector<std::pair<std::string, Vector3>> spawned;
};

class CannonOperatorTest : public leveleffects::testing::LevelEffectsTest {
protected:
    // The sounds, the effect pool and a started session are in place before the operator is
    // initialized. The cannon has to exist before MakeOperator, which wires it in.
    void SetUp() override {
        auto database = std::make_shared<board::SoundDatabase>();
        database->aim.asset = "aim";
        database->releaseForShot.asset = "releaseForShot";
        database->pinkThrow.asset = "pinkThrow";
        database->shoot.asset = "shoot";
        context.sounds = database;
        context.soundPlayer = sounds;
        pieces_.effects = effects;

        session.Start();
        cannon = engine.CreateGameObject("Cannon")->AddComponent<StandInCannon>();
        op = MakeOperator();
        op->Initialize(*session.session);
    }

    // Builds the operator with the object tree it works on: the cat holds the paw and the paw
    // holds the ball, with the kitten beside the cat. It is returned uninitialized, and the
    // fixture's pointers refer to the parts just made.
    CannonOperator* MakeOperator() {
        engine::GameObject* root = engine.CreateGameObject("CannonOperator");
        auto parsed = engine::AssetValue::Parse(kCatSkeleton);
        // The cat stands off the origin so that the smoke positions, which are offsets from it,
        // can be told apart from fixed ones.
        engine::GameObject* cat = Child(root, "Cat", {100.0f, -200.0f, 0.0f});
        spine = effects::SkeletonAnimation::AddToGameObject(*cat, engine::SkeletonData::FromAsset(*parsed, "CannonCat"));
        pulsator = cat->AddComponent<effects::SpineColorPulsator>();
        // Off at first, so that finding it on later shows that the blink was started.
        pulsator->SetEnabled(false);
        paw = Child(cat, "Paw", {20.0f, 40.0f, -3.0f});
        pawBall = Child(paw, "BallInPaw");
        kitten = Child(root, "Kitten");
        auto* made = root->AddComponent<CannonOperator>();
        made->Cat.Set(cat);
        made->catSpine.Set(spine);
        made->cannon.Set(cannon);
        made->ballBone.Set(paw->transform());
        made->celebrationKitten.Set(kitten);
        return made;
    }

    // Gives an empty name for a track with nothing on it, which lets a test check that a track was
    // cleared.
    std::string Track(int track) const {
        const auto entry = spine->AnimationState()->GetCurrent(track);
        return entry && entry->animation ? entry->animation->name : std::string();
    }
    std::shared_ptr<engine::TrackEntry> Entry(int track) const { return spine->AnimationState()->GetCurrent(track); }
    board::GameBallQueue& Queue() { return session.Queue(); }

    board::testing::SessionFixture session;
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<RecordingEffects> effects = std::make_shared<RecordingEffects>();
    StandInCannon* cannon = nullptr;
    CannonOperator* op = nullptr;
    effects::SkeletonAnimation* spine = nullptr;
    effects::SpineColorPulsator* pulsator = nullptr;
    engine::GameObject* paw = nullptr;
    engine::GameObject* pawBall = nullptr;
    engine::GameObject* kitten = nullptr;
};

TEST_F(CannonOperatorTest, StartsIdleInTheDefaultSkinWithTheKittenHidden) {
    EXPECT_EQ(Track(0), "Idle");
    EXPECT_TRUE(Entry(0)->loop);
    EXPECT_EQ(spine->skeleton()->skin()->name, "default");
    EXPECT_FALSE(kitten->activeSelf());
    EXPECT_FALSE(op->IsSad());
}

// The mood turns between six balls and five, within the call that changes the count; no frame is
// stepped in this test.
TEST_F(CannonOperatorTest, FiveBallsLeftMakeTheCatSadAtOnceAndSixHappyAgain) {
    Queue().SetBallsLeft(6);
    EXPECT_EQ(Track(0), "Idle");
    Queue().SetBallsLeft(5);
    EXPECT_TRUE(op->IsSad());
    EXPECT_EQ(Track(0), "Idle_sad");
    // Still sad: the idle is not started again.
    const auto sadIdle = Entry(0);
    // Compares the track entry itself, not its name: a restarted idle would have the same name but
    // a new entry.
    Queue().SetBallsLeft(3);
    EXPECT_EQ(Entry(0), sadIdle);
    Queue().SetBallsLeft(6);
    EXPECT_EQ(Track(0), "Idle");
}

TEST_F(CannonOperatorTest, AimingStraightUpScrubsTheAimToItsMiddleAndASideAimTowardItsSide) {
    cannon->Aim({0.0f, 1.0f}, 1);
    cannon->StartAim();
    EXPECT_EQ(Track(0), "Aim");
    EXPECT_EQ(sounds->played, std::vector<std::string>{"aim"});
    Frames(3);
    EXPECT_FALSE(Entry(0)->loop);
    EXPECT_NEAR(Entry(0)->trackTime, 1.0f, 1e-4f);
    EXPECT_FALSE(op->SidewaysShot());

    // Right and bouncing: the target closes on 0.8 at 20 per second, the end showing full right.
    cannon->Aim({0.8f, 0.6f}, 2);
    // Long enough for the smoothed target to come within the tolerance of 0.8.
    Frames(60);
    EXPECT_NEAR(op->AimAnimationNormalizedTarget(), 0.8f, 1e-3f);
    EXPECT_NEAR(Entry(0)->trackTime, 2.0f * (0.5f + 0.5f * 0.8f), 2e-3f);
    EXPECT_TRUE(op->SidewaysShot());

    cannon->EndAim();
    EXPECT_EQ(Track(0), "Idle");
    EXPECT_FALSE(op->IsAiming());
    // Detached: the idle runs on and is not scrubbed.
    Frames(3);
    EXPECT_NEAR(Entry(0)->trackTime, 3 * kFrame, 1e-4f);
}

TEST_F(CannonOperatorTest, AnAimThatMayNotBeShotIsFollowedSlowly) {
    cannon->Aim({-1.0f, 0.0f}, 1);  // flat: not valid for a shot
    cannon->StartAim();
    Frames(6);
    // Each frame closes 5 * kFrame of the remaining distance to -1, starting from 0. What is left
    // after six frames is (1 - 5 * kFrame) to the sixth power.
    EXPECT_NEAR(op->AimAnimationNormalizedTarget(), -1.0f + std::pow(1.0f - 5.0f * kFrame, 6.0f), 1e-3f);
}

// The throw runs on two tracks, the up throw on 0 and a sideways one on 1, and their alphas share
// the weight by how far the aim leans. Straight up gives 1 and 0.
TEST_F(CannonOperatorTest, AThrowStraightUpMixesTheUpThrowFullyThenReturnsToIdle) {
    cannon->Aim({0.0f, 1.0f}, 1);
    cannon->StartAim();
    Frames(2);
    cannon->EndAim();
    // Drops the aim's sound, so the lists below hold the throw's sounds alone.
    sounds->played.clear();

    session.session->UseShot();
    EXPECT_TRUE(op->IsThrowing());
    EXPECT_EQ(Track(0), "Throw");
    EXPECT_EQ(Track(1), "Throw3");
    EXPECT_FLOAT_EQ(Entry(0)->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Entry(1)->alpha, 0.0f);
    EXPECT_FALSE(Entry(0)->loop);
    EXPECT_FLOAT_EQ(spine->timeScale, 1.6f);
    // The ball leaves the paw's display as soon as the shot is used, before the release sounds are
    // heard.
    EXPECT_FALSE(pawBall->activeSelf());
    EXPECT_EQ(sounds->played, std::vector<std::string>{"releaseForShot"});

    // The release comes 0.4 s before the throw's end.
    Seconds(0.6f);
    Frames(1);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"releaseForShot", "pinkThrow", "shoot"}));
    // About 1.05 s after the shot the one-second throw is over: track 0 is idle at normal speed,
    // while track 1 still holds its throw.
    Seconds(0.45f);
    EXPECT_EQ(Track(0), "Idle");
    EXPECT_FLOAT_EQ(spine->timeScale, 1.0f);
    EXPECT_EQ(Track(1), "Throw3");
    // The throw counts as running until track 1 has been cleared too, which is later than the
    // return to idle.
    Seconds(0.25f);
    EXPECT_FALSE(op->IsThrowing());
    EXPECT_EQ(Track(1), "");
}

// A lean of -0.6 gives the sideways throw 0.6 and leaves 0.4 for the up throw. The side also picks
// the animation: the left throw here, and not the one used for a straight shot.
TEST_F(CannonOperatorTest, AThrowToTheLeftSplitsTheMixesWhichSettleOnTheUpThrow) {
    cannon->Aim({-0.6f, 0.8f}, 1);
    cannon->StartAim();
    // Lets the smoothed target settle, since the mix is taken from it and not from the raw
    // direction.
    Frames(120);
    cannon->EndAim();
    ASSERT_NEAR(op->AimAnimationNormalizedTarget(), -0.6f, 1e-3f);
    // Four balls also select the sad versions of both throws.
    Queue().SetBallsLeft(4);

    session.session->UseShot();
    EXPECT_EQ(Track(0), "Throwsad");
    EXPECT_EQ(Track(1), "Throwsad2");
    EXPECT_NEAR(Entry(0)->alpha, 0.4f, 1e-3f);
    EXPECT_NEAR(Entry(1)->alpha, 0.6f, 1e-3f);
    // The entries are held here so that their alphas can still be read whatever the tracks carry
    // later.
    const auto up = Entry(0), sideways = Entry(1);
    Seconds(0.6f + 0.25f);
    EXPECT_FLOAT_EQ(up->alpha, 1.0f);
    EXPECT_FLOAT_EQ(sideways->alpha, 0.0f);
}

// The aim takes track 0 from the throw, but the throw goes on counting. Ending the aim must not
// start the idle early, so "Aim" stays until the throw itself finishes and brings the idle back.
TEST_F(CannonOperatorTest, AimingDuringAThrowReplacesItAndItsEndDoesNotReplayIdleWhileTheThrowRuns) {
    session.session->UseShot();
    cannon->Aim({0.0f, 1.0f}, 1);
    cannon->StartAim();
    EXPECT_EQ(Track(0), "Aim");
    cannon->EndAim();
    EXPECT_EQ(Track(0), "Aim");
    Seconds(1.3f);
    EXPECT_FALSE(op->IsThrowing());
    EXPECT_EQ(Track(0), "Idle");
}

// Mood and costume combine in the animation's name, and a change of either shows at once on the
// idle. No queue view is set on this operator, so filling the main slot writes to the session's
// queue directly.
TEST_F(CannonOperatorTest, TheCostumeChangesEveryAnimationAndFillingTheMainSlotGoesToTheQueue) {
    op->SetCostume(true);
    EXPECT_TRUE(op->IsWearingHat());
    EXPECT_EQ(Track(0), "Idle2_Beekeeper");
    Queue().SetBallsLeft(2);
    EXPECT_EQ(Track(0), "Idle_sad2_Beekeeper");
    cannon->StartAim();
    EXPECT_EQ(Track(0), "Aim4_Beekeeper");
    cannon->EndAim();

    op->FillMainSlot(powers::BeehiveScript::HoneyBallId());
    EXPECT_EQ(Queue().NextPieceToShoot, powers::BeehiveScript::HoneyBallId());
    EXPECT_TRUE(op->IsBeehivePiece());
    session.session->UseShot();
    EXPECT_EQ(Track(0), "Throwsad_Beekeeper");
    EXPECT_EQ(Track(1), "Throwsad3_Beekeeper");
    // Taken off during the throw: the idle that follows must use the look of that moment, without
    // the costume but still sad.
    op->SetCostume(false);
    Seconds(1.5f);
    EXPECT_EQ(Track(0), "Idle_sad");
}

// With a queue view set, the piece has to appear both in the session's queue and in the view's
// main slot, so that what is shown matches what will be shot.
TEST_F(CannonOperatorTest, TheHivesHoneyBallGoesToTheQueueViewBesideTheCannon) {
    engine::GameObject* queueObject = engine.CreateGameObject("BallQueue");
    auto* queueView = queueObject->AddComponent<ballqueue::CannonBallQueue>();
    queueView->mainSlot.transform.Set(Child(queueObject, "Main")->transform());
    queueView->Initialize(*session.session);
    op->cannonBallQueue.Set(queueView);
    op->FillMainSlot(powers::BeehiveScript::HoneyBallId());
    EXPECT_EQ(Queue().NextPieceToShoot, powers::BeehiveScript::HoneyBallId());
    EXPECT_EQ(queueView->mainSlot.pieceId, powers::BeehiveScript::HoneyBallId());
    EXPECT_TRUE(op->IsBeehivePiece());
}

// One ball left would make an active cat sad. While it is inactive, even a request for the left
// throw resolves to the happy up throw.
TEST_F(CannonOperatorTest, AnInactiveCatIsNeverSadAndThrowsStraight) {
    op->Cat.Peek()->SetActive(false);
    Queue().SetBallsLeft(1);
    EXPECT_FALSE(op->IsSad());
    cannon->Aim({-0.6f, 0.8f}, 1);
    cannon->StartAim();
    cannon->EndAim();
    EXPECT_EQ(cannonview::AnimationName(CatAnimation::ThrowLeft, op->Look()), "Throw");
}

// The look follows super aim through its whole course: goggles on, the glass blinking, then the
// default skin again with two puffs of smoke.
TEST_F(CannonOperatorTest, SuperAimWearsGogglesBlinksTheGlassAndLeavesInSmoke) {
    cannon->ActivateSuperAim();
    EXPECT_EQ(spine->skeleton()->skin()->name, "Goggles");
    cannon->ModifySuperAim(board::GameCannon::SuperAimModification::Blink);
    EXPECT_TRUE(pulsator->enabled());
    ASSERT_TRUE(pulsator->slotFilter);
    const auto& slots = spine->skeleton()->slots();
    // The filter limits the pulsing to the glass: slot 0 is the body, slot 1 "Kikkert_Glass", in
    // the order the skeleton lists them.
    EXPECT_FALSE(pulsator->slotFilter(slots[0]));
    EXPECT_TRUE(pulsator->slotFilter(slots[1]));

    cannon->DeactivateSuperAim();
    EXPECT_EQ(spine->skeleton()->skin()->name, "default");
    ASSERT_EQ(effects->spawned.size(), 2u);
    EXPECT_EQ(effects->spawned[0].first, "BubblePopSmoke");
    // The puffs come 100 above the cat's (100, -200), one 30 to its left and one 30 to its right.
    EXPECT_EQ(effects->spawned[0].second, Vector3(70.0f, -100.0f, 0.0f));
    EXPECT_EQ(effects->spawned[1].second, Vector3(130.0f, -100.0f, 0.0f));
    // A new activation stops the blink.
    cannon->ActivateSuperAim();
    EXPECT_FALSE(pulsator->enabled());
}

// Two balls left would otherwise switch to the sad idle; once celebrating, the change of count
// must not replace the looping celebration.
TEST_F(CannonOperatorTest, AWonLevelCelebratesAndTheMoodNoLongerChanges) {
    session.session->SetState(board::LevelSessionState::ReadyForAftermath);
    EXPECT_EQ(Track(0), "Celebration");
    EXPECT_TRUE(Entry(0)->loop);
    EXPECT_TRUE(kitten->activeSelf());
    Queue().SetBallsLeft(2);
    EXPECT_EQ(Track(0), "Celebration");
}

// Nothing but the session is given to this operator, so each reference it would use is unset.
// Hiding or showing an absent kitten must not touch the operator's own object.
TEST_F(CannonOperatorTest, AnOperatorWithoutKittenOrPawStaysActiveAndLeavesTheFlightToTheTurn) {
    engine::GameObject* bare = engine.CreateGameObject("BareOperator");
    auto* plain = bare->AddComponent<CannonOperator>();
    plain->Initialize(*session.session);
    session.session->SetState(board::LevelSessionState::ReadyForAftermath);
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_TRUE(plain->IsCelebrating());
    engine::GameObject* pieceObject = engine.CreateGameObject("Piece");
    // An empty result means that the operator offers no movement of its own for this piece.
    EXPECT_FALSE(plain->CustomPieceMovementRetriever(0, pieceObject->AddComponent<board::NormalPiece>(), {}, {0, 300, 0}));
}

// The flag holds back the whole celebration, the kitten as well as the cat's animation.
TEST_F(CannonOperatorTest, DisabledDancingKeepsTheIdle) {
    op->DisableDanceAnimation = true;
    session.session->SetState(board::LevelSessionState::ReadyForAftermath);
    EXPECT_EQ(Track(0), "Idle");
    EXPECT_FALSE(kitten->activeSelf());
}

// A movement is offered just for index 0 and an existing piece. Its duration depends on the last
// aim, so each flight is preceded by a fresh one with the wanted number of points.
TEST_F(CannonOperatorTest, OnlyTheFirstMovementIsTheThrowAndItsFlightFollowsTheBounce) {
    engine::GameObject* pieceObject = engine.CreateGameObject("Piece");
    auto* piece = pieceObject->AddComponent<board::NormalPiece>();
    EXPECT_FALSE(op->CustomPieceMovementRetriever(1, piece, {}, {0.0f, 300.0f, 0.0f}));
    EXPECT_FALSE(op->CustomPieceMovementRetriever(0, nullptr, {}, {0.0f, 300.0f, 0.0f}));

    const auto flightFrames = [&](int collisionPoints) {
        cannon->Aim({0.0f, 1.0f}, collisionPoints);
        cannon->StartAim();
        Frames(1);
        cannon->EndAim();
        // A manual fiber moves just when the test steps it, which lets the loop count the frames
        // the flight takes.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(op->CustomPieceMovementRetriever(0, piece, {}, {0.0f, 300.0f, 0.0f}));
        int frames = 0;
        // The bound ends the loop even if the flight never finishes; the count of 1000 then fails
        // the time check.
        for (; !fiber.IsTerminated() && frames < 1000; ++frames) {
            // The engine steps first, so the fiber runs with the new frame's time.
            engine.Step(kFrame);
            fiber.Step();
        }
        return frames;
    };
    // 0.4 / 1.6 s in the paw, then 300 / 3000 s stretched by 1.65 straight or 1.54 bouncing.
    EXPECT_NEAR(flightFrames(1) * kFrame, 0.25f + 0.1f * 1.65f, 2.5f * kFrame);
    EXPECT_NEAR(flightFrames(3) * kFrame, 0.25f + 0.1f * 1.54f, 2.5f * kFrame);
}

// After Destroy the old session and the cannon still raise their events, and none may reach the
// cat. Once set up with another session, the operator must react to that one and stay deaf to the
// first.
TEST_F(CannonOperatorTest, AReusedOperatorHearsOnlyItsNewSession) {
    op->Destroy();
    Queue().SetBallsLeft(2);
    session.session->UseShot();
    cannon->StartAim();
    EXPECT_EQ(Track(0), "Idle");
    EXPECT_FALSE(op->IsThrowing());

    board::testing::SessionFixture next;
    next.Start();
    op->Initialize(*next.session);
    // Crosses the mood's threshold in the old queue on purpose: a leftover subscription would turn
    // the idle sad here.
    Queue().SetBallsLeft(8);
    Queue().SetBallsLeft(3);
    EXPECT_EQ(Track(0), "Idle");
    next.Queue().SetBallsLeft(3);
    EXPECT_EQ(Track(0), "Idle_sad");
    next.session->UseShot();
    EXPECT_TRUE(op->IsThrowing());
}

}  // namespace
}  // namespace cannonview
