// The achievements model's classes by name, for headers that only hold them.
#pragma once

namespace VantrelModules::Achievements {
class AchievementAsset;
class AchievementAssetPiece;
struct AchievementReward;
struct AchievementsConfig;
class AchievementsHelper;
class AchievementsManager;
class IAchievementsNotificationViews;
class PersistableState;
}  // namespace VantrelModules::Achievements
