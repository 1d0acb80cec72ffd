// The cross-promotion side map button over the shipped template: its image follows the presentable
// interstitial ad, the interstitial requirements hide it, one tap opens that interstitial and
// hides the button for good; the module registers its provider only when cross promotion runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ads/crosspromotion/sidebutton/InterstitialSideMapButton.h"
#include "tests/game/ads/crosspromotion/rewarded/RewardedVideoFakes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace side_button_test {

namespace XPS = VantrelModules::SideButtonsAreaForCrossPromotion;
namespace CPI = VantrelModules::CrossPromotion::Interstitials;
using rewarded_test::FakeAd;
using rewarded_test::HeldAdRetriever;

// Checks a map button that advertises an interstitial, with fakes for the ad, the presenter and
// the interstitial's view. The provider under test builds one controller from them; its
// VisibilityChecker then follows the held ad and the requirement switch, brings the image up to
// date when the button may show, and answers whether it does. A tap ends at the recording view
// controller, which notes the context it was opened with. The last test covers the builder, which
// adds a provider to the registry when it is given a retriever and a controller factory.
class SwitchedPresenter final : public VantrelModules::Ads::IInterstitialPresenter {
public:
    void Register(std::shared_ptr<VantrelModules::Ads::IInterstitialProvider>) override {}
    bool IsInterstitialAvailable() override { return false; }
    void RegisterRequirement(std::shared_ptr<VantrelModules::Ads::IInterstitialRequirement>) override {}
    void RequestInterstitial() override {}
    Fibers::Coroutine ShowInterstitial() override { return {}; }
    // The one answer a test can change; the other methods return fixed values or do nothing.
    bool InterstitialRequirementsAreMet() override { return requirementsMet; }
    Fibers::Coroutine FetchAndShowInterstitial(int) override { return {}; }
    int TotalInterstitialsShown() override { return 0; }
    bool requirementsMet = true;
};

// Writes into a list owned jointly with the factory, so a test can read what was opened without
// getting hold of the view controller itself. It returns true each time, as if the view had
// opened.
class RecordingViewController final : public CPI::IInterstitialViewController {
public:
    explicit RecordingViewController(std::shared_ptr<std::vector<std::string>> shows) : shows(std::move(shows)) {}
    bool ShowViewIfPossible(const CPI::AdGroupContext& context) override {
        shows->push_back(context.ToString());
        return true;
    }
    Fibers::Coroutine WaitForClose() override { return {}; }
    std::shared_ptr<std::vector<std::string>> shows;
};

// made counts the view controllers handed out, and all of them share the one shows list.
class RecordingControllers final : public CPI::IInterstitialControllerFactory {
public:
    std::shared_ptr<CPI::IInterstitialViewController> CreateViewController() override {
        ++made;
        return std::make_shared<RecordingViewController>(shows);
    }
    std::shared_ptr<std::vector<std::string>> shows = std::make_shared<std::vector<std::string>>();
    int made = 0;
};

class InterstitialSideMapButtonTest : public ::testing::Test {
public:
    InterstitialSideMapButtonTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        XPS::RegisterSideButtonsAreaForCrossPromotionComponents(engine.registry());
    }
    // Gives null unless the provider makes exactly one controller, so callers assert the result
    // before use. The provider is local and is gone by the time the controller is used.
    std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController> MakeController() {
        XPS::SideMapButtonControllerProvider provider(retriever, controllers, std::make_shared<XPS::WidgetFactory>(std::make_shared<XPS::Assets::AssetModel>()),
                                                      presenter);
        auto made = provider.CreateButtonControllers();
        return made.size() == 1 ? made.front() : nullptr;
    }
    // Null when the button is missing or of another type, has no texture quad, or shows no
    // texture. Callers compare the pointers, so a new image means another texture object, not
    // different pixels.
    static std::shared_ptr<engine::Texture> Shown(XPS::InterstitialSideMapButtonController& controller) {
        auto* button = dynamic_cast<XPS::InterstitialSideMapButton*>(controller.Button());
        return button && button->textureQuad ? button->textureQuad->Material()->mainTexture() : nullptr;
    }

    engine::Engine engine;
    std::shared_ptr<HeldAdRetriever> retriever = std::make_shared<HeldAdRetriever>();
    std::shared_ptr<RecordingControllers> controllers = std::make_shared<RecordingControllers>();
    std::shared_ptr<SwitchedPresenter> presenter = std::make_shared<SwitchedPresenter>();
};

