// The main map buttons view shown by a real view manager: its bottom menu's pages and selection,
// the map camera that slides along, the play buttons, the badges, the overlays' taps, the side
// buttons' life span, the tournament tap; and the main map view's pooling and interstitial.
#include "tests/game/map/features/MainMapFakes.h"
#include "tests/game/map/features/SideButtonsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/storage/AssetJson.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/map/core/MainRoadFakes.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace main_map_test {
namespace {

using VantrelModules::Foundation::ManagerRepository;
using VantrelModules::SideMapButtons::SideButtonsArea;

// An empty subclass is enough: it gives ShowViewInstance a concrete view type, and the fixture's
// `state` is typed on it.
class ButtonsView : public OmbrelUI::UIView {};

// The side-button template's class: visible while `wanted`.
class MapSideButton : public VantrelModules::SideMapButtons::SideMapButton {
public:
    // Static because the extension makes its own instances from the template, so a test has no
    // instance to configure beforehand. The value outlives a test, which is why the fixture's
    // constructor sets it back to true.
    static inline bool wanted = true;
    bool VisibilityChecker(const std::any&) override { return wanted; }
};

// The constructor registers the templates and services and builds the view inactive. Nothing
// appears until a test calls Show, so a test can first set the progression, lives or badges that
// the appearing view will read.
class MainMapButtonsViewTest : public toolkit_test::ViewsTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    MainMapButtonsViewTest() {
        widgets::LifecycleBroadcasting::ResetEvents();
        widgets::RegisterGameWidgetsComponents(engine.registry());
        // The template below names this class as a string, and BuildView later asks the loaded
        // template for its MapSideButton component, so the name is registered first.
        engine.registry().Register<MapSideButton>("MapSideButton");
        MapSideButton::wanted = true;
        Template("Map/SideButton", R"({"name": "SideButton", "components": [
            {"class": "UIElement", "fields": {"mSize": [60, 70]}}, {"class": "MapSideButton"}]})");
        Template("Coins/Coin", R"({"name": "Coin", "components": [{"class": "UISprite"}]})");
        AddTemplate("CurrencyOverlay", R"({"blockOtherViews": false})", R"([
            {"name": "Safe", "components": [{"class": "UISafeAreaElement"}], "children": [
                {"name": "CoinBar", "components": [{"class": "UIButton"}, {"class": "CoinsButton"}],
                 "children": [{"name": "CoinAmount", "components": [{"class": "UILabel"}]}]}]}])");
        AddTemplate("LivesOverlay", R"({"blockOtherViews": false})", R"([
            {"name": "Safe", "components": [{"class": "UISafeAreaElement"}], "children": [
                {"name": "LifeBar", "components": [{"class": "UIButton"}, {"class": "LifeBar"}],
                 "children": [{"name": "LifeCount", "components": [{"class": "UILabel"}]}]}]}])");
        // Both overlays get an entry by type name here, matching the two templates added above.
        auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
        settings->settingsDataSerialized = R"({"ViewInfoByName": {
            "CurrencyOverlay": {"TypeName": "CurrencyOverlay", "AssetPath": "Assets/Resources/Views/CurrencyOverlay.prefab"},
            "LivesOverlay": {"TypeName": "LivesOverlay", "AssetPath": "Assets/Resources/Views/LivesOverlay.prefab"}}})";
        OmbrelUI::UIProjectSettings::SetInstance(settings);

        ManagerRepository::Reset();
        // The services share these objects with the fixture through shared pointers, so a change a
        // test makes to `gates`, `progression`, `tournament` or `badges` is seen by the view
        // without registering again.
        services->gateManager = gates;
        services->mainProgression = progression;
        services->mainLevelsFlowFactory = std::make_shared<NamedLevelFlows>();
        services->flowStack = flows;
        services->inventory = inventory;
        services->tournament = tournament;
        services->badges = badges;
        services->storeViews = std::make_shared<RecordingStoreViews>(&log);
        services->analytics = std::make_shared<RecordingPlayAnalytics>(&log);
        services->viewEvents = std::make_shared<RecordingViewEvents>(&log);
        // Reads the fixture's field at call time and ignores which level is asked about, so a test
        // can change the difficulty between two appearances of the same view.
        services->difficultyOf = [this](const levels::LevelProxy&) { return farthestDifficulty; };
        ManagerRepository::Register(services);
        inventory->SetAmount("Life", 5);
        // Comes last, once the registry, templates and services are all in place.
        BuildView();
    }
    // The view is closed while the services are still registered, and one more frame runs before
    // they are dropped. `state` is null when a test ended before showing the view, hence the
    // check.
    ~MainMapButtonsViewTest() override {
        if (state && !state->IsClosed()) manager->CloseAll();
        engine.Step(kFrame);
        ManagerRepository::Reset();
        widgets::LifecycleBroadcasting::ResetEvents();
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }

    // A failed ASSERT returns from this helper only. The constructor would carry on without the
    // template, so the message prints the JSON text that did not parse.
    void Template(const std::string& name, const std::string& text) {
        auto description = engine::AssetValue::Parse(text);
        ASSERT_TRUE(description) << text;
        engine.RegisterTemplate(name, *description);
    }
    // Builds one menu button together with the page it opens. The page hangs under `views` and not
    // under the button, so that moving the one `views` transform slides all pages together while
    // the menu stays in place.
    MainMapMenuButton* MenuButton(const std::string& name, engine::GameObject* menu, engine::GameObject* views) {
        engine::GameObject* go = Make(name, menu);
        auto* button = go->AddComponent<MainMapMenuButton>();
        button->background = MakeWith<OmbrelUI::UISprite>("Background", go);
        // The width of 100 is the unselected baseline: the tests expect 125 while the button is
        // selected and 100 again afterwards.
        button->background->SetSize({100.0f, 80.0f});
        button->background->SetSpriteName("tab");
        button->icon = MakeWith<OmbrelUI::UISprite>("Icon", go);
        button->label = MakeWith<OmbrelUI::UILabel>("Label", go);
        engine::GameObject* badge = Make("Badge", go);
        button->badge = badge;
        button->badgeLabel = MakeWith<OmbrelUI::UILabel>("BadgeLabel", badge);
        button->defaultIconPosition = Make("DefaultIcon", go)->transform();
        button->selectedIconPosition = Make("SelectedIcon", go)->transform();
        // Raises the selected icon spot by 20, so that an icon which failed to move on selection
        // can be told from one that did.
        button->selectedIconPosition->SetLocalPosition({0.0f, 20.0f, 0.0f});
        button->defaultLabelPosition = Make("DefaultLabel", go)->transform();
        button->selectedLabelPosition = Make("SelectedLabel", go)->transform();
        // The page is as large as the root view, 640 by 960. Its width is the step between
        // neighbouring pages, so changing it changes the expected offsets in the tests.
        button->viewTransform = MakeElement("Page " + name, {640.0f, 960.0f}, views)->transform();
        return button;
    }
    // Widgets size themselves through an element on their object.
    template <class T>
    T* MakeWith(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = Make(name, parent);
        go->AddComponent<OmbrelUI::UIElement>();
        return go->AddComponent<T>();
    }
    // The root is switched off before any component is added and stays off until Show, so the
    // extension does not become active with its references half assigned.
    void BuildView() {
        root = Make("MainMapButtonsView");
        root->SetActive(false);
        root->AddComponent<OmbrelUI::UIElement>()->SetSize({640.0f, 960.0f});
        view = root->AddComponent<ButtonsView>();
        view->blockOtherViews = false;
        view->useDefaultViewAnimator = false;
        extension = root->AddComponent<MainMapButtonsViewExtension>();
        engine::GameObject* views = Make("Views", root);
        engine::GameObject* menu = Make("Menu", root);
        extension->viewsTransform = views->transform();
        extension->settingsMenuButton = MenuButton("Settings", menu, views);
        extension->homeMenuButton = MenuButton("Home", menu, views);
        extension->achievementsMenuButton = MenuButton("Achievements", menu, views);
        extension->eventsMenuButton = MenuButton("Events", menu, views);
        extension->menuButtonPressedSprite = "tabPressed";
        engine::GameObject* areaObject = Make("SideArea", root);
        areaObject->AddComponent<OmbrelUI::UIElement>()->SetSize({640.0f, 600.0f});
        extension->buttonsArea = areaObject->AddComponent<SideButtonsArea>();
        // This is the component on the template itself, not an instance. The extension makes its
        // own copies when the view appears and lists them in InstantiatedSideButtons.
        extension->sideButtons = {engine::LoadTemplateAsset("Map/SideButton")->GetComponent<MapSideButton>()};
        // Two pivots of equal size stand for the normal and the hard look of the play button; the
        // extension keeps one of them active.
        extension->playButtonPivot = MakeElement("Play", {200.0f, 100.0f}, root);
        extension->playButtonHardPivot = MakeElement("PlayHard", {200.0f, 100.0f}, root);
        // The camera is made outside the root, so when it moves, the extension has moved it and
        // not a parent transform.
        camera = Make("MapCamera")->transform();
        extension->mapViewCameraTransform = camera;
        ads = Make("PersonalizedAds", root);
        extension->settingsViewPersonalizedAds = ads;
    }
    // Runs a second of frames so that the appearing is over, then clears the log. What the view
    // reports while appearing, such as getting focus, therefore does not show up in a test's
    // expected log.
    void Show() {
        root->SetActive(true);
        state = manager->ShowViewInstance(*view);
        ASSERT_TRUE(state);
        Seconds(1.0f);
        log.clear();
    }
    // Steps whole frames until the summed time reaches `seconds`, so the last frame may run
    // slightly past it. One second is about sixty steps.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    // Calls the click handler of the overlay's button directly instead of simulating a touch, so
    // the result depends on who listens to the button and not on hit testing.
    static void Tap(engine::Component* overlay) {
        auto* button = overlay->gameObject()->GetComponentInChildren<OmbrelUI::UIButton>(true);
        ASSERT_NE(button, nullptr);
        button->OnClick();
    }

    // All recorders write to this one log, so a test can check the order of calls across different
    // services. It is declared before them and so is destroyed after them, which keeps their raw
    // pointers valid.
    main_road_test::Log log;
    std::shared_ptr<MainMapButtonsServices> services = std::make_shared<MainMapButtonsServices>();
    std::shared_ptr<saga_core_test::FakeGateManager> gates = std::make_shared<saga_core_test::FakeGateManager>();
    std::shared_ptr<main_road_test::RecordingProgression> progression = std::make_shared<main_road_test::RecordingProgression>(&log);
    std::shared_ptr<RecordingFlowStack> flows = std::make_shared<RecordingFlowStack>(&log);
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<FakeTournament> tournament = std::make_shared<FakeTournament>(&log);
    std::shared_ptr<FakeBadges> badges = std::make_shared<FakeBadges>();
    levels::LevelDifficulty farthestDifficulty = levels::LevelDifficulty::Normal;
    engine::GameObject* root = nullptr;
    engine::GameObject* ads = nullptr;
    engine::Transform* camera = nullptr;
    ButtonsView* view = nullptr;
    MainMapButtonsViewExtension* extension = nullptr;
    std::shared_ptr<OmbrelUI::UIViewStateGeneric<ButtonsView>> state;
};

