// The ball-queue view on simulated time over a real session: filling the slots, the flights of a
// swap and of a prepared move, the last ball, the pieces that change the moves with and without
// the shield, the triple queue, and slots that already show their piece.
#include "game/presentation/level/queue/CannonBallQueue.h"

#include "../LevelEffectsFixture.h"
#include "tests/game/board/SessionFakes.h"

#include "game/board/grid/ZSorter.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/ITurnLogic.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/device/Time.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ballqueue {
namespace {

using engine::Color;
using engine::Vector3;
using leveleffects::testing::kFrame;

// Runs the ball-queue view against a real level session, with an effect pool and a sound player
// that record what they are asked for. SetUp registers ball templates, starts the session, builds
// the slots and initializes the view last; a test then changes the queue or the session and reads
// slots, sounds and recorded effects. A slot takes its new pieceId at once, while its ball needs
// simulated time to arrive. Spawned effects don't finish by themselves: the test calls onFinished
// where a flight would land, and the view answers with sound, flash or ink.
class StubEffect : public effects::SpawnedEffect {
public:
    Fibers::Coroutine AnimationLogic(effects::EffectParameters) override { return {}; }
};

// Records what the view spawns; each spawn gets an effect whose arrival the test calls.
class RecordingPool : public effects::IEffectPool {
public:
    // Keeps the parameters as the view passed them and the effect it got back, so a test can
    // inspect a flight and then end it.
    struct Spawned {
        std::string name;
        Vector3 at;
        effects::EffectParameters parameters;
        StubEffect* effect;
    };
    engine::GameObject* PoolObject() const override { return nullptr; }
    bool AnyEffectsPlaying() const override { return false; }
    // The effect is a component on a real object of the current engine, and the pointer recorded
    // is the one returned, so calling onFinished on the record reaches what the view attached to
    // it.
    effects::SpawnedEffect* SpawnEffect(std::string_view name, Vector3 at, int, effects::EffectParameters parameters) override {
        auto* effect = engine::Engine::Current().CreateGameObject(std::string(name))->AddComponent<StubEffect>();
        spawned.push_back({std::string(name), at, std::move(parameters), effect});
        return effect;
    }
    void ValidateEffectForDestruction(effects::SpawnedEffect&) override {}
    void DespawnEffect(engine::Transform*) override {}
    Fibers::Coroutine WaitForNoEffectWithNamePlaying(std::string) override { return {}; }
    void TerminateAllRunningEffects() override {}
    std::vector<Spawned> spawned;
};

class RecordingSounds : public powers::ISoundPlayer {
public:
    void Play(const board::SoundDefinitionRef& sound) override { played.push_back(sound.asset); }
    std::vector<std::string> played;
};

// Slots 100 units apart on a row at y = -500: hidden, second queue, queue, main; the special slot
// above the main one. Balls sit 2 units toward the camera.
class CannonBallQueueTest : public leveleffects::testing::LevelEffectsTest {
protected:
    // The order matters: the session must be running before the view is initialized, since
    // Initialize shows the pieces the queue holds at that moment, and the view's slots, pool and
    // database must be set by then as well.
    void SetUp() override {
        auto database = std::make_shared<board::SoundDatabase>();
        database->swapBubbles.asset = "swap";
        database->minusTwo.asset = "minusTwo";
        database->plusTwo.asset = "plusTwo";
        database->deathBubbleSquish.asset = "squish";
        context.sounds = database;
        context.soundPlayer = sounds;

        // Ball templates of the fixture's colours, as the shipped database holds them.
        board::RegisterPieceClasses(engine.registry());
        std::vector<const board::Piece*> templates;
        for (const char* colour : {"Red", "Blue", "Green"}) {
            const std::string name = std::string("Pieces/Ball") + colour;
            // The colour is spliced into the matchColor field. The ZSorter is there so that a test
            // can see that it is disabled on the balls the view shows.
            auto description = engine::AssetValue::Parse(std::string(R"({"components": [{"class": "NormalPiece", "fields": {"matchColor": ")") +
                                                         colour + R"("}}, {"class": "ZSorter"}]})");
            ASSERT_TRUE(description);
            engine.RegisterTemplate(name, *description);
            engine::GameObject* t = engine::LoadTemplateAsset(name);
            ASSERT_TRUE(t);
            templates.push_back(t->GetComponent<board::NormalPiece>());
        }
        pieceDatabase.RebuildFromAssets(templates);

        session.Start();
        engine::GameObject* root = engine.CreateGameObject("BallQueue");
        root->SetLayer(9);
        view = root->AddComponent<CannonBallQueue>();
        // With the slot at z = 0 and an offset of 2, a resting ball stands at z = -2, the depth
        // the tests expect at the end of a flight.
        const auto slot = [&](CannonBallQueue::Slot& s, const char* name, Vector3 at) {
            s.transform.Set(Child(root, name, at)->transform());
            s.offsetZ = 2.0f;
        };
        slot(view->hiddenSlot, "Hidden", {-100, -500, 0});
        slot(view->secondQueueSlot, "SecondQueue", {0, -500, 0});
        slot(view->queueSlot, "Queue", {100, -500, 0});
        slot(view->mainSlot, "Main", {200, -500, 0});
        slot(view->specialSlot, "Special", {200, -400, 0});
        view->movesLabel.Set(Child(root, "Moves")->AddComponent<OmbrelUI::UILabel>());
        view->boxFrontSprite.Set(Child(root, "BoxFront")->AddComponent<OmbrelUI::UISprite>());
        view->boxFrontBlinking.Set(Child(root, "Blinking", {100, -450, 0}));
        view->inkCoverSprite.Set(Child(root, "Ink"));
        view->rotatingPivot.Set(Child(root, "Pivot")->transform());
        view->defaultFrontSpriteName = "box";
        view->tripleQueueBoxFrontSpriteName = "box_triple";
        view->effectPool = &pool;
        view->pieceDatabase = &pieceDatabase;
        view->Initialize(*session.session);
    }

    board::GameBallQueue& Queue() { return session.Queue(); }
    board::LevelSession& Session() { return *session.session; }
    // World position of the ball object; the slot must be showing a ball, as the pointer is used
    // unchecked.
    static Vector3 BallAt(const CannonBallQueue::Slot& slot) { return slot.ball.Get()->transform()->position(); }
    static board::MatchFlag ColourOf(const CannonBallQueue::Slot& slot) {
        return slot.ball.Get()->GetComponent<board::NormalPiece>()->matchColor;
    }
    // A move-changing piece of that kind cleared by a direct hit at (50, 0).
    template <class T>
    void ClearMover() {
        engine::GameObject* go = engine.CreateGameObject("Mover");
        go->transform()->SetPosition({50, 0, 0});
        // The cause is what makes the view react: a mark left at its defaults sends no effect, as
        // a later test checks.
        board::HitMark hit;
        hit.cause = board::HitCause::DirectHit;
        Session().TurnLogic()->ReportPieceCleared(go->AddComponent<T>(), 0, hit);
    }
    Color BoxColour() { return view->boxFrontSprite.Peek()->Color(); }

    board::testing::SessionFixture session;
    board::PieceDatabase pieceDatabase;
    RecordingPool pool;
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    CannonBallQueue* view = nullptr;
};

