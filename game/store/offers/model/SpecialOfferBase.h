// The common part of every offer, over the feature manager's data: it holds no state of its own.
#pragma once

#include <memory>
#include <string>

#include "game/store/offers/model/SpecialOfferInterfaces.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::SpecialOffersCommon {

class SpecialOfferBase : public virtual ISpecialOfferBase {
public:
    // std::invalid_argument without the manager, the handler or the validator.
    SpecialOfferBase(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                     std::shared_ptr<ISpecialOfferValidator> validator, std::string featureInstanceId);

    std::string GetSpecialOfferType() override { return handler->FeatureType(); }
    const std::string& FeatureInstanceId() const override { return featureInstanceId; }
    void Initialize() override {}
    void Activate() override;
    bool IsActivated() override { return GetActivatedInstanceData() != nullptr; }
    bool CanActivate() override;
    std::int32_t GetLastShowingTimeStamp() override;
    std::string GetTimeLeft() override;
    bool IsValid() override { return GetValidationInfo().empty(); }
    std::string GetValidationInfo() override { return validator->ValidateOffer(*this); }
    std::string GetAnalyticsId() override;
    void SetLastShowingTimeStamp() override;
    std::string GetLocation() override { return std::string(DEFAULT_OFFER_LOCATION); }
    std::int32_t GetPriority() override;
    std::int32_t GetLevelRequired() override;
    bool IsPersonalised() override;

    // The activated instance of this id, or null.
    FM::IFeatureManager::InstancePtr GetActivatedInstanceData();
    // The activated instance's data; else the scheduled, not deactivated feature of this id; else null.
    FM::IFeatureManager::FeatureDataPtr GetFeatureData();
    std::shared_ptr<SpecialOfferInstanceCustomDataBase> GetInstanceData();
    // Seconds to the end of the activated instance; 0 when not activated.
    std::int32_t GetSecondsLeft();

protected:
    // Null while the metadata cannot be read.
    virtual const OfferOverviewBase* GetOverviewConfig() = 0;
    std::shared_ptr<SpecialOfferCustomData> GetTypeData();

    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<FM::IFeatureTypeHandler> handler;
    std::shared_ptr<ISpecialOfferValidator> validator;
    std::string featureInstanceId;
};

}  // namespace VantrelModules::SpecialOffersCommon
