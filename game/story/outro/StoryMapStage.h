// What the outro asks of the main map it presents for the first time.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace story {

// Port: filled from the main-map flow by game/story/stages/MainMapStoryStage.h (the boot's story
// screens make it); stand-in: tests/game/story/outro/StoryOutroTests.cpp (FakeMapStage).
class IStoryMapStage {
public:
    virtual ~IStoryMapStage() = default;
    // The parent object of the map's button view; null before it exists.
    virtual engine::GameObject* ButtonsParent() = 0;
    // The map view; its parent follows the scroll.
    virtual engine::Transform* MapView() = 0;
    virtual engine::Vector2 ScrollOffset() = 0;
    // The scrollable panel under the map view only.
    virtual void SetScroll(engine::Vector2 offset) = 0;
    // The children of the streamed content's root that carry no end piece.
    virtual std::vector<engine::GameObject*> SpawnedWithoutEndPiece() = 0;
    virtual engine::GameObject* AvatarRoot() = 0;
    virtual engine::GameObject* ProgressMarker() = 0;
    virtual engine::Transform* PlayerAvatar() = 0;
    // Every spawned object that carries a level dot.
    virtual std::vector<engine::GameObject*> LevelDots() = 0;
    // Nothing without an avatar-location behaviour under the map view.
    virtual void SetAvatarLocationEnabled(bool enabled) = 0;
};

}  // namespace story
