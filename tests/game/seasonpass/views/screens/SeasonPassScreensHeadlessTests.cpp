// The season's screens drawn by the toolkit's rasteriser from the shipped bundle templates, as the
// game shows them: a player must see each screen's panel and every button on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/seasonpass/views/extensions/SeasonPassViewExtensions.h"
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "game/seasonpass/views/widgets/SeasonPassRewardsWidget.h"
#include "tests/ui/toolkit/ClearedToolkitState.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanelBase.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace seasonscreens_headless_test {
namespace {

namespace SP = VantrelModules::SeasonPass;

// Each test gets its own engine with all the component classes registered. Show turns a shipped
// template into an open view, and PixelUnder turns an object into one colour of the drawn frame.
// The tests decide that something was drawn by comparing such colours, so no reference image is
// needed.
class SeasonPassScreensFrames : public ::testing::Test {
protected:
    SeasonPassScreensFrames() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(540, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        engine::RegisterRenderingComponents(engine.registry());
        SP::RegisterSeasonPassRewardsWidgetComponents(engine.registry());
        SP::RegisterSeasonPassScreenComponents(engine.registry());
        Fablewick::SeasonPass::RegisterSeasonPassViewExtensionComponents(engine.registry());
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        engine.Step();
    }

    // The screen made from its template and shown as the season's controllers show it.
    OmbrelUI::UIView* Show(const std::string& name) {
        // A file that cannot be opened leaves the text empty, and that empty text then goes to
        // Parse like any other.
        std::ifstream in(std::filesystem::path(BUBBLES_DATA_DIR) / "Bundles/season-pass/Screens" / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        const std::optional<engine::AssetValue> description = engine::AssetValue::Parse(text.str());
        EXPECT_TRUE(description) << name;
        // A fatal gtest assertion cannot be used in a function that returns a value. The checks
        // here therefore only record the failure, and the explicit return keeps the empty
        // description from being dereferenced. Callers must test the result for null.
        if (!description) return nullptr;
        // The template is registered under the bare screen name, which is the name Instantiate
        // looks up next.
        engine.RegisterTemplate(name, *description);
        auto* view = engine.Instantiate<OmbrelUI::UIView>(name);
        EXPECT_NE(view, nullptr) << name;
        if (!view) return nullptr;
        manager->ShowViewInstance(*view);
        // Sixty frames pass before the caller draws, so the picture is not taken in the frame in
        // which the view was opened.
        for (int i = 0; i < 60; ++i) engine.Step();
        return view;
    }

    // The colour of the frame under the middle of `object`.
    static toolkit_test::Rgb PixelUnder(const engine::Texture2D& frame, engine::GameObject& object) {
        const engine::Vector3 at = toolkit_test::OnScreen(object);
        return toolkit_test::ColourAt(frame, at.x, at.y);
    }

    // Members are destroyed in reverse order, so this one is built before the engine and outlives
    // it.
    toolkit_test::ClearedToolkitState toolkitState;
    engine::Engine engine;
    OmbrelUI::UIViewManager* manager = nullptr;
};

// Each screen's panel differs from what lies behind it, and each of its buttons shows on the panel.
TEST_F(SeasonPassScreensFrames, EveryScreenDrawsItsPanelAndItsButtons) {
    // All eight screens run through one engine, one after the other. Each is closed before the
    // next opens, so that a frame is meant to hold one screen at a time.
    for (const char* name : {"SeasonPassEndedView", "SeasonPassIntroView", "SeasonPassInfoView", "SeasonPassPointsInfoView",
                             "SeasonPassPurchaseRewardView", "SeasonPassUpdateToPlayView", "SeasonPassBuyPassView", "SeasonPassReminderView"}) {
        SCOPED_TRACE(name);
        OmbrelUI::UIView* view = Show(name);
        ASSERT_NE(view, nullptr);
        const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
        engine::Transform* panel = view->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        // This one pixel at the panel's middle is the reference colour for every button below.
        const auto under = PixelUnder(*frame, *panel->gameObject());
        // The three channels are added up, so a near-black pixel counts as nothing drawn: (10, 10,
        // 10) gives 30 and fails, while (20, 20, 20) gives 60 and passes.
        EXPECT_GT(std::get<0>(under) + std::get<1>(under) + std::get<2>(under), 40) << "the panel draws nothing";
        int buttons = 0;
        for (OmbrelUI::UIButton* button : view->gameObject()->GetComponentsInChildren<OmbrelUI::UIButton>(false)) {
            SCOPED_TRACE(button->gameObject()->name());
            // The comparison is exact, so a difference in a single channel is enough. A button
            // whose middle has the same colour as the panel's middle would count as not drawn.
            EXPECT_NE(PixelUnder(*frame, *button->gameObject()), under) << "the button draws nothing on the panel";
            ++buttons;
        }
        // Without this count, a template with no buttons would skip the loop and pass unchecked.
        EXPECT_GT(buttons, 0);
        view->Close(0);
        for (int i = 0; i < 60; ++i) engine.Step();
    }
}

// Every item shows the shipped coin; its amount reads "x<amount>".
class CoinIcons final : public widgets::IInventoryDisplayHelper {
public:
    // The item is ignored, so the icon test does not depend on which item ids have artwork of
    // their own.
    void SetSpriteForItem(OmbrelUI::UISprite& sprite, const economy::InventoryItem&) override { sprite.SetSpriteName("IconCoin"); }
    std::string GetFormattedQuantity(const economy::ItemAmount& amount) override { return "x" + std::to_string(amount.Amount); }
};

// Fields other than the id and the amount keep their defaults, so these are plain inventory items.
SP::SeasonPassItemRewardData Reward(std::string itemId, int amount) {
    SP::SeasonPassItemRewardData reward;
    reward.ItemId = std::move(itemId);
    reward.Amount = amount;
    return reward;
}

// The ended season lists what its claim gives: the coins and unlimited lives in one row, the other
// items three to a row, each on a card with its icon and amount, over the screen's panel.
TEST_F(SeasonPassScreensFrames, TheEndedSeasonListsItsRewardsAsCardsInRows) {
    // A dynamic_cast of null is null, so a screen that failed to load and a view of the wrong
    // class both stop at the assertion below.
    auto* view = dynamic_cast<SP::SeasonPassEndedView*>(Show("SeasonPassEndedView"));
    ASSERT_NE(view, nullptr);
    SP::ISeasonPassRewardsWidget* widget = view->SeasonPassRewardsWidget();
    ASSERT_NE(widget, nullptr);
    // Every reward in this test is an inventory item, so the two collaborators for special rewards
    // are left null and only the display helper is given.
    SP::SeasonPassRewardsWidgetScrollListController controller(nullptr, std::make_shared<CoinIcons>(), nullptr);
    // The two Coin entries merge into 100 + 50 = 150 and share the first row with UnlimitedLives
    // 30. Bomb, Paintbrush and Swap fill the second row in the order given, and Fireball is left
    // alone in the third.
    controller.Initialize(*widget, {Reward("Coin", 100), Reward("Bomb", 1), Reward("UnlimitedLives", 30), Reward("Paintbrush", 2), Reward("Coin", 50),
                                    Reward("Swap", 3), Reward("Fireball", 4)});
    for (int i = 0; i < 5; ++i) engine.Step();

    auto* list = view->gameObject()->GetComponentInChildren<OmbrelUI::UIListPanelBase>();
    ASSERT_NE(list, nullptr);
    engine::Transform* rows = list->ScrollRoot();
    std::vector<std::vector<std::string>> amounts;
    for (int row = 0; row < rows->childCount(); ++row) {
        // The reference from emplace_back holds only until the next one is added, so it is used
        // within this pass of the loop and not kept.
        std::vector<std::string>& texts = amounts.emplace_back();
        for (OmbrelUI::UILabel* label : rows->GetChild(row)->gameObject()->GetComponentsInChildren<OmbrelUI::UILabel>(true)) texts.push_back(label->Text());
    }
    EXPECT_EQ(amounts, (std::vector<std::vector<std::string>>{{"x150", "x30"}, {"x1", "x2", "x3"}, {"x4"}}));

    // The box shows the first two rows; each of their cards draws its coin and its amount, side by side.
    const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
    const auto panel = PixelUnder(*frame, *view->transform()->Find("Panel")->gameObject());
    for (int row = 0; row < 2; ++row) {
        // Starting at -1 does two jobs. The first icon must lie beyond x = 99 and each later one
        // more than 100 to the right of the one before, and a value still negative after the loop
        // means that the row had no icon.
        float lastX = -1.0f;
        for (OmbrelUI::UISprite* icon : rows->GetChild(row)->gameObject()->GetComponentsInChildren<OmbrelUI::UISprite>(false)) {
            // Sprites with any other name are passed over, so only one position per card enters
            // the overlap check.
            if (icon->gameObject()->name() != "Icon") continue;
            SCOPED_TRACE("row " + std::to_string(row) + ", the card at " + std::to_string(toolkit_test::OnScreen(*icon->gameObject()).x));
            const auto coin = PixelUnder(*frame, *icon->gameObject());
            EXPECT_NE(coin, panel) << "the card's icon draws nothing";
            // The amount is found through the icon's parent, which ties each icon to the label on
            // the same card.
            engine::GameObject& quantity = *icon->transform()->parent()->Find("Quantity")->gameObject();
            // At least three different colours are needed across the strip from -40 to 40 around
            // the label's middle. A flat background would give just one.
            EXPECT_GT(toolkit_test::ColoursAcross(*frame, quantity, -40, 40), 2u) << "the amount draws no text";
            EXPECT_GT(toolkit_test::OnScreen(*icon->gameObject()).x, lastX + 100) << "the cards overlap";
            lastX = toolkit_test::OnScreen(*icon->gameObject()).x;
        }
        EXPECT_GE(lastX, 0.0f) << "row " << row << " shows no card";
    }
}

}  // namespace
}  // namespace seasonscreens_headless_test
