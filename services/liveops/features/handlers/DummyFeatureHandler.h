// The built-in "dummy" feature type: it activates every available instance it may and ends an
// instance as soon as the server withdraws it.
#pragma once

#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "services/liveops/features/handlers/IFeatureHandlerHost.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {

class DummyFeatureHandler : public FeatureTypeHandler<FeatureInstanceCustomData, FeatureMetaData, FeatureTypeCustomData> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.DummyFeatureHandler";
    static constexpr const char* Type = "dummy";
    // Registered with the display name "Dummy" and the description "This is a dummy description".
    static void Describe(core::reflection::Registry& registry);

    // Subscribes to the host's feature-list updates; the host outlives the handler.
    explicit DummyFeatureHandler(IFeatureHandlerHost& featureManager);

    // Every available "dummy" feature, in list order, that the host lets it activate.
    void AttemptToActivateFeatures();

    void FeatureRemovedFromDashboard(const std::shared_ptr<ActivatedFeatureInstanceData>& activatedFeatureInstanceData) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return 0; }
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t, std::int32_t) override { return metaData; }

    std::shared_ptr<FeatureInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FeatureData>&) override {
        return std::make_shared<FeatureInstanceCustomData>();
    }
    std::shared_ptr<FeatureTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<FeatureTypeCustomData>(); }
    void MergeFeatureInstanceStates(FeatureInstanceCustomData&, const FeatureInstanceCustomData*, const FeatureInstanceCustomData*) override {}
    void MergeFeatureTypeState(FeatureTypeCustomData&, const FeatureTypeCustomData*, const FeatureTypeCustomData*) override {}

private:
    IFeatureHandlerHost& featureManager_;
    engine::Subscription listUpdated_;
};

}  // namespace VantrelModules::FeatureManager
