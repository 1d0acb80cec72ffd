/*
 * Connects the event to the feature manager. Most queries start at the manager: they fetch the
 * activated instance for this handler on each call and fall back to null, an empty value or −1
 * when there is none, so no instance state is cached here. Player progress lives in the instance's
 * custom data, which the merge reconciles between the local and the cloud record. The constructor
 * checks the required services once, and later methods use the level database, save and config
 * without checking them again. The user settings are held weakly, so each use has to lock them
 * first.
 */
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"

#include <stdexcept>
#include <typeindex>

#include "core/reflection/Registry.h"
#include "runtime/json/NumberFormat.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace {

// The map side until the event's map flow supplies its own: switches do nothing, popups end at once.
class NoMapFeatureProvider final : public MapFeature::IMapFeatureProvider {
public:
    explicit NoMapFeatureProvider(std::shared_ptr<ISlidesAndLaddersSave> save) : save_(std::move(save)) {}
    void SwitchToFeatureMapView() override {}
    void SwitchToMainMapView() override {}
    Fibers::Coroutine ShowFeatureEndedView() override { return {}; }
    // The result argument is left untouched here and below, so a caller reads back whatever it
    // held before the call.
    Fibers::Coroutine ShowFeatureStartView(Fibers::EnumeratorResult<bool>) override { return {}; }
    Fibers::Coroutine ShowFeatureStartSessionView(Fibers::EnumeratorResult<bool>) override { return {}; }
    void Save() override {
        // The map side can be built without a save service, in which case saving does nothing.
        if (save_) save_->Save();
    }

private:
    std::shared_ptr<ISlidesAndLaddersSave> save_;
};

// The search resumes behind the inserted value, so a value that itself contains the tag is not
// expanded again and the loop ends. With "only {0} left" and "5", the tag is found at 5 and the
// next search starts at 6.
std::string ReplaceAll(std::string text, const std::string& tag, const std::string& value) {
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size())) text.replace(at, tag.size(), value);
    return text;
}

}  // namespace

void SlidesAndLaddersHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<SlidesAndLaddersHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::DisplayNameAttribute{DisplayName})
        .Attribute(FM::VersionDescriptionAttribute{VersionDescription});
}

// The base is initialised before any member, so it reads the manager from the argument before
// services_ moves the argument's content away. A missing manager must throw inside that
// expression, since the base needs a reference to bind.
SlidesAndLaddersHandler::SlidesAndLaddersHandler(SlidesAndLaddersHandlerServices services)
    : MapFeatureHandlerOf(services.featureManager ? *services.featureManager : throw std::invalid_argument("featureManager")),
      services_(std::move(services)) {
    if (!services_.levelDatabase) throw std::invalid_argument("levelDatabase");
    if (!services_.save) throw std::invalid_argument("save");
    if (!services_.config) throw std::invalid_argument("config");
    if (!services_.userSettings) throw std::invalid_argument("userSettings");
    // The manager holds the handler: keeping it would close a ring. The reference in the base
    // stays valid because the manager outlives the handlers it holds.
    services_.featureManager.reset();
    // The weak reference has to be taken before the strong one is dropped, otherwise it would have
    // nothing to refer to.
    userSettings_ = services_.userSettings;
    services_.userSettings.reset();
}

// The −1 stamp is written before the save so that the stored settings contain it. If the settings
// store is already gone, the stamp changes in memory only.
void SlidesAndLaddersHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    if (!instance || !instance->FeatureInstanceActivationData) return;
    instance->FeatureInstanceActivationData->ActivationServerTimeStamp = -1;
    if (const auto settings = userSettings_.lock()) settings->SaveLocalSettings();
}

JSON::HashtablePtr SlidesAndLaddersHandler::UpgradeMetaData(JSON::HashtablePtr, std::int32_t, std::int32_t) {
    throw std::logic_error("Slides and ladders has no metadata version to upgrade from");
}

std::optional<FM::FeatureNotificationSettings> SlidesAndLaddersHandler::GetFeatureNotificationSettings() {
    // The section is read anew on each call, so the answer follows the current configuration;
    // without a section there are no settings to report.
    const auto config = services_.config->Get();
    if (!config) return std::nullopt;
    return config->FeatureNotificationSettings;
}

std::string SlidesAndLaddersHandler::GetNotificationText(const runtime::util::TimeSpan& timeLeft, const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) {
    // The English sentence serves as the lookup key and keeps its {0}; the hours go in after the
    // lookup, so a translation can place them where its grammar needs them.
    return ReplaceAll(Localization::L::Get("There is only {0} hours left to play slides and ladders"), "{0}", JSON::FormatGeneral(timeLeft.TotalHours()));
}

std::string SlidesAndLaddersHandler::GetTimeLeftAsText() {
    // Without an active instance the formatter receives −1 from SecondsLeft, along with the
    // localised "Ended".
    return Localization::L::FormatSecondsAsColumnSeparated(SecondsLeft(), Localization::L::Get("Ended"), Localization::TimeFormatOptions::None);
}