TEST_F(MainMapButtonsViewTest, PagesStandSideBySideAndHomeIsSelectedAtStart) {
    Show();
    EXPECT_EQ(extension->SelectedMainButton(), extension->homeMenuButton.Get());
    // Home is the second button but stands at the origin, so a page's x is (index - 1) * 640:
    // Settings at index 0 gives -640 and Events at index 3 gives 1280.
    const std::pair<MainMapMenuButton*, float> pages[] = {{extension->settingsMenuButton.Get(), -640.0f},
                                                          {extension->homeMenuButton.Get(), 0.0f},
                                                          {extension->achievementsMenuButton.Get(), 640.0f},
                                                          {extension->eventsMenuButton.Get(), 1280.0f}};
    for (const auto& [button, x] : pages) EXPECT_EQ(button->viewTransform->localPosition().x, x) << button->gameObject()->name();
    MainMapMenuButton* home = extension->homeMenuButton.Get();
    EXPECT_EQ(home->background->SpriteName(), "tabPressed");
    // The selected tab is a quarter wider than its baseline: 100 * 1.25 = 125.
    EXPECT_NEAR(home->background->Size().x, 125.0f, 1e-3f);
    EXPECT_NEAR(home->icon->transform()->localScale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(home->icon->transform()->position().y, home->selectedIconPosition->position().y, 1e-3f);
    EXPECT_EQ(extension->settingsMenuButton->background->SpriteName(), "tab");
    // The selection made at start must not leave input held, or the freshly shown map could not be
    // tapped.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(MainMapButtonsViewTest, SelectingSlidesThePagesAndTheMapCameraWithInputOffMeanwhile) {
    Show();
    // The camera's final place is checked as a distance from here, since only the shift matters.
    const engine::Vector3 cameraBefore = camera->position();
    extension->ClickedHome();  // the selected one: nothing
    EXPECT_FALSE(extension->IsSelecting());
    extension->ClickedAchievements();
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    extension->ClickedTournament();  // taps are off during the animation
    // An empty log shows that the tournament tap was dropped; otherwise it would have logged a
    // tournament map flow.
    EXPECT_TRUE(log.empty());
    Seconds(1.0f);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(extension->SelectedMainButton(), extension->achievementsMenuButton.Get());
    // Achievements stands at x = 640, so the pages' parent moves to -640 to bring it to the
    // centre. The camera goes the other way, +640, which makes the map appear to slide along with
    // the pages.
    EXPECT_NEAR(extension->viewsTransform->position().x, -640.0f, 1e-3f);
    EXPECT_NEAR(camera->position().x, cameraBefore.x + 640.0f, 1e-3f);
    MainMapMenuButton* home = extension->homeMenuButton.Get();
    // The button that lost the selection has to return to its sprite, width and icon scale, not
    // just stop being the selected one.
    EXPECT_EQ(home->background->SpriteName(), "tab");
    EXPECT_NEAR(home->background->Size().x, 100.0f, 1e-3f);
    EXPECT_NEAR(home->icon->transform()->localScale().x, 1.0f, 1e-3f);

    // No frame runs between these two taps, so the second selection starts while the first is
    // still under way. Events must win: its page is at 1280, so the pages end near -1280.
    extension->ClickedSettings();
    extension->ClickedEvents();  // cut off mid-way: input still comes back once
    Seconds(1.0f);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_NEAR(extension->viewsTransform->position().x, -1280.0f, 1.0f);
}

// The buttons view can go while a selection still animates (the main map replaced by another):
// the input the selection held comes back, or no view could be tapped again.
TEST_F(MainMapButtonsViewTest, AButtonsViewGoneMidSelectionGivesTheInputBack) {
    Show();
    extension->ClickedAchievements();
    ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled());
    // Destroys the extension alone and leaves the view object standing, so the input has to be
    // given back by the extension's own teardown.
    engine::Object::Destroy(extension);
    // The pointer would dangle after the destruction, so it is cleared before the frame that
    // follows.
    extension = nullptr;
    engine.Step(kFrame);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

// Each case drives one appear and disappear cycle by message on the same shown view, which makes
// the extension read the gate and the difficulty afresh.
TEST_F(MainMapButtonsViewTest, ThePlayButtonShowsHardOffAGateAndStartsTheGateOrTheFarthestLevel) {
    struct Case {
        const char* name;
        bool onGate;
        levels::LevelDifficulty difficulty;
        bool hardShown;
        main_road_test::Log log;
    };
    // A gate takes precedence over the difficulty of the level behind it: the normal look stays,
    // and the tap pushes the gate flow without logging a play click.
    const std::vector<Case> cases = {
        {"normal level", false, levels::LevelDifficulty::Normal, false, {"play clicked 7 playButton", "push level 7"}},
        {"hard level", false, levels::LevelDifficulty::Hard, true, {"play clicked 7 playButton", "push level 7"}},
        {"gate before a hard level", true, levels::LevelDifficulty::Hard, false, {"push gate"}},
    };
    progression->farthest = 7;
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        gates->onGate = c.onGate;
        farthestDifficulty = c.difficulty;
        engine::BroadcastMessage(root, OmbrelUI::UIView::kViewWillAppear);
        EXPECT_EQ(extension->playButtonHardPivot->gameObject()->activeSelf(), c.hardShown);
        EXPECT_EQ(extension->playButtonPivot->gameObject()->activeSelf(), !c.hardShown);
        // Drops whatever the appearing logged, so the comparison covers the tap alone.
        log.clear();
        extension->ClickedPlay();
        EXPECT_EQ(log, c.log);
        // Pairs with the will-appear message above, so the next case does not start on top of a
        // view that still counts as shown.
        engine::BroadcastMessage(root, OmbrelUI::UIView::kViewDidDisappear);
    }
}