// Pieces, colours and the label are compared with the queue itself, so the test doesn't depend on
// which colours the session drew.
TEST_F(CannonBallQueueTest, InitializeShowsTheQueuesPiecesAsTheirOwnBubblesAndTheMovesLeft) {
    ASSERT_TRUE(view->mainSlot.ShowsBall());
    ASSERT_TRUE(view->queueSlot.ShowsBall());
    EXPECT_FALSE(view->secondQueueSlot.ShowsBall());
    EXPECT_EQ(view->mainSlot.pieceId, Queue().NextPieceToShoot);
    EXPECT_EQ(ColourOf(view->mainSlot), Queue().NextPieceToShoot.matchFlag);
    EXPECT_EQ(ColourOf(view->queueSlot), Queue().QueuedPiece.matchFlag);
    engine::GameObject* ball = view->mainSlot.ball.Get();
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_EQ(ball->layer(), 9);
    // Drawn in the view's order, not sorted as a board piece.
    EXPECT_FALSE(ball->GetComponent<board::ZSorter>()->enabled());
    EXPECT_EQ(ball->transform()->parent(), view->mainSlot.transform.Peek());
    EXPECT_EQ(view->movesLabel.Peek()->Text(), std::to_string(Queue().BallsLeft()));
    EXPECT_FALSE(view->inkCoverSprite.Peek()->activeSelf());
}

