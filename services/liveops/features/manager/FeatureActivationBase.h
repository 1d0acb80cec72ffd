// The start-and-stop logic that single-instance features share: the feature is switched on, the
// manager allows an activation, and the feature likes the metadata of the offered instance.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/scene/Event.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::FeatureManager {

class IFeatureActivation {
public:
    using InstancePtr = std::shared_ptr<ActivatedFeatureInstanceData>;
    virtual ~IFeatureActivation() = default;

    // The running instance's id; the empty text without one.
    virtual std::string FeatureID() = 0;
    virtual void ActivateFeature() = 0;
    virtual void ActivateLocalFeature() = 0;
    virtual void DeactivateFeature() = 0;
    virtual bool ShouldActivateFeature() = 0;
    virtual bool ShouldActivateLocalFeature(std::int32_t unlockedLevelIndex) = 0;
    virtual bool ShouldDeactivateFeature() = 0;
    virtual bool HasActiveFeature() = 0;
    // On the stabilized clock; −1 without a running instance.
    virtual std::int32_t GetSecondsLeft() = 0;
    virtual bool FeatureEnabled() = 0;
    // Raised after this feature activated an instance.
    virtual engine::EventView<InstancePtr> FeatureActivated() = 0;
    // Raised when the manager ended an instance of this feature's type.
    virtual engine::EventView<InstancePtr> FeatureDeactivated() = 0;
};

// T is the feature's metadata class. The base keeps nothing but its events: every answer is asked
// of the manager at the call. The handler must be a single-instance one.
template <class T>
class FeatureActivationBase : public IFeatureActivation {
    static_assert(std::is_base_of_v<FeatureMetaData, T>, "T derives from FeatureMetaData");

public:
    std::string FeatureID() override {
        if (!HasActiveFeature()) return {};
        InstancePtr instance = featureManager->GetActivatedFeature(*featureHandler);
        return instance ? instance->Id() : std::string();
    }

    // Activates the manager's feature of the type; call it after ShouldActivateFeature() said yes.
    void ActivateFeature() override {
        InstancePtr instance = featureManager->ActivateFeature(*featureHandler, featureManager->GetFeature(*featureHandler));
        SetupFeatureInstance(instance);
        featureActivated_.Invoke(instance);
    }
    void ActivateLocalFeature() override {
        InstancePtr instance = featureManager->ActivateLocalFeature(*featureHandler, LocalFeatureDuration());
        SetupFeatureInstance(instance);
        featureActivated_.Invoke(instance);
    }
    void DeactivateFeature() override { featureManager->DeactivateFeature(*featureHandler); }

    bool ShouldActivateFeature() override {
        if (!FeatureEnabled() || !featureManager->CanActivateFeature(*featureHandler)) return false;
        IFeatureManager::FeatureDataPtr feature = featureManager->GetAvailableFeature(*featureHandler);
        if (!feature) return false;
        return ShouldActivateFeatureInternal(featureManager->template GetFeatureInstanceMetaData<T>(feature));
    }
    // Each condition is asked only when the ones before it hold.
    bool ShouldActivateLocalFeature(std::int32_t unlockedLevelIndex) override {
        return FeatureEnabled() && featureManager->CanActivateLocalFeature(*featureHandler) && !HasActiveFeature() &&
               ShouldActivateLocalFeatureInternal(unlockedLevelIndex);
    }
    bool ShouldDeactivateFeature() override { return featureManager->ShouldDeactivateFeature(*featureHandler); }
    bool HasActiveFeature() override { return featureManager->HasActiveFeature(*featureHandler); }
    std::int32_t GetSecondsLeft() override { return featureManager->GetStabilizedTimeLeftToFeatureDurationEnd(*featureHandler); }

    engine::EventView<InstancePtr> FeatureActivated() override { return featureActivated_; }
    engine::EventView<InstancePtr> FeatureDeactivated() override { return featureDeactivated_; }

protected:
    // Both are required (std::invalid_argument naming the missing one). Listens to the manager's
    // endings for as long as this object lives.
    FeatureActivationBase(std::shared_ptr<IFeatureManager> manager, std::shared_ptr<IFeatureTypeHandler> handler)
        : featureManager(std::move(manager)), featureHandler(std::move(handler)) {
        if (!featureManager) throw std::invalid_argument("featureManager");
        if (!featureHandler) throw std::invalid_argument("featureHandler");
        managerEndings_ = featureManager->OnFeatureDeactivated().Subscribe([this](const InstancePtr& instance) {
            if (instance && instance->FeatureData() && instance->FeatureData()->Type == featureHandler->FeatureType())
                featureDeactivated_.Invoke(instance);
        });
    }

    // The duration of a local instance, in seconds.
    virtual std::int32_t LocalFeatureDuration() = 0;
    // The feature's own decision on an offered instance; the metadata is null when it is not a T.
    virtual bool ShouldActivateFeatureInternal(const std::shared_ptr<T>& metaData) = 0;
    virtual bool ShouldActivateLocalFeatureInternal(std::int32_t unlockedLevelIndex) = 0;
    // The feature's set-up of a newly activated instance (null when the manager refused).
    virtual void SetupFeatureInstance(const InstancePtr& activatedFeatureInstance) = 0;

    // The running instance's custom data as a TInstanceData; null without one or for another class.
    template <class TInstanceData>
    std::shared_ptr<TInstanceData> GetFeatureInstanceData() {
        if (!HasActiveFeature()) return nullptr;
        InstancePtr instance = featureManager->GetActivatedFeature(*featureHandler);
        return instance ? std::dynamic_pointer_cast<TInstanceData>(instance->GetCustomInstanceData()) : nullptr;
    }

    std::shared_ptr<IFeatureManager> featureManager;
    std::shared_ptr<IFeatureTypeHandler> featureHandler;

private:
    engine::Event<InstancePtr> featureActivated_;
    engine::Event<InstancePtr> featureDeactivated_;
    engine::Subscription managerEndings_;
};

}  // namespace VantrelModules::FeatureManager
