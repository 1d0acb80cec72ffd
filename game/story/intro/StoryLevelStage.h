// What the intro's reveal asks of the game view that hosts the story level beneath it.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace story {

// One occupied tile of the board: its piece's transform, the tile's world position, its row
// (rows count downwards) and the piece's spring.
struct StoryTile {
    engine::Ref<engine::Transform> piece;
    engine::Vector3 worldPosition;
    int row = 0;
    std::function<void(engine::Vector3 from, float force)> spring;
};

// Port: filled from the game view by game/story/stages/GameViewStoryStage.h (the boot's story
// screens make it); stand-in: tests/game/story/intro/StoryIntroFakes.h (FakeLevelStage).
class IStoryLevelStage {
public:
    virtual ~IStoryLevelStage() = default;
    // Shows the game view's object, switches off its points effects and the cannon cat's dance.
    virtual void Reveal() = 0;
    virtual engine::Camera* camera() = 0;
    // The first tile holding a goal piece; nothing when the level has none.
    virtual std::optional<StoryTile> FindGoalTile() = 0;
    virtual std::vector<StoryTile> OccupiedTiles() = 0;
    virtual float PiecesSpringArea() = 0;
    virtual void StartStartupSequence() = 0;
    // Moves the saved-kittens area 90 units left and flattens it to (0.001, 1, 1).
    virtual void ShrinkSavedKittens() = 0;
    // Every kitten the level saves, with its falling time to lengthen.
    virtual engine::Subscription SubscribeKittenSpawned(std::function<void(float& fallingDuration)> handler) = 0;
    virtual bool LevelCompleted() = 0;
    // "Idle_lookup" on track 0 of the cannon cat, looping.
    virtual void PlayCannonCatLookUp() = 0;
};

}  // namespace story
