// Whether the season pass runs and a season may start, and the way every other season pass object
// reads the active season: its metadata, its player record and the record kept across seasons.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Event.h"
#include "game/seasonpass/model/SeasonPassData.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/model/SeasonPassPorts.h"
#include "services/liveops/features/manager/FeatureActivationBase.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::SeasonPass {

class ISeasonPassFeatureDataProvider {
public:
    virtual ~ISeasonPassFeatureDataProvider() = default;
    // The active season's metadata; null without a season or when it does not decode.
    virtual std::shared_ptr<SeasonPassMetadata> GetSeasonPassMetadata() = 0;
    // Null when the stored type record is of another class.
    virtual std::shared_ptr<SeasonPassTypeCustomData> GetSeasonPassTypeCustomData() = 0;
};

class SeasonPassFeatureDataProvider final : public ISeasonPassFeatureDataProvider {
public:
    SeasonPassFeatureDataProvider(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<ISeasonPassFeatureHandler> handler);
    std::shared_ptr<SeasonPassMetadata> GetSeasonPassMetadata() override;
    std::shared_ptr<SeasonPassTypeCustomData> GetSeasonPassTypeCustomData() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<ISeasonPassFeatureHandler> handler;
};

class ISeasonPassActivation : public FM::IFeatureActivation {
public:
    // The active season's record; null without a season or when the stored record is of another class.
    virtual std::shared_ptr<SeasonPassInstanceCustomData> GetInstanceCustomData() = 0;
    // Raised just before a season ends.
    virtual engine::EventView<> AboutToDeactivateFeature() = 0;
    virtual void OnBeginFeatureDeactivation() = 0;
};

class SeasonPassActivation final : public FM::FeatureActivationBase<SeasonPassMetadata>, public ISeasonPassActivation {
    using Base = FM::FeatureActivationBase<SeasonPassMetadata>;

public:
    using InstancePtr = Base::InstancePtr;
    SeasonPassActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<ISeasonPassFeatureHandler> handler,
                         std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<IProgressionRequirements> progressionRequirements,
                         std::shared_ptr<SeasonPassConfigGetter> config);

    // The section is read on every call, so a configuration update counts at once.
    bool FeatureEnabled() override;
    // The base's answers, given to both faces of the activation.
    std::string FeatureID() override { return Base::FeatureID(); }
    void ActivateFeature() override { Base::ActivateFeature(); }
    void ActivateLocalFeature() override { Base::ActivateLocalFeature(); }
    void DeactivateFeature() override { Base::DeactivateFeature(); }
    bool ShouldActivateFeature() override { return Base::ShouldActivateFeature(); }
    bool ShouldActivateLocalFeature(std::int32_t unlockedLevelIndex) override { return Base::ShouldActivateLocalFeature(unlockedLevelIndex); }
    bool ShouldDeactivateFeature() override { return Base::ShouldDeactivateFeature(); }
    bool HasActiveFeature() override { return Base::HasActiveFeature(); }
    std::int32_t GetSecondsLeft() override { return Base::GetSecondsLeft(); }
    engine::EventView<InstancePtr> FeatureActivated() override { return Base::FeatureActivated(); }
    engine::EventView<InstancePtr> FeatureDeactivated() override { return Base::FeatureDeactivated(); }
    std::shared_ptr<SeasonPassInstanceCustomData> GetInstanceCustomData() override {
        return GetFeatureInstanceData<SeasonPassInstanceCustomData>();
    }
    engine::EventView<> AboutToDeactivateFeature() override { return aboutToDeactivateFeature; }
    void OnBeginFeatureDeactivation() override { aboutToDeactivateFeature.Invoke(); }

protected:
    // No season starts locally.
    std::int32_t LocalFeatureDuration() override { return 0; }
    bool ShouldActivateFeatureInternal(const std::shared_ptr<SeasonPassMetadata>&) override { return ShouldActivateBasedOnRequirements(); }
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    // Stores the new season's record before anyone hears of it.
    void SetupFeatureInstance(const InstancePtr&) override { userSettings->SaveLocalSettings(); }
    bool ShouldActivateBasedOnRequirements() { return progressionRequirements->AreRequirementsMet(); }

private:
    engine::Event<> aboutToDeactivateFeature;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<IProgressionRequirements> progressionRequirements;
    std::shared_ptr<SeasonPassConfigGetter> config;
};

}  // namespace VantrelModules::SeasonPass
