#include "game/mapevents/findthedifference/model/FindTheDifferenceFeatureHandler.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::PuzzleGame::FindTheDifference {

using namespace Data;

void FindTheDifferenceFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<FindTheDifferenceFeatureHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::DisplayNameAttribute{DisplayName})
        .Attribute(FM::VersionDescriptionAttribute{VersionDescription})
        .Attribute(FM::MainMapFeatureAttribute{});
}

FindTheDifferenceFeatureHandler::FindTheDifferenceFeatureHandler(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                                 std::shared_ptr<ConfigGetter> config)
    : featureManager_(featureManager), config_(std::move(config)) {
    if (!featureManager) throw std::invalid_argument("featureManager");
    if (!config_) throw std::invalid_argument("config");
}

std::shared_ptr<FM::ActivatedFeatureInstanceData> FindTheDifferenceFeatureHandler::ActiveInstance() {
    const auto manager = featureManager_.lock();
    if (!manager || !manager->HasActiveFeature(*this)) return nullptr;
    return manager->GetActivatedFeature(*this);
}

int FindTheDifferenceFeatureHandler::SecondsLeft() {
    const auto manager = featureManager_.lock();
    if (!manager || !manager->HasActiveFeature(*this)) return -1;
    return manager->GetStabilizedTimeLeftToFeatureDurationEnd(*this);
}

bool FindTheDifferenceFeatureHandler::IsLocalFeature() {
    const auto instance = ActiveInstance();
    const auto feature = instance ? instance->FeatureData() : nullptr;
    if (!feature || !feature->MetaData) return false;
    const JSON::JsonValue* value = feature->MetaData->find("isLocal");
    return value && value->isBool() && value->asBool();
}

std::shared_ptr<FindTheDifferenceMetaData> FindTheDifferenceFeatureHandler::GetMetaData() {
    const auto instance = ActiveInstance();
    if (!instance) return nullptr;
    if (IsLocalFeature()) return std::make_shared<FindTheDifferenceMetaData>(Config().LocalGameConfig);
    const auto manager = featureManager_.lock();
    return manager ? manager->GetFeatureInstanceMetaData<FindTheDifferenceMetaData>(instance->FeatureData()) : nullptr;
}

void FindTheDifferenceFeatureHandler::MergeFeatureInstanceStates(FindTheDifferenceInstanceCustomData& toMerge,
                                                                 const FindTheDifferenceInstanceCustomData* current,
                                                                 const FindTheDifferenceInstanceCustomData* cloud) {
    toMerge.PuzzlesCompleted = (current && current->PuzzlesCompleted) || (cloud && cloud->PuzzlesCompleted);
}

void FindTheDifferenceFeatureHandler::MergeFeatureTypeState(FindTheDifferenceCustomData& toMerge, const FindTheDifferenceCustomData* current,
                                                            const FindTheDifferenceCustomData* cloud) {
    toMerge.HasEverStartedLocalFeature = (current && current->HasEverStartedLocalFeature) || (cloud && cloud->HasEverStartedLocalFeature);
}

void FindTheDifferenceFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    if (instance && instance->FeatureData()) instance->FeatureData()->SetEndUnixTime(1);
}

JSON::HashtablePtr FindTheDifferenceFeatureHandler::UpgradeMetaData(JSON::HashtablePtr, std::int32_t fromVersion, std::int32_t toVersion) {
    throw std::logic_error("Find the difference does not upgrade its metadata from version " + std::to_string(fromVersion) + " to " +
                           std::to_string(toVersion));
}

FindTheDifferenceConfig FindTheDifferenceFeatureHandler::Config() const {
    const auto config = config_->Get();
    return config ? *config : FindTheDifferenceConfig{};
}

std::shared_ptr<FindTheDifferenceInstanceCustomData> FindTheDifferenceFeatureHandler::InstanceData() {
    const auto instance = ActiveInstance();
    return instance ? std::dynamic_pointer_cast<FindTheDifferenceInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

std::shared_ptr<FindTheDifferenceCustomData> FindTheDifferenceFeatureHandler::TypeData() {
    const auto manager = featureManager_.lock();
    return manager ? std::dynamic_pointer_cast<FindTheDifferenceCustomData>(manager->GetFeatureTypeCustomData(*this)) : nullptr;
}

void RegisterFindTheDifferenceTypes(core::reflection::Registry& registry) {
    DescribeFindTheDifferenceData(registry);
    FindTheDifferenceFeatureHandler::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
