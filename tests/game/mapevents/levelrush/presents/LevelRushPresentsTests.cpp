// The presents over a recorded main map: built from the unclaimed presents, dropped in order,
// labelled by the time left, answered by taps, and kept with the map's views.
#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/mapevents/levelrush/presents/MainMapPlugin.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "tests/game/mapevents/levelrush/popups/PopupFakes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace levelrush_presents_test {

using namespace levelrush_popups_test;

// A map reduced to arithmetic: dot n stands at x = 10 * n, so dot 41 is at 410 and a test can tell
// from a position which dot a present was put on.
class RecordingContent final : public LR::IPresentsMapContent {
public:
    engine::Transform* ContentRoot() override { return root; }
    bool TryGetDotPosition(int dotIndex, engine::Vector3& pos) override {
        // The position is left untouched when the dot is missing, so the caller has to go by the
        // return value.
        if (dotIndex == missingDot) return false;
        pos = {10.0f * static_cast<float>(dotIndex), 100.0f, 0.0f};
        return true;
    }
    Fibers::Coroutine PanToDot(int dotIndex, float speed, engine::AnimationCurve) override { return Pan(this, dotIndex, speed); }
    // Recorded from inside the routine, which keeps a plain pointer to the content; the fixture's
    // shared pointer must hold it until the pan is over.
    static Fibers::Coroutine Pan(RecordingContent* self, int dot, float speed) {
        self->pans.push_back({dot, speed});
        co_yield nullptr;
    }
    engine::Transform* root = nullptr;
    // No dot has the index -1, so by default every dot is found.
    int missingDot = -1;
    std::vector<std::pair<int, float>> pans;
};

class RecordingInfo final : public LR::IPresentInfo {
public:
    void ShowInfo(const LR::Reward& reward, int rewardIndex) override { shown.push_back({reward.Items.front().ItemId, rewardIndex}); }
    std::vector<std::pair<std::string, int>> shown;
};

class PresentsTest : public PopupTest {
protected:
    PresentsTest() {
        // Whether input is disabled is static state of the camera. It is reset before and after
        // each test, so a lock left by one cannot reach the next.
        OmbrelUI::UICamera::ResetStaticState();
        Engine().application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(Engine().registry());
        engine::RegisterRenderingComponents(Engine().registry());
        effects::RegisterEffectComponents(Engine().registry());
        LR::RegisterLevelRushPresentComponents(Engine().registry());
        types.registry.Get().Class<LR::ILevelRushViewHelper>();
        VantrelModules::Foundation::ManagerRepository::Reset();
        // This is the real helper over the fixture's configuration, so the skins below depend on
        // the number of presents configured.
        VantrelModules::Foundation::ManagerRepository::Register(std::static_pointer_cast<LR::ILevelRushViewHelper>(viewHelper),
                                                                core::reflection::TypeOf<LR::ILevelRushViewHelper>());
        content->root = Engine().CreateGameObject("Content")->transform();
        // The popups registered by the base fixture keep the recording plug-in; this real one is
        // driven by the tests directly. Both work on the same activation and progression, so they
        // see the same run.
        mainMap = LR::MainMapPlugin::Create({activation, rush, progression, views, rewardFlow, info});
    }
    ~PresentsTest() override {
        // The plug-in goes first, while the engine, the content and the repository it was set up
        // with are still there.
        mainMap.reset();
        VantrelModules::Foundation::ManagerRepository::Reset();
        OmbrelUI::UICamera::ResetStaticState();
    }
    engine::Engine& Engine() { return *device.running; }
    void ShowMain() { mainMap->ContentCreated(levels::MapIdentifier("Main"), content); }
    // There is no controller while the main map's views are down or after a run was ended, and
    // this then gives an empty list.
    std::vector<LR::LevelRushPresent*> Presents() { return mainMap->Controller() ? mainMap->Controller()->Presents() : std::vector<LR::LevelRushPresent*>{}; }
    std::vector<int> Indexes() {
        std::vector<int> indexes;
        for (auto* present : Presents()) indexes.push_back(present->RewardIndex);
        return indexes;
    }
    void Frames(Fibers::Fiber& fiber, int frames) {
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) {
            // The engine moves before the fiber, so the routine sees the state of the current
            // frame each time it resumes.
            Engine().Step(1.0f / 60.0f);
            fiber.Step();
        }
    }
    static std::string Skin(LR::LevelRushPresent* present) {
        engine::Transform* found = present->transform()->Find("Present");
        auto* spine = found ? found->gameObject()->GetComponent<effects::SkeletonAnimation>() : nullptr;
        return spine && spine->skeleton() && spine->skeleton()->skin() ? spine->skeleton()->skin()->name : "<no skin>";
    }
    std::string Label(LR::LevelRushPresent* present) {
        // The label is refreshed by hand, so it shows the time as it is now without waiting for a
        // frame.
        present->UpdateLabel();
        return present->timerLabel ? present->timerLabel->Text() : std::string("<none>");
    }

    std::shared_ptr<RecordingContent> content = std::make_shared<RecordingContent>();
    std::shared_ptr<RecordingInfo> info = std::make_shared<RecordingInfo>();
    std::shared_ptr<LR::MainMapPlugin> mainMap;
};

