/*
 * Turns the JSON text of the season's assets into typed objects and answers lookups on them. Each
 * FromJson first passes through ObjectOf, which rejects anything but a JSON object, then reads its
 * fields with the small lenient readers above it. Those readers replace a missing or mistyped
 * field with an empty or zero value, so only a bad root makes a whole asset null. The list lookups
 * scan in file order and hand out pointers into the vectors the data objects own, so a result must
 * not outlive its data object.
 */
#include "game/seasonpass/views/assets/SeasonPassAssetData.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/AssetJson.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"

namespace VantrelModules::SeasonPass {

namespace {

// Null covers both a missing key and a value that is not an array; callers then build an asset
// with an empty list.
const engine::AssetValue::Array* ListOf(const engine::AssetValue& root, std::string_view key) {
    const engine::AssetValue* list = root.Find(key);
    return list ? list->AsArray() : nullptr;
}

std::string TextOf(const engine::AssetValue& object, std::string_view key) {
    const engine::AssetValue* value = object.Find(key);
    const std::string* text = value ? value->AsString() : nullptr;
    return text ? *text : std::string();
}

// The cast drops any fraction, so 2.9 reads as 2. A missing or non-numeric field reads as 0, which
// a caller cannot tell from a written 0.
std::int32_t IntOf(const engine::AssetValue& object, std::string_view key) {
    const engine::AssetValue* value = object.Find(key);
    const auto number = value ? value->AsNumber() : std::nullopt;
    return number ? static_cast<std::int32_t>(*number) : 0;
}

// Without the key the reference stays default-constructed; with it, each of the two names is
// filled separately, so one may be empty while the other is set.
OmbrelUI::UISpriteAssetReference SpriteOf(const engine::AssetValue& object, std::string_view key) {
    OmbrelUI::UISpriteAssetReference sprite;
    if (const engine::AssetValue* value = object.Find(key)) {
        sprite.uiAtlasGuid = TextOf(*value, "uiAtlasGuid");
        sprite.spriteName = TextOf(*value, "spriteName");
    }
    return sprite;
}

// The single gate for all four parsers: malformed text and valid JSON of another kind, such as a
// bare array, both end as nullopt.
std::optional<engine::AssetValue> ObjectOf(std::string_view text) {
    auto root = engine::AssetValue::Parse(text);
    if (!root || !root->isObject()) return std::nullopt;
    return root;
}

}  // namespace

std::shared_ptr<SeasonPassChestSetup> SeasonPassChestSetup::FromJson(std::string_view text) {
    const auto root = ObjectOf(text);
    if (!root) return nullptr;
    std::vector<SeasonPassChestData> chests;
    // A missing list still yields a setup, only with no chests. Entries keep their file order, and
    // repeated tiers are all kept.
    if (const auto* list = ListOf(*root, "seasonPassChests"))
        for (const engine::AssetValue& entry : *list) chests.emplace_back(IntOf(entry, "tier"), TextOf(entry, "assetName"), TextOf(entry, "skinName"));
    return std::make_shared<SeasonPassChestSetup>(std::move(chests));
}

std::shared_ptr<SeasonPassRewardCardAppearanceData> SeasonPassRewardCardAppearanceData::FromJson(std::string_view text) {
    const auto root = ObjectOf(text);
    if (!root) return nullptr;
    std::vector<SeasonPassRewardCardAppearance> appearances;
    if (const auto* list = ListOf(*root, "rewardCardAppearances"))
        for (const engine::AssetValue& entry : *list) {
            SeasonPassRewardCardAppearance appearance;
            appearance.InventoryItem = economy::InventoryItem(TextOf(entry, "inventoryItem"));
            const engine::AssetValue* unformatted = entry.Find("useUnformattedItemCount");
            // Both an absent flag and one that is not a boolean count as false.
            appearance.UseUnformattedItemCount = unformatted && unformatted->AsBool().value_or(false);
            appearance.CustomCardSprite = SpriteOf(entry, "customCardSprite");
            appearances.push_back(std::move(appearance));
        }
    return std::make_shared<SeasonPassRewardCardAppearanceData>(std::move(appearances));
}

const SeasonPassRewardCardAppearance* SeasonPassRewardCardAppearanceData::GetSeasonPassRewardCardAppearance(const economy::InventoryItem& item) const {
    // Items are compared as whole strings through their string conversion, so a differing case or
    // prefix is no match.
    for (const SeasonPassRewardCardAppearance& appearance : rewardCardAppearances)
        if (static_cast<const std::string&>(appearance.InventoryItem) == static_cast<const std::string&>(item)) return &appearance;
    return nullptr;
}

std::shared_ptr<SeasonPassSpotlightSizes> SeasonPassSpotlightSizes::FromJson(std::string_view text) {
    const auto root = ObjectOf(text);
    if (!root) return nullptr;
    auto sizes = std::make_shared<SeasonPassSpotlightSizes>();
    // Writes only when the key exists and converts to a vector; a malformed size therefore leaves
    // the 256 by 256 default, just as a missing one does.
    const auto read = [&root](std::string_view key, engine::Vector2& into) {
        if (const engine::AssetValue* value = root->Find(key))
            if (auto size = engine::FieldValueAs<engine::Vector2>(*value)) into = *size;
    };
    read("spotlightSizeExtraSmall", sizes->spotlightSizeExtraSmall);
    read("spotlightSizeSmall", sizes->spotlightSizeSmall);
    read("spotlightSizeMedium", sizes->spotlightSizeMedium);
    read("spotlightSizeLarge", sizes->spotlightSizeLarge);
    read("spotlightSizeExtraLarge", sizes->spotlightSizeExtraLarge);
    return sizes;
}

engine::Vector2 SeasonPassSpotlightSizes::GetSpotlightSize(SeasonPassSpotlightDisplayMode displayMode) const {
    switch (displayMode) {
        case SeasonPassSpotlightDisplayMode::ExtraSmall: return spotlightSizeExtraSmall;
        case SeasonPassSpotlightDisplayMode::Small: return spotlightSizeSmall;
        case SeasonPassSpotlightDisplayMode::Medium: return spotlightSizeMedium;
        case SeasonPassSpotlightDisplayMode::Large: return spotlightSizeLarge;
        case SeasonPassSpotlightDisplayMode::ExtraLarge: return spotlightSizeExtraLarge;
        default: return engine::Vector2(0.0f, 0.0f);
    }
}

std::shared_ptr<SeasonPassStageBadgeAppearanceData> SeasonPassStageBadgeAppearanceData::FromJson(std::string_view text) {
    const auto root = ObjectOf(text);
    if (!root) return nullptr;
    std::vector<SeasonPassStageBadgeAppearance> appearances;
    if (const auto* list = ListOf(*root, "seasonPassStageBadgeAppearances"))
        for (const engine::AssetValue& entry : *list) {
            // An empty path skips the font load and leaves the badge without a font style; the
            // entry itself is still added.
            const std::string fontPath = TextOf(entry, "fontStyle");
            appearances.emplace_back(static_cast<SeasonPassStageBadge>(IntOf(entry, "stageBadge")),
                                     fontPath.empty() ? nullptr : OmbrelUI::UIFontStyle::Load(fontPath), SpriteOf(entry, "spriteAsset"));
        }
    return std::make_shared<SeasonPassStageBadgeAppearanceData>(std::move(appearances));
}

// The result points at an element of the member vector and is seen through its interface, so
// callers do not depend on the concrete type.
const ISeasonPassStageBadgeAppearance* SeasonPassStageBadgeAppearanceData::GetAppearanceForBadge(SeasonPassStageBadge badge) const {
    for (const SeasonPassStageBadgeAppearance& appearance : seasonPassStageBadgeAppearances)
        if (appearance.StageBadge() == badge) return &appearance;
    return nullptr;
}

}  // namespace VantrelModules::SeasonPass
