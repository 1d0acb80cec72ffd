/*
 * Keeps a run's progress in the custom data of the active feature instance and turns level
 * outcomes into changes of it. Each progress write raises a revision, which the merge of the local
 * and cloud records uses to pick the newer one. The level database is fetched on demand and given
 * this manager, which it asks in turn for the chain and the progress. A run starts in TryActivate
 * and closes through DeactivateFeature, which a claim also triggers when it ends.
 */
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeManager.h"

#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelMetaData.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeLevelDatabase.h"
#include "runtime/util/text/TextHash.h"
#include "runtime/util/tools/EngineLog.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace Fablewick {

namespace L10n = VantrelModules::Localization;

// The chain follows from the instance's id alone, so it needs no storing and stays the same after
// a restart. Changing the number of chains can move a running instance to another chain.
int ChooseChain(const std::string& instanceId, int chainCount) {
    if (chainCount <= 0) return -1;
    return static_cast<int>(runtime::util::UnsignedIndexForHash(runtime::util::TextHash(instanceId), static_cast<std::size_t>(chainCount)));
}

void OneLifeChallengeManager::Describe(core::reflection::Registry& registry) {
    registry.Class<OneLifeChallengeManager>().Implements<FM::IFeatureTypeHandler>().Attribute(FM::DisplayNameAttribute{DisplayName});
}

// The feature manager is taken from the services before they are moved into the member. Members
// initialise in declaration order, so featureManager_ must be declared before services_.
OneLifeChallengeManager::OneLifeChallengeManager(OneLifeChallengeServices services)
    : featureManager_(services.featureManager ? *services.featureManager : throw std::invalid_argument("featureManager")),
      services_(std::move(services)) {
    if (!services_.provider) throw std::invalid_argument("provider");
    if (!services_.config) throw std::invalid_argument("config");
    if (!services_.levelDatabases) throw std::invalid_argument("levelDatabases");
    if (!services_.userSettings) throw std::invalid_argument("userSettings");
    if (!services_.farthestUnlockedLevelHumanNumber) throw std::invalid_argument("farthestUnlockedLevelHumanNumber");
    if (!services_.reportClientError)
        services_.reportClientError = [](const std::string& name, const std::string& detail) { runtime::util::EngineLog::Error(name + ": " + detail); };
    // The feature manager holds the handler: keeping it would close a ring.
    services_.featureManager.reset();
    // Only a weak handle to the settings is kept, and the owning one is dropped on the next line.
    userSettings_ = services_.userSettings;
    services_.userSettings.reset();
}

// The higher revision wins even with less progress. Revision 6 at -1 beats revision 5 at level 4,
// so a cloud copy cannot undo a failure. On equal revisions the greater progress is taken: 2 and 3
// give 3. toMerge must be an object of its own, as its revision is written before the two are
// compared.
void OneLifeChallengeManager::MergeFeatureInstanceStates(OneLifeChallengeInstanceCustomData& toMerge, const OneLifeChallengeInstanceCustomData* current,
                                                         const OneLifeChallengeInstanceCustomData* cloud) {
    // A missing record counts as revision 0, no completed level and an unclaimed prize.
    const OneLifeChallengeInstanceCustomData fresh;
    const OneLifeChallengeInstanceCustomData& a = current ? *current : fresh;
    const OneLifeChallengeInstanceCustomData& b = cloud ? *cloud : fresh;
    toMerge.Revision = std::max(a.Revision, b.Revision);
    if (a.Revision == b.Revision) toMerge.FarthestCompletedLevel = std::max(a.FarthestCompletedLevel, b.FarthestCompletedLevel);
    else toMerge.FarthestCompletedLevel = a.Revision > b.Revision ? a.FarthestCompletedLevel : b.FarthestCompletedLevel;
    // A claim in either record counts whatever the revisions say, or merging could bring back a
    // prize that was already paid.
    toMerge.RewardClaimed = a.RewardClaimed || b.RewardClaimed;
}