TEST_F(MainMapButtonsViewTest, BadgesFollowTheirSourcesOncePerSecond) {
    struct Case {
        const char* name;
        int unclaimed;
        bool ended;
        bool quest;
        bool achievementsBadge;
        std::string achievementsText;
        bool eventsBadge;
    };
    // The cases run in order on one view, so badges must also switch off: the third case expects
    // the achievements badge of the second to be gone. The events badge has two independent
    // sources, an ended tournament or the daily quest.
    const std::vector<Case> cases = {
        {"nothing", 0, false, false, false, "", false},
        {"three unclaimed", 3, false, false, true, "3", false},
        {"joined tournament ended", 0, true, false, false, "", true},
        {"daily quest", 1, false, true, true, "1", true},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        badges->unclaimed = c.unclaimed;
        badges->questAttention = c.quest;
        tournament->joinedAndEnded = c.ended;
        // Just over one second, so that at least one periodic refresh falls between changing the
        // sources and checking the badges.
        Seconds(1.05f);
        EXPECT_EQ(extension->achievementsMenuButton->badge->activeSelf(), c.achievementsBadge);
        // The text is compared only for a visible badge, as a hidden label may keep an older text.
        if (c.achievementsBadge) {
            EXPECT_EQ(extension->achievementsMenuButton->badgeLabel->Text(), c.achievementsText);
        }
        EXPECT_EQ(extension->eventsMenuButton->badge->activeSelf(), c.eventsBadge);
        if (c.eventsBadge) {
            EXPECT_EQ(extension->eventsMenuButton->badgeLabel->Text(), "!");
        }
    }
}

