/*
 * Runs a treasure hunt from its offer to its reward. TryActivate starts it,
 * SwitchToTreasureHuntMapView opens its map, LevelCompleted stores the progress, and ClaimReward
 * pays the chest and ends the hunt. Progress and claim live in the active instance's custom data,
 * which is looked up through the feature manager on each use and not cached here, so the queries
 * have fallback values for when no hunt is active. A change to that data lasts only once Save has
 * written the user settings.
 */
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"

#include <stdexcept>
#include <typeindex>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelCollection.h"
#include "game/levels/LevelMetaData.h"
#include "game/mapevents/treasurehunt/TreasureHuntLevelDatabase.h"
#include "game/mapevents/treasurehunt/TreasureHuntMapFlow.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/text/TextHash.h"
#include "runtime/util/tools/EngineLog.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

ClientErrorReporter LogClientErrors() {
    return [](const std::string& errorName, const std::string& detail) { runtime::util::EngineLog::Error(errorName + ": " + detail); };
}

// The override counts from 1: with 5 sets, 3 gives index 2, while 0 or 6 lies outside and the hash
// of the instance id decides. The same id gives the same set as long as the number of sets stays
// the same. Without sets the result is -1.
int ChooseLevelSet(std::int32_t overrideIndex, const std::string& instanceId, int setCount) {
    if (setCount <= 0) return -1;
    // Widened first, so that subtracting 1 from the smallest 32-bit value cannot overflow.
    const long long chosen = static_cast<long long>(overrideIndex) - 1;
    if (chosen >= 0 && chosen < setCount) return static_cast<int>(chosen);
    return static_cast<int>(runtime::util::UnsignedIndexForHash(PuzzleCloud::StableTextHash(instanceId), static_cast<std::size_t>(setCount)));
}

void TreasureHuntManager::Describe(core::reflection::Registry& registry) {
    registry.Class<TreasureHuntManager>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::DisplayNameAttribute{DisplayName})
        .Attribute(FM::VersionDescriptionAttribute{VersionDescription});
}

// The feature manager is read out of services before the move empties it. Members are initialised
// in the order of their declaration, so featureManager_ has to stay declared before services_.
TreasureHuntManager::TreasureHuntManager(TreasureHuntServices services)
    : featureManager_(services.featureManager ? *services.featureManager : throw std::invalid_argument("featureManager")),
      services_(std::move(services)) {
    if (!services_.config) throw std::invalid_argument("config");
    if (!services_.provider) throw std::invalid_argument("provider");
    if (!services_.levelDatabases) throw std::invalid_argument("levelDatabases");
    if (!services_.userSettings) throw std::invalid_argument("userSettings");
    if (!services_.rewardFlow) throw std::invalid_argument("rewardFlow");
    if (!services_.views) throw std::invalid_argument("views");
    if (!services_.reportClientError) services_.reportClientError = LogClientErrors();
    // The feature manager holds the handler: keeping it would close a ring.
    services_.featureManager.reset();
    // These three are held weakly and locked at each use. Only the user settings are required
    // here; without a play flow factory or map facade the manager still works but opens no map.
    userSettings_ = services_.userSettings;
    services_.userSettings.reset();
    playFlowFactory_ = services_.playFlowFactory;
    services_.playFlowFactory.reset();
    mapFacade_ = services_.mapFacade;
    services_.mapFacade.reset();
}

// Takes the better of both copies, so neither progress nor a claim made on one device is lost. A
// current copy at level 4 unclaimed and a cloud copy at level 2 claimed merge to level 4 claimed.
// Either copy may be null; with both null the result is a fresh record, -1 and unclaimed. What
// toMerge held before is overwritten.
void TreasureHuntManager::MergeFeatureInstanceStates(TreasureHuntInstanceCustomData& toMerge, const TreasureHuntInstanceCustomData* current,
                                                     const TreasureHuntInstanceCustomData* cloud) {
    int progress = -1;
    bool claimed = false;
    for (const TreasureHuntInstanceCustomData* copy : {current, cloud}) {
        if (!copy) continue;
        progress = std::max(progress, copy->farthestCompletedLevel);
        claimed = claimed || copy->rewardClaimed;
    }
    toMerge.farthestCompletedLevel = progress;
    toMerge.rewardClaimed = claimed;
}

void TreasureHuntManager::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    if (!instance || !instance->FeatureInstanceActivationData) return;
    instance->FeatureInstanceActivationData->ActivationServerTimeStamp = -1;
    Save();
}

