// The band's components, and the audio classes its templates use, in the engine's class table.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace band {

void RegisterBandComponents(engine::ComponentRegistry& registry);

}  // namespace band
