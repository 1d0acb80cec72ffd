// The buttons view template shipped under data/, made by the asset model and shown by a real view
// manager: the extension finds its parts by path, and pointer taps on the bottom menu, the
// tournament button of the events page and the play button reach its handlers.
#include "tests/game/map/features/MainMapFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/map/core/MapFacade.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/map/core/MainRoadFakes.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIViewLayer.h"

namespace main_map_test {
namespace {

using VantrelModules::Foundation::ManagerRepository;

class ShippedButtonsViewTest : public toolkit_test::ViewsTest {
protected:
    // One frame at 60 per second, the step used for all simulated time in these tests.
    static constexpr float kFrame = 1.0f / 60.0f;

    ShippedButtonsViewTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // Every component type the template may contain is registered before Show makes an
        // instance of it.
        engine::RegisterRenderingComponents(engine.registry());
        widgets::LifecycleBroadcasting::ResetEvents();
        widgets::RegisterGameWidgetsComponents(engine.registry());
        RegisterMainMapButtonsView(engine.registry());
        RegisterMainMapButtonsComponents(engine.registry());
        // The repository is shared by the whole process, so anything an earlier test left there is
        // dropped before this test's services go in.
        ManagerRepository::Reset();
        services->gateManager = gates;
        services->mainProgression = progression;
        services->mainLevelsFlowFactory = std::make_shared<NamedLevelFlows>();
        services->flowStack = flows;
        services->inventory = std::make_shared<economy::InMemoryInventory>();
        services->tournament = tournament;
        services->badges = std::make_shared<FakeBadges>();
        services->analytics = std::make_shared<RecordingPlayAnalytics>(&log);
        // Registered last, when all the fakes are in place, so nobody can pick up a half-filled
        // set.
        ManagerRepository::Register(services);
    }
    // The order matters: the views are closed and given one frame while the services are still
    // registered, and only then is the repository emptied. Input is enabled in a loop because one
    // call may not undo every pending disable, and a leftover would reach the next test through
    // the static camera state.
    ~ShippedButtonsViewTest() override {
        manager->CloseAll();
        engine.Step(kFrame);
        ManagerRepository::Reset();
        widgets::LifecycleBroadcasting::ResetEvents();
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }

    void Show() {
        engine::GameObject& instance = AssetModel().CreateMainMapButtonsView();
        view = instance.GetComponent<MainMapButtonsView>();
        extension = instance.GetComponent<MainMapButtonsViewExtension>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(extension, nullptr);
        ASSERT_TRUE(manager->ShowViewInstance(*view));
        // Lets the opening run out before the log is cleared, so the tests see only what their own
        // taps cause.
        Seconds(1.0f);
        log.clear();
    }
    // Advances in whole frames, so at least the asked time passes, rounded up to the next frame.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    // Presses and releases the pointer over `part` through the camera of the layer that shows it.
    void Tap(const engine::Component* part) {
        ASSERT_NE(part, nullptr);
        OmbrelUI::UIViewLayer* layer = manager->GetViewLayerWithView(view);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->ViewCamera);
        toolkit_test::TapThroughCamera(engine, *layer->ViewCamera, *part->transform(), kFrame);
        // Gives the page change a second to finish, so a test can look at the selection at rest
        // right after a tap.
        Seconds(1.0f);
    }

    // Declared first because the fakes below keep its address; it is therefore built before them
    // and destroyed after them.
    main_road_test::Log log;
    std::shared_ptr<MainMapButtonsServices> services = std::make_shared<MainMapButtonsServices>();
    std::shared_ptr<saga_core_test::FakeGateManager> gates = std::make_shared<saga_core_test::FakeGateManager>();
    std::shared_ptr<main_road_test::RecordingProgression> progression = std::make_shared<main_road_test::RecordingProgression>(&log);
    std::shared_ptr<RecordingFlowStack> flows = std::make_shared<RecordingFlowStack>(&log);
    std::shared_ptr<FakeTournament> tournament = std::make_shared<FakeTournament>(&log);
    MainMapButtonsView* view = nullptr;
    MainMapButtonsViewExtension* extension = nullptr;
};

