// Boosters of limited availability: the live-ops feature "limited-availability-booster" names a
// booster type and a coin price per instance. Here: the feature's metadata and instance state, the
// configuration section, the booster types and places, and the game's definition of each type.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::ScheduledBoosters {

namespace FM = VantrelModules::FeatureManager;

inline constexpr std::string_view kFeatureType = "limited-availability-booster";
// Coin consumption tags are this followed by the type id.
inline constexpr std::string_view kAnalyticsTagPrefix = "LimitedAvailabilityBooster_";

struct ScheduledBoosterType {
    static constexpr std::string_view SpecialContinue = "SpecialContinue";
    static constexpr std::string_view Paintbrush = "Paintbrush";
    // The ids the dashboard offers.
    static std::vector<std::string> GetIdentifiers() { return {std::string(SpecialContinue), std::string(Paintbrush)}; }
    std::string ID;
};

// Where a type is offered: before, during or after a level.
enum class ScheduledBoosterLocation : int { PreGame = 0, InGame = 1, PostGame = 2 };

// Version 2 (versions 0 and 1 carried the same keys).
class ScheduledBoosterMetaData final : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ScheduledBoosters.ScheduledBoosterMetaData";
    static void Describe(core::reflection::Registry& registry);
    std::string ScheduledBoosterType;  // "LimitedAvailabilityBoosterType"
    std::int32_t BoosterPrice = 0;     // "BoosterPrice": coins per paid use
};

class ScheduledBoosterInstanceCustomData final : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ScheduledBoosters.ScheduledBoosterInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t NumberOfBoostersUsed = 0;  // "nbu": uses of this instance; the first is free
};

struct ScheduledBoosterConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.ScheduledBoosters.ScheduledBoosterConfig";
    static constexpr std::string_view SectionName = "LimitedAvailabilityBoosterConfig";
    static void Describe(core::reflection::Registry& registry);
    std::optional<FM::FeatureNotificationSettings> FeatureNotificationSettings;
};

// One per booster type, from the game's setup asset.
struct ScheduledBoosterDefinition {
    std::vector<std::string> listOfBoosterLogic;  // the booster-logic templates applied at the level's start, in order
    ScheduledBoosterType type;
    ScheduledBoosterLocation location = ScheduledBoosterLocation::PreGame;
    std::string icon;
    std::string boosterLargerIconPrefab;
    std::string boosterInfoPrefab;
};

class ScheduledBoosterDefinitions {
public:
    static constexpr std::string_view kResourcePath = "ScheduledBooster/ScheduledBoosterSetup";
    explicit ScheduledBoosterDefinitions(std::vector<ScheduledBoosterDefinition> definitions) : definitions_(std::move(definitions)) {}
    // The setup asset's "definitions"; none when the asset is missing. An entry without a type or
    // with an unknown place is skipped.
    static ScheduledBoosterDefinitions FromSetupAsset(std::string_view resourcePath = kResourcePath);
    static ScheduledBoosterDefinitions FromJson(const std::string& text);
    // The first definition of that type id.
    std::optional<ScheduledBoosterDefinition> GetDefinition(const std::string& type) const;
    const std::vector<ScheduledBoosterDefinition>& All() const { return definitions_; }

private:
    std::vector<ScheduledBoosterDefinition> definitions_;
};

void DescribeScheduledBoosterData(core::reflection::Registry& registry);

}  // namespace VantrelModules::ScheduledBoosters
