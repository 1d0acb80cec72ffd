// The reward tooltip: one item per amount in a box sized to them, or one name.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "engine/storage/AssetJson.h"
#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "game/screens/widgets/frames/RewardTooltip.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace widgets_test {
namespace {

// Icons named after the item, quantities as "×n".
class NamingDisplayHelper : public widgets::IInventoryDisplayHelper {
public:
    // The icon name carries the item, so a test can tell from the sprite alone which item was
    // drawn: "Coin" gives "icon_Coin".
    void SetSpriteForItem(OmbrelUI::UISprite& sprite, const economy::InventoryItem& item) override { sprite.SetSpriteName("icon_" + item); }
    // Uses the plain letter x, so an amount of 250 reads "x250".
    std::string GetFormattedQuantity(const economy::ItemAmount& itemAmount) override { return "x" + std::to_string(itemAmount.Amount); }
};

// Builds a tooltip by hand: a pivot holding the item grid, the box and the name label. Initialize
// fills it either from a list of amounts or from a single name, and the tests read the result back
// from the scene.
class RewardTooltipTest : public WidgetsTest {
protected:
    RewardTooltipTest() {
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        // The template names its components by class, so the toolkit's types are registered first.
        // It sets no layer, so a layer found on a created item must come from the tooltip.
        engine.RegisterTemplate("Tooltip/Item", *engine::AssetValue::Parse(R"({"name": "Item", "components": [{"class": "UIElement"}],
            "children": [{"name": "Icon", "components": [{"class": "UISprite"}]}, {"name": "Qty", "components": [{"class": "UILabel"}]}]})"));
        engine::GameObject* root = Make("Tooltip");
        root->SetLayerRecursively(6);
        tooltip = root->AddComponent<widgets::RewardTooltip>();
        tooltip->tooltipPivot = Make("Pivot", root);
        tooltip->rewardItemPrefab = "Tooltip/Item";
        tooltip->rewardLayout = MakeElement("Items", {40.0f, 30.0f}, tooltip->tooltipPivot.Get())->gameObject()->AddComponent<OmbrelUI::UIGridLayout>();
        OmbrelUI::UIElement* box = MakeElement("Box", {40.0f, 64.0f}, tooltip->tooltipPivot.Get());
        // Three different coordinates let the tests see which ones a placement changes and which
        // it leaves alone.
        box->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        tooltip->boxSprite = box->gameObject()->AddComponent<OmbrelUI::UISprite>();
        tooltip->tooltipLabel = Make("Name", tooltip->tooltipPivot.Get())->AddComponent<OmbrelUI::UILabel>();
    }
    // Reads the grid's children in order, whether active or not, so the result also shows the
    // order in which the items were laid out.
    std::vector<engine::GameObject*> Items() const {
        std::vector<engine::GameObject*> items;
        engine::Transform* layout = tooltip->rewardLayout->transform();
        for (int i = 0; i < layout->childCount(); ++i) items.push_back(layout->GetChild(i)->gameObject());
        return items;
    }

    NamingDisplayHelper helper;
    widgets::RewardTooltip* tooltip = nullptr;
};

// The widths in these tests fit 50 per item plus 5: three items give 3 * 50 + 5 = 155. The box is
// then placed at x = -(155 / 2 + 10) = -87.5.
TEST_F(RewardTooltipTest, ThreeItemsMakeABox155WideAndPlaceItAtMinus87AndAHalfWhenAsked) {
    EXPECT_FALSE(tooltip->ReadyToShow());
    tooltip->Show();
    EXPECT_FALSE(tooltip->IsAnimating()) << "an empty tooltip does not open";

    tooltip->controlXposition = true;
    tooltip->Initialize(helper, {{"Coin", 250}, {"Life", 2}, {"BoosterShield", 1}});
    EXPECT_TRUE(tooltip->ReadyToShow());
    EXPECT_FALSE(tooltip->tooltipPivot->activeSelf()) << "hidden at once";
    EXPECT_FALSE(tooltip->tooltipLabel->gameObject()->activeSelf());
    EXPECT_EQ(tooltip->boxSprite->Size(), engine::Vector2(155.0f, 64.0f));
    EXPECT_FLOAT_EQ(OmbrelUI::UIElementExtensions::GetElementSize(tooltip->rewardLayout.Get()).x, 155.0f);
    // Placement replaces x and y, here 1 and 2, but keeps the depth of 3.
    ExpectVector(tooltip->boxSprite->transform()->localPosition(), {-87.5f, 0.0f, 3.0f});

    const std::vector<engine::GameObject*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    const char* icons[] = {"icon_Coin", "icon_Life", "icon_BoosterShield"};
    const char* quantities[] = {"x250", "x2", "x1"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The items hang below the pivot, which is inactive at this point, so these lookups have
        // to find components on inactive objects too.
        EXPECT_EQ(items[i]->GetComponentInChildren<OmbrelUI::UISprite>(true)->SpriteName(), icons[i]);
        EXPECT_EQ(items[i]->GetComponentInChildren<OmbrelUI::UILabel>(true)->Text(), quantities[i]);
        EXPECT_EQ(items[i]->layer(), 6);
    }
}

TEST_F(RewardTooltipTest, ASecondInitializeReplacesTheFirstsItemsAndTheNameFormReplacesThemAll) {
    tooltip->Initialize(helper, {{"Coin", 250}, {"Life", 2}, {"BoosterShield", 1}});
    tooltip->Initialize(helper, {{"BoosterSuperAim", 4}});
    ASSERT_EQ(Items().size(), 1u) << "the first items are gone at once";
    EXPECT_EQ(Items()[0]->GetComponentInChildren<OmbrelUI::UISprite>(true)->SpriteName(), "icon_BoosterSuperAim");
    // One item: 1 * 50 + 5 = 55. The height stays at the 64 the box was built with.
    EXPECT_EQ(tooltip->boxSprite->Size(), engine::Vector2(55.0f, 64.0f));
    // Without controlXposition the box stays where it is.
    ExpectVector(tooltip->boxSprite->transform()->localPosition(), {1.0f, 2.0f, 3.0f});
    // A frame passes so that any removal put off to its end has happened; the new item must not go
    // with the old ones.
    engine.Step(0.01f);
    EXPECT_EQ(Items().size(), 1u);

    tooltip->tooltipLabel->SetSize({120.0f, 20.0f});
    tooltip->Initialize("Super aim");
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(tooltip->tooltipLabel->gameObject()->activeSelf());
    EXPECT_EQ(tooltip->tooltipLabel->Text(), "Super aim");
    // Compared with the label's size after the call, not with the 120 set above, so the check
    // holds even if setting the text resizes the label.
    EXPECT_FLOAT_EQ(tooltip->boxSprite->Size().x, tooltip->tooltipLabel->Size().x + 5.0f);
    EXPECT_FLOAT_EQ(tooltip->boxSprite->Size().y, 64.0f);
}

}  // namespace
}  // namespace widgets_test
