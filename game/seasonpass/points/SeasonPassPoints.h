// Season points per won level: the points table by attempt number, the tokens multiplier, and the
// controller that joins every play flow and awards the first win of a level.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "runtime/config/configuration/IConfigurationRepository.h"

namespace VantrelModules::SeasonPass {

class ISeasonPassPointsPerLevelAttempt {
public:
    virtual ~ISeasonPassPointsPerLevelAttempt() = default;
    virtual int GetPoints(levels::LevelDifficulty levelDifficulty, int attemptCount) = 0;
};

// Built from the configuration on first use and dropped at every configuration update. An attempt
// number without its own row (beyond the table, below its first row or in a gap) takes the last
// row's points; an empty table answers 0.
class SeasonPassPointsPerLevelAttempt final : public ISeasonPassPointsPerLevelAttempt {
public:
    // `repository` may be null: the table is then only dropped by InvalidateCache().
    SeasonPassPointsPerLevelAttempt(std::shared_ptr<SeasonPassConfigGetter> config, Configuration::IConfigurationRepository* repository);
    int GetPoints(levels::LevelDifficulty levelDifficulty, int attemptCount) override;
    void InvalidateCache();

private:
    using Table = std::map<int, int>;
    const Table& TableFor(bool hard);

    std::shared_ptr<SeasonPassConfigGetter> config;
    std::shared_ptr<SeasonPassConfig> cached;
    std::optional<Table> regular;
    std::optional<Table> hard;
    engine::Subscription updated;
};

class ISeasonPassTokensMultiplier {
public:
    virtual ~ISeasonPassTokensMultiplier() = default;
    virtual bool IsMultiplierActive() = 0;
    virtual void SetMultiplier(int multiplier) = 0;
    virtual int GetMultiplier() = 0;
    virtual void ResetMultiplier() = 0;
};

class SeasonPassTokensMultiplier final : public ISeasonPassTokensMultiplier {
public:
    bool IsMultiplierActive() override { return multiplier != 1; }
    // Below 1 is refused and logged; the value stays.
    void SetMultiplier(int value) override;
    int GetMultiplier() override { return multiplier; }
    void ResetMultiplier() override { multiplier = 1; }

private:
    int multiplier = 1;
};

// Whether the running season needs a newer client to play.
// Port: filled by game/seasonpass/flow/SeasonPassShowConditions.h (SeasonPassUpdateToPlayShowCondition); stand-in: NoClientUpdateRequired.
class ISeasonPassUpdateToPlayCondition {
public:
    virtual ~ISeasonPassUpdateToPlayCondition() = default;
    virtual bool SeasonPassRequiresClientUpdate() = 0;
};

class NoClientUpdateRequired final : public ISeasonPassUpdateToPlayCondition {
public:
    bool SeasonPassRequiresClientUpdate() override { return false; }
};

class ISeasonPassPlayLevelController {
public:
    virtual ~ISeasonPassPlayLevelController() = default;
    // (points awarded, the level's human number), after the points were added.
    virtual engine::EventView<int, int> PointsForLevelAttemptCalculated() = 0;
    virtual int GetPointsToBeGainedFromLevelAttempt(const levels::LevelProxy& level) = 0;
    virtual int GetPointsToBeGainedFromCurrentLevelAttempt() = 0;
    virtual int GetPointsToBeGainedFromNextLevelAttempt() = 0;
    virtual bool WillWorsePointsBeObtained() = 0;
};

struct SeasonPassPlayLevelServices {
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassPointsPerLevelAttempt> points;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider;
    std::shared_ptr<ISeasonPassPlayLevelContext> context;
    std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateCondition;
    std::shared_ptr<ISeasonPassTokensMultiplier> multiplier;
    std::shared_ptr<ISeasonPassLevelAttempts> attempts;
    std::shared_ptr<ILevelReader> reader;
};

// Awards at the flow's level-ended hook, which runs before the result is saved: a first win is
// not yet completed there, and the attempt was already counted at its first shot.
class SeasonPassPlayLevelController final : public ISeasonPassPlayLevelController {
public:
    SeasonPassPlayLevelController(SeasonPassPlayLevelServices services, PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents);
    engine::EventView<int, int> PointsForLevelAttemptCalculated() override { return pointsCalculated; }
    int GetPointsToBeGainedFromLevelAttempt(const levels::LevelProxy& level) override { return GetPoints(level, 1); }
    int GetPointsToBeGainedFromCurrentLevelAttempt() override { return latestLevel ? GetPoints(*latestLevel, 0) : 0; }
    int GetPointsToBeGainedFromNextLevelAttempt() override { return latestLevel ? GetPoints(*latestLevel, 1) : 0; }
    bool WillWorsePointsBeObtained() override { return GetPointsToBeGainedFromNextLevelAttempt() < GetPointsToBeGainedFromCurrentLevelAttempt(); }
    int GetPointsGainedFromCompletingLevel(const levels::LevelProxy& level) { return GetPoints(level, 0); }
    bool ShouldCountPoints(const levels::LevelProxy& level);

private:
    int GetPoints(const levels::LevelProxy& level, int defaultAttemptCount);
    // None without a season's stages: there is no last stage to compare with.
    std::optional<int> SeasonTotal();
    void OnLevelEnded(const PuzzleCore::LevelPlaying::AttemptPtr& attempt, int multiplier);

    SeasonPassPlayLevelServices services;
    std::optional<levels::LevelProxy> latestLevel;
    engine::Event<int, int> pointsCalculated;
    engine::Subscription created;
};

}  // namespace VantrelModules::SeasonPass
