// The widgets inside views shown by the view manager: a slide-in view made from a template, and
// coins that outlive the view that gave them.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/widgets/animators/ViewAnimatorSlideIn.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace widgets_test {
namespace {

class WidgetsInViewsTest : public toolkit_test::ViewsTest {
protected:
    // As a member of the derived class this is built after the base that holds the engine and
    // destroyed before it, so the shared widget state is registered and cleared while the engine
    // exists.
    ScopedWidgetState state{engine};
};

TEST_F(WidgetsInViewsTest, ASlideInViewFromATemplateComesInFromItsEdgeAndPopsItsButtons) {
    auto table = std::make_shared<CurveSetTable>();
    widgets::ViewAnimatorCurveSet set;
    set.name = "Slide";
    set.In = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f);
    set.Out = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f);
    // Both scale curves stay at zero, which means no squashing, so the panel keeps its scale and
    // just its position moves.
    set.InScale = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 0.0f);
    set.OutScale = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 0.0f);
    table->sets.push_back(set);
    // The table has to be in place before the view is shown, because the animator looks up its
    // curve by name when the view is about to appear.
    widgets::IViewAnimatorCurveSets::SetCurrent(table);
    // Enums are stored as numbers in the template: mode 2 is read back as Left below. The wobble
    // is turned off so that the button comes to a standstill at its resting scale.
    AddTemplate("ViewA", "{}", R"([{"name": "Panel", "position": [30, 40, 0],
        "components": [{"class": "ViewAnimatorSlideIn", "fields": {"mode": 2, "curveId": "Slide", "delay": 0.1}}],
        "children": [{"name": "Play", "components": [{"class": "UIButton"}, {"class": "AnimatedButton", "fields": {"constantWobble": false}}]}]}])");
    UseViewTable({"ViewA"});
    auto shown = manager->ShowView<toolkit_test::ViewA>();
    engine::GameObject* panel = engine.Find("Panel");
    ASSERT_NE(panel, nullptr);
    auto* animator = panel->GetComponent<widgets::ViewAnimatorSlideIn>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->mode, widgets::ViewAnimatorSlideIn::Mode::Left);
    ASSERT_TRUE(animator->curve.has_value());
    // The position the animator remembers as its own is the reference, and the panel has to end
    // the slide there.
    const engine::Vector3 place = animator->orgLocalPos;

    float leftmost = place.x;
    // 90 frames are 1.5 s, enough for the 0.1 s delay, the 0.3 s slide and the button's pop. The
    // smallest x is kept because the panel is back in place by the end.
    for (int i = 0; i < 90; ++i) {
        engine.Step(1.0f / 60.0f);
        leftmost = std::min(leftmost, panel->transform()->localPosition().x);
    }
    EXPECT_LT(leftmost, place.x - 100.0f);
    ExpectVector(panel->transform()->localPosition(), place);
    auto* button = panel->GetComponentInChildren<widgets::AnimatedButton>();
    ASSERT_NE(button, nullptr);
    ExpectVector(button->transform()->localScale(), widgets::AnimatedButton::kRestingScale, 0.0f);
}

