#include "game/liveops/FeatureSyncPoints.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace Fablewick::FeatureManager {

FeatureSyncPoints::FeatureSyncPoints(std::shared_ptr<screens::IFullScreenManager> fullScreenManager, engine::EventView<> fadedToBlack)
    : fullScreenManager_(std::move(fullScreenManager)) {
    if (!fullScreenManager_) throw std::invalid_argument("FeatureSyncPoints needs the full-screen manager");
    fullScreenManager_->MidChange().Register(this, &FeatureSyncPoints::OnMidChange);
    fadedToBlack_ = fadedToBlack.Subscribe([this] { safeForFeaturesToSync_.Invoke(); });
}

FeatureSyncPoints::~FeatureSyncPoints() { fullScreenManager_->MidChange().Unregister(this, &FeatureSyncPoints::OnMidChange); }

Fibers::Coroutine FeatureSyncPoints::OnMidChange(std::shared_ptr<screens::ChangeInfo>) {
    safeForFeaturesToSync_.Invoke();
    co_return;
}

void FeatureManagerClientSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<FeatureManagerClientSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("featureSyncPoints", &FeatureManagerClientSystem::featureSyncPoints);
}

std::shared_ptr<FeatureManagerClientSystem> FeatureManagerCientSystemBuilder::BuildSystem() {
    auto system = std::make_shared<FeatureManagerClientSystem>();
    system->featureSyncPoints = std::make_shared<FeatureSyncPoints>(fullScreenManager_, fadedToBlack_);
    return system;
}

}  // namespace Fablewick::FeatureManager
