// The tutorial's message and hint views on a shown level: what each kind of step shows (cut-outs
// read from the recording overlay, the finger, the bubble), the power activations a hint follows,
// and the finger's cycle with the cannon.
#include "../level/hud/PowerAreaFixture.h"

#include "engine/device/Input.h"
#include "engine/scene/Transform.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/level/screen/GameBoardMasker.h"
#include "game/presentation/level/screen/MaskOverlay.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "game/presentation/views/TutorialViews.h"
#include "runtime/json/MiniJSON.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

namespace leveldialogs {
namespace {

// Plays a level whose tutorial steps are replaced by JSON from the test, then shows a tutorial
// view for the current step and reads back what it put on screen. The masker is static, so the
// fixture installs a recording overlay there and the tests read holes from it instead of from
// rendered output. PlayStep has to come before ShowHint, since the hint takes its content from the
// session's current step. Tests that play several levels click the hint away, let frames pass and
// take the level view down before the next round.
class TutorialViewsTest : public hud::testing::PowerAreaTest {
protected:
    TutorialViewsTest() {
        RegisterLevelDialogTypes(engine.registry());
        // The overlay member is initialised before this body runs, so the masker gets a live
        // object.
        levelscreen::GameBoardMasker::SetOverlay(overlay);
    }
    ~TutorialViewsTest() override {
        // The hint state is released while the overlay is still installed; the overlay is then
        // taken out, because the static masker would otherwise carry it into the next test.
        hint_.reset();
        levelscreen::GameBoardMasker::SetOverlay(nullptr);
    }

    // The level with one tutorial step, shown past its start-up; the step is current.
    board::LevelSession& PlayStep(const std::string& level, const std::string& stepJson, std::vector<std::string> colours = {}) {
        // A copy is changed, so the steps and colours set here do not reach the asset that Level
        // returned.
        auto asset = std::make_shared<levels::LevelAsset>(*Level(level));
        // The asset holds a list of steps, so the single step is wrapped in brackets to decode as
        // an array of one.
        asset->tutorialSteps = VantrelModules::JSON::MiniJSON::jsonDecode("[" + stepJson + "]").tryArrayList();
        // An empty list means the level keeps its own colours, as level-02 does for its three
        // powers.
        if (!colours.empty()) asset->enabledPowerupColors = colours;
        board::LevelSession& session = NewSession(asset);
        gameview::GameView* shown = ShowThroughViewManager(session);
        EXPECT_NE(shown, nullptr);
        view = shown;
        // The step becomes current some frames after the level is shown. The wait gives up after
        // 600 frames, so the condition is checked again below.
        FramesUntil([&] { return CurrentTutorialStep(session) != nullptr; }, 600);
        EXPECT_NE(CurrentTutorialStep(session), nullptr);
        return session;
    }
    TutorialHintArrowView* ShowHint(board::LevelSession& session) {
        // The session travels as a raw pointer, so it has to outlive the view. The state is kept
        // in a member so that it lives on after this call.
        hint_ = OmbrelUI::UIViewManager::Instance()->ShowView<TutorialHintArrowView>(OmbrelUI::ViewParameters{&session});
        Frames(1);
        // Gives null both when nothing was shown and when the view is of another type; callers
        // assert on it before use.
        return hint_ ? dynamic_cast<TutorialHintArrowView*>(hint_->View()) : nullptr;
    }
    std::vector<float> CutoutSizes() const {
        std::vector<float> sizes;
        // The widths keep the order in which the holes were recorded, so comparing the lists
        // checks order too.
        for (const auto& c : overlay->Cutouts()) sizes.push_back(c.size.x);
        return sizes;
    }

