/*
 * Answers questions about one offer by looking its instance id up in the feature manager on each
 * call, so results follow the manager's current state without a refresh. Times and the showing
 * stamp come from the activated instance, while the descriptive values come from the overview
 * config that a derived class supplies. When the data behind a getter is absent it falls back to 0
 * or an empty text.
 */
#include "game/store/offers/model/SpecialOfferBase.h"

#include <algorithm>
#include <stdexcept>

#include "services/localisation/L.h"

namespace VantrelModules::SpecialOffersCommon {

SpecialOfferBase::SpecialOfferBase(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                                   std::shared_ptr<ISpecialOfferValidator> validator, std::string featureInstanceId)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), validator(std::move(validator)),
      featureInstanceId(std::move(featureInstanceId)) {
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->validator) throw std::invalid_argument("validator");
}

FM::IFeatureManager::InstancePtr SpecialOfferBase::GetActivatedInstanceData() {
    return featureManager->GetActivatedFeature(*handler, featureInstanceId);
}

FM::IFeatureManager::FeatureDataPtr SpecialOfferBase::GetFeatureData() {
    // The activated instance wins over the scheduled feature, so a running offer keeps describing
    // itself by the data it was activated with.
    if (const auto instance = GetActivatedInstanceData()) return instance->FeatureData();
    return featureManager->GetFeature(*handler, featureInstanceId);
}

std::shared_ptr<SpecialOfferInstanceCustomDataBase> SpecialOfferBase::GetInstanceData() {
    const auto instance = GetActivatedInstanceData();
    // Null both when the offer is not activated and when the custom data is of another type, so
    // callers need a single check.
    return instance ? std::dynamic_pointer_cast<SpecialOfferInstanceCustomDataBase>(instance->GetCustomInstanceData()) : nullptr;
}

std::shared_ptr<SpecialOfferCustomData> SpecialOfferBase::GetTypeData() {
    return std::dynamic_pointer_cast<SpecialOfferCustomData>(featureManager->GetFeatureTypeCustomData(*handler));
}

void SpecialOfferBase::Activate() { featureManager->ActivateFeature(*handler, GetFeatureData()); }

bool SpecialOfferBase::CanActivate() {
    // Tested before the manager is asked, so an id with neither an instance nor a scheduled
    // feature simply cannot be activated.
    const auto featureData = GetFeatureData();
    return featureData && featureManager->CanActivateFeature(*handler, featureData);
}

std::int32_t SpecialOfferBase::GetLastShowingTimeStamp() {
    const auto data = GetInstanceData();
    // 0 stands for an offer not activated as well as for one whose stamp is still 0.
    return data ? data->DidShowTimeStamp : 0;
}

void SpecialOfferBase::SetLastShowingTimeStamp() {
    // The stamp lives in the activated instance's data, so the offer must be activated first;
    // otherwise nothing is recorded. Server time is used rather than the device clock.
    if (const auto data = GetInstanceData()) data->DidShowTimeStamp = featureManager->ServerTime();
}

std::int32_t SpecialOfferBase::GetSecondsLeft() {
    const auto instance = GetActivatedInstanceData();
    return instance ? featureManager->GetStabilizedTimeLeftToFeatureDurationEnd(*instance) : 0;
}

std::string SpecialOfferBase::GetTimeLeft() {
    // An offer that is not activated is formatted as 0 seconds left.
    return Localization::L::FormatSecondsAsColumnSeparated(GetSecondsLeft(), "Ended", Localization::TimeFormatOptions::DetailedDaysFormatting);
}

std::string SpecialOfferBase::GetAnalyticsId() {
    const auto* overview = GetOverviewConfig();
    return overview ? overview->AnalyticsId : std::string();
}

std::int32_t SpecialOfferBase::GetPriority() {
    const auto* overview = GetOverviewConfig();
    return overview ? overview->Priority : 0;
}

std::int32_t SpecialOfferBase::GetLevelRequired() {
    const auto* overview = GetOverviewConfig();
    return overview ? overview->LevelRequired : 0;
}

bool SpecialOfferBase::IsPersonalised() {
    const auto featureData = GetFeatureData();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test that does not scan the rest of the id.
    return featureData && featureData->Id.rfind(PersonalisedOfferPrefix, 0) == 0;
}

}  // namespace VantrelModules::SpecialOffersCommon
