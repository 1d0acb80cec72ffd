// The saga core's composition: the build's decorator and the gate number it stamps, the flow
// factory seams, the asset model's templates, the map views' sizes and the code-built map view,
// and the game-interface registry.
#include "engine/rendering/Collider.h"
#include "game/map/core/GameImplementors.h"
#include "game/map/core/SagaCoreSystemBuilder.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/map/core/SagaCoreFakes.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace saga_core_test {
namespace {

using VantrelModules::PuzzleCore::LevelPlaying::BasicMissionEventBase;
using VantrelModules::PuzzleCore::LevelPlaying::LevelInformation;

namespace analytics = VantrelModules::Analytics;

// Builds the saga core from hand-filled dependencies and checks what comes out: the analytics
// decorator, the flow factories, the templates and the map view. The doubles record or hand back
// what the builder passes them, so most checks compare object identity instead of behaviour. The
// map tests run on the engine, facade and view manager that the shared fixture prepares. The last
// two tests use no fixture and work on static registries, so they set or reset that state
// themselves before relying on it.
class TestMissionEvent final : public BasicMissionEventBase {
public:
    static constexpr analytics::VantrelAnalytics::EventAttribute kEvent{"testMission", true};
    analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    // The event starts from an empty LevelInformation, so the gate number the test reads
    // afterwards comes from logging and not from the constructor.
    TestMissionEvent() : BasicMissionEventBase(LevelInformation{}) {}
};

class CountingAnalytics : public VantrelModules::Analytics::RecordingAnalytics {
public:
    // Counts the call and then forwards it. Without the forwarding the base would never hold the
    // decorator, and logging an event would leave its gate number unstamped.
    void RegisterDecorator(std::shared_ptr<VantrelModules::Analytics::IEventDecorator> decorator) override {
        ++registrations;
        RecordingAnalytics::RegisterDecorator(std::move(decorator));
    }
    int registrations = 0;
};

// Keeps the arguments of the maker so that the test can compare them with the built system. Its
// flow is null because no test here starts one.
struct MainMapFactory : IMainMapFlowFactory {
    std::shared_ptr<screens::IFlow> CreateMainMapFlow() override { return nullptr; }
    std::shared_ptr<IMapFacade> facade;
    std::shared_ptr<IMainLevelsFlowFactory> levels;
};
struct LevelsFactory : IMainLevelsFlowFactory {
    std::shared_ptr<screens::IFlow> CreateGateFlow() override { return nullptr; }
    std::shared_ptr<screens::IFlow> CreateMainLevelFlow(levels::LevelProxy) override { return nullptr; }
};

using SagaCoreCompositionTest = SagaCoreTest;

TEST_F(SagaCoreCompositionTest, BuildRegistersOneDecoratorThatStampsTheGateNumber) {
    auto analytics = std::make_shared<CountingAnalytics>();
    auto gates = std::make_shared<FakeGateManager>();
    SagaCoreDependencies dependencies;
    dependencies.analytics = analytics;
    dependencies.gateManager = gates;
    dependencies.account = account;
    std::shared_ptr<SagaCoreSystem> system = SagaCoreSystemBuilder(dependencies).Build();
    ASSERT_TRUE(system->mapFacade);
    // Exactly one registration matters: a second decorator would handle the same event again.
    EXPECT_EQ(analytics->registrations, 1);
    EXPECT_FALSE(system->mainMapFlowFactory) << "no maker given: no factory";

    // On a gate the expected number is the keys held plus one: 2 keys give 3 and 0 keys give 1.
    // Off the gate it is 0 even with 2 keys held, so the key count alone does not decide it.
    struct Case {
        bool onGate;
        int keys;
        int gateNumber;
    } cases[] = {{true, 2, 3}, {true, 0, 1}, {false, 2, 0}};
    for (const Case& c : cases) {
        // The gate manager changes after Build, so the decorator has to read it when an event is
        // logged. A value captured while building would fail from the second case on.
        gates->onGate = c.onGate;
        gates->keys = c.keys;
        // A new event for each case keeps the number stamped by the previous one from satisfying
        // the check.
        TestMissionEvent event;
        analytics->LogEvent(event);
        // Comparing with an engaged optional separates a stamped 0 from a number that was never
        // set, which matters for the off-gate case.
        EXPECT_EQ(event.GateNumber.GetValue(), std::optional<int>(c.gateNumber)) << "on gate " << c.onGate << ", keys " << c.keys;
    }
}

TEST_F(SagaCoreCompositionTest, BuildHandsTheFacadeAndTheLevelsFactoryToTheMainMapMaker) {
    // No account is set here and Build still succeeds, unlike the empty dependencies at the end of
    // the test, which make it throw.
    SagaCoreDependencies dependencies;
    dependencies.analytics = std::make_shared<CountingAnalytics>();
    dependencies.gateManager = std::make_shared<FakeGateManager>();
    auto levelsFactory = std::make_shared<LevelsFactory>();
    // The maker returns the captured instance on every call, so the pointer comparisons below hold
    // however often the builder calls it.
    dependencies.mainLevelsFlowFactoryMaker = [levelsFactory] { return levelsFactory; };
    dependencies.mainMapFlowFactoryMaker = [](std::shared_ptr<IMapFacade> facade, std::shared_ptr<IAssetModel> assets,
                                              std::shared_ptr<IMainLevelsFlowFactory> levels) {
        // An ASSERT would not compile in this lambda, because it returns no value on failure and
        // the lambda must return the factory.
        EXPECT_TRUE(assets);
        auto factory = std::make_shared<MainMapFactory>();
        factory->facade = std::move(facade);
        factory->levels = std::move(levels);
        return factory;
    };
    std::shared_ptr<SagaCoreSystem> system = SagaCoreSystemBuilder(dependencies).Build();
    auto* mainMap = dynamic_cast<MainMapFactory*>(system->mainMapFlowFactory.get());
    ASSERT_NE(mainMap, nullptr);
    // These compare pointers: the main map factory must get the very facade and levels factory
    // that the system exposes, not equal copies.
    EXPECT_EQ(mainMap->facade, system->mapFacade);
    EXPECT_EQ(mainMap->levels, levelsFactory);
    EXPECT_EQ(system->mainLevelsFlowFactory, levelsFactory);

    SagaCoreDependencies missing;
    EXPECT_THROW(SagaCoreSystemBuilder(missing).Build(), std::invalid_argument);
}

TEST_F(SagaCoreCompositionTest, AssetModelLoadsItsTemplatesAndReportsAMissingOne) {
    AssetModel model;
    EXPECT_EQ(model.GetFlashAtCurrentLevel().gameObject()->name(), "FlashAtCurrentLevel");
    EXPECT_EQ(model.GetPlayerAvatar().gameObject()->name(), "PlayerAvatar");
    EXPECT_EQ(model.GetFriendAvatar().gameObject()->name(), "FriendAvatar");
    engine::GameObject& buttons = model.CreateMainMapButtonsView();
    EXPECT_NE(&buttons, engine::LoadTemplateAsset("Map/MainMapButtonsView")) << "a new instance, not the template";
    // The fixture's facade owns a different AssetModel from the one above. The addresses still
    // match because both models hand out the shared template and not an instance.
    EXPECT_EQ(&facade->GetDefaultMeAvatarPrefab(), &model.GetPlayerAvatar());
    EXPECT_EQ(&facade->GetDefaultDotFlasherPrefab(), &model.GetFlashAtCurrentLevel());

    // Template lookups go to the engine constructed last, so this one takes over until the scope
    // ends and has to come after the successful lookups. The same model found the avatar a moment
    // ago, so the throw also shows that it looks the template up again on each call.
    engine::Engine other;  // a fresh engine knows none of the templates
    try {
        model.GetPlayerAvatar();
        FAIL() << "a missing template is a content error";
    } catch (const std::runtime_error& error) {
        // The message has to carry the template's path, so that whoever meets the error knows
        // which asset to add.
        EXPECT_NE(std::string(error.what()).find("MapAvatars/PlayerAvatar"), std::string::npos) << error.what();
    }
}

TEST_F(SagaCoreCompositionTest, ViewSizeFollowsTheScreensAspect) {
    SagaMapView* view = SagaMapViewFactory::CreateViewObject();
    // The width is 960 for a landscape screen and 640 otherwise, and the height follows the
    // screen's ratio. 1920 x 1080 gives 960 * 1080 / 1920 = 540, 1080 x 1920 gives about 1137.8,
    // and the square screen takes the 640 width.
    struct Case {
        engine::Vector2 screen;
        engine::Vector2 size;
    } cases[] = {{{1920, 1080}, {960, 540}}, {{1080, 1920}, {640, 640.0f * 1920.0f / 1080.0f}}, {{800, 800}, {640, 640}}};
    for (const Case& c : cases) {
        const engine::Vector2 size = view->CalculateViewSizeForScreen(c.screen);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.screen.x << " x " << c.screen.y;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.screen.x << " x " << c.screen.y;
    }
    EXPECT_NEAR(view->CalculateViewSizeForScreen({1080, 1920}).y, 1137.8f, 0.05f);
}

TEST_F(SagaCoreCompositionTest, FactoryBuildsTheMapViewWithItsPanelAndStreamerAndPoolsItOnce) {
    SagaMapView* view = SagaMapViewFactory::CreateViewObject();
    EXPECT_EQ(view->gameObject()->name(), "SagaMapView");
    EXPECT_FALSE(view->blockOtherViews);
    EXPECT_FALSE(view->useDefaultViewAnimator);
    EXPECT_EQ(view->OriginalSize(), (engine::Vector2{640, 960}));
    EXPECT_EQ(view->GetElementSize(), (engine::Vector2{640, 960}));

    engine::Transform* child = view->transform()->Find("ScrollPanel");
    ASSERT_NE(child, nullptr);
    auto* panel = child->gameObject()->GetComponent<OmbrelUI::UIScrollablePanel>();
    // The null checks on the panel and the collider are ASSERTs because the lines after them
    // dereference the pointers.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->scrollAxis, OmbrelUI::ScrollAxis::Vertical);
    EXPECT_FALSE(panel->startFromTop);
    EXPECT_TRUE(panel->limitAutoContentSize);
    EXPECT_FLOAT_EQ(panel->autoContentSizeLimits.width, 640);
    EXPECT_TRUE(panel->autoDisableHiddenElements);
    auto* element = child->gameObject()->GetComponent<OmbrelUI::UIElement>();
    EXPECT_EQ(element->Size(), (engine::Vector2{640, 960}));
    EXPECT_EQ(element->autoSizing, OmbrelUI::UIAutoSizing::AllCorners);
    auto* collider = child->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // The collider covers the same 640 x 960 area as the panel's element, so a change to one size
    // needs the other changed too.
    EXPECT_EQ(collider->size, (engine::Vector3{640, 960, 300}));
    EXPECT_TRUE(child->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
    ASSERT_EQ(view->MapStreamer(), child->gameObject()->GetComponent<MapStreamer>());
    EXPECT_EQ(view->MapStreamer()->mapSegmentNumberFormat, "D3");
    // The format "D3" pads the index with zeros to three digits, so 7 becomes "007".
    EXPECT_EQ(MapStreamer::FormatIndex(7, view->MapStreamer()->mapSegmentNumberFormat), "007");

    // The view created above is a plain object that the manager does not know. This check has to
    // run before EnsureViewTemplate, which adds the dynamic view.
    EXPECT_FALSE(viewManager->HasDynamicView("SagaMapView"));
    SagaMapViewFactory::EnsureViewTemplate(*viewManager);
    ASSERT_TRUE(viewManager->HasDynamicView("SagaMapView"));
    // Keeps the first template's address so that the second call can be shown to leave the pool as
    // it is, not replace the template under views already made from it.
    OmbrelUI::UIView* pooled = viewManager->GetDynamicPool("SagaMapView")->Template();
    SagaMapViewFactory::EnsureViewTemplate(*viewManager);
    EXPECT_EQ(viewManager->GetDynamicPool("SagaMapView")->Template(), pooled) << "a second call keeps the first template";
}

// Two implementors share this interface, and Kind tells which of them the registry created.
struct IGateVictoryLike : IGameInterface {
    virtual int Kind() const = 0;
};
// Has no implementor listed, so it stands for a lookup that finds nothing.
struct IOtherLike : IGameInterface {};
struct GateVictoryLike final : IGateVictoryLike {
    int Kind() const override { return 1; }
};
struct SecondGateVictoryLike final : IGateVictoryLike {
    int Kind() const override { return 2; }
};

TEST(GameImplementorsTest, FindsTheFirstListedImplementorAndCreatesIt) {
    // The order of the list is the rule under test: both classes implement the interface and the
    // earlier one wins, so Kind gives 1. Swapping the entries would give 2.
    GameImplementors::Initialize({GameImplementor::Of<GateVictoryLike, IGateVictoryLike>(),
                                  GameImplementor::Of<SecondGateVictoryLike, IGateVictoryLike>()});
    EXPECT_EQ(GameImplementors::FindImplementationForType<IGateVictoryLike>(), std::type_index(typeid(GateVictoryLike)));
    std::shared_ptr<IGateVictoryLike> created = GameImplementors::Create<IGateVictoryLike>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->Kind(), 1);
    // An interface without an implementor is not an error: the lookup gives an empty optional and
    // Create gives a null pointer, which callers have to check.
    EXPECT_FALSE(GameImplementors::FindImplementationForType<IOtherLike>());
    EXPECT_FALSE(GameImplementors::Create<IOtherLike>());
    // The registry is static, so it is emptied here both to check that Create then gives null and
    // to leave nothing behind for later tests.
    GameImplementors::Reset();
    EXPECT_FALSE(GameImplementors::Create<IGateVictoryLike>());
}

TEST(GameImplementorsTest, GameViewsWithoutAProviderIsACallerError) {
    // Clears any provider an earlier test may have left in the static state. With one still set,
    // the call below might not throw.
    GameViews::Reset();
    struct NoHandle : IViewHandle {
        std::any Handle() const override { return {}; }
    } handle;
    EXPECT_THROW(GameViews::CloseView(handle), std::logic_error);
}

}  // namespace
}  // namespace saga_core_test
