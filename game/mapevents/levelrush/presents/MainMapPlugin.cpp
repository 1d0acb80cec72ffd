/*
 * Ties the level rush's presents to the main map. The plug-in creates a PresentsController when
 * the main map's content appears and drops it when that content goes or the feature is
 * deactivated. The controller builds one present per unclaimed reward, places it on its level's
 * dot and routes its taps to the information view or the reward flow. DropPresents rebuilds the
 * presents and reveals them one by one while the map pans from dot to dot. Both classes hand out
 * weak references to themselves, so each must be owned by a shared_ptr.
 */
#include "game/mapevents/levelrush/presents/MainMapPlugin.h"

#include <stdexcept>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/map/core/MapContentController.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace VantrelModules::PuzzleGames::LevelRush {

namespace {

constexpr std::string_view kMainMap = "Main";

// Adapts the map's content controller to the interface the presents use. It holds a plain
// reference, so sharing the adapter does not keep the content controller alive.
class ControllerContent final : public IPresentsMapContent {
public:
    explicit ControllerContent(SagaCore::MapContentController& controller) : controller(controller) {}
    engine::Transform* ContentRoot() override { return controller.ContentRoot(); }
    bool TryGetDotPosition(int dotIndex, engine::Vector3& pos) override { return controller.TryGetDotPosition(dotIndex, pos); }
    Fibers::Coroutine PanToDot(int dotIndex, float speed, engine::AnimationCurve curve) override {
        return controller.PanToDot(dotIndex, speed, std::move(curve));
    }

private:
    SagaCore::MapContentController& controller;
};

// Gives callers a routine that ends at once where there is no controller to drop anything.
Fibers::Coroutine Nothing() { co_return; }

}  // namespace

PresentsController::PresentsController(std::shared_ptr<IPresentsMapContent> mapContent, PresentsServices services, std::weak_ptr<MainMapPlugin> plugin)
    : mapContent_(std::move(mapContent)), services_(std::move(services)), plugin_(std::move(plugin)) {}

// The reward flow is stopped before the presents go, so it does not run on during the teardown.
PresentsController::~PresentsController() {
    rewardFiber_.Terminate();
    DestroyPresents();
}

// Skips presents whose objects were destroyed elsewhere, so the result can be shorter than the
// stored list.
std::vector<LevelRushPresent*> PresentsController::Presents() const {
    std::vector<LevelRushPresent*> alive;
    for (const auto& present : presents_)
        if (present) alive.push_back(present.Get());
    return alive;
}

void PresentsController::DestroyPresents() {
    // The subscriptions go first, so no tap can reach the controller from a present that is being
    // removed.
    clicks_.clear();
    for (const auto& present : presents_)
        if (present) {
            present->Detach();
            engine::Object::Destroy(present->gameObject());
        }
    presents_.clear();
}

void PresentsController::RebuildPresents() {
    DestroyPresents();
    const std::vector<Reward> rewards = services_.progression->GetUnclaimedRewards();
    // Turns a position in the unclaimed list into a reward index: with reward 1 claimed last,
    // three unclaimed rewards get the indices 2, 3 and 4.
    const int firstIndex = services_.progression->LatestRewardClaimed() + 1;
    engine::Transform* root = mapContent_->ContentRoot();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto* present = engine::Engine::Current().Instantiate<LevelRushPresent>(kPresentTemplate);
        if (!present) throw std::runtime_error("No level rush present template \"" + std::string(kPresentTemplate) + "\"");
        // The unclaimed presents on the map are the next ones of the list, in order.
        present->Initialize(this, firstIndex + static_cast<int>(i));
        presents_.emplace_back(present);
    }
    // A second pass, run once every present is in presents_. If a dot is missing and this throws,
    // the presents already created are still tracked and the next DestroyPresents removes them.
    for (const auto& ref : presents_) {
        LevelRushPresent* present = ref.Get();
        // The handler captures `this`, so the subscription is kept in clicks_ and must not outlive
        // the controller.
        clicks_.push_back(present->Clicked().Subscribe([this](LevelRushPresent* tapped) { PresentClicked(tapped); }));
        // The parent is set before the position, because the dot's position is applied as a local
        // one under the content root.
        present->transform()->SetParent(root, false);
        if (root) present->gameObject()->SetLayerRecursively(root->gameObject()->layer());
        engine::Vector3 position;
        if (!mapContent_->TryGetDotPosition(services_.progression->GetLevelIndexFromRewardIndex(present->RewardIndex), position))
            throw std::runtime_error("Failed to retrieve level dot position!");
        // Shifts the present along z only: a dot at z 10 puts it at -35.
        position.z += kDepthInFrontOfDot;
        present->transform()->SetLocalPosition(position);
    }
}

// A reward beyond the farthest unlocked level only shows its contents, and does so even while a
// reward flow is running, since that test comes first.
void PresentsController::PresentClicked(LevelRushPresent* present) {
    if (!present) return;
    if (services_.progression->IsRewardBeyondFarthestUnlockedLevel(present->RewardIndex)) {
        if (services_.presentInfo) services_.presentInfo->ShowInfo(services_.progression->GetReward(present->RewardIndex), present->RewardIndex);
        return;
    }
    // A flow still handing out presents goes on; the reward flow itself lets one run at a time.
    if (!rewardFiber_.IsTerminated()) return;
    // The controller holds the plug-in weakly because the plug-in owns the controller; a strong
    // pointer here would keep both alive for good. The flow receives a shared one.
    const auto plugin = plugin_.lock();
    if (!plugin) return;
    rewardFiber_.Start(services_.rewardFlow->Run(services_.activation, services_.progression, plugin, services_.views));
}

