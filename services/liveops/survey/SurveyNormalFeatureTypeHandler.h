// The "survey-normal" feature type: several instances may run at once, each is activated at a
// sync point, and stored metadata older than version 3 cannot be carried over.
#pragma once

#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/liveops/survey/SurveyMetaData.h"

namespace VantrelModules::Survey {

class SurveyNormalFeatureTypeHandler
    : public FeatureManager::FeatureTypeHandler<FeatureManager::FeatureInstanceCustomData, SurveyMetaData,
                                                FeatureManager::FeatureTypeCustomData> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyNormalFeatureTypeHandler";
    static constexpr const char* Type = "survey-normal";
    static void Describe(core::reflection::Registry& registry);

    // The manager owns its handlers and outlives them.
    explicit SurveyNormalFeatureTypeHandler(FeatureManager::IFeatureManager& featureManager) : featureManager_(featureManager) {}

    // Activates, in list order, every listed survey the manager lets it.
    void FadeToBlack() override;
    void FeatureRemovedFromDashboard(const std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData>&) override {}
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return 3; }
    // 0 → 1 and 1 → 2 pass the table through; any other step throws RuntimeTools::NotSupportedError.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;

    std::shared_ptr<FeatureManager::FeatureInstanceCustomData> NewFeatureInstanceCustomData(
        const std::shared_ptr<FeatureManager::FeatureData>&) override {
        return std::make_shared<FeatureManager::FeatureInstanceCustomData>();
    }
    std::shared_ptr<FeatureManager::FeatureTypeCustomData> NewFeatureTypeCustomData() override {
        return std::make_shared<FeatureManager::FeatureTypeCustomData>();
    }
    void MergeFeatureInstanceStates(FeatureManager::FeatureInstanceCustomData&, const FeatureManager::FeatureInstanceCustomData*,
                                    const FeatureManager::FeatureInstanceCustomData*) override {}
    void MergeFeatureTypeState(FeatureManager::FeatureTypeCustomData&, const FeatureManager::FeatureTypeCustomData*,
                               const FeatureManager::FeatureTypeCustomData*) override {}

private:
    FeatureManager::IFeatureManager& featureManager_;
};

// The survey classes, in the order they refer to each other, then the handler; the shared item
// record only when the registry lacks it.
void RegisterLiveopsSurveyTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Survey
