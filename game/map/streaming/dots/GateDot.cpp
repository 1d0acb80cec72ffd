/*
 * Shows one gate's state on its map dot. The registered setters only record child paths; Awake
 * turns them into references, so it has to run before a refresh can reach the parts. UpdateUI then
 * combines those references with the gate's level and the map services, and it can run again at
 * any time because it works from remembered positions and current state.
 */
#include "game/map/streaming/dots/GateDot.h"

#include "engine/rendering/Collider.h"
#include "engine/scene/Transform.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>

namespace VantrelModules::PuzzleGame::MapStreaming {

void GateDot::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterSetter<GateDot, std::string>(className, "enabledRoot", [](GateDot& dot, const std::string& v) {
        dot.paths.enabledRoot = v;
        dot.paths.given = true;
    });
    registry.RegisterSetter<GateDot, std::string>(className, "disabledRoot", [](GateDot& dot, const std::string& v) {
        dot.paths.disabledRoot = v;
        dot.paths.given = true;
    });
    registry.RegisterSetter<GateDot, engine::AssetValue>(className, "stars", [](GateDot& dot, const engine::AssetValue& v) {
        dot.paths.stars = ChildPaths::ReadList(v);
        dot.paths.given = true;
    });
    registry.RegisterField(className, "dotIndex", &GateDot::dotIndex);
}

void GateDot::Awake() {
    // When the template gave no path at all, references that were set some other way are kept.
    if (!paths.given) return;
    // An empty path must become null here, because ChildPaths::Find would answer it with the dot's
    // own object and UpdateUI would then switch the whole dot on and off.
    enabledRoot = paths.enabledRoot.empty() ? nullptr : ChildPaths::Find(*this, paths.enabledRoot);
    disabledRoot = paths.disabledRoot.empty() ? nullptr : ChildPaths::Find(*this, paths.disabledRoot);
    stars.clear();
    for (const std::string& p : paths.stars) stars.emplace_back(ChildPaths::FindComponent<OmbrelUI::UIWidget>(*this, p));
}

void GateDot::UpdateUI(bool isGameRunning) {
    if (!isGameRunning) return;
    if (auto* button = gameObject()->GetComponent<OmbrelUI::UIButton>()) button->payload = std::any(LevelId());

    // Each refresh used to lower the dot by one more unit; views refresh every dot several times,
    // so gates sank behind the map. One below the placed z, every time.
    engine::Transform* transform = gameObject()->transform();
    engine::Vector3 position = transform->position();
    // Placed at z 5, the first refresh stores 5 and moves the dot to 4; the next one sees 4, equal
    // to givenZ, and keeps 5. Spawned again at 9, the dot ends at 8. The first call finds givenZ
    // empty, so placedZ is set before it is read.
    if (!givenZ || position.z != *givenZ) placedZ = position.z;
    position.z = *placedZ - 1.0f;
    transform->SetPosition(position);
    givenZ = position.z;

    const MapDotServices& services = MapDotServices::Current();
    int keys = 0;
    // The key count belongs to the player's current gate, so a dot whose level is not the farthest
    // unlocked one keeps 0 and hides its indicators.
    if (services.playerState && services.gateManager && services.playerState->FarthestUnlockedLevelIndex() == LevelId())
        keys = services.gateManager->CurrentGateKeys();
    for (std::size_t i = 0; i < stars.size() && i < 3; ++i)
        if (OmbrelUI::UIWidget* indicator = stars[i].Get()) indicator->gameObject()->SetActive(static_cast<int>(i) < keys);

    const bool completed = Level().IsCompleted();
    if (auto* root = enabledRoot.Get()) root->SetActive(completed);
    if (auto* root = disabledRoot.Get()) root->SetActive(!completed);
    if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(!completed);
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
