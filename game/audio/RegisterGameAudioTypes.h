// The component classes of game_audio (and of the engine's audio, which templates name), in a
// fixed order.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace audio {

void RegisterGameAudioComponents(engine::ComponentRegistry& registry);

}  // namespace audio
