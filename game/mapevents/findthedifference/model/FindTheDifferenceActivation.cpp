/*
 * Decides whether a run may start and records what must outlast a restart. Server and local runs
 * go through the same test of level and puzzle templates, and a local run must first pass the
 * once-per-player check. Set-up then sets the flag which that check reads, and a won sequence sets
 * the flag that makes the rewards view due. Both changes end in a save of the local settings.
 */
#include "game/mapevents/findthedifference/model/FindTheDifferenceActivation.h"

#include <stdexcept>

#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PuzzleGame::FindTheDifference {

using namespace Data;

// The base is initialised before the members, so it gets a copy of the handler and only handler_
// takes it by move. The settings are kept weakly and the parameter is not moved, which lets the
// body still test it.
FindTheDifferenceActivation::FindTheDifferenceActivation(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                         std::shared_ptr<FindTheDifferenceFeatureHandler> handler,
                                                         std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<ConfigGetter> config,
                                                         std::shared_ptr<IFindTheDifferenceProvider> provider,
                                                         std::function<int()> farthestUnlockedLevelHumanNumber)
    : FeatureActivationBase(std::move(featureManager), handler),
      handler_(std::move(handler)),
      userSettings_(userSettings),
      config_(std::move(config)),
      provider_(std::move(provider)),
      farthestUnlockedLevelHumanNumber_(std::move(farthestUnlockedLevelHumanNumber)) {
    if (!userSettings) throw std::invalid_argument("userSettings");
    if (!config_) throw std::invalid_argument("config");
    if (!provider_) throw std::invalid_argument("provider");
    if (!farthestUnlockedLevelHumanNumber_) throw std::invalid_argument("farthestUnlockedLevelHumanNumber");
}

bool FindTheDifferenceActivation::FeatureEnabled() { return handler_->Config().FeatureEnabled; }

std::int32_t FindTheDifferenceActivation::LocalFeatureDuration() { return handler_->Config().MaxPlayTimeDurationLocal; }

bool FindTheDifferenceActivation::ShouldActivateFeatureInternal(const std::shared_ptr<FindTheDifferenceMetaData>& metaData) {
    return ShouldActivateFeature(metaData);
}

// The level is compared first, so templates are looked up only for a player who is far enough.
// With RequiredLevel 20, level 19 is refused and level 20 goes on to the template check.
bool FindTheDifferenceActivation::ShouldActivateFeature(const std::shared_ptr<FindTheDifferenceMetaData>& metaData) {
    if (!metaData) return false;
    if (farthestUnlockedLevelHumanNumber_() < metaData->RequiredLevel) return false;
    return IsFeatureReady(*metaData);
}

bool FindTheDifferenceActivation::IsFeatureReady(const FindTheDifferenceMetaData& metaData) {
    for (const FindTheDifferencePuzzleData& puzzle : metaData.Puzzles)
        if (!provider_->GetPuzzleAsset(puzzle.PuzzleID)) return false;
    return true;
}

// The index passed in is ignored; the level comes from the reader given to the constructor.
// Missing type data counts as no earlier run. After a first run, only LocalFeatureRequested lets
// another one start, and the level and template checks still apply.
bool FindTheDifferenceActivation::ShouldActivateLocalFeatureInternal(std::int32_t) {
    const auto typeData = handler_->TypeData();
    const bool hadLocalRun = typeData && typeData->HasEverStartedLocalFeature;
    if (hadLocalRun && !LocalFeatureRequested) return false;
    return ShouldActivateFeature(std::make_shared<FindTheDifferenceMetaData>(handler_->Config().LocalGameConfig));
}

// Sets the started flag and uses up the request, so one request allows one further local run. A
// server run leaves both alone but is still saved.
void FindTheDifferenceActivation::SetupFeatureInstance(const InstancePtr& instance) {
    if (instance && handler_->IsLocalFeature()) {
        if (const auto typeData = handler_->TypeData()) typeData->HasEverStartedLocalFeature = true;
        LocalFeatureRequested = false;
    }
    Save();
}

// Instance data is read only while a feature is active, so a finished run can't bring up the
// rewards.
bool FindTheDifferenceActivation::ShouldShowRewardsView() {
    const auto data = HasActiveFeature() ? handler_->InstanceData() : nullptr;
    return data && data->PuzzlesCompleted;
}

void FindTheDifferenceActivation::MarkPuzzlesCompleted() {
    const auto data = handler_->InstanceData();
    if (!data) return;
    data->PuzzlesCompleted = true;
    Save();
}

// Skips the save if the settings object no longer exists, as this class does not keep it alive.
void FindTheDifferenceActivation::Save() {
    if (const auto settings = userSettings_.lock()) settings->SaveLocalSettings();
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
