// The live features' classes for the type registry: the metadata and custom data (named in the
// stored feature state) and the handlers with their dashboard markers.
#pragma once

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleGame {

void RegisterProgressionLiveopsTypes(core::reflection::Registry& registry);
// The hard levels' view and countdown, for the templates.
void RegisterProgressionLiveopsComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame
