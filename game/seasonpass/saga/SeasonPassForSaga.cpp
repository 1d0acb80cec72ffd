/*
 * Decides whether playing a level earns season pass points and gathers the saga game's other
 * answers into one struct. Each context provider reads the level when a play flow is created and
 * keeps a flag, which ShouldCountPoints later consults through the shared context.
 * BuildSeasonPassForSaga wires these parts together but leaves the preview provider without its
 * data source, so Initialize has to run before GetPreviewRewards can return anything.
 */
#include "game/seasonpass/saga/SeasonPassForSaga.h"

#include "game/levels/LevelMetaData.h"

namespace VantrelModules::SeasonPass {

namespace lp = PuzzleCore::LevelPlaying;

LevelFacts ProxyLevelReader::Read(const levels::LevelProxy& level) {
    LevelFacts facts;
    const auto database = level.RootDatabase();
    // The proxy's own map id serves only when there is no root database. This is filled before the
    // validity check, so an invalid level still reports its map type.
    facts.mapType = database ? database->GetMapAndLevelsIdentifier().ToString() : level.MapId().ToString();
    // An invalid proxy keeps the defaults: human number -1, not completed, not endless, difficulty
    // Unspecified.
    if (!level.IsValid()) return facts;
    facts.humanNumber = level.HumanNumber();
    facts.completed = level.IsCompleted();
    facts.difficulty = level.GetLevelDifficulty();
    facts.endless = std::dynamic_pointer_cast<levels::EndlessLevelMetaData>(level.GetLevelMetaData()) != nullptr;
    return facts;
}

bool SeasonPassPlayLevelContext::ShouldCountPoints() {
    // With no provider registered the loop never runs and points count.
    for (const auto& provider : providers)
        if (!provider->ShouldCountPoints()) return false;
    return true;
}

void SeasonPassPlayLevelContext::AddToRegistry(std::shared_ptr<ISeasonPassPlayLevelContextProvider> provider) {
    providers.push_back(std::move(provider));
}

SagaPlayLevelContextProvider::SagaPlayLevelContextProvider(lp::IPlayFlowEvents& playFlowEvents, std::shared_ptr<ILevelReader> reader)
    : created(playFlowEvents.PlayFlowCreated().Subscribe([this, reader](std::shared_ptr<lp::ICorePlayFlow> flow) {
          // The handler writes through a raw this, so it must not run once the provider is gone.
          // Before the first flow the flag is false and points count.
          levelWasCompleted = reader->Read(flow->LevelProxy()).completed;
      })) {}

EndlessChallengeLevelContextProvider::EndlessChallengeLevelContextProvider(lp::IPlayFlowEvents& playFlowEvents,
                                                                           std::shared_ptr<ILevelReader> reader)
    : created(playFlowEvents.PlayFlowCreated().Subscribe([this, reader](std::shared_ptr<lp::ICorePlayFlow> flow) {
          isEndlessLevel = reader->Read(flow->LevelProxy()).endless;
      })) {}

ProgressionRequirements::ProgressionRequirements(std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels,
                                                 std::shared_ptr<SeasonPassConfigGetter> config)
    : mainLevels(std::move(mainLevels)), config(std::move(config)) {}

int ProgressionRequirements::GetLevelRequired() {
    const auto section = config->Get();
    // Without a config section the requirement is 0, which a farthest human number of 0 or more
    // meets.
    return section ? section->LevelRequired : 0;
}

int ProgressionRequirements::GetFarthestUnlockedHumanNumber() {
    return mainLevels->GetHumanNumberFromLevelIndex(mainLevels->GetFarthestUnlockedLevelIndex());
}

void SeasonPassPreviewRewardsProvider::Initialize(std::shared_ptr<ISeasonPassFeatureDataProvider> provider,
                                                  std::shared_ptr<ISeasonPassUnclaimedRewardsPersister> rewardsPersister) {
    dataProvider = std::move(provider);
    persister = std::move(rewardsPersister);
}

std::vector<SeasonPassItemRewardData> SeasonPassPreviewRewardsProvider::GetPreviewRewards() {
    // Until the core has set it up there is nothing to preview.
    if (!dataProvider || !persister) return {};
    std::vector<SeasonPassItemRewardData> premium;
    if (const auto metadata = dataProvider->GetSeasonPassMetadata())
        for (const SeasonPassRewardsConfig& stage : metadata->Rewards)
            premium.insert(premium.end(), stage.PremiumRewards.begin(), stage.PremiumRewards.end());
    // The persister is asked even when there is no metadata; it then gets an empty list.
    return persister->GetAggregatedRewardsData(premium);
}

SeasonPassInitialization BuildSeasonPassForSaga(std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels,
                                                std::shared_ptr<SeasonPassConfigGetter> config, lp::IPlayFlowEvents& playFlowEvents,
                                                std::shared_ptr<ILevelReader> reader) {
    SeasonPassInitialization result;
    auto context = std::make_shared<SeasonPassPlayLevelContext>();
    result.SagaProvider = std::make_shared<SagaPlayLevelContextProvider>(playFlowEvents, std::move(reader));
    // Only the saga provider joins the context here, so it is the first to be asked.
    context->AddToRegistry(result.SagaProvider);
    result.SeasonPassPlayLevelContext = context;
    result.Requirements = std::make_shared<ProgressionRequirements>(std::move(mainLevels), std::move(config));
    result.Upgrader = std::make_shared<MetadataUpgrader>();
    result.PreviewRewardsProvider = std::make_shared<SeasonPassPreviewRewardsProvider>();
    return result;
}

}  // namespace VantrelModules::SeasonPass
