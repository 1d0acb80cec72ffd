// The special offer's screens drawn by the toolkit's rasteriser from the shipped templates, filled
// as the offer's controller fills them: a player must see the artwork, the prices, the time left,
// the discount, the rewards and both buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/store/offers/screen/SpecialOfferViews.h"
#include "tests/game/store/offers/OfferFakes.h"
#include "tests/ui/toolkit/ClearedToolkitState.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace offers_frames_test {
namespace {

namespace SO = VantrelModules::SpecialOffers;

constexpr engine::Color32 kArtwork{40, 160, 200, 255};

class SpecialOfferScreenFrames : public ::testing::Test {
protected:
    SpecialOfferScreenFrames() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(540, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        engine::RegisterRenderingComponents(engine.registry());
        SO::RegisterSpecialOfferViews(engine.registry());
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        VantrelModules::Localization::L::SetRuntime(std::make_shared<offers_test::SourceTexts>());
        engine.Step();
    }
    ~SpecialOfferScreenFrames() override { VantrelModules::Localization::L::SetRuntime(nullptr); }

    // The screen made from `name` and filled as the controller fills a paid offer of 1000 coins and
    // two shields, then shown.
    SO::SpecialOfferView* Show(const std::string& name) {
        auto* view = engine.Instantiate<SO::SpecialOfferView>(name);
        EXPECT_NE(view, nullptr) << name;
        if (!view) return nullptr;
        auto artwork = std::make_shared<engine::Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) artwork->SetPixel(x, y, kArtwork);
        view->SetTexture(artwork);
        view->SetupNewPrice(Text("$2.99"));
        view->SetupOldPrice(Text("$4.99"));
        view->SetupBuyNow(Text("Buy Now"));
        view->SetupTimer(Text("29d 23h"));
        view->SetupReductionLabels(Text("40%"), Text(""));
        if (SO::IRewardLayout* layout = creator.Create({{"Coin", 1000}, {"BoosterShield", 2}})) view->SetRewardContent(*layout);
        manager->ShowViewInstance(*view);
        for (int i = 0; i < 60; ++i) engine.Step();
        return view;
    }
    static SO::LabelConfigDTO Text(std::string text) {
        SO::LabelConfigDTO label;
        label.text = std::move(text);
        return label;
    }
    // Where `path` under the view lies on the screen.
    static engine::Vector3 OnScreen(SO::SpecialOfferView& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? toolkit_test::OnScreen(*found->gameObject()) : engine::Vector3(-1, -1, 0);
    }

    toolkit_test::ClearedToolkitState toolkitState;
    engine::Engine engine;
    OmbrelUI::UIViewManager* manager = nullptr;
    std::shared_ptr<SO::TemplateAssetFactory> templates = std::make_shared<SO::TemplateAssetFactory>();
    SO::RewardLayoutCreator creator{std::make_shared<SO::SpecialOfferRewardLayoutInformation>(
                                        [](const VantrelModules::SpecialOffersCommon::ItemAmount&) {
                                            return engine::Engine::Current().Instantiate("SpecialOffers/SpecialOfferRewardItem");
                                        }),
                                    templates};
};

// The artwork fills the screen behind the rest, and each text and button draws on it: a line
// across its middle crosses more colours than the artwork's and one other.
TEST_F(SpecialOfferScreenFrames, TheArtworkStandsBehindEveryTextAndButton) {
    struct Case {
        const char* screen;
        std::vector<const char*> drawn;
    };
    const Case cases[] = {
        {"SpecialOffers/SpecialOfferPricePositionToTheRightView",
         {"TimeLeft", "PriceReductionLabel1", "PriceNewIapPivot/Label", "PriceOldIapPivot/Label", "BuyButton", "DismissButton"}},
        {"SpecialOffers/SpecialOfferPricePositionOnBuyButtonView",
         {"TimeLeft", "PriceReductionLabel1", "PriceNewIapPivot/Label", "PriceOldIapPivot/Label", "DismissButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        SO::SpecialOfferView* view = Show(c.screen);
        ASSERT_NE(view, nullptr);
        const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
        const toolkit_test::Rgb artwork{int(kArtwork.r), int(kArtwork.g), int(kArtwork.b)};
        // Left of the middle, where nothing is written.
        const engine::Vector3 middle = OnScreen(*view, "Texture");
        EXPECT_EQ(toolkit_test::ColourAt(*frame, middle.x - 100, middle.y), artwork) << "the artwork is not drawn";
        std::vector<std::string> drawn(c.drawn.begin(), c.drawn.end());
        drawn.push_back("RewardLayoutPivot/" + view->transform()->Find("RewardLayoutPivot")->GetChild(0)->gameObject()->name() + "/Coins");
        for (const std::string& path : drawn) {
            SCOPED_TRACE(path);
            const engine::Vector3 at = OnScreen(*view, path);
            EXPECT_GT(toolkit_test::ColoursAlong(*frame, at.x - 18, at.x + 18, at.y), 2u) << "nothing is drawn there over the artwork";
        }
        view->Close(0);
        for (int i = 0; i < 60; ++i) engine.Step();
    }
}

}  // namespace
}  // namespace offers_frames_test
