// The saga game's answers to the season pass: which level plays count for points, when the player
// may take part, the main view's default placement, the metadata upgrade and the buy-pass preview.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "game/boot/glue/api/IMainLevels.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/model/SeasonPassPorts.h"

namespace VantrelModules::SeasonPass {

// What the season pass reads of a level, taken from its proxy at the time of asking.
struct LevelFacts {
    std::string mapType;  // the root database's map
    int humanNumber = -1;
    bool completed = false;
    bool endless = false;
    levels::LevelDifficulty difficulty = levels::LevelDifficulty::Unspecified;
};

class ILevelReader {
public:
    virtual ~ILevelReader() = default;
    virtual LevelFacts Read(const levels::LevelProxy& level) = 0;
};

// Walks the level database behind the proxy.
class ProxyLevelReader final : public ILevelReader {
public:
    LevelFacts Read(const levels::LevelProxy& level) override;
};

class ISeasonPassPlayLevelContextProvider {
public:
    virtual ~ISeasonPassPlayLevelContextProvider() = default;
    virtual bool ShouldCountPoints() = 0;
};

class ISeasonPassPlayLevelContext {
public:
    virtual ~ISeasonPassPlayLevelContext() = default;
    virtual bool ShouldCountPoints() = 0;
    virtual void AddToRegistry(std::shared_ptr<ISeasonPassPlayLevelContextProvider> provider) = 0;
};

// Providers veto in registration order: the first false stops the asking.
class SeasonPassPlayLevelContext final : public ISeasonPassPlayLevelContext {
public:
    bool ShouldCountPoints() override;
    void AddToRegistry(std::shared_ptr<ISeasonPassPlayLevelContextProvider> provider) override;

private:
    std::vector<std::shared_ptr<ISeasonPassPlayLevelContextProvider>> providers;
};

// A replay of a completed level earns nothing: judged once when the flow is created, so every
// attempt of that flow shares the answer (a first win does not turn the next attempts off).
class SagaPlayLevelContextProvider final : public ISeasonPassPlayLevelContextProvider {
public:
    SagaPlayLevelContextProvider(PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents, std::shared_ptr<ILevelReader> reader);
    bool ShouldCountPoints() override { return !levelWasCompleted; }

private:
    bool levelWasCompleted = false;
    engine::Subscription created;
};

// Endless-challenge levels earn nothing; judged when the flow is created.
class EndlessChallengeLevelContextProvider final : public ISeasonPassPlayLevelContextProvider {
public:
    EndlessChallengeLevelContextProvider(PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents, std::shared_ptr<ILevelReader> reader);
    bool ShouldCountPoints() override { return !isEndlessLevel; }

private:
    bool isEndlessLevel = false;
    engine::Subscription created;
};

class ProgressionRequirements final : public IProgressionRequirements {
public:
    ProgressionRequirements(std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels, std::shared_ptr<SeasonPassConfigGetter> config);
    // Read anew on every call, so a configuration update counts at once.
    bool AreRequirementsMet() override { return GetFarthestUnlockedHumanNumber() >= GetLevelRequired(); }
    int GetLevelRequired();
    int GetFarthestUnlockedHumanNumber();

private:
    std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels;
    std::shared_ptr<SeasonPassConfigGetter> config;
};

// The saga game has one metadata form: every version reads as it is.
class MetadataUpgrader final : public ISeasonPassMetadataUpgrader {
public:
    JSON::HashtablePtr UpgradeMetadata(JSON::HashtablePtr metaData, std::int32_t, std::int32_t) override { return metaData; }
};

// Sums amounts of one item and drops preview-only items: the face of the unclaimed rewards that
// the preview takes. Filled by game/seasonpass/rewards (SeasonPassUnclaimedRewardsPersister, given
// to the preview by the season pass's core); stand-in: tests/game/seasonpass/saga (SummingAggregator).
class ISeasonPassUnclaimedRewardsPersister {
public:
    virtual ~ISeasonPassUnclaimedRewardsPersister() = default;
    virtual std::vector<SeasonPassItemRewardData> GetAggregatedRewardsData(const std::vector<SeasonPassItemRewardData>& rewards) = 0;
};

class ISeasonPassPreviewRewardsProvider {
public:
    virtual ~ISeasonPassPreviewRewardsProvider() = default;
    virtual void Initialize(std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider,
                            std::shared_ptr<ISeasonPassUnclaimedRewardsPersister> persister) = 0;
    virtual std::vector<SeasonPassItemRewardData> GetPreviewRewards() = 0;
};

// Every premium reward of the season, in stage order, aggregated. Usable once initialised.
class SeasonPassPreviewRewardsProvider final : public ISeasonPassPreviewRewardsProvider {
public:
    void Initialize(std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider,
                    std::shared_ptr<ISeasonPassUnclaimedRewardsPersister> persister) override;
    std::vector<SeasonPassItemRewardData> GetPreviewRewards() override;

private:
    std::shared_ptr<ISeasonPassFeatureDataProvider> dataProvider;
    std::shared_ptr<ISeasonPassUnclaimedRewardsPersister> persister;
};

// What the season pass core takes of the saga game. The reward animator and its flow come with
// the game's client and are not held here yet.
struct SeasonPassInitialization {
    static constexpr std::string_view PlacementIdentifier = "PostAnimateAvatar";
    std::shared_ptr<ISeasonPassPlayLevelContext> SeasonPassPlayLevelContext;
    std::shared_ptr<ProgressionRequirements> Requirements;
    std::shared_ptr<ISeasonPassMetadataUpgrader> Upgrader;
    std::shared_ptr<ISeasonPassPreviewRewardsProvider> PreviewRewardsProvider;
    std::shared_ptr<SagaPlayLevelContextProvider> SagaProvider;
};

// The saga provider is registered first; later builders add theirs behind it.
SeasonPassInitialization BuildSeasonPassForSaga(std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels,
                                                std::shared_ptr<SeasonPassConfigGetter> config,
                                                PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents,
                                                std::shared_ptr<ILevelReader> reader);

}  // namespace VantrelModules::SeasonPass
