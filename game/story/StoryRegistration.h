// The story's class-table entries and the wiring of its two views' templates.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace story {

void RegisterStoryTypes(engine::ComponentRegistry& registry);

}  // namespace story
