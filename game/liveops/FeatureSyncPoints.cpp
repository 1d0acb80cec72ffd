/*
 * Merges two signals of a screen transition, the full-screen manager's MidChange and, where there
 * is one, the view manager's fade to black, into one event that tells features when to sync. The
 * builder picks the constructor by the view manager it was given and hands the result out in a
 * field of the system. Neither handler filters repeats, so a transition that gives both signals
 * raises the event twice.
 */
#include "game/liveops/FeatureSyncPoints.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick::FeatureManager {

FeatureSyncPoints::FeatureSyncPoints(std::shared_ptr<screens::IFullScreenManager> fullScreenManager, engine::EventView<> fadedToBlack)
    : fullScreenManager_(std::move(fullScreenManager)) {
    // Checked before registering: an object whose constructor throws gets no destructor call, so a
    // registration made earlier would stay behind.
    if (!fullScreenManager_) throw std::invalid_argument("FeatureSyncPoints needs the full-screen manager");
    fullScreenManager_->MidChange().Register(this, &FeatureSyncPoints::OnMidChange);
    fadedToBlack_ = fadedToBlack.Subscribe([this] { safeForFeaturesToSync_.Invoke(); });
}

FeatureSyncPoints::FeatureSyncPoints(std::shared_ptr<screens::IFullScreenManager> fullScreenManager)
    : fullScreenManager_(std::move(fullScreenManager)) {
    if (!fullScreenManager_) throw std::invalid_argument("FeatureSyncPoints needs the full-screen manager");
    fullScreenManager_->MidChange().Register(this, &FeatureSyncPoints::OnMidChange);
}

// The registration names this object by raw pointer and the shared manager can outlive it, so the
// same object and method pair is taken out here.
FeatureSyncPoints::~FeatureSyncPoints() { fullScreenManager_->MidChange().Unregister(this, &FeatureSyncPoints::OnMidChange); }

Fibers::Coroutine FeatureSyncPoints::OnMidChange(std::shared_ptr<screens::ChangeInfo>) {
    safeForFeaturesToSync_.Invoke();
    // Nothing is awaited; co_return is what makes this function a coroutine, as its return type
    // needs.
    co_return;
}

void FeatureManagerClientSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<FeatureManagerClientSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("featureSyncPoints", &FeatureManagerClientSystem::featureSyncPoints);
}

FeatureManagerCientSystemBuilder::FeatureManagerCientSystemBuilder(std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                                                                   std::shared_ptr<OmbrelUI::IUIViewManager> uIViewManager)
    : fullScreenManager_(std::move(fullScreenManager)), uIViewManager_(std::move(uIViewManager)) {
    if (!fullScreenManager_) throw std::invalid_argument("FeatureManagerCientSystemBuilder needs the full-screen manager");
}

void FeatureManagerCientSystemBuilder::Describe(core::reflection::Registry& registry) {
    VantrelModules::Foundation::RegisterSystemBuilder<FeatureManagerCientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<screens::IFullScreenManager>, std::shared_ptr<OmbrelUI::IUIViewManager>>();
}

std::shared_ptr<FeatureManagerClientSystem> FeatureManagerCientSystemBuilder::BuildSystem() {
    auto system = std::make_shared<FeatureManagerClientSystem>();
    // The cast gives null both for a null view manager and for another implementation, so either
    // case falls back to MidChange alone.
    if (auto* toolkit = dynamic_cast<OmbrelUI::UIViewManager*>(uIViewManager_.get()))
        system->featureSyncPoints = std::make_shared<FeatureSyncPoints>(fullScreenManager_, toolkit->OnFadedToBlack());
    else
        system->featureSyncPoints = std::make_shared<FeatureSyncPoints>(fullScreenManager_);
    return system;
}

void RegisterGameLiveopsTypes(core::reflection::Registry& registry) {
    FeatureManagerClientSystem::Describe(registry);
    FeatureManagerCientSystemBuilder::Describe(registry);
}

}  // namespace Fablewick::FeatureManager
