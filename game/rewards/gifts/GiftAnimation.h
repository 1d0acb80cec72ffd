// What both gift extensions do to a present: play on its track 0, wake a paused present, start
// particle effects and move the opened present to its pivot.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class ParticleSystem;
class SkeletonRenderer;
class TrackEntry;
class Transform;
}  // namespace engine

namespace VantrelModules::Rewards::GiftAnimation {

// None for an empty name, a present that is not animated, or an unknown animation.
std::shared_ptr<engine::TrackEntry> Play(engine::SkeletonRenderer* present, std::string_view name, bool loop);
// A present paused with a zero time scale plays its open animation at normal speed.
void WakeIfPaused(engine::SkeletonRenderer* present);
bool SetSkin(engine::SkeletonRenderer* present, std::string_view skin);
// Shows, clears and plays each effect.
void StartParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles);
void HideParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles);
// Moves the present's object in world space to the pivot; ends at once without either.
[[nodiscard]] Fibers::Coroutine MoveToPivot(engine::SkeletonRenderer* present, engine::Transform* pivot, float duration,
                                            engine::AnimationCurve curve);

}  // namespace VantrelModules::Rewards::GiftAnimation
