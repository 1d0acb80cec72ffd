// A start of the game on the headless engine, up to the first scene: what a command, a test or a
// benchmark does before it loads the scene.
#pragma once

#include <filesystem>

namespace core::reflection {
class Registry;
}
namespace engine {
class Engine;
}

namespace Fablewick {

// Ends the last run's state, points the engine at the shipped data and at `prefs` for the stored
// preferences, fills `registry` (installed as current) with every library's types, loads the build
// constants and registers the boot behaviour for the first scene's template.
void PrepareHeadlessStart(engine::Engine& engine, core::reflection::Registry& registry, const std::filesystem::path& dataDirectory,
                          const std::filesystem::path& prefs);

}  // namespace Fablewick