// Null both without an instance and when its custom data is of another class, because the cast is
// checked.
std::shared_ptr<SlidesAndLaddersInstanceCustomData> SlidesAndLaddersHandler::InstanceCustomData() {
    const auto instance = featureManager.GetActivatedFeature(*this);
    return instance ? std::dynamic_pointer_cast<SlidesAndLaddersInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

std::shared_ptr<SlidesAndLaddersMetaData> SlidesAndLaddersHandler::MetaData() {
    const auto instance = featureManager.GetActivatedFeature(*this);
    // Unlike InstanceCustomData, this and ActiveInstanceId also need the activation data, so an
    // instance without it yields custom data but neither metadata nor an id.
    if (!instance || !instance->FeatureInstanceActivationData) return nullptr;
    return featureManager.GetFeatureInstanceMetaData<SlidesAndLaddersMetaData>(instance->FeatureData());
}

std::optional<std::string> SlidesAndLaddersHandler::ActiveInstanceId() {
    const auto instance = featureManager.GetActivatedFeature(*this);
    if (!instance || !instance->FeatureInstanceActivationData) return std::nullopt;
    return instance->Id();
}

int SlidesAndLaddersHandler::SecondsLeft() {
    // The check comes first so that −1 marks "no active instance" and the manager is asked for the
    // time only when there is one.
    if (!featureManager.HasActiveFeature(*this)) return -1;
    return featureManager.GetStabilizedTimeLeftToFeatureDurationEnd(*this);
}

std::shared_ptr<PersistableState> SlidesAndLaddersHandler::GetPersistableState() {
    const auto settings = userSettings_.lock();
    return settings ? settings->GetSettings<PersistableState>() : nullptr;
}

// Adds what the player collected to the instance's own rewards through the same FinalChest the
// model uses, so both report the same chest. A missing record or missing metadata counts as an
// empty list.
std::vector<ItemAmount> SlidesAndLaddersHandler::GetFeatureRewards() {
    const auto data = InstanceCustomData();
    const auto meta = MetaData();
    return FinalChest(data ? data->AddedChestRewards : std::vector<ItemAmount>{}, meta ? meta->Rewards : std::vector<ItemAmount>{});
}

void SlidesAndLaddersHandler::DeactivateFeature() { featureManager.DeactivateFeature(*this); }

void SlidesAndLaddersHandler::Save() { services_.save->Save(); }

MapFeature::IMapFeatureProvider& SlidesAndLaddersHandler::MapFeatureProvider() {
    if (!services_.mapFeatureProvider) services_.mapFeatureProvider = std::make_shared<NoMapFeatureProvider>(services_.save);
    return *services_.mapFeatureProvider;
}

// Picks one whole record and never mixes fields of both. With 2 chests claimed and level 9 locally
// against 3 chests and level 7 in the cloud, the cloud wins; with 2 chests each and levels 9 and
// 9, the local record stays.
void SlidesAndLaddersHandler::MergeFeatureInstanceStatesImplementor(SlidesAndLaddersInstanceCustomData& toMerge,
                                                                    const SlidesAndLaddersInstanceCustomData* current,
                                                                    const SlidesAndLaddersInstanceCustomData* cloud) {
    const SlidesAndLaddersInstanceCustomData* winner = current;
    // With only one record present there is nothing to compare, and that one wins; with neither,
    // winner stays null.
    if (!current) winner = cloud;
    else if (cloud) {
        if (current->RewardsClaimed.size() < cloud->RewardsClaimed.size()) winner = cloud;
        else if (current->RewardsClaimed.size() == cloud->RewardsClaimed.size() &&
                 cloud->FarthestUnlockedLevelIndex > current->FarthestUnlockedLevelIndex)
            winner = cloud;
    }
    // Without any record toMerge keeps the values it came with.
    if (!winner) return;
    // The copy goes field by field, so a progress field added to the record must be added here
    // too, or the merge leaves toMerge's own value in place.
    toMerge.State = winner->State;
    toMerge.FarthestUnlockedLevelIndex = winner->FarthestUnlockedLevelIndex;
    toMerge.CurrentLevelIndex = winner->CurrentLevelIndex;
    toMerge.RewardsClaimed = winner->RewardsClaimed;
    toMerge.NumberOfCurrentWheelSpins = winner->NumberOfCurrentWheelSpins;
    toMerge.CanSpinWheel = winner->CanSpinWheel;
    toMerge.HasShownTutorial = winner->HasShownTutorial;
    toMerge.AddedChestRewards = winner->AddedChestRewards;
    // Without these a merge forgot the levels won, the reached end chest (paid again) and the spins.
    toMerge.CompletedLevels = winner->CompletedLevels;
    toMerge.CompletedFeature = winner->CompletedFeature;
    toMerge.SpinCount = winner->SpinCount;
}

void RegisterSlidesAndLaddersTypes(core::reflection::Registry& registry) {
    // The event's data builds on the map feature's types, so those are registered first, and only
    // if no one has done so yet. An entry can exist without being registered, hence the second
    // test.
    const core::reflection::TypeInfo* base = registry.Find(std::type_index(typeid(MapFeature::MapFeatureInstanceCustomData)));
    if (!base || !base->registered) MapFeature::RegisterMapFeatureTypes(registry);
    DescribeSlidesAndLaddersData(registry);
    SlidesAndLaddersHandler::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
