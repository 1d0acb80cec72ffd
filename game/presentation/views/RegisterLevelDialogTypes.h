// The booster and power dialogs' classes, for the view table and templates.
#pragma once

namespace engine {
class ComponentRegistry;
}
namespace core::reflection {
class Registry;
}

namespace leveldialogs {

void RegisterLevelDialogTypes(engine::ComponentRegistry& registry);
// The dialogs' configuration sections.
void RegisterLevelDialogConfigTypes(core::reflection::Registry& registry);

}  // namespace leveldialogs
