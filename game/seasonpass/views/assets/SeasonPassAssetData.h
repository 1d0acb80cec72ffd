// The season's small shipped assets, made in the editor and only read here: which skeletal chest
// and skin each chest tier shows, the reward cards customised per item, the spotlight sizes per
// display mode and the look of each stage badge. Each is read from its JSON resource.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/ILogCategory.h"
#include "engine/math/Math.h"
#include "game/seasonpass/model/SeasonPassData.h"
#include "services/economy/ports/InventoryItem.h"
#include "ui/toolkit/text/UISpriteAssetReference.h"

namespace OmbrelUI {
class UIFontStyle;
}

namespace VantrelModules::SeasonPass {

// The season's views and assets log here; their client errors are errors of this category.
struct SeasonPassViewsLog {
    static inline const VantrelLogging::NamedLogCategory Instance{"SeasonPass"};
};

class ISeasonPassChestData {
public:
    virtual ~ISeasonPassChestData() = default;
    virtual std::int32_t Tier() const = 0;
    virtual const std::string& AssetName() const = 0;
    virtual const std::string& SkinName() const = 0;
};

class SeasonPassChestData final : public ISeasonPassChestData {
public:
    SeasonPassChestData(std::int32_t tier, std::string assetName, std::string skinName)
        : tier(tier), assetName(std::move(assetName)), skinName(std::move(skinName)) {}
    std::int32_t Tier() const override { return tier; }
    const std::string& AssetName() const override { return assetName; }
    const std::string& SkinName() const override { return skinName; }

private:
    std::int32_t tier = 0;
    std::string assetName;
    std::string skinName;
};

class ISeasonPassChestSetup {
public:
    virtual ~ISeasonPassChestSetup() = default;
    virtual const std::vector<SeasonPassChestData>& SeasonPassChests() const = 0;
};

class SeasonPassChestSetup final : public ISeasonPassChestSetup {
public:
    explicit SeasonPassChestSetup(std::vector<SeasonPassChestData> chests = {}) : seasonPassChests(std::move(chests)) {}
    // {"seasonPassChests": [{"tier", "assetName", "skinName"}]}; null for text that is not such an object.
    static std::shared_ptr<SeasonPassChestSetup> FromJson(std::string_view text);
    const std::vector<SeasonPassChestData>& SeasonPassChests() const override { return seasonPassChests; }

private:
    std::vector<SeasonPassChestData> seasonPassChests;
};

struct SeasonPassRewardCardAppearance {
    economy::InventoryItem InventoryItem;
    // The count without its "x".
    bool UseUnformattedItemCount = false;
    OmbrelUI::UISpriteAssetReference CustomCardSprite;
};

class ISeasonPassRewardCardAppearanceData {
public:
    virtual ~ISeasonPassRewardCardAppearanceData() = default;
    // The first appearance of exactly that item; null when none.
    virtual const SeasonPassRewardCardAppearance* GetSeasonPassRewardCardAppearance(const economy::InventoryItem& item) const = 0;
};

class SeasonPassRewardCardAppearanceData final : public ISeasonPassRewardCardAppearanceData {
public:
    explicit SeasonPassRewardCardAppearanceData(std::vector<SeasonPassRewardCardAppearance> appearances = {})
        : rewardCardAppearances(std::move(appearances)) {}
    // {"rewardCardAppearances": [{"inventoryItem", "useUnformattedItemCount", "customCardSprite": {"uiAtlasGuid", "spriteName"}}]}.
    static std::shared_ptr<SeasonPassRewardCardAppearanceData> FromJson(std::string_view text);
    const SeasonPassRewardCardAppearance* GetSeasonPassRewardCardAppearance(const economy::InventoryItem& item) const override;

private:
    std::vector<SeasonPassRewardCardAppearance> rewardCardAppearances;
};

class ISeasonPassSpotlightSizes {
public:
    virtual ~ISeasonPassSpotlightSizes() = default;
    // 0 by 0 for DontShow and any value outside the modes.
    virtual engine::Vector2 GetSpotlightSize(SeasonPassSpotlightDisplayMode displayMode) const = 0;
};

class SeasonPassSpotlightSizes final : public ISeasonPassSpotlightSizes {
public:
    static constexpr float kDefaultSide = 256.0f;
    // Fields "spotlightSizeExtraSmall" … "spotlightSizeExtraLarge", each [width, height]; a missing
    // one keeps its default. Null for text that is not a JSON object.
    static std::shared_ptr<SeasonPassSpotlightSizes> FromJson(std::string_view text);
    engine::Vector2 GetSpotlightSize(SeasonPassSpotlightDisplayMode displayMode) const override;

    engine::Vector2 spotlightSizeExtraSmall{kDefaultSide, kDefaultSide};
    engine::Vector2 spotlightSizeSmall{kDefaultSide, kDefaultSide};
    engine::Vector2 spotlightSizeMedium{kDefaultSide, kDefaultSide};
    engine::Vector2 spotlightSizeLarge{kDefaultSide, kDefaultSide};
    engine::Vector2 spotlightSizeExtraLarge{kDefaultSide, kDefaultSide};
};

class ISeasonPassStageBadgeAppearance {
public:
    virtual ~ISeasonPassStageBadgeAppearance() = default;
    virtual SeasonPassStageBadge StageBadge() const = 0;
    virtual const std::string& SpriteAssetName() const = 0;
    // Null when the appearance names none or it does not load.
    virtual std::shared_ptr<OmbrelUI::UIFontStyle> FontStyle() const = 0;
};

class SeasonPassStageBadgeAppearance final : public ISeasonPassStageBadgeAppearance {
public:
    SeasonPassStageBadgeAppearance(SeasonPassStageBadge badge, std::shared_ptr<OmbrelUI::UIFontStyle> fontStyle,
                                   OmbrelUI::UISpriteAssetReference sprite)
        : stageBadge(badge), fontStyle(std::move(fontStyle)), spriteAsset(std::move(sprite)) {}
    SeasonPassStageBadge StageBadge() const override { return stageBadge; }
    const std::string& SpriteAssetName() const override { return spriteAsset.SpriteName(); }
    std::shared_ptr<OmbrelUI::UIFontStyle> FontStyle() const override { return fontStyle; }

private:
    SeasonPassStageBadge stageBadge;
    std::shared_ptr<OmbrelUI::UIFontStyle> fontStyle;
    OmbrelUI::UISpriteAssetReference spriteAsset;
};

class ISeasonPassStageBadgeAppearanceData {
public:
    virtual ~ISeasonPassStageBadgeAppearanceData() = default;
    // The first appearance with that badge; null when none.
    virtual const ISeasonPassStageBadgeAppearance* GetAppearanceForBadge(SeasonPassStageBadge badge) const = 0;
};

class SeasonPassStageBadgeAppearanceData final : public ISeasonPassStageBadgeAppearanceData {
public:
    explicit SeasonPassStageBadgeAppearanceData(std::vector<SeasonPassStageBadgeAppearance> appearances = {})
        : seasonPassStageBadgeAppearances(std::move(appearances)) {}
    // {"seasonPassStageBadgeAppearances": [{"stageBadge", "fontStyle": a font style path, "spriteAsset": {…}}]}.
    static std::shared_ptr<SeasonPassStageBadgeAppearanceData> FromJson(std::string_view text);
    const ISeasonPassStageBadgeAppearance* GetAppearanceForBadge(SeasonPassStageBadge badge) const override;

private:
    std::vector<SeasonPassStageBadgeAppearance> seasonPassStageBadgeAppearances;
};

}  // namespace VantrelModules::SeasonPass
