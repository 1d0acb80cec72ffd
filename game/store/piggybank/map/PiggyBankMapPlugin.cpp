/*
 * Keeps the piggy bank marker on the main map and runs the camera trip to it. The map's view
 * callbacks set and clear `mapContent`, which SpawnLevelDotIndicator needs before it can place
 * anything. The trip is a coroutine that can outlive both the view and the plug-in, so it checks a
 * weak lifeline after its waits and holds the content itself. Level numbers become dot indices
 * through IPiggyBankMapLevels before they reach the map.
 */
#include "game/store/piggybank/map/PiggyBankMapPlugin.h"

#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/map/core/MapContentController.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace VantrelModules::PiggyBank {

namespace {

constexpr std::string_view kMainMap = "Main";

// The plug-in's view of the main map's content controller, which outlives the map's views.
class ControllerContent final : public IPiggyBankMapContent {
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

}  // namespace

MainProgressionMapLevels::MainProgressionMapLevels(std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> progression)
    : progression_(std::move(progression)) {
    if (!progression_) throw std::invalid_argument("progression");
}

int MainProgressionMapLevels::DotIndexOfLevel(int levelHumanNumber) {
    const auto database = progression_->GetDatabase();
    // Without a database the result is -1, which is no dot.
    if (!database) return -1;
    // Human numbers start at 1 and the database index at 0, so level 1 asks for index 0.
    return database->NonGateIndexToDotIndex(database->GetLevel(levelHumanNumber - 1));
}

int MainProgressionMapLevels::MaxAvailableLevel() { return progression_->MaxAvailableLevel(); }
int MainProgressionMapLevels::FarthestUnlockedLevelIndex() { return progression_->GetFarthestUnlockedLevelIndex(); }

PiggyBankMapPlugin::PiggyBankMapPlugin(const std::shared_ptr<PiggyBankManager>& manager, std::shared_ptr<IPiggyBankMapLevels> levels,
                                       std::shared_ptr<IPiggyBankMapAnimationProvider> animations)
    : manager(manager), levels(std::move(levels)), animations(std::move(animations)) {
    if (!manager) throw std::invalid_argument("manager");
    // `this->` matters here: the plain names are the parameters, already moved from and therefore
    // null.
    if (!this->levels) throw std::invalid_argument("levels");
    if (!this->animations) throw std::invalid_argument("animations");
}

void PiggyBankMapPlugin::ViewsCreated(const levels::MapIdentifier& mapId, SagaCore::MapContentController& content, SagaCore::MapFlow&) {
    ContentCreated(mapId, std::make_shared<ControllerContent>(content));
}

void PiggyBankMapPlugin::ViewsDestroyed(const levels::MapIdentifier& mapId, SagaCore::MapContentController&) { ContentDestroyed(mapId); }

void PiggyBankMapPlugin::ContentCreated(const levels::MapIdentifier& mapId, std::shared_ptr<IPiggyBankMapContent> content) {
    // Other maps are ignored, so their views neither replace the content nor spawn a marker.
    if (mapId.ToString() != kMainMap) return;
    // Stored before the spawn below, which returns null while there is no content.
    mapContent = std::move(content);
    const auto bank = manager.lock();
    if (bank && bank->IsActive()) SpawnLevelDotIndicator(bank->GetNextFreeOpenLevelHumanNumber());
}

void PiggyBankMapPlugin::ContentDestroyed(const levels::MapIdentifier& mapId) {
    if (mapId.ToString() == kMainMap) mapContent = nullptr;
}

engine::GameObject* PiggyBankMapPlugin::SpawnLevelDotIndicator(int levelHumanNumber) {
    const int dot = levels->DotIndexOfLevel(levelHumanNumber);
    // The dot is compared, not the level number, since gates take up dots too: a level on dot 12
    // gets no marker when the last available dot is 11.
    if (!mapContent || levels->MaxAvailableLevel() < dot) return nullptr;
    // An existing marker is reused and moved. The Ref turns empty once the marker is destroyed
    // with its view, so the next view gets a new instance.
    if (!levelDotIndicator) levelDotIndicator = engine::Engine::Current().Instantiate(animations->GetLevelDotIndicatorPrefab());
    engine::GameObject* marker = levelDotIndicator.Get();
    if (!marker) throw std::runtime_error("No piggy bank marker template \"" + animations->GetLevelDotIndicatorPrefab() + "\"");
    engine::Transform* root = mapContent->ContentRoot();
    marker->transform()->SetParent(root, false);
    // The marker takes the map root's layer throughout, so it is drawn with the map's content.
    if (root) marker->SetLayerRecursively(root->gameObject()->layer());
    engine::Vector3 position;
    if (!mapContent->TryGetDotPosition(dot, position)) throw std::runtime_error("Failed to retrieve level dot position!");
    position.z += kMarkerDepthOffset;
    marker->transform()->SetLocalPosition(position);
    return marker;
}

// Passes the lifeline as a weak pointer; it expires when the plug-in is destroyed, which tells the
// coroutine that `self` may no longer be used.
Fibers::Coroutine PiggyBankMapPlugin::PanCameraAndDropLevelDotIndicator(int levelHumanNumber) { return PanAndDrop(this, lifeline, levelHumanNumber); }

Fibers::Coroutine PiggyBankMapPlugin::PanAndDrop(PiggyBankMapPlugin* self, std::weak_ptr<int> alive, int levelHumanNumber) {
    Fibers::OnExitHandler enableInput = [] { OmbrelUI::UICamera::EnableInput(); };
    // Registered before input goes off, so each early return below, or a terminated fiber, still
    // turns input back on.
    co_yield Fibers::Fiber::OnExit(std::move(enableInput));
    OmbrelUI::UICamera::DisableInput();
    // Also stops when the player's farthest unlocked level lies past the map's last available one.
    if (alive.expired() || self->levels->FarthestUnlockedLevelIndex() > self->levels->MaxAvailableLevel()) co_return;
    const int dot = self->levels->DotIndexOfLevel(levelHumanNumber);
    if (dot > self->levels->MaxAvailableLevel()) {
        // The target has no dot to stand on yet, so a marker left from an earlier level is hidden
        // instead of pointing at the wrong place.
        if (auto* marker = self->levelDotIndicator.Get()) marker->SetActive(false);
        co_return;
    }
    co_yield Fibers::FiberHelper::Wait(0.5f);
    // The view can close during the wait, which clears `mapContent`.
    if (alive.expired() || !self->mapContent) co_return;
    // The map content is held across the pans, so a view closed meanwhile is not read after.
    std::shared_ptr<IPiggyBankMapContent> content = self->mapContent;
    const engine::AnimationCurve curve = self->animations->GetMapScrollCurve();
    co_yield content->PanToDot(dot, 3.0f, curve);
    if (alive.expired()) co_return;
    // Returns null if the view closed during the pan, and the trip then ends without a drop.
    engine::GameObject* marker = self->SpawnLevelDotIndicator(levelHumanNumber);
    if (!marker) co_return;
    // Spawning may leave the marker visible; it is hidden so that the drop can raise it first and
    // show it in the air.
    marker->SetActive(false);
    // Read before the drop, while `self` is known to be alive.
    const int back = self->levels->FarthestUnlockedLevelIndex();
    co_yield self->animations->AnimateMapPiggyDrop(marker);
    co_yield Fibers::FiberHelper::Wait(1.0f);
    if (alive.expired()) co_return;
    // Uses the held content and local values, not `self`, and moves at speed 2 where the way out
    // used 3.
    co_yield content->PanToDot(back, 2.0f, curve);
}

}  // namespace VantrelModules::PiggyBank