TEST_F(InterstitialSideMapButtonTest, TheImageFollowsThePresentableAdAndTheRequirementsHideTheButton) {
    auto adA = std::make_shared<FakeAd>(0, 1.0);
    auto adB = std::make_shared<FakeAd>(0, 1.0);
    auto adC = std::make_shared<FakeAd>(0, 1.0);
    retriever->ad = adA;
    auto made = MakeController();
    ASSERT_NE(made, nullptr);
    auto& controller = dynamic_cast<XPS::InterstitialSideMapButtonController&>(*made);
    EXPECT_NE(Shown(controller), nullptr) << "the current ad's image from the start";
    EXPECT_EQ(controller.CurrentPromotionAd(), adA);

    // Each row starts from the state the previous one left, so their order matters. In row three
    // ad C arrives while the requirements fail and B's image stays; C's image appears in row four.
    // In row five the ad is gone but C's image is kept, so A in row six counts as new.
    const struct {
        const char* what;
        bool requirementsMet;
        std::shared_ptr<FakeAd> ad;
        bool visible;
        bool newImage;
    } steps[] = {
        {"the same ad: the image stays", true, adA, true, false},
        {"another ad: its image at the next check", true, adB, true, true},
        {"requirements failing: hidden with the last image", false, adC, false, false},
        {"requirements met again", true, adC, true, true},
        {"the ad gone: hidden, the image kept", true, nullptr, false, false},
        {"a different ad arrives: its image shows", true, adA, true, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Read before the switches change; the image is compared again after VisibilityChecker,
        // since that call is what brings it up to date.
        const auto before = Shown(controller);
        presenter->requirementsMet = step.requirementsMet;
        retriever->ad = step.ad;
        EXPECT_EQ(controller.VisibilityChecker({}), step.visible);
        EXPECT_EQ(Shown(controller) != before, step.newImage);
    }
    EXPECT_EQ(controller.GetSideMapButtonInstance(), dynamic_cast<VantrelModules::SideMapButtons::ISideMapButton*>(controller.Button()));
}

TEST_F(InterstitialSideMapButtonTest, OneTapOpensTheInterstitialAndTheButtonStaysHiddenEvenForANewAd) {
    retriever->ad = std::make_shared<FakeAd>(0, 1.0);
    auto made = MakeController();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(controllers->made, 1) << "a view controller of its own";
    EXPECT_TRUE(made->VisibilityChecker({}));
    engine.Step(0.02f);  // the button starts and listens to its UI button
    auto* button = dynamic_cast<XPS::InterstitialSideMapButton*>(made->GetSideMapButtonInstance());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Side(), VantrelModules::SideMapButtons::AreaSide::Right);
    button->GetComponent<OmbrelUI::UIButton>()->OnClick();
    EXPECT_EQ(*controllers->shows, std::vector<std::string>{"MainMapButton"});
    EXPECT_FALSE(made->VisibilityChecker({}));
    // A fresh ad object rules out that the button stays hidden merely because the tapped ad is
    // remembered.
    retriever->ad = std::make_shared<FakeAd>(0, 1.0);
    EXPECT_FALSE(made->VisibilityChecker({})) << "hidden for the run";
}

TEST_F(InterstitialSideMapButtonTest, TheModuleRegistersItsProviderOnlyOverABuiltInterstitialSide) {
    const struct {
        const char* what;
        bool crossPromotionBuilt;
        std::size_t providers;
    } cases[] = {{"cross promotion composed", true, 1}, {"cross promotion switched off", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new registry for each row, so the providers of one do not add to the count of the
        // next.
        auto registry = std::make_shared<VantrelModules::SideMapButtons::SideMapButtonControllerProviderRegistry>();
        XPS::SideButtonsAreaForCrossPromotionSystemBuilder builder(c.crossPromotionBuilt ? retriever : nullptr,
                                                                  c.crossPromotionBuilt ? controllers : nullptr, presenter, registry);
        // Build returns an object in either case; it is the registry that shows whether a provider
        // was added.
        EXPECT_NE(builder.Build(), nullptr);
        ASSERT_EQ(registry->Providers().size(), c.providers);
        // front() needs a non-empty list, and the second row leaves it empty.
        if (c.providers) { EXPECT_EQ(registry->Providers().front()->CreateButtonControllers().size(), 1u); }
    }
}

}  // namespace side_button_test