TEST_F(MainMapButtonsViewTest, OverlayTapsOpenTheShopAndTheNoMoreLivesViewOnlyWhileFocused) {
    // Shows the view by hand instead of through Show, which would clear the log and with it the
    // focus event checked below.
    root->SetActive(true);
    state = manager->ShowViewInstance(*view);
    Seconds(1.0f);
    EXPECT_EQ(log, (main_road_test::Log{"main map got focus"}));
    log.clear();
    ASSERT_NE(extension->CurrencyOverlay(), nullptr);
    ASSERT_NE(extension->LivesOverlay(), nullptr);
    // The overlay hangs under the home page and not under the root, so it slides away with that
    // page when another one is selected.
    EXPECT_EQ(extension->CurrencyOverlay()->transform()->parent(), extension->homeMenuButton->viewTransform.Get());
    // The life bar must watch the same inventory key that the fixture sets, "Life"; with another
    // key the counts below would not reach it.
    EXPECT_EQ(extension->LivesOverlay()->lifeBar->LivesType, "Life");
    struct Case {
        int lives;
        main_road_test::Log log;
    };
    // Any remaining life keeps the tap silent: 1 and 3 log nothing, and 0 opens the view. The
    // empty case comes last on purpose for the checks after the focus is lost.
    for (const Case& c : {Case{1, {}}, Case{3, {}}, Case{0, {"no more lives"}}}) {
        log.clear();
        inventory->SetAmount("Life", c.lives);
        Tap(extension->LivesOverlay());
        EXPECT_EQ(log, c.log) << c.lives << " lives";
    }
    log.clear();
    Tap(extension->CurrencyOverlay());
    EXPECT_EQ(log, (main_road_test::Log{"shop 0"}));
    // Lives are still 0 from the loop, so both taps below would log something if the extension
    // were still reacting to the overlays.
    engine::BroadcastMessage(root, OmbrelUI::UIView::kViewLostFocus);
    log.clear();
    Tap(extension->CurrencyOverlay());
    Tap(extension->LivesOverlay());
    EXPECT_TRUE(log.empty());
}