TEST_F(WidgetsInViewsTest, CoinsOfAViewThatIsGoneMoveToTheTopLayer) {
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    auto coin = engine::AssetValue::Parse(R"({"name": "Coin", "components": [{"class": "UISprite"}]})");
    // The template is registered under the same path the animator gets as coinPrefab below, and
    // its UISprite class has to be known to the registry first.
    engine.RegisterTemplate("Coins/Coin", *coin);
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
    auto below = manager->ShowView<toolkit_test::ViewA>();
    auto giver = manager->ShowView<toolkit_test::ViewB>();
    Frames(30);
    const int belowLayer = LayerOf(below->View())->CameraLayer;
    const int giverLayer = LayerOf(giver->View())->CameraLayer;
    // With both views on one layer the move of the coins could not be told from staying, so the
    // test stops here if the layers are equal.
    ASSERT_NE(belowLayer, giverLayer);

    engine::GameObject* host = Make("Coins");
    // The coins are to start on the giver's layer, which the check after the first step of the
    // wait confirms.
    host->SetLayer(giverLayer);
    auto* animator = host->AddComponent<widgets::CoinsAnimator>();
    animator->coinPrefab = "Coins/Coin";
    animator->destination = Make("Counter")->transform();
    animator->GiveCoins({0, 0, 0}, 3, 1.0f);
    Frames(20);
    ASSERT_FALSE(animator->Coins().empty());
    auto* view = dynamic_cast<OmbrelUI::UIView*>(giver->View());
    ASSERT_NE(view, nullptr);
    Driven wait(animator->WaitForCoinsAndChangeLayerIfNeeded(view));
    // The first step takes the coroutine to its first wait. It runs on a manual fiber, so it moves
    // on just when stepped here. While the view lives the coins keep their layer.
    wait.Step();
    for (const auto& c : animator->Coins()) EXPECT_EQ(c->layer(), giverLayer);

    // Destroying the view while coins are still in flight is the case under test. The pointer is
    // not used by the test after this.
    engine.Destroy(view->gameObject());
    std::vector<int> layersSeen;
    for (int i = 0; i < 200 && wait.Running(); ++i) {
        engine.Step(1.0f / 60.0f);
        wait.Step();
        // Layers are read after the coroutine's step, so a change made in this frame is seen in
        // it. Coins disappear as they arrive, so the last entry comes from the last frame that
        // still had one.
        for (const auto& c : animator->Coins()) layersSeen.push_back(c->layer());
    }
    EXPECT_FALSE(wait.Running());
    ASSERT_FALSE(layersSeen.empty());
    EXPECT_EQ(layersSeen.back(), LayerOf(manager->GetTopLayerView())->CameraLayer);
    EXPECT_NE(layersSeen.back(), giverLayer);
}

TEST_F(WidgetsInViewsTest, AViewObtainsTheCurrencyOverlayWithItsBarInsideTheSafeArea) {
    // The safe area starts 40 units up the y axis. It is set before the views are made, and the
    // element has to report the same 40 further down.
    engine.screen().safeAreaOverride = engine::Rect(0, 40, 640, 880);
    AddTemplate("ViewA");
    AddTemplate("CurrencyOverlay", R"({"blockOtherViews": false})", R"([{"name": "Safe", "position": [5, 55, 0],
        "components": [{"class": "UISafeAreaElement"}],
        "children": [{"name": "CoinBar", "components": [{"class": "UIButton"}, {"class": "CoinsButton"}]}]}])");
    UseViewTable({"ViewA", "CurrencyOverlay"});
    // The table names every class as the tests' own.
    OmbrelUI::RegisterView<widgets::CurrencyOverlay>(engine.registry(), "CurrencyOverlay", "Tests.CurrencyOverlay");
    auto shown = manager->ShowView<toolkit_test::ViewA>();
    Frames(2);
    auto* user = static_cast<OmbrelUI::UIView*>(shown->View());
    widgets::CurrencyOverlay* overlay = user->ObtainOverlay<widgets::CurrencyOverlay>();
    ASSERT_NE(overlay, nullptr);
    engine::GameObject* safe = engine.Find("Safe");
    ASSERT_NE(safe, nullptr);
    // Its x is the element's own layout's; the overlay sets only y.
    EXPECT_FLOAT_EQ(safe->transform()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(safe->GetComponent<OmbrelUI::UISafeAreaElement>()->SafeAreaRect.y, 40.0f);
    EXPECT_EQ(manager->FindOverlay<widgets::CurrencyOverlay>(), overlay);
    user->ReleaseOverlay<widgets::CurrencyOverlay>();
    Frames(2);
}

}  // namespace
}  // namespace widgets_test