    std::shared_ptr<levelscreen::RecordingMaskOverlay> overlay = std::make_shared<levelscreen::RecordingMaskOverlay>();

private:
    std::shared_ptr<OmbrelUI::UIViewState> hint_;
};

// Each row plays level-01 afresh with one step. Mask, holes and finger vary independently: tile 3
// with active tiles 4 and 5 gives a hole of 250 and two of 90, with highlightFinger off the finger
// stays but mask and holes go, and the booster step darkens the screen without any hole.
TEST_F(TutorialViewsTest, WhatAHintShowsForEachKindOfStep) {
    const struct {
        const char* name;
        const char* step;
        std::vector<float> cutouts;
        bool maskOn;
        bool finger;
        bool button;
    } cases[] = {
        {"nothing to point at", R"({"dismissType":"Shoot","pointAtTile":-1,"message":"Aim"})", {}, false, false, false},
        {"a tile", R"({"dismissType":"Shoot","pointAtTile":3,"activeTiles":[4,5]})", {250, 90, 90}, true, true, false},
        {"a tile without its highlight", R"({"dismissType":"Shoot","pointAtTile":3,"highlightFinger":false})", {}, false, true, false},
        {"a booster without a button", R"({"dismissType":"UseBooster","useBoosterType":"BoosterShield"})", {}, true, false, false},
        {"the shooter", R"({"dismissType":"Shoot","highlightShooter":true})", {250}, true, false, false},
        // The shipped template's queue view: a hole over its basket.
        {"the basket", R"({"dismissType":"TapToContinueTight","highlightBasket":true})", {200}, true, false, true},
        {"the power cats", R"({"dismissType":"BossNewStage","highlightPowercats":true})", {400, 400}, true, false, true},
        // The shipped cannon carries the beehive's place.
        {"the beehive", R"({"dismissType":"TapToContinueTight","highlightBeehive":true})", {400, 250}, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board::LevelSession& session = PlayStep("level-01", c.step);
        TutorialHintArrowView* hint = ShowHint(session);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(CutoutSizes(), c.cutouts);
        EXPECT_EQ(overlay->Enabled(), c.maskOn);
        EXPECT_EQ(hint->Finger()->gameObject()->activeSelf(), c.finger);
        EXPECT_EQ(hint->ButtonShown(), c.button);
        hint->ButtonClicked();
        // Thirty frames give the dismissed hint time to leave; by then it must have switched the
        // mask off and removed its holes, or they would show up in the next row.
        Frames(30);
        EXPECT_FALSE(overlay->Enabled());
        EXPECT_TRUE(overlay->Cutouts().empty());
        // The level view is told it has gone and the fixture's pointer is cleared, so the next
        // PlayStep begins without the old level.
        view->ViewDidDisappear();
        view = nullptr;
    }
}

TEST_F(TutorialViewsTest, TheBubbleShowsTheStepsMessageAndHidesWithoutOne) {
    for (const char* message : {"Shoot here", ""}) {
        // The message is spliced into the JSON unescaped, so a test message must not contain
        // quotes or backslashes.
        board::LevelSession& session = PlayStep("level-01", std::string(R"({"dismissType":"Shoot","message":")") + message + "\"}");
        TutorialHintArrowView* hint = ShowHint(session);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->Bubble().Message(), message);
        // The comparison is true for any text with at least one character, so the empty message
        // expects a hidden bubble.
        EXPECT_EQ(hint->Bubble().Shown(), *message != '\0');
        // The shipped bubble's object and label follow the message.
        ASSERT_NE(hint->Bubble().object.Get(), nullptr);
        ASSERT_NE(hint->Bubble().label.Get(), nullptr);
        EXPECT_EQ(hint->Bubble().object->activeSelf(), *message != '\0');
        EXPECT_EQ(hint->Bubble().label->Text(), message);
        hint->ButtonClicked();
        Frames(30);
        view->ViewDidDisappear();
        view = nullptr;
    }
}

TEST_F(TutorialViewsTest, AUsePowerHintWithOneCatDoesNotFollowActivations) {
    // Enabling Red alone leaves one power to point at, so there is no next slot to move to and the
    // hint has no need to listen.
    board::LevelSession& session = PlayStep("level-01", R"({"dismissType":"UsePower"})", {"Red"});
    TutorialHintArrowView* hint = ShowHint(session);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->ListensToPowers());
    EXPECT_EQ(CutoutSizes(), (std::vector<float>{400}));
    EXPECT_EQ(hint->Finger()->WorldPos(), Slot(board::MatchFlag::Red).worldPosition);
}

TEST_F(TutorialViewsTest, AUsePowerHintWithThreeCatsMovesOnAfterEachActivationAndMarksTheChargeOnce) {
    board::LevelSession& session = PlayStep("level-02", R"({"dismissType":"UsePower"})");
    // The expectations below index three slots, so the test stops here if level-02 ever enables
    // another number.
    ASSERT_EQ(area->GetEnabledPowers().size(), 3u);
    TutorialHintArrowView* hint = ShowHint(session);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->ListensToPowers());
    // The finger ends at the last slot.
    EXPECT_EQ(hint->Finger()->WorldPos(), area->GetEnabledPowers().back()->worldPosition);
    const std::vector<hud::PowerSlot*> slots = area->GetEnabledPowers();
    // All three powers are charged up front, so each Activate below has a full charge and no
    // frames are needed between them.
    for (hud::PowerSlot* slot : slots) slot->Power()->FillInstantly(slot->MatchFlag(), engine::Vector3());
    slots[0]->Power()->Activate();
    // The finger must already have moved when Activate returns, as no frame is stepped in between.
    // The first activation leads to slot 1, the second to slot 2.
    EXPECT_EQ(hint->Finger()->WorldPos(), slots[1]->worldPosition);
    EXPECT_TRUE(hint->PowerActivated());
    slots[1]->Power()->Activate();
    EXPECT_EQ(hint->Finger()->WorldPos(), slots[2]->worldPosition);
    slots[2]->Power()->Activate();
    // After the last power there is nothing left to follow, so the hint must have stopped
    // listening.
    EXPECT_FALSE(hint->ListensToPowers());
    const std::vector<float> sizes = CutoutSizes();
    // Three activations must still leave a single hole of 600; adding one per activation would
    // count 3.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 600.0f), 1);
}

