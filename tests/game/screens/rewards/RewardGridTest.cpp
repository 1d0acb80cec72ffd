// The reward grid: cells laid out per reward, where they are, and clearing them.
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "engine/storage/AssetJson.h"
#include "game/screens/rewards/RewardGrid.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace rewards_test {
namespace {

using rewards::RewardGrid;

class RewardGridTest : public RewardsTest {
protected:
    RewardGridTest() {
        auto cell = engine::AssetValue::Parse(R"({"name": "Cell", "components": [{"class": "UIElement"}, {"class": "RewardItem"}],
            "children": [{"name": "Icon", "components": [{"class": "UISprite"}]},
                         {"name": "Amount", "components": [{"class": "UILabel"}]}]})");
        engine.RegisterTemplate("Rewards/Cell", *cell);
        for (const auto& [item, format] : {std::pair{"Coin", economy::QuantityFormat::Units},
                                           std::pair{"UnlimitedLives", economy::QuantityFormat::Seconds}}) {
            auto meta = std::make_shared<economy::InventoryItemMetaData>();
            meta->iconSpriteName = std::string("icon_") + item;
            meta->quantityFormat = format;
            inventory->SetMetaData(item, meta);
        }
        engine::GameObject* root = Make("Grid");
        root->SetLayerRecursively(5);
        grid = root->AddComponent<RewardGrid>();
        grid->rewardItemTemplate = "Rewards/Cell";
        OmbrelUI::UIElement* area = MakeElement("Items", {400.0f, 90.0f}, root);
        grid->itemArea = area->gameObject()->AddComponent<OmbrelUI::UIGridLayout>();
    }
    void InitializeFour() {
        grid->Initialize(*inventory, {{"Coin", 250}, {"UnlimitedLives", 3600}, {"BoosterShield", 2}, {"Life", 1}}, true);
    }
    RewardGrid* grid = nullptr;
};

TEST_F(RewardGridTest, FourRewardsLayOutInFourColumnsOfNamedCellsOfTheAreasHeight) {
    InitializeFour();
    EXPECT_EQ(grid->ItemArea()->numColums, 4);
    ASSERT_EQ(grid->GetSlotItems().size(), 4u);
    EXPECT_FLOAT_EQ(grid->PreferredItemWidth(), 90.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        rewards::RewardItem* cell = grid->GetSlotItems()[i].RewardItem.Get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->gameObject()->name(), std::to_string(i));
        EXPECT_EQ(cell->transform()->parent(), grid->ItemArea()->transform());
        EXPECT_EQ(cell->gameObject()->layer(), 5);
        const engine::Vector2 size = OmbrelUI::UIElementExtensions::GetElementSize(cell);
        // Made a square of the area's height; the grid's layout then widens it to its column (400 / 4).
        EXPECT_FLOAT_EQ(size.y, 90.0f);
        EXPECT_FLOAT_EQ(size.x, 100.0f);
    }
    EXPECT_EQ(grid->GetSlotRewardItem("Coin")->Icon()->SpriteName(), "icon_Coin");
    EXPECT_TRUE(grid->GetSlotRewardItem("Coin")->Icon()->KeepAspect());
    EXPECT_EQ(grid->GetSlotRewardItem("Coin")->Label()->Text(), "x250");
    EXPECT_EQ(grid->GetSlotRewardItem("UnlimitedLives")->Label()->Text(), "1h");
    EXPECT_EQ(grid->GetSlotRewardItem("Life")->Label()->Text(), "1") << "an item without metadata shows its amount";
    // One row: the cells share a height and stand apart.
    const engine::Vector3 first = grid->GetSlotPosition("Coin"), last = grid->GetSlotPosition("Life");
    EXPECT_FLOAT_EQ(first.y, last.y);
    EXPECT_LT(first.x, last.x);
}

TEST_F(RewardGridTest, PositionsOfItemsNotInTheGridOrGoneAreZero) {
    InitializeFour();
    const engine::Vector3 missing = grid->GetSlotPosition("BoosterSuperAim");
    EXPECT_EQ(missing.x, 0.0f);
    EXPECT_EQ(missing.y, 0.0f);
    EXPECT_EQ(missing.z, 0.0f);
    EXPECT_EQ(grid->GetSlotRewardItem("BoosterSuperAim"), nullptr);
    grid->RemoveSlotItem("Coin");
    engine.Step(0.01f);
    EXPECT_EQ(grid->GetSlotRewardItem("Coin"), nullptr);
    EXPECT_EQ(grid->GetSlotItems().size(), 4u) << "the slot stays";
}

TEST_F(RewardGridTest, ClearDestroysTheCellsAndEmptySlotsHandsThemOver) {
    InitializeFour();
    grid->Clear();
    engine.Step(0.01f);
    EXPECT_EQ(grid->ItemArea()->transform()->childCount(), 0);
    EXPECT_EQ(grid->GetSlotItems().size(), 4u);

    RewardGrid* other = Make("Other")->AddComponent<RewardGrid>();
    other->rewardItemTemplate = "Rewards/Cell";
    other->itemArea = MakeElement("OtherItems", {200.0f, 50.0f}, other->gameObject())->gameObject()->AddComponent<OmbrelUI::UIGridLayout>();
    other->Initialize(*inventory, {{"Coin", 1}, {"Life", 2}}, false);
    EXPECT_EQ(other->ItemArea()->numColums, 3) << "the preset columns stay";
    rewards::RewardItem* cell = other->GetSlotRewardItem("Coin");
    other->EmptySlots();
    EXPECT_TRUE(other->GetSlotItems().empty());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace rewards_test
