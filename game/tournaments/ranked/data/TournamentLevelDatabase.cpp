/*
 * Presents the tournament map's dots as ordinary levels, with points and stars worked out from the
 * cloud's leaderboard rows on request. GetLevelData combines GetScoreForDot with GetStarsForDot,
 * which compares that score with the level's thresholds. Initialize supplies the cloud; until then
 * scores are 0.
 */
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"

#include <algorithm>

#include "game/tournaments/ranked/cloud/ITournamentCloud.h"

namespace VantrelModules::Tournament {

levels::LevelProxy TournamentLevelDatabase::GetLevel(int levelIndex) { return levels::LevelProxy(*this, {levelIndex}); }

const levels::MapIdentifier& TournamentLevelDatabase::GetMapAndLevelsIdentifier() const {
    static const levels::MapIdentifier map{std::string(kMapId)};
    return map;
}

std::shared_ptr<levels::ILevelAccomplishment> TournamentLevelDatabase::GetLevelData(bool, const levels::LevelProxy& proxy) {
    const int index = proxy.Index();
    // A new object is built on each call, so setting stars or points on it changes neither the
    // cloud nor a later result.
    return std::make_shared<TournamentLevelAccomplishment>(GetStarsForDot(index), GetScoreForDot(index));
}

int TournamentLevelDatabase::GetScoreForDot(int index) const { return cloud_ ? cloud_->GetMyLeaderboardScore(index).score : 0; }

int TournamentLevelDatabase::GetStarsForDot(int index) { return StarsForScore(GetLevelFromDotId(index).StarThresholds(), GetScoreForDot(index)); }

levels::LevelProxy TournamentLevelDatabase::GetLevelFromDotId(int index) {
    // Index 9 becomes 5 and -2 becomes 0. The period, -1 without a cloud, does not affect which
    // level is returned.
    return GetTournamentLevel(std::clamp(index, 0, kNumberOfLevels - 1), cloud_ ? cloud_->PeriodId() : -1);
}

levels::LevelProxy TournamentLevelDatabase::GetTournamentLevel(int index, int) { return levels::LevelProxy(*this, {index}); }

int TournamentLevelDatabase::StarsForScore(const std::array<int, 3>& thresholds, int score) {
    // A score equal to a threshold reaches it: 200 against 100, 200 and 300 gives 2 stars.
    return static_cast<int>(std::count_if(thresholds.begin(), thresholds.end(), [score](int threshold) { return threshold <= score; }));
}

void RegisterTournamentLevelDatabase(levels::LevelDatabaseClassRegistry& registry) {
    registry.Register(std::string(TournamentLevelDatabase::kClassName), [] { return std::make_shared<TournamentLevelDatabase>(); });
}

}  // namespace VantrelModules::Tournament