TEST_F(TutorialViewsTest, TheFingerRunsTwiceAFrameAndATouchGivesTheCannonBack) {
    board::LevelSession& session = PlayStep("level-01", R"({"dismissType":"Shoot","pointAtTile":3,"showTraceLine":true})");
    TutorialHintArrowView* hint = ShowHint(session);
    ASSERT_NE(hint, nullptr);
    TutorialFinger* finger = hint->Finger();
    const int before = finger->Steps();
    Frames(10);
    // Ten frames must give twenty steps. The timings further down rest on this double speed.
    EXPECT_EQ(finger->Steps() - before, 20);
    // 0.5 s, the 0.2 s fade and 0.5 s more take 0.6 s of frames at double speed: the finger presses.
    FramesUntil([&] { return finger->State() == TutorialFinger::FingerState::Down; }, 60);
    EXPECT_EQ(finger->State(), TutorialFinger::FingerState::Down);
    EXPECT_TRUE(finger->TracerEnabled());

    // The button stays down until it is released below, so this also covers a long touch and not
    // just a tap.
    engine.input().PressMouseButton(0);
    Frames(1);
    EXPECT_EQ(finger->State(), TutorialFinger::FingerState::Disabled);
    EXPECT_FALSE(finger->TracerEnabled());
    // Half a second or so of holding must not let the cycle restart under the player's finger.
    Frames(30);
    EXPECT_EQ(finger->State(), TutorialFinger::FingerState::Disabled);
    engine.input().ReleaseMouseButton(0);
    Frames(1);
    // The cycle starts over: hidden for its first half second.
    EXPECT_EQ(finger->State(), TutorialFinger::FingerState::Disabled);
    // Waiting for Up proves that the release really restarts the cycle; Disabled alone would look
    // the same as a finger that never came back.
    FramesUntil([&] { return finger->State() == TutorialFinger::FingerState::Up; }, 60);
    EXPECT_EQ(finger->State(), TutorialFinger::FingerState::Up);
}

TEST_F(TutorialViewsTest, TheMessageViewShowsTheStepsMessageAndClosesWithZero) {
    board::LevelSession& session = PlayStep("level-01", R"({"dismissType":"Shoot","message":"Hello"})");
    auto state = OmbrelUI::UIViewManager::Instance()->ShowView<TutorialMessageView>(OmbrelUI::ViewParameters{&session});
    Frames(1);
    auto* message = state ? dynamic_cast<TutorialMessageView*>(state->View()) : nullptr;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Bubble().Message(), "Hello");
    message->ButtonDimiss();
    // Closing takes some frames after the button, so the result is read once the state reports
    // closed.
    FramesUntil([&] { return state->IsClosed(); }, 120);
    // The fallback of -1 keeps a missing result from passing as the expected 0.
    EXPECT_EQ(state->ResultOr<int>(-1), 0);
}

