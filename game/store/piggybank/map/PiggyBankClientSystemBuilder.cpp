/*
 * Supplies the game's side of the piggy bank: a system holding the provider and the map
 * animations, and the reflection entries that let both be found by interface. Build makes a new
 * system from the three services the builder keeps. The animation provider holds no state; it
 * reads the shared curves when asked and falls back to a plain ease while the game is not playing
 * or the asset is missing.
 */
#include "game/store/piggybank/map/PiggyBankClientSystemBuilder.h"

#include <algorithm>

#include "core/fibers/FiberHelper.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/device/Application.h"
#include "engine/device/Time.h"
#include "game/screens/widgets/setup/CommonCurves.h"
#include "ui/toolkit/elements/animators/CameraShaker.h"
#include "engine/scene/Transform.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/store/iap/store/StoreInterfaces.h"

namespace VantrelModules::PiggyBank {

namespace {

// The shared curves asset, once the game plays; none before.
std::shared_ptr<widgets::CommonCurves> Curves() { return engine::Application::isPlaying() ? widgets::CommonCurves::Instance() : nullptr; }

// Takes a pointer to member, so one function serves each curve of the asset. The curve is returned
// by value and stays valid after the local hold on the asset ends.
engine::AnimationCurve CurveOr(engine::AnimationCurve widgets::CommonCurves::*curve) {
    const auto curves = Curves();
    return curves ? (*curves).*curve : engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace

engine::AnimationCurve PiggyBankMapAnimationProvider::GetMapScrollCurve() { return CurveOr(&widgets::CommonCurves::easeInOut); }

Fibers::Coroutine PiggyBankMapAnimationProvider::AnimateMapPiggyDrop(engine::GameObject* objectToDrop) {
    // The drop spans many frames and the marker can be destroyed between them, so it is held
    // through a Ref and tested again after each yield.
    engine::Ref<engine::GameObject> marker(objectToDrop);
    if (!marker) co_return;
    // The resting place is wherever the marker stands on entry, so the caller must position it
    // first.
    const engine::Vector3 place = marker->transform()->localPosition();
    // Raised before it is activated, so it never shows at its resting place ahead of the fall.
    marker->transform()->SetLocalPosition(place + engine::Vector3{0.0f, kDropHeight, 0.0f});
    marker->SetActive(true);
    const engine::AnimationCurve fall = CurveOr(&widgets::CommonCurves::itemDropCurve);
    for (float t = 0.0f; t < kDropDuration && marker;) {
        t += engine::Time::deltaTime();
        // The curve gives the share of the fall already done: at t = 0.15 its input is 0.5, and a
        // value of 0.25 there leaves the marker 375 units up. The min keeps a long last frame from
        // reading past the curve's end.
        const float height = kDropHeight * (1.0f - fall.Evaluate(std::min(1.0f, t / kDropDuration)));
        marker->transform()->SetLocalPosition(place + engine::Vector3{0.0f, height, 0.0f});
        co_yield nullptr;
    }
    // Lands exactly on the place even if the curve does not end at 1.
    if (marker) marker->transform()->SetLocalPosition(place);
    co_yield OmbrelUI::CameraShaker::ShakeDecreasing(kDropDuration, 10.0f, 30.0f, 0.0f, false);
}

std::shared_ptr<Foundation::ISystem> PiggyBankClientSystemBuilder::Build() {
    auto system = std::make_shared<PiggyBankClientSystem>();
    // The services are copied, not moved, so the builder still holds them after a call.
    system->provider = std::make_shared<PiggyBankProvider>(shopManager_, products_, playFlowEvents_);
    system->mapAnimationProvider = std::make_shared<PiggyBankMapAnimationProvider>();
    return system;
}

void PiggyBankClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IPiggyBankProvider>();
    registry.Interface<IPiggyBankMapAnimationProvider>();
    registry.Class<PiggyBankProvider>().Implements<IPiggyBankProvider>();
    registry.Class<PiggyBankMapAnimationProvider>().Implements<IPiggyBankMapAnimationProvider>();
    registry.Class<PiggyBankClientSystem>()
        .Implements<Foundation::ISystem>()
        .Field("provider", &PiggyBankClientSystem::provider)
        .Field("mapAnimationProvider", &PiggyBankClientSystem::mapAnimationProvider);
    Foundation::RegisterSystemBuilder<PiggyBankClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<economy::IShopManager>, std::shared_ptr<InAppPurchase::IProducts>,
                     std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents>>();
}

}  // namespace VantrelModules::PiggyBank