// The slots trade pieces as soon as the press is handled; the balls then take 0.4 s to change
// places.
TEST_F(CannonBallQueueTest, ASwapArcsTheNewMainBallAboveWhileTheOldDipsUnderIt) {
    const board::PieceId oldMain = Queue().NextPieceToShoot, oldQueued = Queue().QueuedPiece;
    view->OnPressed();
    EXPECT_EQ(sounds->played, std::vector<std::string>{"swap"});
    EXPECT_EQ(view->mainSlot.pieceId, oldQueued);
    EXPECT_EQ(view->queueSlot.pieceId, oldMain);

    // Half-way (0.2 s, the ease-in-out at one half): x half-way; the arc at its top, the dip at
    // sin(0.75 pi) of its depth; each ball still at its source's depth.
    Seconds(0.2f);
    // The arcing ball is at -500 + 70 = -430 and the dipping one at about -500 - 21.2 = -521.2, so
    // they pass one above the other.
    const Vector3 arcing = BallAt(view->mainSlot), dipping = BallAt(view->queueSlot);
    EXPECT_NEAR(arcing.x, 150.0f, 1.5f);
    EXPECT_NEAR(arcing.y, -500.0f + 70.0f, 1.0f);
    EXPECT_NEAR(dipping.x, 150.0f, 1.5f);
    EXPECT_NEAR(dipping.y, -500.0f - 30.0f * 0.70710678f, 1.0f);
    EXPECT_LT(dipping.y, arcing.y);

    // 0.45 s in all, past the 0.4 s flight, so the end positions can be compared exactly.
    Seconds(0.25f);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(BallAt(view->mainSlot), Vector3(200, -500, -2));
    EXPECT_EQ(BallAt(view->queueSlot), Vector3(100, -500, -2));
    EXPECT_NEAR(view->rotatingPivot.Peek()->localEulerAngles().z, 180.0f, 0.01f);
}

// The curve returns its input up to 100, so the pivot's angle in degrees must equal the engine's
// time. The last check rules out a pivot and a clock that both stand at zero.
TEST_F(CannonBallQueueTest, TheIdlePivotRocksByItsCurveOverTheEnginesTime) {
    engine::Transform* rocking = Child(view->gameObject(), "Rocking")->transform();
    view->idleRotationPivot.Set(rocking);
    view->idleRotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 100.0f);
    Seconds(0.5f);
    EXPECT_NEAR(rocking->localEulerAngles().z, engine::Time::time(), 0.01f);
    EXPECT_GT(rocking->localEulerAngles().z, 0.4f);
}

// The new queued ball starts at x = -100 and ends at 100, so it crosses the place of the second
// queue slot at 0, which stays unused without the triple queue.
TEST_F(CannonBallQueueTest, APreparedMoveBringsTheNextBallFromTheHiddenSlot) {
    Session().UseShot();
    Session().HandleTurnCompleted();
    EXPECT_EQ(sounds->played, std::vector<std::string>{"swap"});
    EXPECT_EQ(view->mainSlot.pieceId, Queue().NextPieceToShoot);
    EXPECT_EQ(view->queueSlot.pieceId, Queue().QueuedPiece);
    Frames(1);
    // Straight in from the hidden slot: on the row, between hidden and queue.
    const Vector3 coming = BallAt(view->queueSlot);
    EXPECT_FLOAT_EQ(coming.y, -500.0f);
    EXPECT_GT(coming.x, -100.0f);
    EXPECT_LT(coming.x, 100.0f);
    Seconds(0.5f);
    EXPECT_EQ(BallAt(view->queueSlot), Vector3(100, -500, -2));
}

