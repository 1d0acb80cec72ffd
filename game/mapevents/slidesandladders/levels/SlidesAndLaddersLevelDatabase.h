// The event map's level database: the level stubs of every database plus one connection per level
// (how far a win and a loss move the avatar, and whether the level holds a chest). The number of
// event levels is the number of connections.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/start/StartViewServices.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelEntryJson.h"
#include "game/levels/LevelProxy.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersHandler;

class ILevelConnection {
public:
    virtual ~ILevelConnection() = default;
    virtual std::int32_t CompletedLevelSteps() const = 0;
    virtual std::int32_t FailedLevelSteps() const = 0;
    virtual std::int32_t SessionResultSteps(bool isLevelCompleted) const = 0;
    virtual levels::LevelProxy NextLevel(const levels::LevelProxy& current, bool isLevelCompleted) const = 0;
};

// Above 0 after a win: a ladder; below 0 after a loss: a slide.
class LevelConnection final : public ILevelConnection {
public:
    LevelConnection() = default;
    LevelConnection(std::int32_t completed, std::int32_t failed, bool treasure)
        : completedLevelSteps(completed), failedLevelSteps(failed), treasureLevel(treasure) {}

    std::int32_t CompletedLevelSteps() const override { return completedLevelSteps; }
    std::int32_t FailedLevelSteps() const override { return failedLevelSteps; }
    bool IsTreasureLevel() const { return treasureLevel; }
    std::int32_t SessionResultSteps(bool isLevelCompleted) const override { return isLevelCompleted ? completedLevelSteps : failedLevelSteps; }
    // The proxy itself when the steps are 0; else one level at a time towards the target.
    levels::LevelProxy NextLevel(const levels::LevelProxy& current, bool isLevelCompleted) const override;

    std::int32_t completedLevelSteps = 0;
    std::int32_t failedLevelSteps = 0;
    bool treasureLevel = false;
};

class SlidesAndLaddersLevelDatabase final : public levels::LevelDatabase,
                                            public ISlidesAndLaddersLevelDatabase,
                                            public PuzzleCore::LevelPlaying::ISlidesAndLaddersLevels {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersLevelDatabase";

    // The feature's state is read through the handler on each use; none before composition.
    void SetHandler(std::weak_ptr<SlidesAndLaddersHandler> handler) { handler_ = std::move(handler); }

    const std::vector<LevelConnection>& LevelConnections() const { return levelConnections; }
    int NumberOfLevels() const override { return static_cast<int>(levelConnections.size()); }
    // Applies the connection stored at the current proxy's index; the proxy itself off the map.
    levels::LevelProxy NextLevel(const levels::LevelProxy& current, bool isLevelCompleted) override;
    levels::LevelProxy GetLevelProxy(int levelIndex) override { return GetLevel(levelIndex); }
    // Off the map every question answers false (rank 0).
    bool IsTreasureLevel(int index) const override;
    bool IsSlideLevel(int index) const override;
    bool IsLadderLevel(int index) const override;
    bool IsNeitherSlideOrLadderLevel(int index) const override;
    int GetChestRank(int index) const override;
    bool IsChestClaimed(int index) const override;

    levels::LevelProxy GetLevel(int levelIndex) override;
    int NumberOfAvailableLevels() const override { return NumberOfLevels(); }
    std::string GetAnalyticsDescriptor() const override { return "slides-and-ladders"; }
    const levels::MapIdentifier& GetMapAndLevelsIdentifier() const override {
        static const levels::MapIdentifier map{std::string(kMapId)};
        return map;
    }
    std::string GetPersistedKey(const levels::LevelProxy&) const override { return "DummyEntrySlidesAndLadders"; }
    // Event levels keep no stars or accomplishments.
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return nullptr; }
    void RemoveLevelData(const levels::LevelProxy&) override {}
    double GetGateProgress(const levels::LevelProxy&) const override { return 0.0; }
    void Save() override;
    std::string_view LevelDatabaseClassName() const override { return ClassName; }
    // "levelConnections": [{"completedLevelSteps", "failedLevelSteps", "treasureLevel"}...].
    std::string ReadOwnFields(const VantrelModules::JSON::Hashtable& document) override;

    std::vector<LevelConnection> levelConnections;

private:
    const LevelConnection* At(int index) const;
    std::weak_ptr<SlidesAndLaddersHandler> handler_;
};

void RegisterSlidesAndLaddersLevelDatabase(levels::LevelDatabaseClassRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