int PresentsController::GetSecondsLeft() { return services_.activation->GetSecondsLeft(); }

bool PresentsController::IsRewardOnNextLevelToComplete(int rewardIndex) { return services_.progression->IsRewardOnNextLevelToComplete(rewardIndex); }

// Passes shared ownership into the coroutine, so the controller outlasts a reset by the plug-in
// while the fall is running.
Fibers::Coroutine PresentsController::DropPresents() { return Drop(self_.lock()); }

Fibers::Coroutine PresentsController::Drop(std::shared_ptr<PresentsController> self) {
    Fibers::OnExitHandler enableInput = [] { OmbrelUI::UICamera::EnableInput(); };
    // Registered before input is switched off, so there is no moment when input is off without the
    // handler that restores it.
    co_yield Fibers::Fiber::OnExit(std::move(enableInput));
    if (!self) co_return;
    self->RebuildPresents();
    OmbrelUI::UICamera::DisableInput();
    // Works on a copy, since a rebuild during one of the yields would replace presents_ under the
    // loop. Presents destroyed that way test false in the copy and are skipped.
    const std::vector<engine::Ref<LevelRushPresent>> presents = self->presents_;
    const engine::Vector3 dropOffset{0.0f, 500.0f, 0.0f};
    // Hides them all first, so each one appears only when the map has reached its dot.
    for (const auto& present : presents)
        if (present) present->gameObject()->SetActive(false);
    const std::shared_ptr<IPresentsMapContent> content = self->mapContent_;
    const engine::AnimationCurve curve = GetMapPanCurve();
    for (const auto& present : presents) {
        if (!present) continue;
        auto pan = content->PanToDot(self->services_.progression->GetLevelIndexFromRewardIndex(present->RewardIndex), 0.5f, curve);
        co_yield std::move(pan);
        co_yield Fibers::FiberHelper::Wait(0.2f);
        // Tested again, because the pan and the pause give the present time to be destroyed.
        if (!present) continue;
        present->gameObject()->SetActive(true);
        auto drop = present->AnimateDrop(dropOffset);
        co_yield std::move(drop);
        co_yield Fibers::FiberHelper::Wait(0.2f);
    }
    // Runs even when there was nothing to drop, so the map always finishes on the farthest
    // unlocked level.
    auto back = content->PanToDot(self->services_.mainProgression->GetFarthestUnlockedLevelIndex(), 1.5f, curve);
    co_yield std::move(back);
}

// The subscription is stored in the plug-in itself, so the handler captures it weakly; a shared
// pointer there would form a cycle and the plug-in would never be freed.
std::shared_ptr<MainMapPlugin> MainMapPlugin::Create(PresentsServices services) {
    auto plugin = std::make_shared<MainMapPlugin>(std::move(services));
    const std::weak_ptr<MainMapPlugin> weak = plugin;
    plugin->deactivated_ = plugin->services_.activation->FeatureDeactivated().Subscribe([weak](InstancePtr) {
        if (const auto self = weak.lock()) self->DestroyController();
    });
    return plugin;
}

// presentInfo is the one service not required here: PresentClicked tests it and shows nothing
// without it.
MainMapPlugin::MainMapPlugin(PresentsServices services) : services_(std::move(services)) {
    if (!services_.activation) throw std::invalid_argument("activation");
    if (!services_.progression) throw std::invalid_argument("progression");
    if (!services_.mainProgression) throw std::invalid_argument("mainProgression");
    if (!services_.views) throw std::invalid_argument("views");
    if (!services_.rewardFlow) throw std::invalid_argument("rewardFlow");
}

void MainMapPlugin::ViewsCreated(const levels::MapIdentifier& mapId, SagaCore::MapContentController& content, SagaCore::MapFlow&) {
    ContentCreated(mapId, std::make_shared<ControllerContent>(content));
}

void MainMapPlugin::ViewsDestroyed(const levels::MapIdentifier& mapId, SagaCore::MapContentController&) { ContentDestroyed(mapId); }

void MainMapPlugin::ContentCreated(const levels::MapIdentifier& mapId, std::shared_ptr<IPresentsMapContent> content) {
    if (mapId.ToString() != kMainMap || !content) return;
    // The old controller and its presents go before the new one is built, so two sets never stand
    // on the map together.
    DestroyController();
    controller_ = std::make_shared<PresentsController>(std::move(content), services_, weak_from_this());
    // DropPresents locks this pointer; left unset, the fall would end without dropping anything.
    // It is weak so that the controller does not own itself.
    controller_->self_ = controller_;
    controller_->RebuildPresents();
}

void MainMapPlugin::ContentDestroyed(const levels::MapIdentifier& mapId) {
    if (mapId.ToString() == kMainMap) DestroyController();
}

void MainMapPlugin::DestroyController() { controller_.reset(); }

Fibers::Coroutine MainMapPlugin::DropPresents() { return controller_ ? controller_->DropPresents() : Nothing(); }

void MainMapPlugin::RebuildPresents() {
    if (controller_) controller_->RebuildPresents();
}

void RegisterLevelRushPresentComponents(engine::ComponentRegistry& registry) { RegisterLevelRushPresent(registry); }

}  // namespace VantrelModules::PuzzleGames::LevelRush
