// The three key holes of a gate, each a template instance that shows locked or opened.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UISprite;
class UIInstantiator;
}  // namespace OmbrelUI

namespace VantrelModules::PuzzleGame::MapStreaming {

// Template fields (child paths): "keyholeLocked", "keyholeUnlocked".
class Keyhole : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "Keyhole";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    enum class LockState : int { Locked = 0, Opened = 1 };

    engine::Ref<OmbrelUI::UISprite> keyholeLocked;
    engine::Ref<OmbrelUI::UISprite> keyholeUnlocked;

    // The locked sprite stays; the opened one is drawn over it. Any other value changes nothing.
    void SetState(LockState state);

protected:
    void Awake() override;

private:
    std::string lockedPath, unlockedPath;
};

// Template field: "keyholes" (child paths of the UI instantiators that make the key holes).
class GateKeyHoles : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "GateKeyHoles";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::vector<engine::Ref<OmbrelUI::UIInstantiator>> keyholes;

    // Key hole i (of the first three) opens when i < numKeys.
    void Refresh(int numKeys);

protected:
    void Awake() override;

private:
    std::vector<std::string> keyholePaths;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