// Two balls less one shot leaves one, so nothing remains to be queued. The queue slots are empty
// before a frame has run, while the last ball still has its flight ahead; the pivot makes its half
// turn all the same.
TEST_F(CannonBallQueueTest, TheLastBallFliesWithoutTheSwapSoundAndEmptiesTheQueueAtOnce) {
    Queue().SetBallsLeft(2);
    Session().UseShot();
    Session().HandleTurnCompleted();
    ASSERT_EQ(Queue().BallsLeft(), 1);
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_FALSE(view->queueSlot.ShowsBall());
    EXPECT_FALSE(view->secondQueueSlot.ShowsBall());
    EXPECT_TRUE(view->mainSlot.ShowsBall());
    Seconds(0.5f);
    EXPECT_EQ(BallAt(view->mainSlot), Vector3(200, -500, -2));
    EXPECT_NEAR(view->rotatingPivot.Peek()->localEulerAngles().z, 180.0f, 0.01f);
    EXPECT_EQ(view->movesLabel.Peek()->Text(), "1");
}

// The flight's target and its outcome are settled when the piece is cleared. Dropping the shield
// in mid-flight must therefore not bring the red flash back on arrival.
TEST_F(CannonBallQueueTest, AMinusPieceUnderTheShieldFliesToTheShieldWithoutTheRedFlash) {
    engine::GameObject* shield = engine.CreateGameObject("Shield");
    view->minusPieceTarget.Set(shield->transform());
    Session().ShieldActive = true;
    int finished = 0;
    auto subscription = view->MinusPieceMoveFinished().Subscribe([&] { ++finished; });
    ClearMover<board::MinusPiece>();
    ASSERT_EQ(pool.spawned.size(), 1u);
    // A reference into the vector, valid as long as nothing more is spawned in this test.
    const RecordingPool::Spawned& flight = pool.spawned[0];
    EXPECT_EQ(flight.name, "FlyingMoves");
    EXPECT_EQ(flight.at, Vector3(50, 0, 0));
    // any_cast throws on a different type, so the view must pass a std::string and a Transform
    // pointer, in that order.
    EXPECT_EQ(std::any_cast<std::string>(flight.parameters.at(0)), "-2");
    EXPECT_EQ(std::any_cast<engine::Transform*>(flight.parameters.at(1)), shield->transform());
    EXPECT_TRUE(view->IsAnimatingEffect());

    Session().ShieldActive = false;  // what counts is the shield when the piece was cleared
    flight.effect->onFinished();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"minusTwo"});
    EXPECT_FALSE(view->IsAnimatingEffect());
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_NE(BoxColour(), Color(1, 0, 0, 1));
}

// Without a shield the arrival starts an animation: the box is red at once, and 0.6 s later its
// colour is the resting grey and the queue slot is back at its exact place.
TEST_F(CannonBallQueueTest, WithoutTheShieldAMinusPieceFliesToTheQueueAndFlashesTheBoxRed) {
    ClearMover<board::MinusPiece>();
    ASSERT_EQ(pool.spawned.size(), 1u);
    EXPECT_EQ(std::any_cast<engine::Transform*>(pool.spawned[0].parameters.at(1)), view->queueSlot.transform.Peek());
    pool.spawned[0].effect->onFinished();
    EXPECT_TRUE(view->IsAnimating());
    EXPECT_EQ(BoxColour(), Color(1, 0, 0, 1));
    Seconds(0.6f);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(BoxColour(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(view->queueSlot.transform.Peek()->localPosition(), Vector3(100, -500, 0));
}

TEST_F(CannonBallQueueTest, APlusPieceFliesToTheQueueAndHighlightsTheBoxAsGood) {
    ClearMover<board::PlusPiece>();
    ASSERT_EQ(pool.spawned.size(), 1u);
    EXPECT_EQ(pool.spawned[0].name, "FlyingPlusMoves");
    EXPECT_EQ(std::any_cast<std::string>(pool.spawned[0].parameters.at(0)), "+2");
    pool.spawned[0].effect->onFinished();
    EXPECT_EQ(sounds->played, std::vector<std::string>{"plusTwo"});
    EXPECT_EQ(BoxColour(), Color(0.75f, 0.75f, 0.75f, 1.5f));
}

// The end of the ink hangs on the session's state, not on time: it outlasts a second of
// DeathTriggered and goes as soon as the state is set to Playing. With the shield up the finished
// event still comes, but no ink.
TEST_F(CannonBallQueueTest, ADeathPieceInksTheQueueUntilTheSessionPlaysAgainUnlessShielded) {
    int finished = 0;
    auto subscription = view->DeathPieceMoveFinished().Subscribe([&] { ++finished; });
    ClearMover<board::DeathPiece>();
    ASSERT_EQ(pool.spawned.size(), 1u);
    EXPECT_EQ(pool.spawned[0].name, "FlyingInk");
    EXPECT_EQ(std::any_cast<engine::Transform*>(pool.spawned[0].parameters.at(0)), view->queueSlot.transform.Peek());
    pool.spawned[0].effect->onFinished();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"squish"});
    engine::GameObject* ink = view->inkCoverSprite.Peek();
    EXPECT_TRUE(ink->activeSelf());
    Session().SetState(board::LevelSessionState::DeathTriggered);
    Seconds(1.0f);
    EXPECT_TRUE(ink->activeSelf());
    Session().SetState(board::LevelSessionState::Playing);
    EXPECT_FALSE(ink->activeSelf());

    Session().ShieldActive = true;
    ClearMover<board::DeathPiece>();
    // Taken from the back, because the first ink flight is still in the list at index 0.
    pool.spawned.back().effect->onFinished();
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(ink->activeSelf());
}

// Each half breaks one condition: a minus piece without a hit cause, then a direct hit on an
// ordinary ball.
TEST_F(CannonBallQueueTest, PiecesClearedWithoutACauseOrOfOtherKindsSendNothing) {
    engine::GameObject* go = engine.CreateGameObject("Mover");
    Session().TurnLogic()->ReportPieceCleared(go->AddComponent<board::MinusPiece>(), 0, board::HitMark{});
    ClearMover<board::NormalPiece>();
    EXPECT_TRUE(pool.spawned.empty());
    EXPECT_FALSE(view->IsAnimatingEffect());
}

// Compares the ball objects themselves, since a recreated ball of the same piece would pass a
// check by id.
TEST_F(CannonBallQueueTest, ASlotAlreadyShowingThePieceIsNotRecreatedAndAnEmptyOneStaysEmpty) {
    engine::GameObject* main = view->mainSlot.ball.Get();
    engine::GameObject* queued = view->queueSlot.ball.Get();
    view->RefreshBalls();
    view->FillMainSlot(Queue().NextPieceToShoot);
    EXPECT_EQ(view->mainSlot.ball.Get(), main);
    EXPECT_EQ(view->queueSlot.ball.Get(), queued);
    EXPECT_FALSE(view->secondQueueSlot.ShowsBall());

    // A changed piece is shown anew.
    const board::PieceId other = board::PieceId("NormalPiece", Queue().QueuedPiece.matchFlag == board::MatchFlag::Red
                                                                     ? board::MatchFlag::Blue
                                                                     : board::MatchFlag::Red);
    // The other colour is Blue for a red ball and Red otherwise, so it differs from the one shown.
    // The field is written directly, and the test then calls the refresh itself.
    Queue().QueuedPiece = other;
    view->RefreshBallForQueueSlot();
    EXPECT_NE(view->queueSlot.ball.Get(), queued);
    EXPECT_EQ(ColourOf(view->queueSlot), other.matchFlag);
}

// The queued piece has the id the slot showed before it was emptied. A check by id alone could
// take the slot as up to date and leave it empty, so whether a ball is shown must count too.
TEST_F(CannonBallQueueTest, AClearedSlotShowsItsPieceAgainWhenTheSameColourReturns) {
    // The last ball empties the queue slot; extra balls bring a queued ball of the colour it had.
    const board::PieceId lastShown = view->queueSlot.pieceId;
    view->queueSlot.Clear();
    Queue().QueuedPiece = lastShown;
    Queue().ModifyBallsLeft(5, false);
    ASSERT_TRUE(view->queueSlot.ShowsBall());
    EXPECT_EQ(ColourOf(view->queueSlot), lastShown.matchFlag);
    EXPECT_EQ(view->movesLabel.Peek()->Text(), std::to_string(Queue().BallsLeft()));
}