// Upgrades go one version at a time: a jump such as 1 to 3 throws, and a new version needs its own
// branch here. The reset fields mean the standard map and a level set chosen from the instance id.
JSON::HashtablePtr TreasureHuntManager::UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) {
    if (fromVersion == 0 && toVersion == 1) return metaData;
    if ((fromVersion == 1 && toVersion == 2) || (fromVersion == 2 && toVersion == 3)) {
        // The old values are not carried over: the new fields start at their defaults.
        const TreasureHuntMetaData fresh;
        return JsonSerializer::ObjectToHashtable(fresh).tryHashtable();
    }
    throw std::logic_error("The treasure hunt does not support upgrading its metadata from version " + std::to_string(fromVersion) + " to " +
                           std::to_string(toVersion));
}

std::string TreasureHuntManager::GetNotificationText(const runtime::util::TimeSpan& timeLeft,
                                                     const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    return services_.provider->GetNotificationText(timeLeft, instance);
}

// Without a config section this returns the defaults, which are a disabled feature and no rewards.
TreasureHuntConfig TreasureHuntManager::Config() const {
    const auto config = services_.config->Get();
    return config ? *config : TreasureHuntConfig{};
}

std::shared_ptr<FM::ActivatedFeatureInstanceData> TreasureHuntManager::ActiveInstance() const {
    // The feature manager identifies the hunt by its handler and takes it as non-const, hence the
    // cast in this const query.
    return featureManager_.GetActivatedFeature(const_cast<TreasureHuntManager&>(*this));
}

