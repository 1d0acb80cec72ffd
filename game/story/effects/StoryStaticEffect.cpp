// The jumping static.
#include "game/story/effects/StoryStaticEffect.h"

#include "engine/device/Time.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/story/decorations/DecorationRandom.h"
#include "runtime/util/random/IRandom.h"

namespace story {

// Fetches the material once at start, then counts `timer` down each frame and moves the texture
// when it falls below zero. Without a mesh renderer the countdown still runs and no texture moves.
void StoryStaticEffect::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) material_ = renderer->material();
}

void StoryStaticEffect::Update() {
    timer -= engine::Time::deltaTime();
    if (timer >= 0.0f) return;
    // Restarts from the full interval and drops the overshoot: with 0.1, a frame that leaves the
    // timer at -0.03 still puts the next jump 0.1 seconds away, not 0.07.
    timer = randomEvery;
    // Looks only: the cosmetic stream, never the one a level's rules draw from.
    VantrelModules::Random::IRandom& random = DecorationRandom::Current();
    const float x = randomScrollOffset.x * random.GetNextFloat();
    const float y = randomScrollOffset.y * random.GetNextFloat();
    if (material_) material_->SetTextureOffset("_MainTex", {x, y});
}

void StoryStaticEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<StoryStaticEffect>(className, "randomEvery", &StoryStaticEffect::randomEvery);
    registry.RegisterField<StoryStaticEffect>(className, "randomScrollOffset", &StoryStaticEffect::randomScrollOffset);
}

}  // namespace story
