// The module's own payouts on screen: the default reward flow grants before it shows the chest to
// claim, a claim opens the chest once with input off and closes the view; a slide's reward view
// runs the game's flight; each view closes at once without an extension.
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersDefaultRewardFlow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/util/random/SeededRandom.h"

#include "engine/scene/Transform.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersRewardViews.h"
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace snl_views_test {

using namespace snl_test;
using widgets_test::Driven;

// What the extensions saw; each animation runs until the test lets it end.
struct Seen {
    // Entries are appended in call order and the tests compare the whole list, so one extra,
    // missing or reordered call fails them.
    std::vector<std::string> calls;
    // One flag ends both animations, since both wait in ChestOpening::Wait. While it stays false,
    // a payout that plays an animation cannot finish.
    bool release = false;
};
// The engine creates the extensions from a template by class name, so a test cannot hand them its
// log. The fixture points this at its own log while it lives and sets it back to null afterwards.
Seen* seen = nullptr;

// Stands in for the chest's animation. The view drives it through IRewardAnimation, and each call
// leaves an entry in the log, so a test can pause between the claim and the closing.
class ChestOpening final : public engine::Behaviour, public SNL::IRewardAnimation {
public:
    Fibers::Coroutine Animate() override {
        // Animate is a plain function that returns a coroutine, so the entry is logged at the call
        // itself and not on the first resume.
        seen->calls.push_back("Animate");
        return Wait();
    }
    void Initialize(const std::vector<ItemAmount>& rewards) override {
        // Logs the count and the first item's id: one Coin reward gives "Initialize 1 Coin". An
        // empty list gives "Initialize 0", because the id is read only when there is one.
        seen->calls.push_back("Initialize " + std::to_string(rewards.size()) + (rewards.empty() ? "" : " " + rewards[0].ItemId));
    }
    void PlaySound() override { seen->calls.push_back("PlaySound"); }
    // Static, so that SlideFlight can return the same wait. It reads the shared pointer on each
    // resume and must not be resumed once the fixture has cleared it.
    static Fibers::Coroutine Wait() {
        while (!seen->release) co_yield nullptr;
    }
};

// The counterpart for a slide's reward view. It shares the log and the release flag with
// ChestOpening, but has no Initialize: the rewards arrive with Animate.
class SlideFlight final : public engine::Behaviour, public SNL::ISlidesRewardAnimation {
public:
    Fibers::Coroutine Animate(std::vector<ItemAmount> rewards, VantrelModules::PuzzleGame::MapStreaming::MapStreamer*, int preSlideIndex, int currentIndex,
                              int chestIndex) override {
        // The entry keeps the arguments in order, so swapped indices would show: one reward, a
        // slide from 7 to 2 and chest 19 give "Animate 1 7 2 19". The map streamer is left out of
        // the entry.
        seen->calls.push_back("Animate " + std::to_string(rewards.size()) + " " + std::to_string(preSlideIndex) + " " + std::to_string(currentIndex) +
                              " " + std::to_string(chestIndex));
        return ChestOpening::Wait();
    }
    void PlaySound() override { seen->calls.push_back("PlaySound"); }
};

class SlidesAndLaddersRewardViewsTest : public toolkit_test::ViewsTest {
protected:
    SlidesAndLaddersRewardViewsTest() {
        seen = &log;
        // Templates are read from the shipped data folder, so the tests run against the real
        // layouts and their part names.
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        SNL::RegisterSlidesAndLaddersViewComponents(engine.registry());
        // These names must equal the class names passed to WithExtension, since the template's
        // component entry is matched to a type by name.
        engine.registry().Register<ChestOpening>("TestChestOpening");
        engine.registry().Register<SlideFlight>("TestSlideFlight");
        // The three sources pay different items or amounts, so a recorded grant shows which path
        // it took: 30 Coin for a level's chest, 1 Life for a slide, 100 Coin for the final chest.
        config->value->LevelRewards = {Item("Coin", 30)};
        config->value->SlidesRewards = {Item("Life", 1)};
        meta->value->Rewards = {Item("Coin", 100)};
        SNL::SlidesAndLaddersRewardServices services;
        services.featureRewards = std::make_shared<SNL::SlidesAndLaddersRewards>(data, meta, config, map, random);
        services.inventory = inventory;
        services.config = config;
        services.rewardFlow = std::make_shared<SNL::SlidesAndLaddersDefaultRewardFlow>();
        services.slideRewards = std::make_shared<SNL::SlidesAndLaddersSlideRewardsOnScreen>();
        services.random = random;
        // The services are moved into the controller, so all of them must be filled in before this
        // line.
        controller = std::make_unique<SNL::SlidesAndLaddersRewardController>(std::move(services));
    }
    ~SlidesAndLaddersRewardViewsTest() override {
        // The log is a member and dies after this body, so the global pointer is cleared first.
        // Input is global as well: a test that stops while a view has it off would otherwise leave
        // it off for the next one.
        seen = nullptr;
        OmbrelUI::UICamera::EnableInput();
    }

    // The shipped template with the test's extension on its root, under the shipped name.
    void WithExtension(std::string_view templatePath, const std::string& extensionClass) {
        std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/Templates/" + std::string(templatePath) + ".json");
        // An ASSERT in a helper returns from the helper only. The calling test goes on with the
        // unpatched template and fails at its own checks.
        ASSERT_TRUE(file) << templatePath;
        std::stringstream text;
        text << file.rdbuf();
        std::string json = text.str();
        // The first match is taken for the root's component list, so the root's list has to come
        // before that of any child in the text.
        const std::size_t components = json.find("\"components\": [");
        ASSERT_NE(components, std::string::npos);
        // The entry goes in front of the existing ones and brings its own comma, so the list must
        // already hold at least one component.
        json.insert(components + std::string("\"components\": [").size(), "{\"class\": \"" + extensionClass + "\"},");
        auto description = engine::AssetValue::Parse(json);
        ASSERT_TRUE(description);
        // Registered under the shipped path, which is the one the view is loaded by. This has to
        // happen before the view is first shown.
        engine.RegisterTemplate(std::string(templatePath), *description);
    }
    template <class View>
    View* Shown() {
        return dynamic_cast<View*>(manager->FindView(typeid(View)));
    }
    static engine::GameObject* Part(engine::Component* view, const char* path) {
        engine::Transform* found = view->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    // Calls the button's handler directly instead of sending a touch, so the tap arrives even
    // while input is off. That is how a second claim can be tried at all.
    static void TapClaim(SNL::SlidesAndLaddersRewardView* view) {
        engine::GameObject* claim = view->ClaimButton ? view->ClaimButton->GetInstance() : nullptr;
        ASSERT_NE(claim, nullptr);
        claim->GetComponentInChildren<OmbrelUI::UIButton>(true)->OnClick();
    }

    widgets_test::ScopedWidgetState widgetState{engine};
    Seen log;
    // A fixed seed keeps each run the same. The rewards and the controller draw from this one
    // sequence.
    std::shared_ptr<VantrelModules::Random::SeededRandom> random = std::make_shared<VantrelModules::Random::SeededRandom>(3);
    // The test and the controller share these holders, so a change made through value is seen by
    // both.
    std::shared_ptr<Held<SNL::SlidesAndLaddersInstanceCustomData>> data = std::make_shared<Held<SNL::SlidesAndLaddersInstanceCustomData>>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersMetaData>> meta = std::make_shared<Held<SNL::SlidesAndLaddersMetaData>>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersConfig>> config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
    // Level 4, the first of the three in the set, is the one whose grant is expected to carry
    // "snlChestReward1".
    std::shared_ptr<FakeLevels> map = std::make_shared<FakeLevels>(levels::testing::MakeDatabase({}, "SlidesAndLadders"), std::set<int>{4, 9, 15});
    std::shared_ptr<RecordingInventory> inventory = std::make_shared<RecordingInventory>();
    std::unique_ptr<SNL::SlidesAndLaddersRewardController> controller;
};

TEST_F(SlidesAndLaddersRewardViewsTest, AChestIsGrantedBeforeItShowsAndOneClaimOpensItWithInputOffThenCloses) {
    // The template has to be patched before the payout starts, because the flow creates the view
    // from it.
    WithExtension(SNL::SlidesAndLaddersRewardView::TemplatePath, "TestChestOpening");
    Driven payout(controller->CheckForLevelRewards(4));
    payout.RunFrames(engine, 5);
    // Checked before any tap: the items are already in the inventory while the chest still waits
    // for its claim. The count is checked again at the end, so the claim adds no second grant.
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(inventory->granted[0].analyticsId, "snlChestReward1");
    EXPECT_EQ(inventory->granted[0].items, std::vector<ItemAmount>{Item("Coin", 30)});
    auto* view = Shown<SNL::SlidesAndLaddersRewardView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    EXPECT_EQ(log.calls, std::vector<std::string>{"Initialize 1 Coin"});
    EXPECT_TRUE(view->ClaimButton->gameObject()->activeSelf());
    EXPECT_FALSE(view->ClaimButtonDisabled->gameObject()->activeSelf());

    // Both taps come without a frame between them, so the view has to refuse the second one from
    // its own state.
    TapClaim(view);
    TapClaim(view);
    payout.RunFrames(engine, 10);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Initialize 1 Coin", "Animate", "PlaySound"})) << "a second tap starts nothing";
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_FALSE(view->ClaimButton->gameObject()->activeSelf());
    EXPECT_TRUE(view->ClaimButtonDisabled->gameObject()->activeSelf());
    EXPECT_TRUE(payout.Running()) << "the flow waits for the view";

    log.release = true;
    payout.RunFrames(engine, 120);
    EXPECT_FALSE(payout.Running());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(inventory->granted.size(), 1u);
}

TEST_F(SlidesAndLaddersRewardViewsTest, WithoutAnExtensionTheClaimClosesAtOnceAndTheCallbackComesWhenTheViewAppeared) {
    // Declared before the payout, so the counter outlives the coroutine whose callback refers to
    // it.
    int appeared = 0;
    Driven payout(controller->AddFeatureRewardsToInventory([&appeared] { ++appeared; }));
    payout.RunFrames(engine, 60);
    auto* view = Shown<SNL::SlidesAndLaddersRewardView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    EXPECT_EQ(appeared, 1);
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(inventory->granted[0].analyticsId, "snlFinalChestReward");
    EXPECT_EQ(inventory->granted[0].items, std::vector<ItemAmount>{Item("Coin", 100)});
    // The release flag stays false here, so the payout can end only if the view waits for no
    // animation.
    TapClaim(view);
    payout.RunFrames(engine, 120);
    EXPECT_FALSE(payout.Running());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(appeared, 1);
}

TEST_F(SlidesAndLaddersRewardViewsTest, ASlidesRewardFliesWithInputOffAndTheViewClosesAfterItsSound) {
    WithExtension(SNL::SlidesAndLaddersSlidesRewardView::TemplatePath, "TestSlideFlight");
    Driven slide(controller->AddSlideRewardsToFeatureRewards(7, 2, 19));
    slide.RunFrames(engine, 5);
    // The item is already stored for the final chest while the flight is still waiting.
    EXPECT_EQ(data->value->AddedChestRewards, std::vector<ItemAmount>{Item("Life", 1)});
    ASSERT_NE(Shown<SNL::SlidesAndLaddersSlidesRewardView>(), nullptr) << "no shipped template";
    EXPECT_EQ(log.calls, std::vector<std::string>{"Animate 1 7 2 19"});
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    log.release = true;
    slide.RunFrames(engine, 120);
    EXPECT_FALSE(slide.Running());
    // The sound follows the end of the flight here. The chest view differs: its PlaySound is
    // logged right after Animate, before the release.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Animate 1 7 2 19", "PlaySound"}));
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_TRUE(inventory->granted.empty()) << "a slide's reward waits for the final chest";
}

TEST_F(SlidesAndLaddersRewardViewsTest, WithoutAnExtensionASlidesRewardViewClosesAtOnce) {
    Driven slide(controller->AddSlideRewardsToFeatureRewards(7, 2, 19));
    slide.RunFrames(engine, 120);
    EXPECT_FALSE(slide.Running());
    EXPECT_TRUE(manager->HasViewInStaticPool(typeid(SNL::SlidesAndLaddersSlidesRewardView))) << "the view was shown";
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(SlidesAndLaddersRewardViewsTest, DimmingFadesTheBackgroundAndHidesItOnceUnseen) {
    manager->AddViewFromResources(std::string(SNL::SlidesAndLaddersSlidesRewardView::TemplatePath), false);
    auto state = manager->ShowView<SNL::SlidesAndLaddersSlidesRewardView>();
    ASSERT_TRUE(state) << "no shipped template";
    SNL::SlidesAndLaddersSlidesRewardView* view = state->View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->dimmedBackground.Get(), nullptr);
    OmbrelUI::UISprite* background = view->dimmedBackground.Get();
    // The background starts hidden, so the first case also shows that dimming activates it.
    EXPECT_FALSE(background->gameObject()->activeSelf());
    struct Case {
        float from, to;
        bool activeAtEnd;
    };
    // Both cases run on the same view, so the fade to zero starts from the background that the
    // first case left active.
    for (const Case c : {Case{0.0f, 0.8f, true}, Case{0.5f, 0.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        view->StartDimming(0.3f, c.from, c.to);
        // Forty steps of 1/60 second are about 0.67 seconds, more than twice the fade's 0.3.
        for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60.0f);
        EXPECT_NEAR(background->Alpha(), c.to, 1e-4f);
        EXPECT_EQ(background->gameObject()->activeSelf(), c.activeAtEnd);
    }
}

}  // namespace snl_views_test
