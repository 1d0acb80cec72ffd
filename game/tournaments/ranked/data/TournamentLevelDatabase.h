// The level database of the map "Tournament": six dots whose stars and points come from the
// cloud's leaderboard rows, never from local progress.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelEntryJson.h"
#include "game/levels/LevelProxy.h"

namespace VantrelModules::Tournament {

class ITournamentCloud;

class TournamentLevelDatabase : public levels::LevelDatabase {
public:
    static constexpr std::string_view kClassName = "TournamentLevelDatabase";
    static constexpr std::string_view kMapId = "Tournament";
    static constexpr std::string_view kPersistedKey = "DummyEntryTournament";
    static constexpr int kNumberOfLevels = 6;

    class TournamentLevelAccomplishment final : public levels::ILevelAccomplishment {
    public:
        TournamentLevelAccomplishment(int stars, int points) : stars_(stars), points_(points) {}
        int Points() const override { return points_; }
        void SetPoints(int value) override { points_ = value; }
        int Stars() const override { return stars_; }
        void SetStars(int value) override { stars_ = value; }

    private:
        int stars_;
        int points_;
    };

    void Initialize(std::shared_ptr<ITournamentCloud> tournamentCloud) { cloud_ = std::move(tournamentCloud); }

    levels::LevelProxy GetLevel(int levelIndex) override;
    std::string GetAnalyticsDescriptor() const override { return "tournament"; }
    const levels::MapIdentifier& GetMapAndLevelsIdentifier() const override;
    std::string GetPersistedKey(const levels::LevelProxy&) const override { return std::string(kPersistedKey); }
    void Save() override {}
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool createIfNotExisting, const levels::LevelProxy& proxy) override;
    void RemoveLevelData(const levels::LevelProxy&) override {}
    double GetGateProgress(const levels::LevelProxy&) const override { return 0.0; }
    std::string_view LevelDatabaseClassName() const override { return kClassName; }

    // The player's reported score on the dot; 0 before the cloud is set.
    int GetScoreForDot(int index) const;
    int GetStarsForDot(int index);
    // The level of the dot, the index clamped to the six dots.
    levels::LevelProxy GetLevelFromDotId(int index);
    // Every period plays the same six levels.
    levels::LevelProxy GetTournamentLevel(int index, int period);

    // How many thresholds the score reaches.
    static int StarsForScore(const std::array<int, 3>& thresholds, int score);

private:
    std::shared_ptr<ITournamentCloud> cloud_;
};

// Registers the database's class under its name, in place of the stand-in.
void RegisterTournamentLevelDatabase(levels::LevelDatabaseClassRegistry& registry);

}  // namespace VantrelModules::Tournament
