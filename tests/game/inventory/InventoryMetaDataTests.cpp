// The items' metadata assets, their quantity texts and the display helper that draws them.
#include "game/inventory/core/InventoryDisplayHelper.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "tests/game/inventory/InventoryFixture.h"
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UISprite.h"

#include <filesystem>

namespace inventory_test {
namespace {

using VantrelModules::Inventory::BoosterMetaData;

TEST(InventoryQuantityText, UnitsAndDurations) {
    // Left at its default format, which is the plain unit count shown as "x3".
    economy::InventoryItemMetaData units;
    economy::InventoryItemMetaData seconds;
    seconds.quantityFormat = economy::QuantityFormat::Seconds;
    // The table refers to the two objects above instead of copying them, so they have to outlive
    // it.
    const struct {
        const economy::InventoryItemMetaData& meta;
        int amount;
        const char* text;
    } cases[] = {
        {units, 0, ""}, {units, 3, "x3"}, {units, -2, ""},
        {seconds, 0, ""}, {seconds, 5400, "1h30m"}, {seconds, 3600, "1h"}, {seconds, 59, "59s"},
        {seconds, 3661, "1h1m1s"}, {seconds, 60, "1m"}, {seconds, -60, ""}, {seconds, 90000, "25h"},
    };
    // Durations are split into hours, minutes and seconds, and parts that are 0 are dropped: 3661
    // is 3600 + 60 + 1, so "1h1m1s", while 3600 is just "1h". Hours do not roll over into days, so
    // 90000 gives "25h". Amounts of 0 or below give an empty text in both formats.
    for (const auto& c : cases) EXPECT_EQ(c.meta.FormattedQuantity(c.amount), c.text) << c.amount;
}

TEST_F(InventoryTest, MetaDataIsReadOncePerItemAndFoundByIdAndKind) {
    ASSERT_NE(manager->GetMetaData("Coin"), nullptr);
    EXPECT_EQ(manager->GetMetaData("Coin")->Id, "Coin");
    EXPECT_EQ(manager->GetMetaData("Coin")->title, "Coins");
    EXPECT_EQ(manager->GetMetaData("UnlimitedLives")->quantityFormat, economy::QuantityFormat::Seconds);
    const auto shield = manager->GetMetaData<BoosterMetaData>("BoosterShield");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->unlockAtLevelIndex, 4);
    EXPECT_TRUE(shield->preGame);
    EXPECT_EQ(shield->preGameShopItemIdentifier, "ShopShield");
    EXPECT_EQ(shield->inGameShopItemIdentifier, "ShopShieldInGame");
    // The typed lookup gives null for an asset that exists but is of another kind, so a null here
    // does not mean that the item has no metadata.
    EXPECT_EQ(manager->GetMetaData<BoosterMetaData>("Coin"), nullptr) << "of another kind";
    EXPECT_EQ(manager->GetAllMetaData().size(), 3u);
    EXPECT_EQ(std::ranges::distance(manager->GetAllMetaDataOf<BoosterMetaData>()), 1);

    // A missing asset is not an exception: the caller gets null and the console names the item and
    // the folder searched.
    EXPECT_EQ(manager->GetMetaData("TicketGold"), nullptr);
    EXPECT_TRUE(engine.console().Contains("No meta data asset found for 'TicketGold' in folder 'Assets/[Inventory]/Resources/InventoryMetaData'"));
}

TEST_F(InventoryTest, TheDisplayHelperDrawsFromTheMetaDataAndFallsBackToTheNumber) {
    VantrelModules::Inventory::InventoryDisplayHelper helper(manager);
    EXPECT_EQ(helper.GetFormattedQuantity({"Coin", 25}), "x25");
    EXPECT_EQ(helper.GetFormattedQuantity({"UnlimitedLives", 5400}), "1h30m");
    // Without metadata the format is unknown, so the bare number is shown, without the "x".
    EXPECT_EQ(helper.GetFormattedQuantity({"TicketGold", 2}), "2");

    auto& sprite = *engine.CreateGameObject("sprite")->AddComponent<OmbrelUI::UISprite>();
    // A known name beforehand makes it visible whether the helper touched the sprite.
    sprite.SetSpriteName("Before");
    helper.SetSpriteForItem(sprite, "TicketGold");
    EXPECT_EQ(sprite.SpriteName(), "Before");
    EXPECT_FALSE(sprite.KeepAspect());
    helper.SetSpriteForItem(sprite, "BoosterShield");
    EXPECT_EQ(sprite.SpriteName(), "BoosterShieldIcon");
    EXPECT_TRUE(sprite.KeepAspect());
    EXPECT_THROW(VantrelModules::Inventory::InventoryDisplayHelper(nullptr), std::invalid_argument);
}

// Every shipped asset reads, under its item's id, the boosters are of the booster kind, and each
// item's icon is a picture of the default atlas (a missing one leaves a reward's icon blank).
TEST_F(InventoryTest, TheShippedMetaDataReads) {
    // The base fixture pointed the engine at its small folder, so the path is changed first and a
    // new manager is made after it.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    const auto shipped = InventoryManager::CreateInstance(store);
    const auto atlas = OmbrelUI::UIAtlas::Default();
    ASSERT_TRUE(atlas);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BUBBLES_DATA_DIR "/InventoryMetaData")) {
        ++files;
        // The file name without its extension is the id under which the asset must be found.
        const std::string id = entry.path().stem().string();
        // Stops the test on a null, because the checks below read through the result.
        ASSERT_NE(shipped->GetMetaData(id), nullptr) << id;
        // Compares both ways: a name that starts with "Booster" and has no underscore must be of
        // the booster kind, and every other must not. "BoosterShield" is one,
        // "BoosterShield_Unlimited" is not.
        EXPECT_EQ(shipped->GetMetaData<BoosterMetaData>(id) != nullptr, id.rfind("Booster", 0) == 0 && id.find('_') == std::string::npos) << id;
        EXPECT_TRUE(atlas->GetSprite(shipped->GetMetaData(id)->iconSpriteName)) << id << " shows " << shipped->GetMetaData(id)->iconSpriteName;
    }
    // Equal counts show that each file gives exactly one entry, with none lost or merged under a
    // shared id.
    EXPECT_EQ(shipped->GetAllMetaData().size(), files);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace inventory_test
