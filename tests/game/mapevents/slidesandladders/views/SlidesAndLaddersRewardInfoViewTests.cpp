// The reward information view over the run's event: it shows the event's rewards to its grid and
// keeps the time left current, refreshed once a second of real time.
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"
#include "tests/support/BracketLocalization.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace snl_info_test {

using namespace snl_test;
using VantrelModules::Foundation::ManagerRepository;

class SaveNothing final : public SNL::ISlidesAndLaddersSave {
public:
    void Save() override {}
};

// Takes the place of the template's reward grid and keeps every list it is given, so a second,
// unwanted Initialize would show as an extra entry.
class Rewards final : public engine::Behaviour, public SNL::IReward {
public:
    void Initialize(const std::vector<ItemAmount>& rewards) override { shown.push_back(rewards); }
    std::vector<std::vector<ItemAmount>> shown;
};

// The feature manager's own engine comes first; the test's engine, made after it, is the current one.
class SlidesAndLaddersRewardInfoViewTest : public features_test::ManagerTest {
public:
    // The order matters here: the event is offered and activated on the manager first, then the
    // test's engine is made, then the types and components are registered for it, and only then is
    // the view manager created.
    SlidesAndLaddersRewardInfoViewTest() {
        game::ItemAmount::Describe(types.registry.Get());
        SNL::RegisterSlidesAndLaddersTypes(types.registry.Get());
        SNL::SlidesAndLaddersHandlerServices services;
        services.featureManager = manager;
        services.levelDatabase = std::make_shared<FakeLevels>(levels::testing::MakeDatabase({}, "SlidesAndLadders"), std::set<int>{});
        services.save = std::make_shared<SaveNothing>();
        services.config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
        services.userSettings = settings;
        handler = std::make_shared<SNL::SlidesAndLaddersHandler>(services);
        manager->ServerTimeUpdated(1000);
        manager->RegisterFeatureHandlers({handler});
        auto feature = Feature("snl-1", "slides-and-ladders", 100, 1000 + 7200);
        feature->MetaData = VantrelModules::JSON::MiniJSON::jsonDecode(R"({"Rewards":[{"Type":"Coin","Amount":100}]})").asHashtable();
        feature->MetaVersion = 1;
        Offer({feature});
        // The event is already running when a test starts, so the view has rewards and an end time
        // to show.
        manager->ActivateFeature(*handler);

        engine = std::make_unique<engine::Engine>();
        // The engine shares the device's clock, so one AdvanceSeconds call moves the time for
        // both.
        engine->SetDeviceClock(device.clock);
        // Held in an optional because it needs the engine, which does not exist until the line
        // above.
        widgets.emplace(*engine);
        // After the widgets' state, which starts with none of them.
        game::ItemAmount::Describe(core::reflection::Registry::Current());
        // The types were described above in the manager's registry. This is the current one, used
        // from here on, and it needs them as well.
        SNL::RegisterSlidesAndLaddersTypes(core::reflection::Registry::Current());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        // The repository is static. It is emptied first so that nothing from an earlier test
        // remains, then given this manager, because the view is shown without being handed the
        // event.
        ManagerRepository::Reset();
        ManagerRepository::Register(manager, core::reflection::TypeOf<VantrelModules::FeatureManager::FeatureManager>());
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        engine->screen().SetResolution(640, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine->registry());
        SNL::RegisterSlidesAndLaddersEventViewComponents(engine->registry());
        // Registered under the name of the grid's component, so a template naming that class gets
        // the recorder. It has to be in place before the view is shown.
        engine->registry().Register<Rewards>("SlidesAndLaddersRewardInfoGrid");
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        // One frame after the view manager is created, before any test adds a view to it.
        engine->Step();
    }
    ~SlidesAndLaddersRewardInfoViewTest() override {
        // The repository lets go of the manager first. The widget state then goes before the
        // engine it was built on, and the handler goes after the engine whose views may use it.
        ManagerRepository::Reset();
        widgets.reset();
        engine.reset();
        handler.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    std::shared_ptr<SNL::SlidesAndLaddersHandler> handler;
    std::unique_ptr<engine::Engine> engine;
    std::optional<widgets_test::ScopedWidgetState> widgets;
    // Not owned here. It is valid only while the engine is, so it must not be used after the
    // engine is reset.
    OmbrelUI::UIViewManager* viewManager = nullptr;
};

TEST_F(SlidesAndLaddersRewardInfoViewTest, TheViewShowsTheEventsRewardsAndKeepsItsTimeLeftCurrentOnceASecond) {
    // Set before the view is shown, because the grid is expected to receive its list once. The
    // added reward must come ahead of the event's own 100 coins.
    handler->InstanceCustomData()->AddedChestRewards = {Item("Life", 2)};
    viewManager->AddViewFromResources(std::string(SNL::SlidesAndLaddersRewardInfoView::TemplatePath), false);
    auto state = viewManager->ShowView<SNL::SlidesAndLaddersRewardInfoView>(OmbrelUI::ViewParameters{std::any(true)});
    ASSERT_TRUE(state) << "no shipped template";
    SNL::SlidesAndLaddersRewardInfoView* view = state->View();
    engine->Step(0.1f);
    auto* rewards = view->GetComponent<Rewards>();
    ASSERT_NE(rewards, nullptr);
    // The outer list has one entry, so this checks a single Initialize call as well as the merged
    // order.
    EXPECT_EQ(rewards->shown, (std::vector<std::vector<ItemAmount>>{{Item("Life", 2), Item("Coin", 100)}}));
    ASSERT_TRUE(view->timeLeftLabel);
    const std::string first = view->timeLeftLabel->Text();
    EXPECT_EQ(first, handler->GetTimeLeftAsText());

    // Moves the device clock by a minute without running a frame. The handler's text changes at
    // once while the label keeps the old one, which makes the refresh visible.
    device.clock->AdvanceSeconds(60);
    ASSERT_NE(handler->GetTimeLeftAsText(), first);
    // With the 0.1 step taken after showing the view, eight more make 0.9 seconds, just under the
    // refresh interval. The three steps further down bring it to 1.2, just past it.
    for (int i = 0; i < 8; ++i) engine->Step(0.1f);
    EXPECT_EQ(view->timeLeftLabel->Text(), first) << "not before a second has passed";
    for (int i = 0; i < 3; ++i) engine->Step(0.1f);
    EXPECT_EQ(view->timeLeftLabel->Text(), handler->GetTimeLeftAsText());

    view->Continue();
    // Closing may take several frames, so up to six seconds are played, stopping as soon as the
    // view is closed.
    for (int i = 0; i < 60 && !state->IsClosed(); ++i) engine->Step(0.1f);
    // The fallback of -1 differs from 1, so a view that closes without a result, or not at all,
    // cannot pass.
    EXPECT_EQ(state->ResultOr(-1), 1) << "Continue closes with 1";
}

}  // namespace snl_info_test
