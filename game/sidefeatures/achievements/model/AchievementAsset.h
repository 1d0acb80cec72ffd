// One achievement's definition, as content ships it under data/Achievements/: the game event id it
// counts, the target, and how an event moves the progress. The id is the asset's name.
#pragma once

#include "core/reflection/fwd.h"
#include "game/sidefeatures/gameevents/GameEventsFwd.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VantrelModules::Achievements {

class AchievementAsset {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Achievements.AchievementAsset";
    static constexpr std::string_view META_ASSET_FOLDER = "Assets/[Achievements]/Resources/Achievements";

    enum class ThresholdType : std::int32_t {
        NumberOfEvents = 0,
        ValueAccumulatedInEvents = 1,
        ValueInSingleEvent = 2,
        // Completes only on a value equal to the threshold.
        ValueInSingleEventExact = 3,
    };

    virtual ~AchievementAsset() = default;

    const std::string& Id() const noexcept { return name_; }
    const std::string& PlatformAchievementId() const noexcept { return name_; }
    // Given by the loader (the asset's file name).
    void SetName(std::string name) { name_ = std::move(name); }

    // The type as content stores it: a number, kept as it is also when no type has it, so that an
    // unknown one moves nothing rather than reading as a count.
    std::int32_t ThresholdTypeValue() const { return static_cast<std::int32_t>(thresholdType); }
    void SetThresholdTypeValue(std::int32_t value) { thresholdType = static_cast<ThresholdType>(value); }

    // Whether a matching event may move the progress at all.
    virtual bool AllowProgress(const GameEvents::GameEvent& e) const;

    std::string titleKey = "<Title>";
    std::string descriptionKey = "<Description>";
    std::string descriptionPostKey;
    std::int32_t objective = 0;
    std::int32_t objectiveThreshold = 0;
    ThresholdType thresholdType = ThresholdType::NumberOfEvents;
    std::string tag;

private:
    std::string name_;
};

// Counts only cleared pieces of one kind, whatever their colour.
class AchievementAssetPiece final : public AchievementAsset {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Achievements.AchievementAssetPiece";

    // True for an event whose context is a piece of pieceType's kind.
    bool AllowProgress(const GameEvents::GameEvent& e) const override;

    // A piece id's text form ("BonusPiece", "NormalPiece:Red"); only the kind is compared.
    std::string pieceType;
};

void DescribeAchievementAssets(core::reflection::Registry& registry);

}  // namespace VantrelModules::Achievements
