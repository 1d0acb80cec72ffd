// The offer screen from the shipped templates: the label style a showing gives each text, the
// price holders by way of payment, the screen by the offer's template, and the reward layout
// chosen by what the rewards hold.
#include <gtest/gtest.h>

#include <any>

#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/store/offers/screen/PriceFormatter.h"
#include "game/store/offers/screen/SpecialOfferViews.h"
#include "tests/game/store/offers/FlowFakes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"

namespace offers_test {
namespace {

using Style = OmbrelUI::UIFontStyle;

// This toolkit state is static and outlives a single engine. ScreenTest clears it both before and
// after each test, so no test sees a camera, settings or context left by another.
void ResetToolkit() {
    OmbrelUI::UICamera::ResetStaticState();
    OmbrelUI::UIProjectSettings::SetInstance(nullptr);
    OmbrelUI::UIToolkitContext::Reset();
}

// Needs no engine, since MakeLabelStyle works from its two arguments alone. The template's style
// may be null.
TEST(LabelStyle, TheOffersOverridesMakeANewStyleFromTheTemplatesOne) {
    Style plain;
    Style outlined;
    outlined.effect = Style::StyleEffect::Outline;
    outlined.strokeColor = {0.0f, 0.0f, 1.0f, 1.0f};
    outlined.strokeSize = {2.0f, 2.0f};
    outlined.fontSize = 40.0f;
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    struct Case {
        const char* what;
        const Style* from;
        SO::LabelConfigDTO label;
        Style::StyleEffect effect;
        engine::Vector2 strokeSize;
        engine::Vector2 shadowSize;
    };
    // Sets the stroke's colour and switches the shadow on, but gives no sizes; the sizes expected
    // in the table come from MakeLabelStyle.
    SO::LabelConfigDTO both;
    both.overrideStrokeColor = true;
    both.strokeColor = green;
    both.enableShadow = true;
    SO::LabelConfigDTO shadowOnly;
    shadowOnly.enableShadow = true;
    // An overridden stroke gets size 4 and an added shadow size 5. Without a stroke override the
    // template's stroke size of 2 stays, as the third row shows: outline 2 from the template,
    // shadow 5 from the label. Where neither side asks for an effect the size is 1.
    const Case cases[] = {
        {"stroke and shadow over a style without effects", &plain, both, Style::StyleEffect::ShadowAndOutline, {4, 4}, {5, 5}},
        {"no overrides keep the template's effects", &outlined, {}, Style::StyleEffect::Outline, {2, 2}, {1, 1}},
        {"a shadow joins the template's outline", &outlined, shadowOnly, Style::StyleEffect::ShadowAndOutline, {2, 2}, {5, 5}},
        {"no template style", nullptr, {}, Style::StyleEffect::None, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        const auto style = SO::MakeLabelStyle(c.from, c.label);
        EXPECT_EQ(style->effect, c.effect) << c.what;
        EXPECT_EQ(style->strokeSize, c.strokeSize) << c.what;
        EXPECT_EQ(style->shadowSize, c.shadowSize) << c.what;
        EXPECT_FALSE(style->gradient) << c.what;
        // The outlined template has a font size of 40, yet the result has 0: the style is built
        // afresh and takes over only the effect values, so it is no copy of the template.
        EXPECT_EQ(style->fontSize, 0.0f) << c.what << ": nothing else is taken over";
    }
    const auto stroked = SO::MakeLabelStyle(&plain, both);
    EXPECT_EQ(stroked->strokeColor, green);
    // The label names no shadow colour, so the shadow comes out opaque black.
    EXPECT_EQ(stroked->shadowColor, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    SO::LabelConfigDTO coloured;
    coloured.overrideColor = true;
    coloured.labelColor = red;
    // An overridden text colour lands in startColor, even though the gradient stays off.
    EXPECT_EQ(SO::MakeLabelStyle(&outlined, coloured)->startColor, red);
    // Without a stroke override the template's blue stroke is kept.
    EXPECT_EQ(SO::MakeLabelStyle(&outlined, {})->strokeColor, outlined.strokeColor);
}

// Runs the offers' module together with the shipped screen templates. The constructor calls Build
// itself, so a test here can schedule offers straight away but is too late to choose another
// texture loader or context.
class ScreenTest : public OffersTest {
public:
    ScreenTest() {
        // Comes before the registrations and Build, so that they start from a cleared toolkit.
        ResetToolkit();
        engine::Engine& engine = *device.running;
        // The shipped templates are read from this directory, so it has to be set before any of
        // them is instantiated.
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        SO::RegisterSpecialOfferViews(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        // Must precede Build, which would otherwise create the loader that goes through the
        // feature manager.
        textureLoader = std::make_shared<FixedTextureLoader>();
        Build();
    }
    // This body runs before the members are released and before the OffersTest destructor drops
    // the system, so the toolkit's state is cleared while the engine still exists.
    ~ScreenTest() override { ResetToolkit(); }

    // Cells from the shipped reward item.
    std::shared_ptr<SO::SpecialOfferRewardLayoutInformation> information = std::make_shared<SO::SpecialOfferRewardLayoutInformation>(
        [](const SOC::ItemAmount&) { return engine::Engine::Current().Instantiate("SpecialOffers/SpecialOfferRewardItem"); });
    std::shared_ptr<SO::TemplateAssetFactory> templates = std::make_shared<SO::TemplateAssetFactory>();
};

TEST_F(ScreenTest, TheRewardLayoutFollowsWhatTheRewardsHold) {
    // Takes the first n of the five ids with an amount of 1 each. The array has no more, so n must
    // not exceed 5.
    auto boosters = [](int n) {
        const char* ids[] = {"BoosterRainbow", "BoosterSuperQueue", "BoosterFinalPower", "BoosterShield", "BoosterSuperAim"};
        std::vector<SOC::ItemAmount> list;
        for (int i = 0; i < n; ++i) list.push_back({ids[i], 1});
        return list;
    };
    // `cells` counts kinds of booster, not their amounts, and coins get no cell. An empty `coins`
    // means that no coin text is checked.
    struct Case {
        const char* what;
        std::vector<SOC::ItemAmount> rewards;
        const char* layout;
        int columns;  // 0: no grid
        std::string coins;
        int cells;
    };
    // Formatted through the same localisation call instead of being spelt out, so the test does
    // not depend on how thousands are grouped.
    const std::string thousand = "[C] " + VantrelModules::Localization::L::FormatNumber(std::int32_t{1000});
    // In the first row two shields and one rainbow make two cells, not three, and the coins go to
    // the label. Five boosters need three columns where four fit in two.
    const Case cases[] = {
        {"coins and boosters", {{"Coin", 1000}, {"BoosterShield", 2}, {"BoosterRainbow", 1}}, "RewardLayoutBoostersAndCoins", 2, thousand, 2},
        {"five boosters", boosters(5), "RewardLayoutBoostersOnly", 3, "", 5},
        {"four boosters", boosters(4), "RewardLayoutBoostersOnly", 2, "", 4},
        {"coins alone", {{"Coin", 500}}, "RewardLayoutCoinsOnly", 0, "[C] 500", 0},
    };
    SO::RewardLayoutCreator creator(information, templates);
    for (const Case& c : cases) {
        SO::IRewardLayout* made = creator.Create(c.rewards);
        ASSERT_NE(made, nullptr) << c.what;
        auto* layout = dynamic_cast<SO::RewardLayout*>(made);
        ASSERT_NE(layout, nullptr) << c.what;
        // The object's name only has to contain the layout's name, so additions made when it is
        // instantiated do not matter.
        EXPECT_NE(layout->gameObject()->name().find(c.layout), std::string::npos) << c.what << ": " << layout->gameObject()->name();
        if (c.columns == 0) {
            EXPECT_FALSE(layout->grid) << c.what;
        } else {
            ASSERT_TRUE(layout->grid) << c.what;
            EXPECT_EQ(layout->grid->numColums, c.columns) << c.what;
            EXPECT_EQ(layout->grid->transform()->childCount(), c.cells) << c.what;
        }
        // A layout may lack the coin label only when no coins are expected. Asserting this first
        // keeps the next check from dereferencing null.
        ASSERT_TRUE(layout->coins || c.coins.empty()) << c.what;
        if (!c.coins.empty()) {
            EXPECT_EQ(layout->coins->Text(), c.coins) << c.what;
        }
    }
    try {
        // A reward that fits no layout must throw rather than return null; without the failure on
        // the next line, a call that returned normally would pass unnoticed.
        creator.Create({{"Life", 1}});
        ADD_FAILURE() << "lives fit no layout";
    } catch (const std::runtime_error& error) {
        // rfind with position 0 tests for a prefix. The rest of the message is left open except
        // that it must name the offending item.
        EXPECT_EQ(std::string(error.what()).rfind("Reward combination is not supported. Reward=", 0), 0u) << error.what();
        EXPECT_NE(std::string(error.what()).find("Life"), std::string::npos);
    }
}

TEST_F(ScreenTest, TheScreenComesFromTheOffersTemplateAndShowsThePriceHolderOfItsPayment) {
    ScheduleOffers({Scheduled("offer")});
    SO::SpecialOfferViewFactory factory(templates);
    auto* view = dynamic_cast<SO::SpecialOfferView*>(factory.CreateView(*OfferOf("offer"), SO::SpecialOfferTemplate::PricePositionToTheRight));
    ASSERT_NE(view, nullptr);
    // The suffix is the offer's analytics id, "spring" by default in OfferMeta, not its instance
    // id "offer".
    EXPECT_EQ(view->gameObject()->name(), "SpecialOfferView_spring");
    // Asserted together because the lines below dereference these template parts.
    ASSERT_TRUE(view->priceNewIapPivot && view->priceNewCoinsPivot && view->buyNow && view->dismissButton);

    SO::LabelConfigDTO price;
    price.text = "$1.99";
    view->SetupNewPrice(price);
    EXPECT_TRUE(view->priceNewIapPivot->activeSelf());
    EXPECT_FALSE(view->priceNewCoinsPivot->activeSelf());
    EXPECT_EQ(view->priceNewIapPivot->GetComponentInChildren<OmbrelUI::UILabel>(true)->Text(), "$1.99");
    // The label still carries "$1.99", but the type decides: a free offer hides both price
    // holders. The earlier call left the type unset and got the IAP holder.
    price.offerType = SOC::SpecialOfferTypeEnum::Free;
    view->SetupNewPrice(price);
    EXPECT_FALSE(view->priceNewIapPivot->activeSelf());
    EXPECT_FALSE(view->priceNewCoinsPivot->activeSelf());
    view->SetVisibilityOnDismissButton(false);
    EXPECT_FALSE(view->dismissButton->activeSelf());

    bool accepted = false;
    auto token = view->OnAcceptButtonClicked().Subscribe([&] { accepted = true; });
    view->AcceptButtonClicked();
    EXPECT_TRUE(accepted);

    EXPECT_NE(factory.CreateView(*OfferOf("offer"), SO::SpecialOfferTemplate::PricePositionOnBuyButton), nullptr);
    try {
        // The cast makes a value for which the factory has no view. It must throw, and the number
        // must appear in the message.
        factory.CreateView(*OfferOf("offer"), static_cast<SO::SpecialOfferTemplate>(7));
        ADD_FAILURE() << "a template without a view";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No view exists for template =7");
    }
}

TEST_F(ScreenTest, TheRewardViewShowsTheOffersRewardsAndClosesItselfWithZero) {
    ScheduleOffers({Scheduled("offer")});
    SO::SpecialOfferViewFactory factory(templates);
    auto* view = dynamic_cast<SO::SpecialOfferRewardView*>(factory.CreateRewardView(*OfferOf("offer")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject()->name(), "SpecialOfferRewardView_spring");
    auto* extension = view->gameObject()->GetComponent<SO::SpecialOfferRewardViewExtension>();
    ASSERT_TRUE(extension && extension->rewardGrid);
    // The default metadata holds coins and shields. Unlike the grid of the reward layout, this one
    // gives the coins a cell of their own.
    EXPECT_EQ(extension->rewardGrid->Slots().size(), 2u) << "a cell for each of the offer's rewards";

    // Moves the clock and the engine by the same amount, so code that reads either one sees the
    // same time pass.
    auto step = [&](float seconds) {
        device.clock->AdvanceSeconds(seconds);
        device.running->Step(seconds);
    };
    step(0.5f);
    EXPECT_FALSE(view->IsClosing()) << "the rewards are shown for a while first";
    step(0.5f);
    // The steps add up to 1.1 seconds. The view must still be open at 0.5 and closing by 1.1; the
    // small last step keeps the check off the exact one-second mark.
    step(0.1f);
    ASSERT_TRUE(view->IsClosing());
    // The cast demands exactly an int and throws for any other type, so the result's type is
    // checked along with its value.
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);

    // A view whose extension goes before its time is closed all the same.
    auto* early = dynamic_cast<SO::SpecialOfferRewardView*>(factory.CreateRewardView(*OfferOf("offer")));
    ASSERT_NE(early, nullptr);
    // No step follows, so the view must start closing during the destruction itself. Otherwise a
    // view that lost its extension would have nothing left to close it.
    device.running->DestroyImmediate(early->gameObject()->GetComponent<SO::SpecialOfferRewardViewExtension>());
    EXPECT_TRUE(early->IsClosing());
}

TEST_F(ScreenTest, TheRewardItemTemplateIsAnElementWithAnIconAndAnAmount) {
    OmbrelUI::UIElement* item = templates->CreateRewardItemTemplate();
    ASSERT_NE(item, nullptr);
    // The children are looked up by name, so renaming either one in the template breaks this test.
    EXPECT_NE(item->transform()->Find("Icon"), nullptr);
    EXPECT_NE(item->transform()->Find("Amount"), nullptr);
}

TEST_F(ScreenTest, ThePriceTextFollowsTheOffersKindOfPayment) {
    SO::PriceFormatter formatter(products);
    struct Case {
        SOC::SpecialOfferTypeEnum type;
        std::string iap;
        int coins;
        std::string text;
    };
    // Coins ignores the product and Free ignores both values. An IAP price is found by full or by
    // partial identifier: "offer_before" leads to the entry stored as "com.bubbles.offer_before",
    // and an identifier that already has the prefix works as well. An unknown or empty identifier
    // gives an empty text, not an error.
    const Case cases[] = {
        {SOC::SpecialOfferTypeEnum::Coins, "offer_small", 250, "[C] 250"},
        {SOC::SpecialOfferTypeEnum::Free, "offer_small", 250, "FREE"},
        {SOC::SpecialOfferTypeEnum::IAP, std::string(kStorePrefix) + "offer_small", 250, "$1.99"},
        {SOC::SpecialOfferTypeEnum::IAP, "offer_before", 0, "$4.99"},
        {SOC::SpecialOfferTypeEnum::IAP, "not_in_the_catalogue", 0, ""},
        {SOC::SpecialOfferTypeEnum::IAP, "", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(formatter.GetPrice(c.type, c.iap, c.coins), c.text) << static_cast<int>(c.type) << " " << c.iap;
    // A missing catalogue is refused at construction, not at the first price asked for.
    EXPECT_THROW(SO::PriceFormatter(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace offers_test