TEST_F(MainMapButtonsViewTest, SideButtonsLiveFromWillAppearToDidDisappear) {
    Show();
    SideButtonsArea* area = extension->SideButtonsArea();
    ASSERT_EQ(extension->InstantiatedSideButtons().size(), 1u);
    ASSERT_EQ(area->Records().size(), 1u);
    // This reference tests false once its object is destroyed, which the last check relies on. A
    // raw pointer could not be asked safely after that.
    engine::Ref<engine::GameObject> instance(extension->InstantiatedSideButtons()[0]->gameObject());
    EXPECT_NE(extension->FindSideButton<MapSideButton>(), nullptr);
    // The record takes its size from the template's element, whose mSize is 60 by 70.
    EXPECT_EQ(area->Records()[0]->Size, (engine::Vector2{60.0f, 70.0f}));
    MapSideButton::wanted = false;
    Seconds(1.5f);  // the area's check runs while the view is enabled
    // A button that is no longer wanted is hidden but not destroyed; it goes away only with the
    // disappearing view below.
    EXPECT_FALSE(instance->activeSelf());
    engine::BroadcastMessage(root, OmbrelUI::UIView::kViewDidDisappear);
    // Gives the destruction a frame to take effect before the reference is checked.
    engine.Step(kFrame);
    EXPECT_TRUE(extension->InstantiatedSideButtons().empty());
    EXPECT_TRUE(area->Records().empty());
    EXPECT_FALSE(instance);
}

