// Slides and ladders' stored data: the "SlidesAndLaddersConfig" section, the instance metadata
// (the final chest), the record kept per instance inside the feature manager's settings, the
// player-wide tutorial flags "sal" and one slot of the wheel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "game/map/features/mapfeature/MapFeatureHandler.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

inline constexpr std::string_view kFeatureType = "slides-and-ladders";
inline constexpr std::string_view kMapId = "SlidesAndLadders";

// The outcome of the last level attempt or wheel move not yet processed by the map.
enum class ResultState : std::int32_t { None = 0, Completed = 1, Failed = 2, WheelSpin = 3 };

struct SlidesAndLaddersConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersConfig";
    static constexpr std::string_view SectionName = "SlidesAndLaddersConfig";
    static void Describe(core::reflection::Registry& registry);

    std::int32_t LevelRequired = 0;  // human number of the farthest completed main level that opens the event
    FM::FeatureNotificationSettings FeatureNotificationSettings;
    std::vector<ItemAmount> LevelRewards;   // chests of the treasure levels
    std::vector<ItemAmount> SlidesRewards;  // one drawn on every slide
};

// Version 1: the final chest.
class SlidesAndLaddersMetaData final : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersMetaData";
    static void Describe(core::reflection::Registry& registry);
    std::vector<ItemAmount> Rewards;  // "Rewards"
};

class SlidesAndLaddersTypeCustomData final : public FM::FeatureTypeCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersTypeCustomData";
    static void Describe(core::reflection::Registry& registry);
};

class SlidesAndLaddersInstanceCustomData final : public MapFeature::MapFeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);

    ResultState State = ResultState::None;       // "state"
    std::int32_t FarthestUnlockedLevelIndex = 0;  // "progress": the only level that can be played
    std::int32_t CurrentLevelIndex = 0;           // "current": where the avatar stood before the pending move
    std::vector<std::int32_t> RewardsClaimed;     // "rc": treasure levels whose chest was paid
    std::int32_t NumberOfCurrentWheelSpins = 1;   // "nws": spins since the wheel was last made available
    bool CanSpinWheel = true;                     // "csw"
    bool HasShownTutorial = false;                // "hst": kept and merged only; "sal" holds the flags that count
    std::vector<ItemAmount> AddedChestRewards;    // "adr": collected on slides, paid with the final chest
    std::vector<std::int32_t> CompletedLevels;    // "cl"
    bool CompletedFeature = false;                // "cf": the avatar reached the end chest
    std::int32_t SpinCount = 0;                   // "sc"

    std::int32_t StateValue() const { return static_cast<std::int32_t>(State); }
    void SetStateValue(std::int32_t value) { State = static_cast<ResultState>(value); }
};

// The player's tutorial flags, outliving the instances: {"hst", "hsat"}.
class PersistableState : public Vantrel::IPersistableState<PersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"sal", false}; }
    // A member of the wrong kind reads as false; a tree that is not an object is refused.
    static Vantrel::SettingsDescriptor Descriptor();

    // A flag once set stays set: the local one takes part too, so a tutorial finished here and
    // not yet uploaded is not shown again after the merge.
    void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

    bool HasShownTutorial = false;            // "hst": the wheel tutorial was completed
    bool HasShownAdditionalTutorial = false;  // "hsat": the explanation was shown
};

// A slot with stepsToAdd 0 gives one of its item instead of moving the avatar.
struct WheelSlot {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.WheelSlot";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t stepsToAdd = 0;
    std::string item;  // the inventory item id
    bool IsReward() const { return stepsToAdd == 0; }
    bool operator==(const WheelSlot&) const = default;
};

// The setup asset: the wheel's slots in their order around the wheel.
struct SlidesAndLaddersSetup {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersSetup";
    static void Describe(core::reflection::Registry& registry);
    std::vector<WheelSlot> wheelSlots;
};

// Registers the classes above (not the settings object, which the settings registry takes).
void DescribeSlidesAndLaddersData(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
