/*
 * Draws a gate's key count as a row of holes. GateKeyHoles resolves its hosts and creates their
 * instances on Awake, and Refresh then passes a state to the Keyhole inside each host. Each
 * Keyhole finds its own two sprites and shows them by that state.
 */
#include "game/map/streaming/dots/GateKeyHoles.h"

#include "game/map/streaming/dots/MapDot.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/text/UISprite.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

void Keyhole::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "keyholeLocked", &Keyhole::lockedPath);
    registry.RegisterField(className, "keyholeUnlocked", &Keyhole::unlockedPath);
}

void Keyhole::Awake() {
    // An empty path leaves the reference as it was; looking it up would search the key hole's own
    // object instead.
    if (!lockedPath.empty()) keyholeLocked = ChildPaths::FindComponent<OmbrelUI::UISprite>(*this, lockedPath);
    if (!unlockedPath.empty()) keyholeUnlocked = ChildPaths::FindComponent<OmbrelUI::UISprite>(*this, unlockedPath);
}

void Keyhole::SetState(LockState state) {
    if (state != LockState::Locked && state != LockState::Opened) return;
    if (auto* locked = keyholeLocked.Get()) locked->gameObject()->SetActive(true);
    if (auto* unlocked = keyholeUnlocked.Get()) unlocked->gameObject()->SetActive(state == LockState::Opened);
}

void GateKeyHoles::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterSetter<GateKeyHoles, engine::AssetValue>(className, "keyholes", [](GateKeyHoles& holes, const engine::AssetValue& v) {
        holes.keyholePaths = ChildPaths::ReadList(v);
    });
}

void GateKeyHoles::Awake() {
    if (!keyholePaths.empty()) {
        keyholes.clear();
        for (const std::string& path : keyholePaths) keyholes.emplace_back(ChildPaths::FindComponent<OmbrelUI::UIInstantiator>(*this, path));
    }
    // Refresh only reads instances and never makes them, so they have to exist by the end of
    // Awake. A host that already has one keeps it, which avoids a second key hole in the same
    // place.
    for (const auto& host : keyholes)
        if (OmbrelUI::UIInstantiator* instantiator = host.Get(); instantiator && !instantiator->GetInstance()) instantiator->CreateInstance();
}

void GateKeyHoles::Refresh(int numKeys) {
    for (std::size_t i = 0; i < keyholes.size() && i < 3; ++i) {
        OmbrelUI::UIInstantiator* host = keyholes[i].Get();
        Keyhole* hole = host ? host->GetInstance<Keyhole>() : nullptr;
        // With numKeys 2, holes 0 and 1 open and hole 2 locks. Zero or less locks all three, and
        // anything above 3 opens no more than three.
        if (hole) hole->SetState(static_cast<int>(i) < numKeys ? Keyhole::LockState::Opened : Keyhole::LockState::Locked);
    }
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
