// The support screens' components, under the class names their templates use.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::UserSupport {

void RegisterSupportViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::UserSupport
