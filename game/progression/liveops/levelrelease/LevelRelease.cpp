/*
 * Turns the number released by a live feature into a stored cap that rises but does not fall. At a
 * sync event the refresher has the activation deactivate or activate the feature; on activation,
 * LevelRelease copies the instance's number into the type data if it is larger, and saves. The cap
 * is read from the type data, so it does not depend on an instance being active. The handler
 * applies the same larger-wins rule when copies are merged, and brings older metadata up to the
 * current form.
 */
#include "game/progression/liveops/levelrelease/LevelRelease.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "engine/scene/ObjectCast.h"
#include "game/levels/LevelDatabase.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/FileErrors.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

namespace VantrelModules::LevelRelease {

void LevelReleaseFeatureMetaData::Describe(core::reflection::Registry& registry) {
    // UpgradeMetaData writes this same JSON key for version 3, so the two have to change together.
    FM::DescribeCustomData<LevelReleaseFeatureMetaData, FM::FeatureMetaData>(registry).Property(
        "MaxAvailableHumanNumber", &LevelReleaseFeatureMetaData::MaxAvailableHumanNumber, JsonSerializable("maxAvailableHumanNumber"));
}

void LevelReleaseTypeCustomData::Describe(core::reflection::Registry& registry) {
    // The number is stored under this short key; under another key, existing saves would no longer
    // fill the property.
    FM::DescribeCustomData<LevelReleaseTypeCustomData, FM::FeatureTypeCustomData>(registry).Property(
        "LastKnownMaxAvailableHumanLevelNumber", &LevelReleaseTypeCustomData::LastKnownMaxAvailableHumanLevelNumber,
        JsonSerializable("hln"));
}

void LevelReleaseFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<LevelReleaseFeatureHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::DisplayNameAttribute{DisplayName})
        .Attribute(FM::VersionDescriptionAttribute{VersionNote});
}

// A missing copy counts as 0. Local 120 with no cloud copy gives 120; local 120 with cloud 150
// gives 150. Whatever toMerge held before is overwritten.
void LevelReleaseFeatureHandler::MergeFeatureTypeState(LevelReleaseTypeCustomData& toMerge, const LevelReleaseTypeCustomData* current,
                                                      const LevelReleaseTypeCustomData* cloud) {
    const int local = current ? current->LastKnownMaxAvailableHumanLevelNumber : 0;
    const int remote = cloud ? cloud->LastKnownMaxAvailableHumanLevelNumber : 0;
    toMerge.LastKnownMaxAvailableHumanLevelNumber = std::max(local, remote);
}

// The argument is ignored: the type allows a single instance, so asking the manager for the active
// one is enough. The stored cap is left as it is.
void LevelReleaseFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) {
    if (featureManager.GetActivatedFeature(*this)) featureManager.DeactivateFeature(*this);
}

// Takes one version step per call: going from 0 to 3 needs three calls, and a direct 0 to 3 ends
// in the throw at the bottom.
JSON::HashtablePtr LevelReleaseFeatureHandler::UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) {
    if ((fromVersion == 0 && toVersion == 1) || (fromVersion == 1 && toVersion == 2)) return metaData;
    if (fromVersion == 2 && toVersion == 3) {
        // Tested first, so a table with both keys is converted from the index. The new table holds
        // the converted number alone: if the level at index 40 has human number 38, the result is
        // maxAvailableHumanNumber 38.
        if (metaData && metaData->ContainsKey("maxAvailableLevel"))
            return JSON::Hashtable::Make(
                {{"maxAvailableHumanNumber", GetHumanNumberForLevelIndex(metaData->get("maxAvailableLevel").asInt())}});
        // Already in the new form, so it is returned unchanged.
        if (metaData && metaData->ContainsKey("maxAvailableHumanNumber")) return metaData;
        throw std::runtime_error(UnexpectedMetaDataMessage);
    }
    throw RuntimeTools::NotSupportedError("level release metadata cannot be upgraded from version " + std::to_string(fromVersion) + " to " +
                                          std::to_string(toVersion));
}

int LevelReleaseFeatureHandler::GetHumanNumberForLevelIndex(int index) const {
    std::shared_ptr<levels::LevelDatabase> database = mainLevelDatabaseGetter->Get();
    // Throws instead of answering a default, since a wrong number could become the stored cap,
    // which later activations cannot lower. The 2 to 3 upgrade of an index therefore needs the
    // database loaded.
    if (!database) throw std::logic_error("The main level database is not loaded");
    return database->GetLevel(index).HumanNumber();
}