void OneLifeChallengeManager::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    if (instance && instance->FeatureInstanceActivationData) instance->FeatureInstanceActivationData->ActivationServerTimeStamp = -1;
}

VantrelModules::JSON::HashtablePtr OneLifeChallengeManager::UpgradeMetaData(VantrelModules::JSON::HashtablePtr, std::int32_t, std::int32_t) {
    throw std::logic_error("The one-life challenge has no metadata version to upgrade from");
}

std::string OneLifeChallengeManager::GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                                         const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) {
    return services_.provider->GetNotificationText(timeSpan, instanceData);
}

OneLifeChallengeConfig OneLifeChallengeManager::Config() const {
    const auto config = services_.config->Get();
    // Without a stored section the defaults apply, and these have the feature disabled.
    return config ? *config : OneLifeChallengeConfig{};
}

int OneLifeChallengeManager::FarthestUnlockedLevelHumanNumber() const { return services_.farthestUnlockedLevelHumanNumber(); }

std::shared_ptr<FM::ActivatedFeatureInstanceData> OneLifeChallengeManager::ActiveInstance() const {
    // The feature manager takes its handler as non-const, hence the cast in a const method.
    return featureManager_.GetActivatedFeature(const_cast<OneLifeChallengeManager&>(*this));
}

// Null when no instance is active or its data is of another class. Callers change the progress and
// the claim through this pointer.
std::shared_ptr<OneLifeChallengeInstanceCustomData> OneLifeChallengeManager::CustomData() const {
    const auto instance = ActiveInstance();
    return instance ? std::dynamic_pointer_cast<OneLifeChallengeInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

int OneLifeChallengeManager::SecondsLeft() const {
    auto& self = const_cast<OneLifeChallengeManager&>(*this);
    // The -1 sets "no active feature" apart from 0, which is a run with no time left.
    if (!featureManager_.HasActiveFeature(self)) return -1;
    return featureManager_.GetStabilizedTimeLeftToFeatureDurationEnd(self);
}

int OneLifeChallengeManager::FarthestCompletedLevel() const {
    const auto data = CustomData();
    return data ? data->FarthestCompletedLevel : -1;
}

// Changes the record only in memory, so callers have to follow it with Save. The revision rises
// even if the value stays the same, and without an active record nothing happens.
void OneLifeChallengeManager::SetFarthestCompletedLevel(int value) {
    const auto data = CustomData();
    if (!data) return;
    ++data->Revision;
    data->FarthestCompletedLevel = value;
}

std::shared_ptr<OneLifeChallengeLevelDatabase> OneLifeChallengeManager::LevelDatabase() const {
    auto database = std::dynamic_pointer_cast<OneLifeChallengeLevelDatabase>(
        services_.levelDatabases->GetLevelDatabase(levels::MapIdentifier(std::string(kOneLifeChallengeMapId))));
    // The manager is handed over at each lookup, so a database that was replaced still gets it.
    // This needs the manager to be owned by a shared pointer.
    if (database) database->SetManager(std::const_pointer_cast<OneLifeChallengeManager>(shared_from_this()));
    return database;
}

int OneLifeChallengeManager::LevelCount() const {
    const auto database = LevelDatabase();
    if (!database || database->NumberOfAvailableLevels() == 0) return 0;
    // The length is read from root entry 0 whichever chain is being played, so it fits the chosen
    // chain only if the chains are equally long.
    const auto gate = std::dynamic_pointer_cast<levels::GateMetaData>(levels::GetLevelMetaData(*database, 0));
    return gate ? gate->levelCount : 0;
}

levels::LevelProxy OneLifeChallengeManager::GetLevel(int levelIndex) const {
    const auto database = LevelDatabase();
    return database ? database->GetLevel(levelIndex) : levels::LevelProxy::Invalid();
}

// With nothing completed this is index 0. After the last level of a five-level chain it is index
// 5, one past the end.
levels::LevelProxy OneLifeChallengeManager::GetNextLevel() const { return GetLevel(FarthestCompletedLevel() + 1); }

bool OneLifeChallengeManager::IsActive() const {
    const auto data = CustomData();
    return data && !data->RewardClaimed;
}

int OneLifeChallengeManager::ChosenChain(int chainCount) const {
    const auto instance = ActiveInstance();
    // With no instance to derive a choice from, the first chain stands in, or -1 if there are no
    // chains.
    if (!instance || !instance->FeatureInstanceActivationData) return chainCount > 0 ? 0 : -1;
    return ChooseChain(instance->Id(), chainCount);
}

std::string OneLifeChallengeManager::TimeLeftAsText() const {
    const int seconds = SecondsLeft();
    if (seconds > 0) return L10n::L::FormatSecondsAsColumnSeparated(seconds, L10n::L::Get("Ended"), L10n::TimeFormatOptions::None);
    // With one level left, a try that is under way can still win the prize after the time is up,
    // so the text does not say the run has ended.
    return L10n::L::Get(LevelsLeft() == 1 ? "Last chance!" : "Ended");
}

void OneLifeChallengeManager::LevelCompleted(const levels::LevelProxy& levelProxy) {
    // A completed level clears the failure remembered from an earlier try.
    failedLevelProxy_ = levels::LevelProxy::Invalid();
    SetFarthestCompletedLevel(levelProxy.Index());
    Save();
}

void OneLifeChallengeManager::ResetProgress() {
    SetFarthestCompletedLevel(-1);
    Save();
}

void OneLifeChallengeManager::Save() {
    if (const auto settings = userSettings_.lock()) settings->SaveLocalSettings();
}

std::shared_ptr<FM::ActivatedFeatureInstanceData> OneLifeChallengeManager::TryActivate(const FM::IFeatureManager::FeatureDataPtr& offer) {
    // Asked first, so the missing chains below are reported only for an offer that could otherwise
    // start.
    if (!offer || !featureManager_.CanActivateFeature(*this, offer)) return nullptr;
    const auto database = LevelDatabase();
    // Without a chain there would be no level to play, so the run is refused before it is
    // activated.
    if (!database || database->NumberOfAvailableLevels() == 0) {
        services_.reportClientError("OneLifeChallengeNoChains",
                                    "The level database of " + std::string(kOneLifeChallengeMapId) + " has no chain; run " + offer->Id + " is not started");
        return nullptr;
    }
    return featureManager_.ActivateFeature(*this, offer);
}

void OneLifeChallengeManager::DeactivateFeature() { featureManager_.DeactivateFeature(*this); }

// The shared pointer in the coroutine's frame keeps the manager alive while the prize is being
// given.
Fibers::Coroutine OneLifeChallengeManager::ClaimReward() { return Claim(shared_from_this()); }

Fibers::Coroutine OneLifeChallengeManager::Claim(std::shared_ptr<OneLifeChallengeManager> self) {
    OneLifeChallengeManager* manager = self.get();
    Fibers::OnExitHandler deactivate = [manager] { manager->DeactivateFeature(); };
    // Registered before the first check, so the feature is deactivated on the early return as well
    // as after the grant.
    co_yield Fibers::OnExit(std::move(deactivate));
    const auto data = self->CustomData();
    // Keeps a second claim on the same record from granting again.
    if (!data || data->RewardClaimed) co_return;
    // The mark is set and saved before the grant starts. In the reverse order, a stop between the
    // two would leave a paid prize that still looks unclaimed.
    data->RewardClaimed = true;
    self->Save();
    Fibers::Coroutine grant = self->services_.provider->ClaimReward();
    co_yield std::move(grant);
}

void RegisterOneLifeChallengeTypes(core::reflection::Registry& registry) {
    DescribeOneLifeChallengeData(registry);
    OneLifeChallengeManager::Describe(registry);
}

}  // namespace Fablewick
