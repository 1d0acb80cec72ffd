// Ports through which pieces reach presentation: the effect pool, sprite and skeleton tints, nested templates.
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace board {

// The level screen's shared pool of named short-lived effects.
// Port: filled by game/presentation/level/effects/BoardEffectPool.h (over the effect pool); stand-in: tests/game/board/HitFixture.h.
class IEffectPool {
public:
    virtual ~IEffectPool() = default;
    // Spawns and plays the effect at a world position on a render layer; the effect returns to
    // the pool by itself. Its transform, or none when no effect has that name.
    virtual engine::Transform* SpawnEffect(std::string_view name, engine::Vector3 worldPosition, int layer) = 0;
};

// Implemented by the presentation's sprite components, so that pieces find them among their
// object's components with GetComponentInChildren<ISpriteTint>().
// Port: filled by game/presentation/pieces/PieceSprite (over the toolkit's UISprite); stand-in: tests/game/board/pieces/PieceVisualsTests.cpp.
class ISpriteTint {
public:
    virtual ~ISpriteTint() = default;
    virtual engine::Color Color() const = 0;
    virtual void SetColor(engine::Color color) = 0;
    // The picture the sprite shows, by atlas name.
    virtual void SetSpriteName(const std::string& name) = 0;
};

// Implemented by the skeletal-animation components of piece templates.
// Port: filled by game/presentation/pieces/PieceSkeleton.h (over the effects' SkeletonAnimation); stand-in: tests/game/board/pieces/PieceVisualsTests.cpp.
class ISkeletonTint {
public:
    virtual ~ISkeletonTint() = default;
    virtual void SetSkeletonColor(engine::Color color) = 0;
    // Track 0: whether an animation plays, its end time, and setting its time.
    virtual bool Track0Playing() const = 0;
    virtual float Track0EndTime() const = 0;
    virtual void SetTrack0Time(float seconds) = 0;
};

// A nested object template on a piece (the kitten of a goal piece, a skeleton of a visual).
// Port: filled by game/presentation/pieces/PieceInstantiator.h (over the toolkit's Instantiator); stand-in: tests/game/board/pieces/PieceVisualsTests.cpp.
class INestedTemplate {
public:
    virtual ~INestedTemplate() = default;
    // The instance's root object, made on first use; none when it cannot be made.
    virtual engine::GameObject* GetInstanceObject() = 0;
};

}  // namespace board
