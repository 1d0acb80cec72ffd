// The behaviours a map's templates carry for the streamer: the run-time root (which map, which
// element templates ship in the application), the end piece that cuts the map off above the last
// available dot, and the set-up the streamer derives from the map's settings.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/levels/MapIdentifier.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace engine

namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

// On the root of a map's run-time template. Its direct children are the map's fixed content.
class MapRuntimeRoot : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MapRuntimeRoot";
    // "mapIdentifier" (text) and "prefabsUsedFromLocalAssets" (template names).
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    levels::MapIdentifier mapIdentifier;
    // Template names of the element templates built into the application.
    std::vector<std::string> prefabsUsedFromLocalAssets;
};

// On the end-piece template: "lowestFullyOpaquePosition" names the child (by path) whose local y is
// the height, from the piece's pivot, of the lowest line at which the piece is fully opaque.
class RuntimeEndPiece : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "RuntimeEndPiece";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string lowestFullyOpaquePosition;
    // Found on the object itself, so it answers on a template too; null when the path names nothing.
    engine::Transform* LowestFullyOpaquePosition() const;
};

// On a spawned end piece: its own element, looked up on first use.
class EndPiece : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "EndPiece";
    OmbrelUI::UIElement* UIElement();

private:
    engine::Ref<OmbrelUI::UIElement> element;
};

struct MapStreamerRuntimeSetup {
    engine::Vector2 totalContentSize;
    bool spawnDynamicEndPiece = false;
    engine::Vector2 endPieceSpawnPosition;
    engine::GameObject* endPiecePrefab = nullptr;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
