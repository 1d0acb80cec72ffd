/*
 * Registers the two achievement definitions for reflection and JSON loading, and answers whether
 * an event may count for one of them. The base answer is a plain yes, and the piece variant
 * narrows it by looking at the event's context.
 */
#include "game/sidefeatures/achievements/model/AchievementAsset.h"

#include "core/reflection/Registry.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceId.h"
#include "game/sidefeatures/gameevents/GameEvent.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::Achievements {

bool AchievementAsset::AllowProgress(const GameEvents::GameEvent&) const { return true; }

// The stored text may carry a colour: for "NormalPiece:Red" the colon is at 11, so "NormalPiece"
// is compared. With no colon, find gives npos and the whole text is the kind.
bool AchievementAssetPiece::AllowProgress(const GameEvents::GameEvent& e) const {
    board::FWPiece* const* piece = e.ContextAs<board::FWPiece*>();
    // The context may hold another type, or a null piece pointer; both refuse the event.
    if (!piece || !*piece) return false;
    // The kind is the text before any colour, as PieceId::FromString splits it; compared in place.
    const std::string_view type = pieceType;
    return (*piece)->TypeName() == type.substr(0, type.find(':'));
}

void DescribeAchievementAssets(core::reflection::Registry& registry) {
    // thresholdType goes through its number accessors, while the other properties bind to the
    // fields directly.
    registry.Class<AchievementAsset>(std::string(AchievementAsset::QualifiedName))
        .Constructor<>()
        .Property("titleKey", &AchievementAsset::titleKey, JsonSerializable("titleKey"))
        .Property("descriptionKey", &AchievementAsset::descriptionKey, JsonSerializable("descriptionKey"))
        .Property("descriptionPostKey", &AchievementAsset::descriptionPostKey, JsonSerializable("descriptionPostKey"))
        .Property("objective", &AchievementAsset::objective, JsonSerializable("objective"))
        .Property("objectiveThreshold", &AchievementAsset::objectiveThreshold, JsonSerializable("objectiveThreshold"))
        .Property("thresholdType", &AchievementAsset::ThresholdTypeValue, &AchievementAsset::SetThresholdTypeValue, JsonSerializable("thresholdType"))
        .Property("tag", &AchievementAsset::tag, JsonSerializable("tag"));
    registry.Class<AchievementAssetPiece>(std::string(AchievementAssetPiece::QualifiedName))
        .Base<AchievementAsset>()
        .Attribute(JsonTypeAttribute{"piece"})
        .Constructor<>()
        .Property("pieceType", &AchievementAssetPiece::pieceType, JsonSerializable("pieceType"));
}

}  // namespace VantrelModules::Achievements
