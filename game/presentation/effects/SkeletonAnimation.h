// SkeletonAnimation: the animated-skeleton component: its animation state advanced every frame.
#pragma once

#include "engine/scene/Event.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace effects {

// Lifetime: a behaviour on its object; it owns its skeleton (through the renderer) and its
// animation state. The update hooks are events on the component, called inside Update.
class SkeletonAnimation : public engine::SkeletonRenderer {
public:
    static constexpr std::string_view ClassName = "SkeletonAnimation";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    bool requiresUpdateOnEveryFrame = true;
    // Global switch of alternate-frame updating; nothing in the game sets it.
    static inline bool UpdateOnAlternateFrames = false;
    // Alternates for each initialised skeleton, so that neighbours take opposite frames.
    static inline bool frameUpdateFlip = false;
    bool updateOnEvenFrames = false;
    float skippedTime = 0.0f;
    std::string updateProfileSampleName = "SkeletonAnimation::Update";
    std::string _animationName;
    bool loop = false;
    float timeScale = 1.0f;

    // After the state advanced, before it is applied; after world transforms; at the end.
    engine::EventView<SkeletonAnimation&> _UpdateLocal() { return updateLocal_; }
    engine::EventView<SkeletonAnimation&> _UpdateWorld() { return updateWorld_; }
    engine::EventView<SkeletonAnimation&> _UpdateComplete() { return updateComplete_; }

    void Initialize(bool overwrite) override;
    engine::AnimationState* AnimationState() const { return state.get(); }
    bool RequiresUpdateOnEveryFrame() const { return requiresUpdateOnEveryFrame; }
    void SetRequiresUpdateOnEveryFrame(bool value) { requiresUpdateOnEveryFrame = value; }
    // Track 0's current animation; none when invalid or the track is empty.
    std::optional<std::string> AnimationName() const;
    // Starts the animation on track 0 with `loop` (an empty name clears the track).
    void SetAnimationName(std::string_view name);

    // Advances the skeleton and state by deltaTime × timeScale, applies and poses.
    void Update(float deltaTime);

    // Adds the component to `owner` with that data; valid at once.
    static SkeletonAnimation* AddToGameObject(engine::GameObject& owner, std::shared_ptr<const engine::SkeletonData> data);
    static SkeletonAnimation* NewSkeletonAnimationGameObject(std::shared_ptr<const engine::SkeletonData> data);

protected:
    void Update() override;
    bool SkipMeshThisFrame() const override;
    // A kind's own step at the _UpdateLocal point, before that event's handlers: a per-frame call
    // rather than a handler of its own, which every update would raise.
    virtual void StepBeforeApply() {}

private:
    engine::Event<SkeletonAnimation&> updateLocal_, updateWorld_, updateComplete_;
    bool SkipsFrame() const;
    // What Update(deltaTime) does.
    void Advance(float deltaTime);
    std::unique_ptr<engine::AnimationState> state;
};

}  // namespace effects