// The flight starts at the queue slot, not the main one. The arc is added to a sloping line, so
// half-way y is -450 + 70 = -380.
TEST_F(CannonBallQueueTest, ALoadedSpecialPieceArcsFromTheQueueSlotToTheSpecialSlot) {
    const auto special = board::PieceId("NormalPiece", board::MatchFlag::Green);
    Session().LoadSpecialShot(special, false);
    ASSERT_TRUE(view->specialSlot.ShowsBall());
    EXPECT_EQ(view->specialSlot.pieceId, special);
    Seconds(0.2f);
    // Half-way between (100, -500) and (200, -400), 70 above the line.
    EXPECT_NEAR(BallAt(view->specialSlot).x, 150.0f, 1.5f);
    EXPECT_NEAR(BallAt(view->specialSlot).y, -450.0f + 70.0f, 1.5f);
    Seconds(0.25f);
    EXPECT_EQ(BallAt(view->specialSlot), Vector3(200, -400, -2));
}

// The curve climbs from 0 to 1 in 0.3 s, so at 0.15 s it gives 0.5 and the box stands 50 units up.
// After 0.55 s in all the slot must be exactly where it began, or repeated highlights would make
// the box drift.
TEST_F(CannonBallQueueTest, TheHighlightMakesTheBoxJumpAlongTheLevelsCurveAndLandsItBack) {
    auto visuals = std::make_shared<board::LevelVisuals>();
    visuals->boxJumpCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f);
    pieces_.levelVisuals = visuals;
    ClearMover<board::PlusPiece>();
    pool.spawned[0].effect->onFinished();
    Seconds(0.15f);
    EXPECT_NEAR(view->queueSlot.transform.Peek()->localPosition().y, -500.0f + 50.0f, 2.0f);
    Seconds(0.4f);
    EXPECT_EQ(view->queueSlot.transform.Peek()->localPosition(), Vector3(100, -500, 0));
    EXPECT_EQ(BoxColour(), Color(0.5f, 0.5f, 0.5f, 1));
}

// The main slot is first made to show green, so the red it shows afterwards must come from the
// proposal. Of the proposed red, green and red the view shows the first two; the second queue slot
// was showing no ball and gets none.
TEST_F(CannonBallQueueTest, ANoMatchBallShowsTheSwapTextAndRefreshesOnlyShownSlots) {
    const auto red = board::PieceId("NormalPiece", board::MatchFlag::Red);
    const auto green = board::PieceId("NormalPiece", board::MatchFlag::Green);
    Queue().NextPieceToShoot = green;
    view->RefreshBallForMainSlot();
    session.relevant->proposal = std::array<board::PieceId, 3>{red, green, red};
    Queue().ForceQueueToHaveRelevantColors(true);
    ASSERT_EQ(pool.spawned.size(), 1u);
    EXPECT_EQ(pool.spawned[0].name, "SummaryPoints");
    EXPECT_EQ(pool.spawned[0].at, Vector3(100, -500, 0));
    EXPECT_EQ(ColourOf(view->mainSlot), board::MatchFlag::Red);
    EXPECT_EQ(ColourOf(view->queueSlot), board::MatchFlag::Green);
    EXPECT_FALSE(view->secondQueueSlot.ShowsBall());
}

// The same call is made twice with a different flag: during a resolving turn it leaves the emptied
// slot alone, afterwards it fills it.
TEST_F(CannonBallQueueTest, ExtraBallsWaitingForTheTurnAreShownWhenItHasResolved) {
    view->queueSlot.Clear();
    Session().IsTurnResolving = true;
    Queue().ModifyBallsLeft(3, true);
    EXPECT_FALSE(view->queueSlot.ShowsBall());
    Session().IsTurnResolving = false;
    Queue().ModifyBallsLeft(3, true);
    EXPECT_TRUE(view->queueSlot.ShowsBall());
}