TEST_F(MainMapButtonsViewTest, SceneButtonsReachTheirHandlersByMessage) {
    Show();
    auto* play = extension->playButtonPivot->gameObject()->AddComponent<OmbrelUI::UIButton>();
    // The handler is named by a string and looked up on the root, which carries the extension.
    // Renaming ClickedPlay or ClickedEvents would still compile but break buttons wired this way.
    play->SetReceiver(OmbrelUI::MethodReference(root, "ClickedPlay"));
    auto* events = extension->eventsMenuButton->gameObject()->AddComponent<OmbrelUI::UIButton>();
    events->SetReceiver(OmbrelUI::MethodReference(root, "ClickedEvents"));
    play->OnClick();
    events->OnClick();
    EXPECT_EQ(log, (main_road_test::Log{"play clicked 0 playButton", "push level 0"}));
    // No frame has run since the tap, so the selection changes at once and only the sliding takes
    // time.
    EXPECT_EQ(extension->SelectedMainButton(), extension->eventsMenuButton.Get());
}

TEST_F(MainMapButtonsViewTest, TheTournamentTapOpensItsMapOrItsLockedView) {
    Show();
    extension->ClickedTournament();
    tournament->bronzeUnlocked = false;
    extension->ClickedTournament();
    // The fake has bronze unlocked by default, so the first tap opens the map. The trailing 1 is
    // the numeric value of the rank handed to the locked view.
    EXPECT_EQ(log, (main_road_test::Log{"tournament map flow", "tournament locked 1"}));
}