TEST_F(PresentsTest, PresentsStandInFrontOfTheirDotsAndFallInOrderWithInputBackAfter) {
    ShowMain();
    ASSERT_NE(mainMap->Controller(), nullptr);
    // Showing the map without a run creates the controller but no presents.
    EXPECT_TRUE(Presents().empty());

    activation->ActivateLocalLevelRush();
    Fibers::Fiber drop(mainMap->DropPresents(), Fibers::FiberBucket::Manual);
    drop.Step();
    // The very first step must already take input away, or a tap could land while the camera is
    // moving.
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    Frames(drop, 400);
    ASSERT_TRUE(drop.IsTerminated());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    // The presents lie 1, 3 and 5 levels past the start at 40, so the camera visits dots 41, 43
    // and 45 in turn and then returns to 40 at the faster speed.
    EXPECT_EQ(content->pans, (std::vector<std::pair<int, float>>{{41, 0.5f}, {43, 0.5f}, {45, 0.5f}, {40, 1.5f}}));
    ASSERT_EQ(Indexes(), (std::vector<int>{0, 1, 2}));
    std::vector<std::string> skins;
    for (auto* present : Presents()) skins.push_back(Skin(present));
    EXPECT_EQ(skins, (std::vector<std::string>{"Regular", "Silver", "Gold"}));
    for (const engine::LogEntry& entry : Engine().console().entries())
        EXPECT_EQ(entry.text.find("Template '"), std::string::npos) << "every class and field the template names is known: " << entry.text;
    const auto* first = Presents()[0];
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->parent(), content->root);
    // The first present is at dot 41, and 41 * 10 gives 410. The dots have z = 0, so -45 comes
    // from the present and puts it in front.
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 410.0f);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().z, -45.0f);

    // Ended early, the fall still gives input back.
    Fibers::Fiber cut(mainMap->DropPresents(), Fibers::FiberBucket::Manual);
    // Two frames in, the fall is far from over, so terminating it can only give input back if the
    // routine's clean-up does so. Otherwise the player would be left with a dead screen.
    Frames(cut, 2);
    ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled());
    cut.Terminate();
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(PresentsTest, TapsShowWhatIsAheadAndGiveWhatIsReachedOnce) {
    // Here the run starts before the views exist, so the presents are built when the map is shown
    // and need no drop.
    activation->ActivateLocalLevelRush();
    ShowMain();
    progression->farthestUnlockedIndex = 41;
    gifts->framesOpen = 5;
    // The second present is at 43 and only 41 is unlocked, so the tap shows its contents and gives
    // nothing.
    Presents()[1]->ShowInfo();
    ASSERT_EQ(info->shown, (std::vector<std::pair<std::string, int>>{{"B", 1}}));
    EXPECT_TRUE(gifts->gifts.empty());

    Presents()[0]->ShowInfo();
    // With gifts open for five steps, this second tap comes while the first one is still being
    // handled and must not claim again.
    Presents()[0]->ShowInfo();
    // A tap returns no routine to step, so its flow is moved on by the global fiber update. Twenty
    // turns are ample for a gift that stays open for five.
    for (int i = 0; i < 20; ++i) Engine().Step(1.0f / 60.0f), Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(gifts->gifts.size(), 1u);
    // The presents left keep their places in the configured list and are not numbered anew. The
    // first one standing is now B at dot 43, hence x = 430 below.
    EXPECT_EQ(Indexes(), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(Presents()[0]->transform()->localPosition().x, 430.0f);
}

TEST_F(PresentsTest, WhenTimeIsUpTheNextPresentReadsLastChanceAndTheOthersEnded) {
    activation->ActivateLocalLevelRush();
    ShowMain();
    EXPECT_EQ(Label(Presents()[0]), "01:00:00");
    // The whole hour the label just showed.
    Advance(3600);
    // A run whose time is up stays active until something ends it, so the presents still stand and
    // need a text.
    ASSERT_TRUE(activation->HasActiveFeature());
    EXPECT_EQ(Label(Presents()[0]), "Last chance!");
    EXPECT_EQ(Label(Presents()[1]), "Ended");
    EXPECT_EQ(Label(Presents()[2]), "Ended");
}

TEST_F(PresentsTest, ThePresentsGoWithTheMapsViewsAndTheRunAndComeBackWithTheViews) {
    activation->ActivateLocalLevelRush();
    ShowMain();
    // The reference turns false once the object is destroyed, where a raw pointer would dangle.
    const engine::Ref<LR::LevelRushPresent> kept(Presents()[0]);
    // Another map's views coming up must neither add presents nor take away those of the main map.
    mainMap->ContentCreated(levels::MapIdentifier("Daily"), content);
    EXPECT_EQ(Presents().size(), 3u);
    mainMap->ContentDestroyed(levels::MapIdentifier("Main"));
    EXPECT_EQ(mainMap->Controller(), nullptr);
    // One step passes before the check, which gives the destroyed presents time to go.
    Engine().Step(1.0f / 60.0f);
    EXPECT_FALSE(kept);
    ShowMain();
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2}));
    // The map's views are still up at this point, so the end of the run alone takes the controller
    // away.
    activation->DeactivateLevelRush();
    EXPECT_EQ(mainMap->Controller(), nullptr);
    // Without the map's views, dropping and rebuilding do nothing.
    mainMap->RebuildPresents();
    // A routine is returned even without a controller, and it has to finish within the helper's
    // limit.
    RunToEnd(mainMap->DropPresents());
}

TEST_F(PresentsTest, AMissingDotStopsTheRebuild) {
    activation->ActivateLocalLevelRush();
    // Dot 43 belongs to the second present, so the first has found its dot before the rebuild
    // fails.
    content->missingDot = 43;
    try {
        ShowMain();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to retrieve level dot position!");
    }
}

}  // namespace levelrush_presents_test