// Letting the triple queue go doesn't change the box at once: its sprite stays until the next move
// is prepared, and then the third slot, the blinking and the sprite go together.
TEST_F(CannonBallQueueTest, TheTripleQueueShowsTheThirdBallAndLeavesInSmoke) {
    Queue().ActivateTripleQueue();
    EXPECT_EQ(view->boxFrontSprite.Peek()->SpriteName(), "box_triple");
    // The third piece depends on what the session drew and may be empty, so the slot is checked
    // only if there is one.
    if (!Queue().SecondQueuedPiece.IsEmpty()) {
        EXPECT_TRUE(view->secondQueueSlot.ShowsBall());
        EXPECT_EQ(view->secondQueueSlot.pieceId, Queue().SecondQueuedPiece);
    }
    Queue().ModifyTripleQueue(board::TripleQueueModification::Blink);
    EXPECT_TRUE(view->boxFrontBlinking.Peek()->activeSelf());

    // The model lets the triple queue go when the next move has been prepared.
    Queue().DeactivateTripleQueue();
    EXPECT_EQ(view->boxFrontSprite.Peek()->SpriteName(), "box_triple");
    Session().UseShot();
    Session().HandleTurnCompleted();
    EXPECT_FALSE(view->secondQueueSlot.ShowsBall());
    EXPECT_EQ(view->boxFrontSprite.Peek()->SpriteName(), "box");
    EXPECT_FALSE(view->boxFrontBlinking.Peek()->activeSelf());
    ASSERT_EQ(pool.spawned.size(), 2u);
    EXPECT_EQ(pool.spawned[0].name, "BubblePopSmoke");
    // The two puffs stand 20 units left and right of the blinking part at (100, -450).
    EXPECT_EQ(pool.spawned[0].at, Vector3(80, -450, 0));
    EXPECT_EQ(pool.spawned[1].at, Vector3(120, -450, 0));
}

// This view has a main slot, a pool and a database, and nothing else. A reference left unset must
// count as absent: if it fell back to the view's own object, hiding the ink would switch the whole
// view off, which the activeSelf check would show.
TEST_F(CannonBallQueueTest, PartsTheTemplateLeavesOutAreNoneAndNeverTheViewItself) {
    engine::GameObject* bare = engine.CreateGameObject("BareQueue");
    auto* plain = bare->AddComponent<CannonBallQueue>();
    plain->mainSlot.transform.Set(Child(bare, "Main")->transform());
    plain->effectPool = &pool;
    plain->pieceDatabase = &pieceDatabase;
    plain->Initialize(Session());
    // The first view listens to the same session, so it goes first; the ink flight recorded last
    // then comes from the bare one.
    view->Destroy();
    ClearMover<board::DeathPiece>();
    pool.spawned.back().effect->onFinished();
    Queue().ModifyTripleQueue(board::TripleQueueModification::Blink);
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_TRUE(plain->mainSlot.ShowsBall());
    // The ink flew to where the view stands, since it has no queue slot.
    EXPECT_EQ(std::any_cast<engine::Transform*>(pool.spawned.back().parameters.at(0)), nullptr);
}

// Destroy must end the view's subscriptions: the old session is swapped once right after it and
// once after the view has moved to the new session, both times without a sound.
TEST_F(CannonBallQueueTest, AReusedViewStartsCleanAndHearsOnlyItsNewSession) {
    view->Destroy();
    view->OnPressed();  // no session: nothing
    Queue().SwapQueuedPieces();
    EXPECT_TRUE(sounds->played.empty());

    board::testing::SessionFixture next;
    next.Start();
    view->Initialize(*next.session);
    EXPECT_EQ(view->mainSlot.pieceId, next.Queue().NextPieceToShoot);
    EXPECT_EQ(ColourOf(view->mainSlot), next.Queue().NextPieceToShoot.matchFlag);
    Queue().SwapQueuedPieces();
    EXPECT_TRUE(sounds->played.empty());
    next.Queue().SwapQueuedPieces();
    // One entry, not two: a view subscribed twice would play the sound again.
    EXPECT_EQ(sounds->played, std::vector<std::string>{"swap"});
}

}  // namespace
}  // namespace ballqueue