// A boss step's hint rings the boss where its figure stands and puts the bubble below it.
TEST_F(TutorialViewsTest, ABossStepHighlightsTheBoss) {
    // The factory has to be in place before the level is shown, since the boss is read from the
    // shown view. The controller gets empty services, which is enough for its figure to have a
    // position.
    environment->makeBoss = [](gameview::GameView&, board::LevelSession& session, powers::BossLevelGameBoard& bossBoard, board::TurnLogic* turn) {
        return std::make_unique<powers::BossLevelController>(session, bossBoard, turn, powers::BossLevelController::Services{});
    };
    // The copy is made as a BossLevel. Copying through the base type, as PlayStep does, would
    // slice off the boss part, so this test sets up its level by hand.
    auto asset = std::make_shared<levels::BossLevel>(*std::dynamic_pointer_cast<levels::BossLevel>(Level("boss-01")));
    asset->tutorialSteps =
        VantrelModules::JSON::MiniJSON::jsonDecode(R"([{"dismissType":"TapToContinueTight","highlightBoss":true}])").tryArrayList();
    board::LevelSession& session = NewSession(asset);
    view = ShowThroughViewManager(session);
    ASSERT_NE(view, nullptr);
    FramesUntil([&] { return CurrentTutorialStep(session) != nullptr; }, 600);
    ASSERT_NE(view->Boss(), nullptr);
    ASSERT_NE(view->Boss()->Character(), nullptr);
    // Where the boss stands as the hint appears (it walks on later).
    const engine::Vector3 boss = session.Board()->Root()->TransformPoint(view->Boss()->Character()->Position());
    TutorialHintArrowView* hint = ShowHint(session);
    ASSERT_NE(hint, nullptr);
    // An assertion rather than an expectation, as front() below is undefined on an empty list.
    ASSERT_EQ(CutoutSizes(), std::vector<float>{TutorialHintArrowView::kBossHighlightSize});
    EXPECT_NEAR(overlay->Cutouts().front().worldPosition.x, boss.x, 0.01f);
    EXPECT_NEAR(overlay->Cutouts().front().worldPosition.y, boss.y, 0.01f);
    EXPECT_LT(hint->Bubble().position.y, boss.y);
    hint->ButtonClicked();
    Frames(30);
    view->ViewDidDisappear();
    view = nullptr;
}

// A pooled message view shown for a second step types the new message in from the start.
TEST_F(TutorialViewsTest, EachMessageTypesInFromTheStart) {
    board::LevelSession& session = PlayStep("level-01", R"({"dismissType":"Shoot","message":"Hello there"})");
    auto state = OmbrelUI::UIViewManager::Instance()->ShowView<TutorialMessageView>(OmbrelUI::ViewParameters{&session});
    Frames(1);
    auto* message = state ? dynamic_cast<TutorialMessageView*>(state->View()) : nullptr;
    ASSERT_NE(message, nullptr);
    OmbrelUI::UILabel* label = message->Bubble().label.Get();
    ASSERT_NE(label, nullptr);
    // Long enough for the first message to finish typing, so the fall to 0 below can come from
    // nothing but the new message.
    Frames(120);
    EXPECT_FLOAT_EQ(label->TypingProgress(), 1.0f);
    message->Bubble().SetMessage("Now the next one");
    // No frame has passed since SetMessage, so the restart has to happen inside that call. The
    // label already reports the whole new text while none of it is typed.
    EXPECT_FLOAT_EQ(label->TypingProgress(), 0.0f);
    EXPECT_EQ(label->Text(), "Now the next one");
    // After two frames the progress must lie strictly between 0 and 1, which rules out both a
    // stalled label and one that jumps to the end.
    Frames(2);
    EXPECT_GT(label->TypingProgress(), 0.0f);
    EXPECT_LT(label->TypingProgress(), 1.0f);
    message->ButtonDimiss();
    FramesUntil([&] { return state->IsClosed(); }, 120);
}

}  // namespace
}  // namespace leveldialogs
