/*
 * Draws one random delay of up to a beat in Start and spends it on a fiber that Update steps until
 * it ends.
 */
#include "game/audio/DucklingGrooveScaler.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/SoundDefinition.h"

namespace audio {

void DucklingGrooveScaler::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "bpm", &DucklingGrooveScaler::bpm);
}

// At 100 bpm a beat is 0.6 s, so a draw of 0.5 waits 0.3 s. The draw advances the sounds' shared
// random stream.
void DucklingGrooveScaler::Start() {
    // A tempo of 0 or less has no beat to wait for.
    offset_ = bpm > 0.0f ? SoundDefinition::State().random->GetNextFloat() * (60.0f / bpm) : 0.0f;
    fiber.Start(Groove());
}

void DucklingGrooveScaler::Update() {
    if (!fiber.IsTerminated()) fiber.Step();
}

Fibers::Coroutine DucklingGrooveScaler::Groove() { co_yield Fibers::Wait(offset_); }

}  // namespace audio
