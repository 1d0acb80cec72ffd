// The power area and its slots on a shipped level: display states, flights of collected pieces,
// activation, the piece at the cannon, the shot that ends a power, the dimmer and plank timings,
// the taps' conditions and the refill purchase.
#include "PowerAreaFixture.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"

#include "engine/device/Time.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/board/setup/GameBoard.h"
#include "game/powers/cats/PowerComboStats.h"
#include "game/presentation/level/hud/BoosterPorts.h"

#include "runtime/json/MiniJSON.h"
#include "ui/toolkit/text/UISprite.h"

#include <cmath>
#include <utility>
#include <vector>

namespace hud::testing {
namespace {

using State = PowerSlot::State;
using CatState = powercats::PowerCat::State;
const board::MatchFlag kRed = board::MatchFlag::Red;
const board::MatchFlag kBlue = board::MatchFlag::Blue;
const board::MatchFlag kGreen = board::MatchFlag::Green;
const board::MatchFlag kYellow = board::MatchFlag::Yellow;

// The fixture adds four slots, but level-01 enables just red and blue, so FindSlot returns null
// for yellow even though that slot was added. The fixture's Slot helper dereferences that result
// without a check, so call it only with colours the played level has.
TEST_F(PowerAreaTest, OnlyTheLevelsColoursGetSlotsWhichStartFillingOrCharged) {
    board::LevelSession& session = Play("level-01");
    std::vector<std::string> enabled;
    for (PowerSlot* slot : area->GetEnabledPowers()) enabled.push_back(slot->MatchFlag().ToString() + ":" + PowerSlot::ToString(slot->CurrentState()));
    EXPECT_EQ(enabled, (std::vector<std::string>{"Red:FILLING", "Blue:FILLING"}));
    EXPECT_EQ(area->FindSlot(kYellow), nullptr);
    EXPECT_FALSE(area->HasChargedPowers());
    Fill(session, kRed);
    EXPECT_TRUE(area->HasChargedPowers());
    EXPECT_TRUE(view->PowerAreaHasChargedPowers());
}

TEST_F(PowerAreaTest, EachDisplayStateSetsButtonTextGlowFillBarAndCat) {
    Play("level-04");
    PowerSlot& slot = Slot(kRed);
    ASSERT_EQ(slot.CurrentState(), State::FILLING);
    // The rows run in order on one slot, and the order matters for the last one: DEFAULT leaves
    // the display as it was, so its expected values are those of the FILLING row just before it.
    // Put a new row ahead of FILLING, or adjust the DEFAULT row to match what then precedes it.
    const struct {
        State state;
        bool button;
        const char* text;
        bool glow;
        bool fill;
        CatState cat;
    } rows[] = {
        {State::DRAW_ATTENTION, false, "", true, true, CatState::Idle},
        {State::DRAW_ATTENTION_CHARGED, true, "Combine", true, false, CatState::Charged},
        {State::CHARGED, true, "Use", true, false, CatState::Charged},
        {State::ACTIVE, false, "", false, false, CatState::Happy},
        {State::AFTERMATH, false, "", false, false, CatState::Happy},
        {State::FILLING, false, "", false, true, CatState::Idle},
        // DEFAULT changes nothing of what shows.
        {State::DEFAULT, false, "", false, true, CatState::Idle},
    };
    for (const auto& row : rows) {
        // The state is set directly, without charging the cat, so what the slot shows here comes
        // from the state alone and not from the power's value.
        slot.ChangeState(row.state);
        Frames(1);
        SCOPED_TRACE(PowerSlot::ToString(row.state));
        EXPECT_EQ(slot.CurrentState(), row.state);
        EXPECT_EQ(slot.ButtonShown(), row.button);
        EXPECT_EQ(slot.ButtonText(), row.text);
        EXPECT_EQ(slot.GlowShown(), row.glow);
        EXPECT_EQ(slot.FillShown(), row.fill);
        EXPECT_EQ(slot.CatState(), row.cat);
    }
}

TEST_F(PowerAreaTest, ACollectedPieceFliesInFillsTheBarAndAFullCatOffersItsPower) {
    board::LevelSession& session = Play("level-04");
    powers::GamePowers::Power& red = PowerOf(session, kRed);
    // AddValue reports the piece with the place it was cleared at; the slot answers with a flight,
    // which is in progress after one frame.
    red.AddValue(1, kRed, engine::Vector3(10, 20, 30));
    Frames(1);
    EXPECT_EQ(Slot(kRed).FlightsInProgress(), 1);
    // The flight starts where the piece was cleared, at the target's depth.
    EXPECT_EQ(Slot(kRed).LastFlight().startWorldPosition, engine::Vector3(10, 20, 30));
    EXPECT_EQ(Slot(kRed).LastFlight().startPos.z, Slot(kRed).LastFlight().endPos.z);
    // The piece flying is the shipped collect template in the colour's sprite, on the slot's layer.
    engine::Ref<engine::GameObject> piece(Slot(kRed).LastFlyingPiece());
    // The Ref is taken while the piece is alive, because it turns false once the object is
    // destroyed. A raw pointer could not be tested for that after the landing.
    ASSERT_TRUE(piece);
    ASSERT_NE(piece->GetComponent<OmbrelUI::UISprite>(), nullptr);
    EXPECT_EQ(piece->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "PindleRed");
    EXPECT_EQ(piece->layer(), Slot(kRed).layer);
    // The flight's curves last a second, about 60 frames, so the limit of 120 is reached only if
    // the flight does not end.
    FramesUntil([&] { return Slot(kRed).FlightsInProgress() == 0; }, 120);
    EXPECT_EQ(Slot(kRed).FlightsInProgress(), 0);
    // The flight counts as over before its piece is gone; the object's removal needs this further
    // frame.
    Frames(1);
    EXPECT_FALSE(piece) << "the landed piece stays";
    EXPECT_FLOAT_EQ(Slot(kRed).FillAmount(), red.Progress());
    EXPECT_EQ(Slot(kRed).CatState(), CatState::Happy);
    EXPECT_EQ(Count("Sounds.Next(pindleToPowercat)"), 1);
    EXPECT_EQ(Count("Sounds.Play(thanksRed)"), 1);

    // The thank-you plays once a turn.
    red.AddValue(1, kRed, engine::Vector3(0, 0, 0));
    // 70 frames cover the second flight, which lands after about 60. The log still holds the first
    // landing, so a count of 1 means the second one added no thank-you.
    Frames(70);
    EXPECT_EQ(Count("Sounds.Play(thanksRed)"), 1);

    // The cat already holds two pieces, so Fill adds more than was missing. The surplus must not
    // keep the slot from becoming CHARGED.
    Fill(session, kRed);
    EXPECT_EQ(Slot(kRed).CurrentState(), State::CHARGED);
    EXPECT_TRUE(Logged("Effect(CatPowerReadyEffect)"));
    EXPECT_TRUE(Logged("Sounds.Play(readyRed)"));
    EXPECT_TRUE(Slot(kRed).GlowShown());
}

TEST_F(PowerAreaTest, AFlightAfterTheSlotsFlightsAllEndedFliesAsTheFirstDid) {
    board::LevelSession& session = Play("level-04");
    powers::GamePowers::Power& red = PowerOf(session, kRed);
    // Runs one flight from start to landing and returns the number of frames it took with the
    // piece's position at each check. The second call can then be compared with the first exactly,
    // without tolerances.
    const auto flight = [&](engine::Vector3 from) {
        red.AddValue(1, kRed, from);
        Frames(1);
        EXPECT_EQ(Slot(kRed).FlightsInProgress(), 1);
        engine::Ref<engine::GameObject> piece(Slot(kRed).LastFlyingPiece());
        std::vector<engine::Vector3> path;
        // The condition also does the recording: it stores the position each time it is evaluated.
        // The Ref is tested first because the piece may already be destroyed when the flight count
        // drops to zero.
        const int frames = FramesUntil([&] {
            if (piece) path.push_back(piece->transform()->position());
            return Slot(kRed).FlightsInProgress() == 0;
        }, 120);
        EXPECT_EQ(Slot(kRed).FlightsInProgress(), 0);
        EXPECT_FLOAT_EQ(Slot(kRed).FillAmount(), red.Progress());
        return std::pair{frames, path};
    };
    const auto first = flight(engine::Vector3(10, 20, 30));
    // A while with nothing but ended flights on the slot's runner, then the same flight again.
    Frames(30);
    const auto second = flight(engine::Vector3(10, 20, 30));
    // Guards the comparison below: two flights that both ended at once would be equal too, yet
    // show nothing about the motion.
    EXPECT_GT(first.first, 1);
    EXPECT_EQ(second.first, first.first);
    EXPECT_EQ(second.second, first.second);
}

// A flight grows and moves its piece frame by frame as the collect curves' two tweens do when run
// in parallel on a fiber of their own, and lands in the frame that combinator ends; also when the
// next animation to start is to fast-forward (the growth takes that, the move runs on).
TEST_F(PowerAreaTest, AFlightTracksTheCollectCurvesRunInParallel) {
    board::LevelSession& session = Play("level-04");
    powers::GamePowers::Power& red = PowerOf(session, kRed);
    const board::LevelVisuals& visuals = leveleffects::LevelEffectsContext::Visuals();
    for (const bool fastForward : {false, true}) {
        SCOPED_TRACE(fastForward ? "fast-forwarded" : "timed");
        // The start moves from x = 10 to x = 15 for the fast-forwarded round, so the two rounds
        // fly different paths.
        red.AddValue(1, kRed, engine::Vector3(10 + (fastForward ? 5 : 0), 20, 30));
        // The flag is global and is used up by the next animation to start. It is set here for the
        // slot's growth tween, which starts in the following frame, and set again further down for
        // the reference's growth tween. With a single assignment only one of the two would
        // fast-forward.
        Fibers::FiberAnimation::FastForwardNextAnimation = fastForward;
        Frames(1);
        engine::Ref<engine::GameObject> piece(Slot(kRed).LastFlyingPiece());
        ASSERT_TRUE(piece);
        const PowerSlot::PindleMovementPositions positions = Slot(kRed).LastFlight();
        engine::GameObject* reference = engine.CreateGameObject("ReferencePiece");
        // The reference gets the flying piece's parent, so that local scales and world positions
        // of the two can be compared directly.
        reference->transform()->SetParent(piece->transform()->parent(), false);
        engine::Transform* placed = reference->transform();
        bool landed = false;
        Fibers::FiberAnimation::FastForwardNextAnimation = fastForward;
        // A coroutine made from a lambda reaches its captures through the lambda object and does
        // not copy them. The closure therefore has a name and is declared before the fiber, so
        // that it outlives it; calling a temporary lambda would leave the captures dangling after
        // the first suspension.
        const auto tweens = [&]() -> Fibers::Coroutine {
            co_yield Fibers::FiberHelper::RunParallel(
                Fibers::FiberAnimation::Animate(0.0f, visuals.collectScaleCurve,
                                                [placed](float t) { placed->SetLocalScale(engine::Vector3::one() * t); }, false),
                Fibers::FiberAnimation::Animate(0.0f, visuals.collectCurve, [placed, positions](float t) {
                    placed->SetPosition(positions.startPos + (positions.endPos - positions.startPos) * t);
                }, false));
            // Runs only when both tweens have ended, so it marks the step in which the parallel
            // run finishes.
            landed = true;
        };
        // The Manual bucket leaves the stepping to the loop below, which keeps the reference in
        // time with the slot's flight.
        Fibers::Fiber expected(tweens(), Fibers::FiberBucket::Manual);
        int frame = 0;
        for (; frame < 120; ++frame) {
            // The slot's flight took its first step in the frame run before the loop, so the
            // reference steps first here and the frame at the loop's end moves the flight on. At
            // each comparison both have taken the same number of steps; swapping the two would put
            // them one frame apart.
            expected.Step();
            SCOPED_TRACE(frame);
            // Checked in both directions: the flight may land neither before nor after the frame
            // in which the reference does.
            EXPECT_EQ(Slot(kRed).FlightsInProgress() == 0, landed);
            // Leaves before the piece is dereferenced, whether the run ended as expected or the
            // piece vanished early. The check of landed after the loop tells the two apart.
            if (landed || !piece) break;
            EXPECT_EQ(piece->transform()->localScale(), placed->localScale());
            EXPECT_EQ(piece->transform()->position(), placed->position());
            Frames(1);
        }
        EXPECT_TRUE(landed);
        // Makes sure that enough frames were compared. Even when fast-forwarded, the run takes
        // more than one frame, because only the growth jumps to its end while the move plays out.
        EXPECT_GT(frame, fastForward ? 1 : 10);
        engine::Object::DestroyImmediate(reference);
        Frames(1);
    }
}

// The glow grows on the slot's runner: started on a fresh slot, or on one whose runner has sat
// with nothing but ended fibers for a while, it grows the same way frame by frame.
TEST_F(PowerAreaTest, AGlowStartedAfterTheSlotWasIdleGrowsAsOnAFreshSlot) {
    board::LevelSession& session = Play("level-04");
    // Starts the glow, samples its scale over 20 frames and puts the slot back to FILLING, so that
    // the next call starts a new glow and does not continue this one.
    const auto glow = [&] {
        PowerSlot& slot = Slot(kRed);
        slot.ChangeState(State::DRAW_ATTENTION);
        std::vector<float> scales;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            scales.push_back(slot.GlowScale());
        }
        slot.ChangeState(State::FILLING);
        return scales;
    };
    const std::vector<float> fresh = glow();
    // A glow that did not change size would give equal lists in all the cases below and prove
    // nothing.
    ASSERT_NE(fresh.front(), fresh.back());
    const struct {
        const char* what;
        bool flight;
        int idleFrames;
    } cases[] = {
        {"at once after the last glow", false, 0},
        {"after idle frames", false, 30},
        {"after a flight landed and idle frames", true, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flight leaves an ended fiber on the slot's runner, which the idle frames then carry
        // along before the glow starts.
        if (c.flight) {
            PowerOf(session, kRed).AddValue(1, kRed, engine::Vector3(10, 20, 30));
            FramesUntil([&] { return Slot(kRed).FlightsInProgress() == 0; }, 120);
        }
        Frames(c.idleFrames);
        EXPECT_EQ(glow(), fresh);
    }
}

// A pooled area shown again for a level of other colours updates that level's slots only.
TEST_F(PowerAreaTest, ALevelAfterAnotherUpdatesTheSlotsOfItsOwnColours) {
    const auto enabled = [&] {
        std::vector<std::string> colours;
        for (PowerSlot* slot : area->GetEnabledPowers()) colours.push_back(slot->MatchFlag().ToString());
        return colours;
    };
    Play("level-01");
    ASSERT_EQ(enabled(), (std::vector<std::string>{"Red", "Blue"}));
    // The view going away empties the list of enabled slots. Without that, red and blue would
    // still count as enabled when no level is shown.
    view->ViewDidDisappear();
    EXPECT_TRUE(enabled().empty());
    board::LevelSession& second = Play("level-04");
    // Both expected lists follow the order in which the fixture adds its slots: yellow, red, blue,
    // green.
    ASSERT_EQ(enabled(), (std::vector<std::string>{"Yellow", "Red", "Blue", "Green"}));
    // A colour the first level did not have: its flight is stepped and lands.
    for (const board::MatchFlag& colour : {kYellow, kGreen}) {
        SCOPED_TRACE(colour.ToString());
        PowerOf(second, colour).AddValue(1, colour, engine::Vector3(10, 20, 30));
        Frames(1);
        EXPECT_EQ(Slot(colour).FlightsInProgress(), 1);
        FramesUntil([&] { return Slot(colour).FlightsInProgress() == 0; }, 120);
        EXPECT_EQ(Slot(colour).FlightsInProgress(), 0);
        EXPECT_FLOAT_EQ(Slot(colour).FillAmount(), PowerOf(second, colour).Progress());
    }
}

TEST_F(PowerAreaTest, ACatFilledWithNoGoalPieceLeftShowsAFullBarWithoutOffering) {
    board::LevelSession& session = Play("level-04");
    board::GameBoard* playfield = session.Board();
    ASSERT_NE(playfield, nullptr);
    // The goals must be gone before Fill, because the power would be offered during the frames
    // that Fill runs.
    for (const board::Tile& goal : playfield->FindAllWithPieceClass<board::GoalPiece>()) playfield->DespawnPieceAt(goal);
    ASSERT_EQ(session.GetGoalPiecesRemaining(), 0);
    Fill(session, kRed);
    // The flight still lands as usual, which fills the bar and makes the cat happy. Only the offer
    // is left out: the slot stays FILLING, with no ready effect and no glow.
    EXPECT_FLOAT_EQ(Slot(kRed).FillAmount(), 1.0f);
    EXPECT_EQ(Slot(kRed).CurrentState(), State::FILLING);
    EXPECT_FALSE(Logged("Effect(CatPowerReadyEffect)"));
    EXPECT_FALSE(Slot(kRed).GlowShown());
    EXPECT_EQ(Slot(kRed).CatState(), CatState::Happy);
}

TEST_F(PowerAreaTest, ThePositionHookOfTheRunMovesAFlightsEnds) {
    board::LevelSession& session = Play("level-04");
    auto hook = leveleffects::LevelEffectsContext::Current().screenHooks->CustomMovementPositions.Subscribe(
        [](leveleffects::PindleMovementPositions& p) { p.startPos = engine::Vector3(1, 2, 3); });
    PowerOf(session, kBlue).AddValue(1, kBlue, engine::Vector3(10, 20, 30));
    Frames(1);
    // The hook has the last word on where the flight starts: its z of 3 stands, although the start
    // is otherwise moved to the target's depth. The place where the piece was cleared is kept
    // separately and stays as reported.
    EXPECT_EQ(Slot(kBlue).LastFlight().startPos, engine::Vector3(1, 2, 3));
    EXPECT_EQ(Slot(kBlue).LastFlight().startWorldPosition, engine::Vector3(10, 20, 30));
}

TEST_F(PowerAreaTest, PiecesCollectedWhileChargedActiveOrAftermathDoNotFly) {
    board::LevelSession& session = Play("level-04");
    for (State state : {State::CHARGED, State::ACTIVE, State::AFTERMATH}) {
        SCOPED_TRACE(PowerSlot::ToString(state));
        // The slot is put into the state by hand, so the power itself is neither full nor
        // activated. The state alone decides that no flight starts.
        Slot(kGreen).ChangeState(state);
        PowerOf(session, kGreen).AddValue(1, kGreen, engine::Vector3(0, 0, 0));
        Frames(1);
        EXPECT_EQ(Slot(kGreen).FlightsInProgress(), 0);
    }
}

TEST_F(PowerAreaTest, AFlightLandingAfterItsSlotLeftFillingPlaysNothingAndGoes) {
    board::LevelSession& session = Play("level-04");
    PowerOf(session, kGreen).AddValue(1, kGreen, engine::Vector3(0, 0, 0));
    Frames(2);
    ASSERT_EQ(Slot(kGreen).FlightsInProgress(), 1);
    // The state changes in mid-flight, two frames into about 60. The flight is not cut short; it
    // runs to its end and removes its piece, but the landing has no further effect.
    Slot(kGreen).ChangeState(State::CHARGED);
    Frames(70);
    EXPECT_EQ(Slot(kGreen).FlightsInProgress(), 0);
    EXPECT_EQ(Slot(kGreen).LastFlyingPiece(), nullptr);
    EXPECT_FALSE(Logged("Sounds.Next(pindleToPowercat)"));
    EXPECT_FALSE(Logged("Sounds.Play(thanksGreen)"));
    // An ordinary landing leaves the cat happy, so Charged shows that this one did not touch the
    // cat.
    EXPECT_EQ(Slot(kGreen).CatState(), CatState::Charged);
}

TEST_F(PowerAreaTest, ATapActivatesAndTheOtherSlotsDrawAttentionUntilTheShot) {
    board::LevelSession& session = Play("level-04");
    Fill(session, kRed);
    Fill(session, kBlue);
    // The tap changes the states of all the slots within the call, so they are checked without
    // running a frame. The charged blue cat offers to combine, while the unfilled green and yellow
    // ones only glow.
    Slot(kRed).ChargerClicked();
    EXPECT_TRUE(PowerOf(session, kRed).IsActivated);
    EXPECT_EQ(Slot(kRed).CurrentState(), State::ACTIVE);
    EXPECT_EQ(Slot(kBlue).CurrentState(), State::DRAW_ATTENTION_CHARGED);
    EXPECT_EQ(Slot(kBlue).ButtonText(), "Combine");
    EXPECT_EQ(Slot(kGreen).CurrentState(), State::DRAW_ATTENTION);
    EXPECT_EQ(Slot(kYellow).CurrentState(), State::DRAW_ATTENTION);
    EXPECT_TRUE(Logged("Sounds.Play(activatedRed)"));
    EXPECT_TRUE(Logged("Sounds.Play(powerActivation)"));
    EXPECT_EQ(session.Stats()->GetPowercomboStats().Red, 100);
    EXPECT_EQ(session.Stats()->GetPowercomboStats().RedUses, 1);

    // The special piece is the outcome of a sequence that takes time, unlike the states, so it is
    // waited for before the shot.
    Frames(200);
    ASSERT_NE(area->SpecialPiece(), nullptr);
    raised->Fire(1.0f);
    EXPECT_EQ(Count("Event(26)"), 1);
    EXPECT_EQ(area->SpecialPiece(), nullptr);
    EXPECT_FALSE(area->ListensToShoot());
    // The red cat was emptied by its activation.
    EXPECT_EQ(Slot(kRed).CurrentState(), State::FILLING);
    EXPECT_EQ(Slot(kBlue).CurrentState(), State::CHARGED);
    EXPECT_EQ(Slot(kGreen).CurrentState(), State::FILLING);

    // At this point red and green are FILLING and blue is CHARGED, so the change to AFTERMATH is
    // seen from both states.
    session.SetState(board::LevelSessionState::ReadyForAftermath);
    for (PowerSlot* slot : area->GetEnabledPowers()) EXPECT_EQ(slot->CurrentState(), State::AFTERMATH) << slot->MatchFlag().ToString();
}

TEST_F(PowerAreaTest, StartingToAimFinishesTheActivationWithinTheFrame) {
    board::LevelSession& session = Play("level-04");
    Fill(session, kYellow);
    Slot(kYellow).ChargerClicked();
    // One frame starts the sequence but is too short to finish it. The assertion after it makes
    // sure there is still something for StartAim to finish.
    Frames(1);
    ASSERT_TRUE(area->SequenceRunning());
    // No frame runs between this and the checks: the whole rest of the activation happens inside
    // the call. The piece must be in place by then, since a shot may follow the aiming.
    raised->StartAim();
    EXPECT_FALSE(area->SequenceRunning());
    engine::GameObject* piece = area->SpecialPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform()->parent(), area->cannonOperatorLocation);
    EXPECT_EQ(piece->transform()->localPosition(), engine::Vector3(0, 0, -10));
    EXPECT_TRUE(area->ListensToShoot());
    EXPECT_FLOAT_EQ(area->VignetteAlpha(), PowerArea::VIGNETTE_ALPHA_IN_AMOUNT);
}

TEST_F(PowerAreaTest, WithTimeStandingStillFinishingTheActivationStopsAtItsBoundAndSaysSo) {
    board::LevelSession& session = Play("level-04");
    Fill(session, kYellow);
    // Time stops only after Fill, whose flight needs time to land. From here on, stepping the
    // sequence brings it no nearer to its end, so finishing it in one go would loop forever
    // without a bound.
    engine::Time::SetTimeScale(0.0f);
    Slot(kYellow).ChargerClicked();
    Frames(1);
    raised->StartAim();
    EXPECT_TRUE(area->SequenceRunning());
    EXPECT_TRUE(engine.console().Contains("did not finish within"));
    // The time scale is global, so it must be set back for the frames below and for the tests that
    // follow. The sequence was left intact and now completes by itself.
    engine::Time::SetTimeScale(1.0f);
    Frames(300);
    EXPECT_FALSE(area->SequenceRunning());
    EXPECT_NE(area->SpecialPiece(), nullptr);
}

TEST_F(PowerAreaTest, ASecondActivationSkipsPlankAndDimmerReplacesThePieceAndKeepsOneShotListener) {
    board::LevelSession& session = Play("level-04");
    Fill(session, kRed);
    Fill(session, kBlue);
    Slot(kRed).ChargerClicked();
    Frames(300);
    engine::GameObject* first = area->SpecialPiece();
    ASSERT_NE(first, nullptr);
    // The raw pointer may dangle once the second activation has replaced the piece, so the later
    // check goes through this Ref.
    const engine::Ref<engine::GameObject> firstRef(first);
    const engine::Vector3 plankUp = area->PlankPosition();

    Slot(kBlue).ChargerClicked();
    Frames(1);
    // The dimmer stays at its alpha, the plank where it is.
    EXPECT_FLOAT_EQ(area->VignetteAlpha(), PowerArea::VIGNETTE_ALPHA_IN_AMOUNT);
    EXPECT_EQ(area->PlankPosition(), plankUp);
    Frames(300);
    EXPECT_EQ(firstRef.Get(), nullptr);
    ASSERT_NE(area->SpecialPiece(), nullptr);
    int pieces = 0;
    // Counts the children that are the current special piece, so 1 means that it hangs below the
    // cannon operator's location.
    for (int i = 0; i < area->cannonOperatorLocation->childCount(); ++i)
        if (area->cannonOperatorLocation->GetChild(i)->gameObject() == area->SpecialPiece()) ++pieces;
    EXPECT_EQ(pieces, 1);
    // Two shots cover two mistakes: a listener added once per activation would log the event twice
    // on the first shot, and one left in place afterwards would log it again on the second.
    raised->Fire(1.0f);
    raised->Fire(1.0f);
    EXPECT_EQ(Count("Event(26)"), 1);
}

TEST_F(PowerAreaTest, AShotThatMayNotLeaveTheCannonKeepsThePieceAndTheDimmer) {
    board::LevelSession& session = Play("level-04");
    Fill(session, kGreen);
    Slot(kGreen).ChargerClicked();
    Frames(300);
    // A direction with y = 0.1 is too flat for the shot to leave the cannon, whereas the other
    // tests fire with y = 1. The cannon raises the shot either way; the power area has to tell
    // them apart.
    raised->Fire(0.1f);
    EXPECT_NE(area->SpecialPiece(), nullptr);
    EXPECT_TRUE(area->VignetteShown());
    EXPECT_TRUE(area->ListensToShoot());
    EXPECT_FALSE(Logged("Event(26)"));
    EXPECT_EQ(Slot(kGreen).CurrentState(), State::ACTIVE);
}

TEST_F(PowerAreaTest, DimmerAndPlankTimings) {
    board::LevelSession& session = Play("level-04");
    Fill(session, kRed);
    // The hidden plank rests exactly its own height below its place on screen.
    const engine::Vector3 down = area->plankOnScreenPosition - engine::Vector3(0, area->plankHeight, 0);
    EXPECT_EQ(area->PlankPosition(), down);
    EXPECT_FALSE(area->VignetteShown());
    Slot(kRed).ChargerClicked();
    // 0.3 s of sliding in, 1.5 s of fading in.
    Frames(1 + 18);
    EXPECT_EQ(area->PlankPosition(), area->plankOnScreenPosition);
    EXPECT_TRUE(area->VignetteShown());
    EXPECT_LT(area->VignetteAlpha(), PowerArea::VIGNETTE_ALPHA_IN_AMOUNT);
    // Frame times add up to a hair under 1.5 s at frame 90: the end value comes one frame later.
    Frames(90 - 18 + 1);
    EXPECT_FLOAT_EQ(area->VignetteAlpha(), 0.33333334f);
    // Lets the sequence finish, so that the area listens for the shot before it is fired.
    Frames(200);
    raised->Fire(1.0f);
    // 0.2 s out, 1 s of fading out.
    Frames(1 + 12);
    EXPECT_EQ(area->PlankPosition(), down);
    EXPECT_TRUE(area->VignetteShown());
    // The same sum as for the fade in: 13 frames have run and 49 follow, making 62, which is one
    // to start, 60 for 1 s and one for the rounding.
    Frames(60 - 12 + 1);
    EXPECT_FLOAT_EQ(area->VignetteAlpha(), 0.0f);
    EXPECT_FALSE(area->VignetteShown());
}

TEST_F(PowerAreaTest, ThePlankStaysDownWithOnlyOneColour) {
    // The asset is copied before its colours are changed, so the shared level keeps its own.
    auto asset = std::make_shared<levels::LevelAsset>(*Level("level-04"));
    asset->enabledPowerupColors = std::vector<std::string>{"Red"};
    board::LevelSession& session = Play(asset);
    ASSERT_EQ(area->GetEnabledPowers().size(), 1u);
    Fill(session, kRed);
    const engine::Vector3 down = area->PlankPosition();
    Slot(kRed).ChargerClicked();
    Frames(100);
    EXPECT_EQ(area->PlankPosition(), down);
    EXPECT_TRUE(area->VignetteShown());
}

TEST_F(PowerAreaTest, FullCatsShowTheirBonusPoints) {
    board::LevelSession& session = Play("level-04");
    Fill(session, kRed);
    Fill(session, kGreen);
    // Drops what the two fills logged, so that the whole log can be compared and any extra call
    // would show.
    log.clear();
    session.Powers()->DoAwardFullBonusPoints();
    EXPECT_EQ(log, (CallLog{"Effect(DriftingPoints,2000)", "Effect(DriftingPoints,2000)"}));
    ASSERT_EQ(effectPositions.size() >= 2, true);
    // Clearing the log does not clear the effect positions, which still hold the ready effects of
    // the two fills. The bonus effects are therefore looked up from the end.
    const std::size_t n = effectPositions.size();
    EXPECT_EQ(effectPositions[n - 2], Slot(kRed).worldPosition + engine::Vector3(0, 0, -6));
    EXPECT_EQ(effectPositions[n - 1], Slot(kGreen).worldPosition + engine::Vector3(0, 0, -6));
}

TEST_F(PowerAreaTest, TapsAreIgnoredUnlessThePlayerMayAct) {
    // Each entry sets one blocking condition on an otherwise playable session with a full red cat.
    // The conditions are not undone, so each round plays a session of its own.
    const struct {
        const char* name;
        void (*block)(board::LevelSession&);
    } cases[] = {
        {"charging off", [](board::LevelSession& s) { s.Powers()->ChargingEnabled.Push(); }},
        {"not playing", [](board::LevelSession& s) { s.SessionState = board::LevelSessionState::NoMoreMoves; }},
        {"beehive active", [](board::LevelSession& s) { s.BeehiveActive = true; }},
        {"turn resolving", [](board::LevelSession& s) { s.IsTurnResolving = true; }},
        {"death triggered", [](board::LevelSession& s) { s.IsDeathTriggered = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board::LevelSession& session = Play("level-04");
        Fill(session, kRed);
        c.block(session);
        Slot(kRed).ChargerClicked();
        EXPECT_FALSE(PowerOf(session, kRed).IsActivated);
        EXPECT_EQ(Slot(kRed).CurrentState(), State::CHARGED);
        // Nor is a refill offered.
        Slot(kBlue).ChargerClicked();
        Frames(2);
        EXPECT_FALSE(refill->open);
        view->ViewDidDisappear();
        view = nullptr;
    }
}

TEST_F(PowerAreaTest, AnActiveCatIgnoresTaps) {
    board::LevelSession& session = Play("level-04");
    Fill(session, kRed);
    Slot(kRed).ChargerClicked();
    // Removes the first tap's activation sound, so that finding none afterwards speaks for the
    // second tap alone. The activation has already emptied the cat, yet the tap must not be
    // treated like one on an empty cat, which offers a refill.
    log.clear();
    Slot(kRed).ChargerClicked();
    Frames(2);
    EXPECT_FALSE(refill->open);
    EXPECT_FALSE(Logged("Sounds.Play(activatedRed)"));
}

TEST_F(PowerAreaTest, ABoughtRefillActivatesTheCatThroughItsBoosterScript) {
    board::LevelSession& session = Play("level-04");
    Slot(kBlue).ChargerClicked();
    Frames(2);
    ASSERT_TRUE(refill->open);
    EXPECT_TRUE(Logged("Sounds.Play(buttonNormal)"));
    EXPECT_TRUE(Logged("Refill.Show(RefillBlue,paid)"));
    // The result travels as an int because std::any matches only the exact type stored: a reader
    // asking for an int would not find a BuyResult.
    refill->closeWith = std::any(static_cast<int>(BuyResult::SuccessfullyBought));
    // Within these frames the dialog returns, the booster script runs for its single frame, and
    // the cat is activated after that.
    Frames(5);
    EXPECT_EQ(session.PurchasedPower, &PowerOf(session, kBlue));
    EXPECT_TRUE(Logged("Booster(" + leveleffects::LevelEffectsContext::Visuals().catPowerPurchaseBoosterLogic + ")"));
    EXPECT_EQ(Slot(kBlue).CurrentState(), State::ACTIVE);
    EXPECT_TRUE(Logged("Sounds.Play(activatedBlue)"));
}

TEST_F(PowerAreaTest, ARefillClosedWithoutAPurchaseChangesNothing) {
    // The second case is a filled optional around an empty any: the dialog closes but returns no
    // value. An empty optional would instead leave it open.
    for (std::optional<std::any> result : {std::optional<std::any>(std::any(static_cast<int>(BuyResult::FailedToBuy))),
                                           std::optional<std::any>(std::any())}) {
        board::LevelSession& session = Play("level-04");
        // The dialog object is shared by both rounds, and the first round's result would close the
        // second dialog as soon as it opened.
        refill->closeWith.reset();
        Slot(kBlue).ChargerClicked();
        Frames(2);
        refill->closeWith = result;
        Frames(5);
        EXPECT_EQ(session.PurchasedPower, nullptr);
        EXPECT_EQ(Slot(kBlue).CurrentState(), State::FILLING);
        view->ViewDidDisappear();
        view = nullptr;
    }
    EXPECT_FALSE(Logged("Booster(" + leveleffects::LevelEffectsContext::Visuals().catPowerPurchaseBoosterLogic + ")"));
}

TEST_F(PowerAreaTest, ARefillDialogClosedAfterTheGameViewWentTouchesNothingOfTheLevel) {
    board::LevelSession& session = Play("level-04");
    Slot(kBlue).ChargerClicked();
    Frames(2);
    ASSERT_TRUE(refill->open);
    view->ViewDidDisappear();
    view = nullptr;
    // The purchase succeeds only after the view has gone, which is the case that could still reach
    // into the level.
    refill->closeWith = std::any(static_cast<int>(BuyResult::SuccessfullyBought));
    Frames(5);
    // The dialog is not stopped along with the view: it runs to its end, and only what would
    // follow from the purchase is dropped.
    EXPECT_FALSE(refill->open);
    EXPECT_EQ(session.PurchasedPower, nullptr);
    EXPECT_FALSE(Logged("Booster(" + leveleffects::LevelEffectsContext::Visuals().catPowerPurchaseBoosterLogic + ")"));
    EXPECT_FALSE(Logged("Sounds.Play(activatedBlue)"));
}

// The level with one tutorial step, played until the step is current.
std::shared_ptr<levels::LevelAsset> WithStep(std::shared_ptr<levels::LevelAsset> level, const std::string& dismissType) {
    // A copy, so that adding the step does not alter the level passed in.
    auto asset = std::make_shared<levels::LevelAsset>(*level);
    asset->tutorialSteps =
        VantrelModules::JSON::MiniJSON::jsonDecode("[{\"dismissType\":\"" + dismissType + "\"}]").tryArrayList();
    return asset;
}

TEST_F(PowerAreaTest, DuringATutorialStepARefillIsOfferedFreeOnlyForThePowerSteps) {
    const struct {
        const char* step;
        const char* shown;
    } cases[] = {{"UsePower", "Refill.Show(RefillBlue,tutorial)"},
                 {"WaitForFreePowerClaimed", "Refill.Show(RefillBlue,tutorial)"},
                 {"Shoot", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // The first two cases expect the same line, so a leftover from the first would satisfy the
        // second.
        log.clear();
        board::LevelSession& session = Play(WithStep(Level("level-04"), c.step));
        // The tutorial may not exist at first, so it is tested before its step is asked for. The
        // limit of 600 frames is 10 s.
        FramesUntil([&] { return session.Tutorial() && session.Tutorial()->CurrentStep(); }, 600);
        ASSERT_TRUE(session.Tutorial()->CurrentStep());
        Slot(kBlue).ChargerClicked();
        Frames(2);
        EXPECT_EQ(refill->open, c.shown != nullptr);
        if (c.shown) {
            EXPECT_TRUE(Logged(c.shown));
        }
        refill->closeWith = std::any(static_cast<int>(BuyResult::FailedToBuy));
        Frames(2);
        // Cleared only after the frames above have let an open dialog read it. Left set, it would
        // close the next round's dialog at once.
        refill->closeWith.reset();
        view->ViewDidDisappear();
        view = nullptr;
    }
}

TEST_F(PowerAreaTest, ThePlankStaysDownDuringAUsePowerStep) {
    board::LevelSession& session = Play(WithStep(Level("level-04"), "UsePower"));
    // The step has to be current before the tap, since it is what keeps the plank down here: this
    // level has all four colours, and without a step the plank would slide in.
    FramesUntil([&] { return session.Tutorial() && session.Tutorial()->CurrentStep(); }, 600);
    Fill(session, kRed);
    const engine::Vector3 down = area->PlankPosition();
    Slot(kRed).ChargerClicked();
    Frames(100);
    EXPECT_EQ(area->PlankPosition(), down);
    EXPECT_TRUE(area->VignetteShown());
}

TEST_F(PowerAreaTest, ABoughtRefillsScriptStopsWhenTheGameViewGoes) {
    board::LevelSession& session = Play("level-04");
    // Long enough for the script to be still running when the view goes; with the default of one
    // frame it would have ended before.
    scriptFrames = 1000;
    Slot(kRed).ChargerClicked();
    Frames(2);
    refill->closeWith = std::any(static_cast<int>(BuyResult::SuccessfullyBought));
    Frames(5);
    // Shows that the script had started, as a script that never ran would also count no further
    // steps.
    ASSERT_GT(scriptSteps, 0);
    view->ViewDidDisappear();
    view = nullptr;
    const int stepsWhenGone = scriptSteps;
    Frames(10);
    EXPECT_EQ(scriptSteps, stepsWhenGone);
    // Activation comes after the script has ended, so stopping the script also means the cat is
    // not activated.
    EXPECT_FALSE(Logged("Sounds.Play(activatedRed)"));
    (void)session;
}

}  // namespace
}  // namespace hud::testing