TEST_F(ShippedButtonsViewTest, TheExtensionFindsEveryPartOfTheTemplate) {
    Show();
    const std::pair<const char*, bool> parts[] = {
        {"views", static_cast<bool>(extension->viewsTransform)},
        {"play", static_cast<bool>(extension->playButtonPivot)},
        {"hard play", static_cast<bool>(extension->playButtonHardPivot)},
        {"side buttons area", extension->SideButtonsArea() != nullptr},
        {"personalised ads", static_cast<bool>(extension->settingsViewPersonalizedAds)},
    };
    for (const auto& [name, found] : parts) EXPECT_TRUE(found) << name;
    // The order is that of the pages from left to right, as the position check in the loop relies
    // on the index.
    MainMapMenuButton* menu[] = {extension->settingsMenuButton.Get(), extension->homeMenuButton.Get(), extension->achievementsMenuButton.Get(),
                                 extension->eventsMenuButton.Get()};
    for (int i = 0; i < 4; ++i) {
        MainMapMenuButton* button = menu[i];
        ASSERT_NE(button, nullptr) << i;
        const std::string name = button->gameObject()->name();
        EXPECT_TRUE(button->icon && button->background && button->label && button->badge && button->badgeLabel) << name;
        EXPECT_TRUE(button->selectedIconPosition && button->defaultIconPosition && button->selectedLabelPosition && button->defaultLabelPosition)
            << name;
        ASSERT_TRUE(button->viewTransform) << name;
        EXPECT_EQ(button->viewTransform->gameObject()->name(), name) << "each button owns the page of its name";
        // Pages lie 640 apart with home in the middle of the screen: settings at -640, home at 0,
        // achievements at 640 and events at 1280.
        EXPECT_FLOAT_EQ(button->viewTransform->localPosition().x, 640.0f * static_cast<float>(i - 1)) << name;
    }
    EXPECT_EQ(extension->SelectedMainButton(), extension->homeMenuButton.Get());
    EXPECT_TRUE(extension->playButtonPivot->gameObject()->activeSelf());
    // Both play buttons exist in the template, but only the normal one is switched on at first.
    EXPECT_FALSE(extension->playButtonHardPivot->gameObject()->activeSelf());
}

TEST_F(ShippedButtonsViewTest, PointerTapsReachTheBottomMenuTheTournamentAndPlay) {
    // Set before the view is shown; the same 3 comes back in the last expectation as the level
    // that play starts.
    progression->farthest = 3;
    Show();
    // Not the left-to-right order: home is last, so its page is in front again when play is tapped
    // below.
    MainMapMenuButton* order[] = {extension->settingsMenuButton.Get(), extension->achievementsMenuButton.Get(),
                                  extension->eventsMenuButton.Get(), extension->homeMenuButton.Get()};
    for (MainMapMenuButton* button : order) {
        Tap(button);
        EXPECT_EQ(extension->SelectedMainButton(), button) << button->gameObject()->name();
        // The selection has to be finished, not just begun, before the next tap is sent.
        EXPECT_FALSE(extension->IsSelecting()) << button->gameObject()->name();
        if (button == extension->eventsMenuButton.Get()) {
            // Tapped while the events page is selected, since the tap goes through the camera to
            // where the button really is.
            Tap(view->transform()->Find("Views/Events/Tournament"));
            EXPECT_EQ(log, (main_road_test::Log{"tournament map flow"})) << "the events page is in front";
            // Cleared so that the final check covers the play tap alone. Being an exact
            // comparison, it also shows that the menu taps log nothing.
            log.clear();
        }
    }
    Tap(extension->playButtonPivot.Get());
    EXPECT_EQ(log, (main_road_test::Log{"play clicked 3 playButton", "push level 3"}));
}

}  // namespace
}  // namespace main_map_test