LevelReleaseFeatureActivation::LevelReleaseFeatureActivation(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                             std::shared_ptr<FM::IFeatureTypeHandler> handler,
                                                             std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : FeatureActivationBase(std::move(featureManager), std::move(handler)), userSettings(std::move(userSettings)) {
    // The plain name would mean the constructor's parameter, which has been moved from and is null
    // by now.
    if (!this->userSettings) throw std::invalid_argument("userSettings");
}

void LevelReleaseFeatureActivation::RefreshFeatureState() {
    // One call does at most one of the two: after a deactivation, activating another instance
    // waits for the next refresh.
    if (ShouldDeactivateFeature()) DeactivateFeature();
    else if (ShouldActivateFeature()) ActivateFeature();
}

std::shared_ptr<LevelReleaseTypeCustomData> LevelReleaseFeatureDataProvider::GetTypeCustomData() {
    std::shared_ptr<FM::FeatureTypeCustomData> data = featureManager->GetFeatureTypeCustomData(*featureHandler);
    // The main progression reads the release cap every frame: ObjectCast answers from earlier casts
    // of the stored object's class, where a dynamic cast walks the class graph each time.
    auto* found = engine::ObjectCast<LevelReleaseTypeCustomData>(data.get());
    // Points at the derived object while sharing ownership of the original, so the data stays
    // alive as long as the result does.
    return found ? std::shared_ptr<LevelReleaseTypeCustomData>(std::move(data), found) : nullptr;
}

std::shared_ptr<LevelReleaseFeatureMetaData> LevelReleaseFeatureDataProvider::GetFeatureMetaData() {
    FM::IFeatureManager::InstancePtr instance = featureManager->GetActivatedFeature(*featureHandler);
    if (!instance) return nullptr;
    return featureManager->GetFeatureInstanceMetaData<LevelReleaseFeatureMetaData>(instance->FeatureData());
}

LevelRelease::LevelRelease(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                           std::shared_ptr<ILevelReleaseFeatureDataProvider> featureDataProvider, ILevelReleaseFeatureActivation& activation)
    : userSettings(std::move(userSettings)), featureDataProvider(std::move(featureDataProvider)) {
    // The event's instance is ignored, because the update reads the active one through the data
    // provider. Construction itself does not update the cap. The callback captures this, so the
    // subscription is held in a member.
    activated = activation.FeatureActivated().Subscribe([this](const auto&) { UpdateMaxAvailableHumanNumber(); });
}

int LevelRelease::GetMaxAvailableHumanNumber() {
    std::shared_ptr<LevelReleaseTypeCustomData> typeData = featureDataProvider->GetTypeCustomData();
    return typeData ? typeData->LastKnownMaxAvailableHumanLevelNumber : 0;
}

// With 120 stored, a released 150 is stored and saved, while 120 or 100 returns early without a
// save. Missing metadata or type data also leaves everything untouched.
void LevelRelease::UpdateMaxAvailableHumanNumber() {
    std::shared_ptr<LevelReleaseFeatureMetaData> metaData = featureDataProvider->GetFeatureMetaData();
    if (!metaData) return;
    std::shared_ptr<LevelReleaseTypeCustomData> typeData = featureDataProvider->GetTypeCustomData();
    if (!typeData || typeData->LastKnownMaxAvailableHumanLevelNumber >= metaData->MaxAvailableHumanNumber) return;
    // Changed before the save, so that the save includes the new number.
    typeData->LastKnownMaxAvailableHumanLevelNumber = metaData->MaxAvailableHumanNumber;
    userSettings->SaveLocalSettings();
}

LevelReleaseActivationRefresher::LevelReleaseActivationRefresher(std::shared_ptr<ILevelReleaseFeatureActivation> activation,
                                                                 ILevelReleaseSyncEventProvider& syncEvents)
    : activation(std::move(activation)) {
    // Inside the callback this-> selects the member, as the plain name would mean the
    // constructor's parameter.
    safeToSync = syncEvents.SafeToSync().Subscribe([this] { this->activation->RefreshFeatureState(); });
}

}  // namespace VantrelModules::LevelRelease
