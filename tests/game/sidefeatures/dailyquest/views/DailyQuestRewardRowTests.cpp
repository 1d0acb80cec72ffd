// A daily quest reward row made from a template: the amount as a plain number and the icon from
// the item's metadata, through the game's inventory display helper.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "engine/storage/AssetJson.h"
#include "game/inventory/core/InventoryDisplayHelper.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestRewardRow.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestSagaView.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <memory>

namespace dailyquest_views_test {
namespace {

namespace DQ = VantrelModules::DailyQuest;

// The format given here tells the display helper how an amount would be written, which matters
// only for showing that the row does not follow it.
std::shared_ptr<economy::InventoryItemMetaData> MetaData(const std::string& icon, economy::QuantityFormat format) {
    auto meta = std::make_shared<economy::InventoryItemMetaData>();
    meta->iconSpriteName = icon;
    meta->quantityFormat = format;
    return meta;
}

class DailyQuestRewardRowTest : public widgets_test::WidgetsTest {
protected:
    // The registrations come first because the template below names its components by class, and
    // those names are resolved through the engine's registry. Metadata is set for two items only:
    // "Mystery", used in the first test, deliberately has none.
    DailyQuestRewardRowTest() {
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        DQ::RegisterDailyQuestViewComponents(engine.registry());
        // The icon starts as "Placeholder", so a row that leaves its icon alone can be told from
        // one that sets it.
        auto row = engine::AssetValue::Parse(R"({"name": "RewardRow", "components": [{"class": "DailyQuestRewardRow"}], "children": [
            {"name": "Icon", "components": [{"class": "UISprite", "fields": {"mSpriteName": "Placeholder"}}]},
            {"name": "Label", "components": [{"class": "UILabel"}]}]})");
        engine.RegisterTemplate("Tests/RewardRow", *row);
        inventory->SetMetaData(economy::InventoryItem("Coin"), MetaData("CoinIcon", economy::QuantityFormat::Units));
        inventory->SetMetaData(economy::InventoryItem("BoosterShield_Unlimited"), MetaData("ShieldClock", economy::QuantityFormat::Seconds));
    }
    // Gives null when the template yields no object or the object has no reward row, so callers
    // assert on the result before using it.
    DQ::DailyQuestRewardRow* MakeRow() {
        engine::GameObject* made = engine.Instantiate("Tests/RewardRow");
        return made ? made->GetComponent<DQ::DailyQuestRewardRow>() : nullptr;
    }

    // Declared before the helper because members are initialised in this order and the helper's
    // initialiser takes this pointer. The constructor body fills in the metadata later, through
    // the same shared inventory.
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    VantrelModules::Inventory::InventoryDisplayHelper displayHelper{inventory};
};

TEST_F(DailyQuestRewardRowTest, ItShowsThePlainAmountAndTheItemsIcon) {
    struct Case {
        const char* what;
        economy::ItemAmount entry;
        const char* text;
        const char* sprite;
    };
    const Case cases[] = {
        {"coins", {"Coin", 250}, "250", "CoinIcon"},
        // Its metadata would write "1h": the row shows the number.
        {"an unlimited booster counted in seconds", {"BoosterShield_Unlimited", 3600}, "3600", "ShieldClock"},
        {"an item without metadata keeps the icon it had", {"Mystery", 3}, "3", "Placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new row for each case: on a reused one, the "Mystery" case would find "ShieldClock"
        // left by the case before it instead of "Placeholder".
        DQ::DailyQuestRewardRow* row = MakeRow();
        ASSERT_NE(row, nullptr) << "the row is not registered";
        row->SetByRewardEntry(c.entry, displayHelper);
        ASSERT_TRUE(row->label && row->icon) << "the row found no parts";
        EXPECT_EQ(row->label->Text(), c.text);
        EXPECT_EQ(row->icon->SpriteName(), c.sprite);
    }
}

// A row that was made inactive has not awoken: it still finds its parts when it is filled.
TEST_F(DailyQuestRewardRowTest, ARowFilledBeforeItAwakesFindsItsParts) {
    engine::GameObject* parent = Make("Hidden");
    // The parent must be inactive before the row is created under it. Under an active parent the
    // row would awake on creation, and the test would no longer cover filling it beforehand.
    parent->SetActive(false);
    engine::GameObject* made = engine.Instantiate("Tests/RewardRow", parent->transform());
    ASSERT_NE(made, nullptr);
    auto* row = made->GetComponent<DQ::DailyQuestRewardRow>();
    ASSERT_NE(row, nullptr);
    row->SetByRewardEntry({"Coin", 40}, displayHelper);
    ASSERT_TRUE(row->label && row->icon);
    EXPECT_EQ(row->label->Text(), "40");
    EXPECT_EQ(row->icon->SpriteName(), "CoinIcon");
}

}  // namespace
}  // namespace dailyquest_views_test
