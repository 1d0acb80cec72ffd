// The shipped story views: every scene finds its parts and sounds in its template, and the
// template's own buttons drive the views.
#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "game/audio/SoundDefinition.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/story/StoryRegistration.h"
#include "game/story/intro/StoryIntroView.h"
#include "game/story/intro/StoryIntroViewStates.h"
#include "game/story/outro/StoryOutroView.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace story {
namespace {

// Instantiates the shipped story templates straight into a bare engine, hands each view its
// parameters through LoadedFromPool, and reads the state machine that sits on the same root
// object. The constructor's registrations have to be done before a test instantiates anything.
// Time moves only when a test steps the engine, so scene changes are checked after RunFor. The
// input lock in UICamera is static and outlives the engine, which is why the test that presses
// play releases it at its end.
class StoryTemplatesTest : public ::testing::Test {
protected:
    StoryTemplatesTest() {
        engine_.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine_.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine_.registry());
        effects::RegisterEffectComponents(engine_.registry());
        RegisterStoryTypes(engine_.registry());
    }
    // Calls OnClick directly, with no pointer, hit test or check that the button is visible. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    void Click(const std::string& path, engine::GameObject* root) {
        engine::Transform* found = root->transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject()->GetComponent<OmbrelUI::UIButton>();
        ASSERT_NE(button, nullptr) << path;
        button->OnClick();
    }
    void RunFor(float seconds) {
        // Runs whole frames: 1/32 is exact in binary, so 5 s is 160 steps without drift, while 0.1
        // s rounds up to 4 steps, or 0.125 s.
        for (float t = 0.0f; t < seconds; t += kFrame) engine_.Step(kFrame);
    }
    static constexpr float kFrame = 1.0f / 32.0f;
    engine::Engine engine_;
};

TEST_F(StoryTemplatesTest, TheIntroFindsItsScenesAndItsPlayButtonMovesItOn) {
    engine::GameObject* root = engine_.Instantiate("Story/StoryIntroView");
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<StoryIntroView>();
    auto* machine = root->GetComponent<StoryIntroViewStates>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(machine, nullptr);
    int done = 0;
    // A std::any gives its value back only as the exact type stored, so the parameters are built
    // by their full type name.
    view->LoadedFromPool({std::any(StoryIntroView::StoryIntroViewParameters{[&done](bool) { ++done; }, nullptr, nullptr})});
    EXPECT_FALSE(view->devButton->activeSelf());
    engine_.Step(kFrame);

    for (StoryState* state : machine->GetStates()) EXPECT_TRUE(state->pivot) << typeid(*state).name();
    EXPECT_TRUE(machine->alarm.music && machine->alarm.alarmSound && machine->alarm.tvSound);
    EXPECT_TRUE(machine->alarm.eyes && machine->alarm.screenAnimation && machine->alarm.alarmPivot);
    EXPECT_TRUE(machine->flag.flag && machine->flag.music);
    EXPECT_TRUE(machine->kittenInBubble.music && machine->kittenInBubble.rescueMusic && machine->toTheRescue.music);
    // An ASSERT, because the checks further down index this list up to 2.
    ASSERT_EQ(machine->catIntroduction.characterPivots.size(), 3u);
    for (const auto& cat : machine->catIntroduction.characterPivots)
        EXPECT_TRUE(cat.skeleton && cat.nameTransform && cat.nameStretchTransform && cat.sound);
    EXPECT_TRUE(machine->alarm.alarmSound->sound.Loop);

    RunFor(5.0f);
    // Click would press the button even on a hidden pivot, so its visibility is asserted first.
    ASSERT_TRUE(view->playPivot->activeSelf());
    Click("PlayPivot/PlayButton", root);
    RunFor(0.1f);
    EXPECT_FALSE(machine->alarm.pivot->activeSelf());
    EXPECT_TRUE(machine->catIntroduction.pivot->activeSelf());
    // The cats come in one after another, their names sliding into place.
    RunFor(1.5f);
    // By now 0.125 + 1.5 = 1.625 s have passed since the click: enough for the second cat, too
    // early for the third.
    EXPECT_TRUE(machine->catIntroduction.characterPivots[1].characterPivot->activeSelf());
    EXPECT_FALSE(machine->catIntroduction.characterPivots[2].characterPivot->activeSelf());
    RunFor(3.0f);
    EXPECT_EQ(machine->catIntroduction.characterPivots[0].nameTransform->localPosition(), engine::Vector3(0.0f, -120.0f, 0.0f));
    while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
}

TEST_F(StoryTemplatesTest, StoppingTheIntroDuringTheAlarmHidesItsScenesAndStopsTheEyes) {
    engine::GameObject* root = engine_.Instantiate("Story/StoryIntroView");
    ASSERT_NE(root, nullptr);
    root->GetComponent<StoryIntroView>()->LoadedFromPool({std::any(StoryIntroView::StoryIntroViewParameters{})});
    auto* machine = root->GetComponent<StoryIntroViewStates>();
    auto running = [] {
        int count = 0;
        // Empty slots and fibers that have ended but are still registered are left out, so the
        // count is of fibers still at work.
        for (Fibers::Fiber* fiber : Fibers::FiberCtrl::instance().Registered(Fibers::FiberBucket::Update))
            if (fiber && !fiber->IsTerminated()) ++count;
        return count;
    };
    RunFor(1.0f);
    ASSERT_TRUE(machine->alarm.pivot->activeSelf());
    ASSERT_EQ(running(), 1);  // the eyes
    machine->StopMachine();
    // Four frames pass between the stop and the checks, so the fiber may end on a later step
    // instead of inside StopMachine.
    RunFor(0.1f);
    EXPECT_EQ(running(), 0);
    for (StoryState* state : machine->GetStates()) EXPECT_FALSE(state->pivot->activeSelf());
}

TEST_F(StoryTemplatesTest, TheOutroFindsItsSceneAndItsCloseButtonEndsIt) {
    engine::GameObject* root = engine_.Instantiate("Story/StoryOutroView");
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<StoryOutroView>();
    auto* machine = root->GetComponent<StoryOutroViewStates>();
    ASSERT_NE(machine, nullptr);
    int done = 0;
    view->LoadedFromPool({std::any(StoryOutroView::StoryOutroViewParameters{[&done] { ++done; }, nullptr})});
    engine_.Step(kFrame);
    const ShowMap& scene = machine->showMap;
    EXPECT_TRUE(scene.pivot && scene.octopusTransform && scene.octopusAnimation && scene.shipPlatform && scene.clouds);
    EXPECT_FLOAT_EQ(scene.shipPlatformHeight, 180.0f);
    // No frame is stepped after this click, so the callback and the closing state both have to
    // come from within OnClick itself.
    Click("CloseButton", root);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(view->IsClosing());
}

}  // namespace
}  // namespace story
