// The shipped out-of-moves view made from its template: its setters reach the template's parts,
// its buttons raise the view's events, the extension hides the level information while a
// consequence shows, and a level context replaces the continue information.
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/headless/PlaySupport.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/continues/PlayLevelControllersFactory.h"
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "tests/game/flow/continues/ContinueFakes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace continues_test {
namespace {

using namespace VantrelModules::PuzzleCore::LevelPlaying;

// Makes the real view inside a headless engine and checks it from both ends. Setters are called on
// the view and read back from child objects found by path, while clicks on child buttons are read
// back as raised events or shop openings. The fixture prepares the engine and registers the
// component types before it creates the view, because the template is built from them.
// ElementDisplay only wraps a UI element, so that a test can hand the view a level context. No
// controller or fiber takes part, so each effect is visible right after its call.
class ElementDisplay final : public ILevelContextDisplay {
public:
    explicit ElementDisplay(OmbrelUI::UIElement* element) : element(element) {}
    OmbrelUI::UIElement* UIElement() const override { return element; }
    // Borrowed, not owned: the element lives on an object of the engine.
    OmbrelUI::UIElement* element;
};

class OutOfMovesViewTest : public ::testing::Test {
protected:
    OutOfMovesViewTest() {
        board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
        auto& registry = engine.registry();
        OmbrelUI::RegisterUIToolkitComponents(registry);
        widgets::RegisterGameWidgetsComponents(registry);
        VantrelModules::PlayLevel::RegisterQuitConsequencesComponents(registry);
        RegisterGameFlowLevelComponents(registry);
        RegisterGameFlowContinuesComponents(registry);
        // The cast gives null if the template's root is not this view, which is why each test
        // first asserts that view is set.
        view = dynamic_cast<OutOfMovesView*>(OutOfMovesAssetModel().CreateOutOfMovesView());
    }
    // Paths are relative to the view's root; a missing part gives null.
    engine::GameObject* Part(const std::string& path) const {
        engine::Transform* found = view->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    // Needs a path that exists and carries a UILabel, since neither lookup is checked.
    std::string Text(const std::string& path) const { return Part(path)->GetComponent<OmbrelUI::UILabel>()->Text(); }

    engine::Engine engine;
    // Not owned: the view is a component inside the engine declared above.
    OutOfMovesView* view = nullptr;
};

TEST_F(OutOfMovesViewTest, TheSettersReachTheTemplatesParts) {
    ASSERT_NE(view, nullptr);
    view->SetDescriptionText("Get 10 more bubbles to finish the level!");
    view->SetGoalsLeft("2/5");
    view->SetContinueTitleAndPrice("Keep Playing 900[C]");
    view->SetAdsNumberOfMoves("+5");
    view->SetAdButtonTitle("Free Bubbles [A]");
    view->SetAdButtonLoadingTitle("Loading...");
    EXPECT_EQ(Text("ContinueInfo/Description"), "Get 10 more bubbles to finish the level!");
    EXPECT_EQ(Text("ContinueInfo/GoalsLeft"), "2/5");
    EXPECT_EQ(Text("ContinueInfo/BuyButton/Price"), "Keep Playing 900[C]");
    EXPECT_EQ(Text("AdsPivot/AdButton/Moves"), "+5");
    EXPECT_EQ(Text("AdsPivot/AdButton/Primary/Label"), "Free Bubbles [A]");
    EXPECT_EQ(Text("AdsPivot/AdButton/Loading/Label"), "Loading...");
    // The pivot is the price label's object, not the button around it.
    EXPECT_EQ(view->GetPurchaseButtonPivot(), Part("ContinueInfo/BuyButton/Price"));

    // Running both values shows that the two pivots swap each way and that exactly one is active
    // at a time.
    for (const bool special : {true, false}) {
        view->SetSpecialContinuePivot(special);
        EXPECT_EQ(Part("ContinueInfo/SpecialContinue")->activeSelf(), special);
        EXPECT_EQ(Part("ContinueInfo/NormalContinue")->activeSelf(), !special);
    }
    // The whole pivot is switched, so the button, its labels and its spinner disappear together.
    view->SetAdsButtonVisibility(false);
    EXPECT_FALSE(Part("AdsPivot")->activeSelf());
    view->SetAdsButtonVisibility(true);
    EXPECT_TRUE(Part("AdsPivot")->activeSelf());

    auto* button = Part("AdsPivot/AdButton")->GetComponent<widgets::ButtonWithSpinner>();
    // The first argument is availability, the second the spinner: unavailable and still loading.
    view->SetAdButtonAvailable(false, true);
    EXPECT_TRUE(button->Disabled());
    EXPECT_TRUE(Part("AdsPivot/AdButton/Spinner")->activeSelf());
    // Called while the spinner is on, to show that a cooldown turns it off yet keeps the button
    // disabled.
    view->SetAdButtonInCooldown();
    EXPECT_TRUE(button->Disabled());
    EXPECT_FALSE(Part("AdsPivot/AdButton/Spinner")->activeSelf());
    // Becoming available also swaps the loading face for the primary one, which the disabled
    // states above leave to this call to prove.
    view->SetAdButtonAvailable(true, false);
    EXPECT_FALSE(button->Disabled());
    EXPECT_TRUE(Part("AdsPivot/AdButton/Primary")->activeSelf());
    EXPECT_FALSE(Part("AdsPivot/AdButton/Loading")->activeSelf());
}

TEST_F(OutOfMovesViewTest, EachButtonRaisesItsEvent) {
    ASSERT_NE(view, nullptr);
    // One shared list for all three events catches a button wired to the wrong event as well as
    // one that raises twice.
    std::vector<std::string> raised;
    auto buy = view->BuyButtonClicked().Subscribe([&] { raised.push_back("buy"); });
    auto dismiss = view->DismissButtonClicked().Subscribe([&] { raised.push_back("dismiss"); });
    auto watch = view->WatchAdButtonClicked().Subscribe([&] { raised.push_back("watch"); });
    for (const char* path : {"ContinueInfo/BuyButton", "DismissButton", "AdsPivot/AdButton"})
        Part(path)->GetComponent<OmbrelUI::UIButton>()->OnClick();
    EXPECT_EQ(raised, (std::vector<std::string>{"buy", "dismiss", "watch"}));
}

TEST_F(OutOfMovesViewTest, TheExtensionHidesTheLevelInfoWhileAConsequenceShows) {
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->ConsequencesView().ConsequencesContainer(), nullptr);
    // Called directly on the extension. The two handlers have to mirror each other, or the level
    // information would stay hidden after the consequence is gone.
    view->ConsequencesView().HandleConsequencesShown();
    EXPECT_FALSE(Part("LevelInfo")->activeSelf());
    view->ConsequencesView().HandleConsequencesHidden();
    EXPECT_TRUE(Part("LevelInfo")->activeSelf());
}

TEST_F(OutOfMovesViewTest, AnAddedLevelContextReplacesTheContinueInformation) {
    ASSERT_NE(view, nullptr);
    // With an empty container the call must change nothing, or the player would see neither a
    // context nor the continue information.
    view->HandleLevelContextShown();
    EXPECT_TRUE(Part("ContinueInfo")->activeSelf()) << "nothing was added";
    engine::GameObject* display = engine.CreateGameObject("Progress");
    auto* element = display->AddComponent<OmbrelUI::UIElement>();
    // The display starts as a loose object outside the view; the parent check at the end shows
    // that it was moved under the level context's place.
    view->LevelContextContainer().AddLevelContextDisplay(std::make_shared<ElementDisplay>(element));
    view->HandleLevelContextShown();
    EXPECT_FALSE(Part("ContinueInfo")->activeSelf());
    EXPECT_EQ(display->transform()->parent(), Part("LevelInfo/LevelContext")->transform());
}

TEST_F(OutOfMovesViewTest, TheCoinButtonOpensTheShopOnlyWhileTheViewHasFocus) {
    ASSERT_NE(view, nullptr);
    engine::GameObject* overlayObject = engine.CreateGameObject("CurrencyOverlay");
    auto* overlay = overlayObject->AddComponent<widgets::CurrencyOverlay>();
    engine::GameObject* coins = engine.CreateGameObject("Coins");
    coins->transform()->SetParent(overlayObject->transform(), false);
    auto* button = coins->AddComponent<OmbrelUI::UIButton>();
    // The overlay is put together by hand here, so its coin button is set before the overlay
    // appears.
    overlay->coinButton = coins->AddComponent<widgets::CoinsButton>();
    overlay->ViewDidAppear();
    auto shop = std::make_shared<RecordingShopViews>();
    view->SetShopViews(shop);
    // Handed over before the view has focus; having an overlay alone must not make the coin button
    // work.
    view->currencyOverlay = overlay;

    button->OnClick();
    EXPECT_TRUE(shop->opened.empty()) << "no focus yet";
    view->ViewGotFocus();
    button->OnClick();
    EXPECT_EQ(shop->opened, std::vector<int>{0}) << "the shop, with no coins needed";
    view->ViewLostFocus();
    button->OnClick();
    EXPECT_EQ(shop->opened.size(), 1u);
    // Focus is given back first, so that the silent click below is due to the view disappearing
    // and not to the focus lost earlier.
    view->ViewGotFocus();
    view->ViewDidDisappear();
    EXPECT_EQ(view->currencyOverlay, nullptr);
    button->OnClick();
    EXPECT_EQ(shop->opened.size(), 1u) << "gone with the view";
}

}  // namespace
}  // namespace continues_test
