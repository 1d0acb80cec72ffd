// The offer views' reward cells: the unlimited or plain template, the item's icon and its
// formatted quantity.
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/store/shop/RewardItemFactory.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

namespace shop_test {
namespace {

struct ShieldUnlimited final : Fablewick::IUnlimitedItemsProvider {
    bool IsUnlimitedType(const std::string& item) override { return item == "BoosterShield_Unlimited"; }
    // Returns the name unchanged, so this stub does not map an unlimited item to its plain one.
    std::string GetCorrespondingNonUnlimitedItem(const std::string& item) override { return item; }
    const std::vector<std::string>& GetItemsThatCouldBeUnlimited() override { return items; }
    // Held as a member because the getter above returns a reference to it.
    std::vector<std::string> items{"BoosterShield_Unlimited"};
};

std::shared_ptr<economy::InventoryItemMetaData> Meta(std::string icon, economy::QuantityFormat format) {
    auto meta = std::make_shared<economy::InventoryItemMetaData>();
    meta->iconSpriteName = std::move(icon);
    meta->quantityFormat = format;
    return meta;
}

TEST(RewardItemFactoryTest, ACellShowsTheItemsIconAndQuantityFromItsKindsTemplate) {
    engine::Engine engine;
    // The templates below name UISprite and UILabel, so these classes must be registered before a
    // cell is created from them.
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    // The unlimited cell carries a badge of its own.
    for (const auto& [name, badge] : {std::pair<std::string, std::string>{"SpecialOfferRewardItem", ""},
                                      {"SpecialOfferRewardUnlimitedItem", R"(, {"name": "Badge"})"}}) {
        // The badge text begins with its own comma, so it can be appended to the children array as
        // it is. An empty one leaves just the icon and the amount.
        auto text = engine::AssetValue::Parse(R"({"name": ")" + name + R"(", "children": [
            {"name": "Icon", "components": [{"class": "UISprite"}]}, {"name": "Amount", "components": [{"class": "UILabel"}]})" + badge + "]}");
        engine.RegisterTemplate("SpecialOffers/" + name, *text);
    }
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    // Only the two shield items get metadata. "Coin" is left without any on purpose, for the last
    // case.
    inventory->SetMetaData("BoosterShield", Meta("BoosterShieldIcon", economy::QuantityFormat::Units));
    inventory->SetMetaData("BoosterShield_Unlimited", Meta("BoosterShieldUnlimitedIcon", economy::QuantityFormat::Seconds));
    const VantrelModules::Shop::RewardItemFactory factory(inventory, std::make_shared<ShieldUnlimited>());
    struct Case {
        economy::ItemAmount item;
        bool unlimited;
        const char* icon;
        const char* amount;
    };
    // The format decides the text: 3 in Units reads "x3", and 3600 in Seconds reads "1h". The
    // coins have no format and show the bare 250.
    const Case cases[] = {
        {{"BoosterShield", 3}, false, "BoosterShieldIcon", "x3"},
        {{"BoosterShield_Unlimited", 3600}, true, "BoosterShieldUnlimitedIcon", "1h"},
        {{"Coin", 250}, false, "", "250"},  // no metadata: the plain number, the icon left as it was
    };
    for (const Case& c : cases) {
        engine::GameObject* cell = factory.CreateBoosterItem(c.item);
        ASSERT_NE(cell, nullptr) << c.item.ItemId;
        // Both kinds of cell carry this same name, whatever the template was called, so the name
        // does not tell them apart. The badge on the next line does.
        EXPECT_EQ(cell->name(), "RewardItemTemplate");
        EXPECT_EQ(cell->transform()->Find("Badge") != nullptr, c.unlimited) << c.item.ItemId;
        // The template's sprite has no name set, so the empty text expected for "Coin" means that
        // the factory did not touch the icon.
        EXPECT_EQ(cell->GetComponentInChildren<OmbrelUI::UISprite>()->SpriteName(), c.icon) << c.item.ItemId;
        EXPECT_EQ(cell->GetComponentInChildren<OmbrelUI::UILabel>()->Text(), c.amount) << c.item.ItemId;
        // The formatter can be called without a cell and must agree with the label.
        EXPECT_EQ(factory.GetFormattedAmount(c.item), c.amount) << c.item.ItemId;
    }
    // The cells stay in the engine's scene, where they can be found by name.
    EXPECT_NE(engine.Find("RewardItemTemplate"), nullptr);
}

}  // namespace
}  // namespace shop_test