TEST_F(MainMapButtonsViewTest, TheMainMapShowsItsMenuPlayButtonBadgesAndOverlaysAndEveryTapOpensItsScreen) {
    // Set before Show, so the view finds these values when it first appears: level 4 to play, no
    // lives left and two unclaimed achievements.
    progression->farthest = 4;
    inventory->SetAmount("Life", 0);
    badges->unclaimed = 2;
    Show();
    EXPECT_TRUE(extension->playButtonPivot->gameObject()->activeSelf());
    EXPECT_EQ(extension->achievementsMenuButton->badgeLabel->Text(), "2");

    // The order matters: the first four taps happen on the home page and leave it selected, then
    // the menu taps walk through the pages and finish at home, which brings the offset back to 0.
    const std::vector<std::pair<std::string, std::function<void()>>> taps = {
        {"play", [&] { extension->ClickedPlay(); }},
        {"coins", [&] { Tap(extension->CurrencyOverlay()); }},
        {"lives", [&] { Tap(extension->LivesOverlay()); }},
        {"tournament", [&] { extension->ClickedTournament(); }},
        {"settings", [&] { extension->ClickedSettings(); }},
        {"achievements", [&] { extension->ClickedAchievements(); }},
        {"events", [&] { extension->ClickedEvents(); }},
        {"home", [&] { extension->ClickedHome(); }},
    };
    std::vector<std::string> pages;
    for (const auto& [name, tap] : taps) {
        tap();
        // Lets each slide finish before the next tap, since taps are ignored while a selection
        // animates.
        Seconds(1.0f);
        pages.push_back(extension->SelectedMainButton()->gameObject()->name());
    }
    // The four menu taps add nothing here; changing page is not a flow, a store view or a logged
    // play.
    EXPECT_EQ(log, (main_road_test::Log{"play clicked 4 playButton", "push level 4", "shop 0", "no more lives", "tournament map flow"}));
    EXPECT_EQ(pages, (std::vector<std::string>{"Home", "Home", "Home", "Home", "Settings", "Achievements", "Events", "Home"}));
    EXPECT_NEAR(extension->viewsTransform->position().x, 0.0f, 1e-3f);
}

// The main map view on its own: pooling, the level release and the interstitial.
class MainMapViewTest : public toolkit_test::ViewsTest {
protected:
    MainMapViewTest() {
        ManagerRepository::Reset();
        // Invoking `released` in a test is what the view receives as the level release through its
        // services.
        services->levelReleaseActivated = released;
        services->tryShowInterstitial = [this] { log.push_back("interstitial"); };
        services->saveMainProgression = [this] { log.push_back("save progression"); };
        services->viewEvents = std::make_shared<RecordingViewEvents>(&log);
        ManagerRepository::Register(services);
        // Made after the services are registered, so the view can find them from its creation on.
        view = Make("MainMapView")->AddComponent<MainMapView>();
    }
    ~MainMapViewTest() override { ManagerRepository::Reset(); }

    main_road_test::Log log;
    engine::Event<> released;
    std::shared_ptr<MainMapViewServices> services = std::make_shared<MainMapViewServices>();
    MainMapView* view = nullptr;
};

TEST_F(MainMapViewTest, APooledViewLoadsOnceAndStopsBeingPooledWhenTheLevelReleaseActivates) {
    // A positive amount marks the view as pooled. The second load is then skipped because the map
    // streamer is already initialized, and the count stays at 1.
    view->poolingAmount = 1;
    view->LoadedFromPool({});
    view->MarkMapStreamerInitialized();
    view->LoadedFromPool({});
    EXPECT_EQ(view->LoadCount(), 1);
    released.Invoke();
    EXPECT_EQ(log, (main_road_test::Log{"save progression"}));

    // With the pooling amount left at its default, the same sequence loads again each time, so the
    // count reaches 2.
    MainMapView* unpooled = Make("Unpooled")->AddComponent<MainMapView>();
    unpooled->LoadedFromPool({});
    unpooled->MarkMapStreamerInitialized();
    unpooled->LoadedFromPool({});
    EXPECT_EQ(unpooled->LoadCount(), 2);
}

TEST_F(MainMapViewTest, AppearingTellsTheEmitterAndAsksForAnInterstitialOnceItHasAppeared) {
    // The view's methods are called directly, without a view manager, so each stage can be checked
    // alone. The interstitial must not be asked for until the view has appeared.
    view->ViewWillAppear();
    EXPECT_EQ(log, (main_road_test::Log{"main map will appear"}));
    view->ViewDidAppear();
    EXPECT_EQ(log, (main_road_test::Log{"main map will appear", "interstitial"}));
}

}  // namespace
}  // namespace main_map_test
