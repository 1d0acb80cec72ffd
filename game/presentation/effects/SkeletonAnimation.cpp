// Animated skeletons: initialisation, the per-frame update with alternate-frame skipping, track 0's name.
#include "game/presentation/effects/SkeletonAnimation.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace effects {

// Plays animations on a skeleton: Initialize builds the animation state from the skeleton data,
// the per-frame Update either runs or saves up the frame's time, and Advance moves the state,
// applies it and raises the hooks. Time from skipped frames gathers in skippedTime and is paid out
// at the next update, so playback keeps its speed. The state exists only after a successful
// Initialize, so the methods that use it check for it first.
void SkeletonAnimation::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    // Each initialisation takes the shared flag and flips it, so the next skeleton gets the other
    // parity; a call that returned above leaves it alone.
    updateOnEvenFrames = frameUpdateFlip;
    frameUpdateFlip = !frameUpdateFlip;
    updateProfileSampleName += gameObject() ? gameObject()->name() : std::string();
    engine::SkeletonRenderer::Initialize(overwrite);
    // Dropped before the validity check, so a failed rebuild leaves no state tied to the former
    // data.
    state.reset();
    if (!valid()) return;
    state = std::make_unique<engine::AnimationState>(skeletonData());
    if (!_animationName.empty()) {
        state->SetAnimation(0, _animationName, loop);
        // A zero step poses the skeleton at the animation's start without moving time on.
        Update(0.0f);
    }
}

std::optional<std::string> SkeletonAnimation::AnimationName() const {
    if (!valid() || !state) return std::nullopt;
    auto entry = state->GetCurrent(0);
    if (!entry || !entry->animation) return std::nullopt;
    return entry->animation->name;
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    // Asking for the animation already on track 0 does not restart it.
    if (AnimationName().value_or(std::string()) == name && _animationName == name) return;
    // Stored before the check below, so a name set ahead of initialisation is started by
    // Initialize.
    _animationName = std::string(name);
    if (!valid() || !state) return;
    if (name.empty()) state->ClearTrack(0);
    else state->SetAnimation(0, name, loop);
}

bool SkeletonAnimation::SkipsFrame() const {
    if (requiresUpdateOnEveryFrame || !UpdateOnAlternateFrames) return false;
    const bool even = engine::Time::frameCount() % 2 == 0;
    // With updateOnEvenFrames true, frame 10 is updated and frame 11 is skipped.
    return even != updateOnEvenFrames;
}

bool SkeletonAnimation::SkipMeshThisFrame() const { return SkipsFrame(); }

// In line in the frame's update, which every skeleton takes every frame.
[[gnu::always_inline]] inline void SkeletonAnimation::Advance(float deltaTime) {
    if (!valid() || !state) return;
    const float t = deltaTime * timeScale;
    engine::Skeleton& s = *skeleton();
    s.Update(t);
    state->Update(t);
    StepBeforeApply();
    // Raised only with listeners: most skeletons have none.
    if (!updateLocal_.empty()) updateLocal_.Invoke(*this);
    state->Apply(s);
    s.UpdateWorldTransform();
    // Handlers may move bones after the world transforms were computed, so a second pass carries
    // their changes through; without listeners that cost is avoided.
    if (!updateWorld_.empty()) {
        updateWorld_.Invoke(*this);
        s.UpdateWorldTransform();
    }
    if (!updateComplete_.empty()) updateComplete_.Invoke(*this);
}

void SkeletonAnimation::Update(float deltaTime) { Advance(deltaTime); }

void SkeletonAnimation::Update() {
    if (SkipsFrame()) {
        skippedTime += engine::Time::deltaTime();
        return;
    }
    // If 0.016 seconds were skipped and this frame took 0.017, the skeleton advances by 0.033,
    // scaled once by timeScale inside Advance.
    Advance(engine::Time::deltaTime() + skippedTime);
    skippedTime = 0.0f;
}

SkeletonAnimation* SkeletonAnimation::AddToGameObject(engine::GameObject& owner, std::shared_ptr<const engine::SkeletonData> data) {
    // Built on an inactive object, so that Awake finds the data already set.
    const bool wasActive = owner.activeSelf();
    owner.SetActive(false);
    auto* animation = owner.AddComponent<SkeletonAnimation>();
    animation->SetSkeletonData(std::move(data));
    owner.SetActive(wasActive);
    // Does nothing if activation has already initialised the component; it does the work when the
    // owner stays inactive.
    animation->Initialize(false);
    return animation;
}

SkeletonAnimation* SkeletonAnimation::NewSkeletonAnimationGameObject(std::shared_ptr<const engine::SkeletonData> data) {
    // Null data gives the object a fixed name. The name is read here, before the data is moved
    // away below.
    engine::GameObject* owner = engine::GameObject::Create(data ? data->name : std::string("SkeletonAnimation"));
    return AddToGameObject(*owner, std::move(data));
}

void SkeletonAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    engine::SkeletonRenderer::DescribeFields(registry, className);
    registry.RegisterField<SkeletonAnimation>(className, "_animationName", &SkeletonAnimation::_animationName);
    registry.RegisterField<SkeletonAnimation>(className, "loop", &SkeletonAnimation::loop);
    registry.RegisterField<SkeletonAnimation>(className, "timeScale", &SkeletonAnimation::timeScale);
    registry.RegisterField<SkeletonAnimation>(className, "requiresUpdateOnEveryFrame", &SkeletonAnimation::requiresUpdateOnEveryFrame);
}

}  // namespace effects