std::shared_ptr<TreasureHuntInstanceCustomData> TreasureHuntManager::CustomData() const {
    const auto instance = ActiveInstance();
    return instance ? std::dynamic_pointer_cast<TreasureHuntInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

std::shared_ptr<TreasureHuntMetaData> TreasureHuntManager::MetaData() const {
    const auto instance = ActiveInstance();
    if (!instance || !instance->FeatureInstanceActivationData) return nullptr;
    return featureManager_.GetFeatureInstanceMetaData<TreasureHuntMetaData>(instance->FeatureData());
}

// The result is -1 both without a hunt and in one with no level completed, so GetNextLevel asks
// for level 0 in either case.
int TreasureHuntManager::FarthestCompletedLevel() const {
    const auto data = CustomData();
    return data ? data->farthestCompletedLevel : -1;
}

int TreasureHuntManager::SecondsLeft() const {
    auto& self = const_cast<TreasureHuntManager&>(*this);
    if (!featureManager_.HasActiveFeature(self)) return -1;
    return featureManager_.GetStabilizedTimeLeftToFeatureDurationEnd(self);
}

// Turns false as soon as the reward is claimed, although the instance stays activated until the
// claim routine exits.
bool TreasureHuntManager::IsActive() const {
    const auto data = CustomData();
    return data && !data->rewardClaimed;
}

// A theme of "Winter" would give "TreasureHuntWinter". TryActivate builds the same name from the
// offer, so the two must change together.
levels::MapIdentifier TreasureHuntManager::GetFinalMapIdentifier() const {
    const auto meta = MetaData();
    return levels::MapIdentifier(std::string(kMapId) + (meta ? meta->ThemedTreasureHuntAssetBundleName : std::string()));
}

std::shared_ptr<TreasureHuntLevelDatabase> TreasureHuntManager::LevelDatabaseFor(const levels::MapIdentifier& map) const {
    auto database = std::dynamic_pointer_cast<TreasureHuntLevelDatabase>(services_.levelDatabases->GetLevelDatabase(map));
    // The database reads progress and chosen set through this manager; without it, it would fall
    // back to the first set and show no level as completed. shared_from_this needs a shared_ptr
    // owner, so no lookup may happen in the constructor.
    if (database) database->SetManager(std::const_pointer_cast<TreasureHuntManager>(shared_from_this()));
    return database;
}

std::shared_ptr<TreasureHuntLevelDatabase> TreasureHuntManager::LevelDatabase() const { return LevelDatabaseFor(GetFinalMapIdentifier()); }

int TreasureHuntManager::LevelCount() const {
    const auto database = LevelDatabase();
    if (!database || database->NumberOfAvailableLevels() == 0) return 0;
    const auto gate = std::dynamic_pointer_cast<levels::GateMetaData>(levels::GetLevelMetaData(*database, 0));
    return gate ? gate->levelCount : 0;
}

levels::LevelProxy TreasureHuntManager::GetLevel(int levelIndex) const {
    const auto database = LevelDatabase();
    return database ? database->GetLevel(levelIndex) : levels::LevelProxy::Invalid();
}

// With levels 0 to 2 completed this asks for index 3. After the last level the index lies outside
// the set and the proxy is not valid, so callers have to check it.
levels::LevelProxy TreasureHuntManager::GetNextLevel() const { return GetLevel(FarthestCompletedLevel() + 1); }

// Without an active instance there is no id to hash, so the first set is used. Missing metadata
// counts as override 0, which leaves the choice to the id.
int TreasureHuntManager::ChosenSet(int setCount) const {
    const auto instance = ActiveInstance();
    if (!instance || !instance->FeatureInstanceActivationData) return setCount > 0 ? 0 : -1;
    const auto meta = MetaData();
    return ChooseLevelSet(meta ? meta->levelSetOverrideIndex : 0, instance->Id(), setCount);
}

std::string TreasureHuntManager::TimeLeftAsText() const {
    const int seconds = SecondsLeft();
    if (seconds > 0)
        return Localization::L::FormatSecondsAsColumnSeparated(seconds, Localization::L::Get("Ended"), Localization::TimeFormatOptions::None);
    // Time can run out with levels still open; exactly one left gives the last chance text.
    return Localization::L::Get(LevelsLeft() == 1 ? "Last chance!" : "Ended");
}

// Stores the level's index within its set, up to which the level database reports levels as
// completed. Without an active hunt nothing is stored.
void TreasureHuntManager::LevelCompleted(const levels::LevelProxy& proxy) {
    const auto data = CustomData();
    if (!data) return;
    data->farthestCompletedLevel = proxy.Index();
    Save();
}

void TreasureHuntManager::Save() {
    if (const auto settings = userSettings_.lock()) settings->SaveLocalSettings();
}

std::shared_ptr<FM::ActivatedFeatureInstanceData> TreasureHuntManager::TryActivate(const FM::IFeatureManager::FeatureDataPtr& offer) {
    if (!offer || !featureManager_.CanActivateFeature(*this, offer)) return nullptr;
    // The metadata comes from the offer, because MetaData() reads the active instance and this one
    // is not active yet.
    const auto meta = featureManager_.GetFeatureInstanceMetaData<TreasureHuntMetaData>(offer);
    const levels::MapIdentifier map(std::string(kMapId) + (meta ? meta->ThemedTreasureHuntAssetBundleName : std::string()));
    const auto database = LevelDatabaseFor(map);
    // Checked before activation, so that a hunt with no level to play is reported and never
    // started.
    if (!database || database->NumberOfAvailableLevels() == 0) {
        services_.reportClientError("TreasureHuntNoLevelSets", "The level database of " + map.ToString() + " has no level set; hunt " + offer->Id +
                                                                   " is not started");
        return nullptr;
    }
    return featureManager_.ActivateFeature(*this, offer);
}

void TreasureHuntManager::DeactivateFeature() { featureManager_.DeactivateFeature(*this); }

Fibers::Coroutine TreasureHuntManager::ClaimReward() { return Claim(shared_from_this()); }

// The shared pointer is a parameter so that the coroutine's frame owns it and the manager lives as
// long as the claim runs.
Fibers::Coroutine TreasureHuntManager::Claim(std::shared_ptr<TreasureHuntManager> self) {
    TreasureHuntManager* manager = self.get();
    Fibers::OnExitHandler deactivate = [manager] { manager->DeactivateFeature(); };
    // Registered before the first co_return, so the hunt is also deactivated when there is nothing
    // left to claim.
    co_yield Fibers::OnExit(std::move(deactivate));
    const auto data = self->CustomData();
    if (!data || data->rewardClaimed) co_return;
    // Set and saved before the reward flow, which can span many frames: a second claim begun
    // meanwhile finds the flag and pays nothing.
    data->rewardClaimed = true;
    self->Save();
    // The rewards are read from the config at this moment, so a config changed during the hunt
    // decides what is paid.
    Fibers::Coroutine grant = self->services_.rewardFlow->Run(self->Config().Rewards);
    co_yield std::move(grant);
}

Fibers::Coroutine TreasureHuntManager::ShowEventStartView(bool) { return services_.views->ShowRewardInfoView(); }

Fibers::Coroutine TreasureHuntManager::ShowEventEndedView() { return services_.views->ShowEndedView(); }

void TreasureHuntManager::SwitchToTreasureHuntMapView() {
    const auto facade = mapFacade_.lock();
    const auto factory = playFlowFactory_.lock();
    // Does nothing unless each service the map flow needs is present and a hunt is active, so it
    // can be called without checking first.
    if (!facade || !factory || !services_.fullScreenManager || !services_.flowStack || !CustomData()) return;
    services_.flowStack->Push(std::make_shared<TreasureHuntMapFlow>(shared_from_this(), facade, *services_.fullScreenManager, *services_.flowStack, factory));
}

void RegisterTreasureHuntTypes(core::reflection::Registry& registry) {
    DescribeTreasureHuntData(registry);
    TreasureHuntManager::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
