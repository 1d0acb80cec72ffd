/*
 * Gives the rest of the module the active instance's data and decides how local and cloud state
 * are merged. The instance getters ask the feature manager anew through Active() on each call and
 * cache nothing, so two calls in a row can differ when the active instance changes. The type data
 * is fetched without an active instance, which keeps it within reach after an offer has ended.
 */
#include "game/store/endlessoffer/model/EndlessOfferFeatureHandler.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::EndlessOffer {

void EndlessOfferFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Interface<IEndlessOfferFeatureHandler>();
    registry.Class<EndlessOfferFeatureHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Implements<IEndlessOfferFeatureHandler>()
        .Attribute(FM::DisplayNameAttribute{DisplayName});
}

EndlessOfferFeatureHandler::EndlessOfferFeatureHandler(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                       std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : featureManager(featureManager), userSettings(std::move(userSettings)) {
    // This is the parameter, which was copied into the weak member rather than moved, so it can
    // still be tested. The settings were moved, hence the this-> in the next check.
    if (!featureManager) throw std::invalid_argument("featureManager");
    if (!this->userSettings) throw std::invalid_argument("userSettings");
}

FM::IFeatureManager::InstancePtr EndlessOfferFeatureHandler::Active() {
    const auto manager = featureManager.lock();
    // A manager that is already gone reads the same as no active instance.
    return manager ? manager->GetActivatedFeature(*this) : nullptr;
}

std::shared_ptr<EndlessOfferInstanceCustomData> EndlessOfferFeatureHandler::InstanceCustomData() {
    const auto instance = Active();
    // The cast yields null for custom data of another class, so callers need one null check for
    // both cases.
    return instance ? std::dynamic_pointer_cast<EndlessOfferInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

std::shared_ptr<EndlessOfferMetaData> EndlessOfferFeatureHandler::MetaData() {
    const auto instance = Active();
    // Locked again because Active() holds its own lock only until it returns.
    const auto manager = featureManager.lock();
    return instance && manager ? manager->GetFeatureInstanceMetaData<EndlessOfferMetaData>(instance->FeatureData()) : nullptr;
}

std::string EndlessOfferFeatureHandler::GetFeatureId() {
    const auto instance = Active();
    return instance ? instance->Id() : std::string();
}

std::int64_t EndlessOfferFeatureHandler::GetFeatureEndTime() {
    const auto instance = Active();
    // An instance without feature data also gives -1.
    return instance && instance->FeatureData() ? instance->FeatureData()->CorrectedEndUnixTime() : -1;
}

std::shared_ptr<EndlessOfferTypeCustomData> EndlessOfferFeatureHandler::TypeCustomData() {
    const auto manager = featureManager.lock();
    return manager ? std::dynamic_pointer_cast<EndlessOfferTypeCustomData>(manager->GetFeatureTypeCustomData(*this)) : nullptr;
}

void EndlessOfferFeatureHandler::MergeFeatureInstanceStates(EndlessOfferInstanceCustomData& toMerge, const EndlessOfferInstanceCustomData* current,
                                                            const EndlessOfferInstanceCustomData* cloud) {
    // A missing side counts as 0: 3 here and 5 in the cloud give 5, 3 here and no cloud state give
    // 3. Claimed tiers are therefore not offered again after a merge.
    toMerge.Progress = std::max(current ? current->Progress : 0, cloud ? cloud->Progress : 0);
}

void EndlessOfferFeatureHandler::MergeFeatureTypeState(EndlessOfferTypeCustomData& toMerge, const EndlessOfferTypeCustomData* current,
                                                       const EndlessOfferTypeCustomData* cloud) {
    toMerge.GlobalCooldownTimestamp = std::max(current ? current->GlobalCooldownTimestamp : 0, cloud ? cloud->GlobalCooldownTimestamp : 0);
    // The cloud's list is ignored even when there is no local state; the result is then empty.
    toMerge.PendingTiers = current ? current->PendingTiers : std::vector<EndlessOfferPendingTier>{};
}

void EndlessOfferFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    if (!instance || !instance->FeatureInstanceActivationData) return;
    instance->FeatureInstanceActivationData->ActivationServerTimeStamp = -1;
    userSettings->SaveLocalSettings();
}

}  // namespace VantrelModules::EndlessOffer
