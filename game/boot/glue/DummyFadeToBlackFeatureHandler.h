// A placeholder live-ops feature type for the fade-to-black point: it activates what it may when
// asked and ends an instance the server withdraws. Nothing in the game asks it yet, so its
// instances are listed but never activated.
#pragma once

#include "services/liveops/features/handlers/IFeatureHandlerHost.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace Fablewick {

class DummyFadeToBlackFeatureHandler final
    : public VantrelModules::FeatureManager::FeatureTypeHandler<VantrelModules::FeatureManager::FeatureInstanceCustomData,
                                                                VantrelModules::FeatureManager::FeatureMetaData,
                                                                VantrelModules::FeatureManager::FeatureTypeCustomData> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.DummyFadeToBlackFeatureHandler";
    static constexpr const char* Type = "dummy-fade-to-black";
    // Registered with the display name "DummyFadeToBlack" and its version description.
    static void Describe(core::reflection::Registry& registry);

    // The feature manager owns its handlers and outlives them.
    explicit DummyFadeToBlackFeatureHandler(VantrelModules::FeatureManager::IFeatureHandlerHost& featureManager) : featureManager_(featureManager) {}

    void FeatureRemovedFromDashboard(const std::shared_ptr<VantrelModules::FeatureManager::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) override;
    // Every available feature of this type, in list order, that the manager lets it activate.
    void FadeToBlack() override;
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return 0; }
    VantrelModules::JSON::HashtablePtr UpgradeMetaData(VantrelModules::JSON::HashtablePtr metaData, std::int32_t, std::int32_t) override { return metaData; }

    std::shared_ptr<VantrelModules::FeatureManager::FeatureInstanceCustomData> NewFeatureInstanceCustomData(
        const std::shared_ptr<VantrelModules::FeatureManager::FeatureData>&) override {
        return std::make_shared<VantrelModules::FeatureManager::FeatureInstanceCustomData>();
    }
    std::shared_ptr<VantrelModules::FeatureManager::FeatureTypeCustomData> NewFeatureTypeCustomData() override {
        return std::make_shared<VantrelModules::FeatureManager::FeatureTypeCustomData>();
    }
    void MergeFeatureInstanceStates(VantrelModules::FeatureManager::FeatureInstanceCustomData&,
                                    const VantrelModules::FeatureManager::FeatureInstanceCustomData*,
                                    const VantrelModules::FeatureManager::FeatureInstanceCustomData*) override {}
    void MergeFeatureTypeState(VantrelModules::FeatureManager::FeatureTypeCustomData&, const VantrelModules::FeatureManager::FeatureTypeCustomData*,
                               const VantrelModules::FeatureManager::FeatureTypeCustomData*) override {}

private:
    VantrelModules::FeatureManager::IFeatureHandlerHost& featureManager_;
};

}  // namespace Fablewick
