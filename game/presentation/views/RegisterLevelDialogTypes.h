// The booster and power dialogs' classes, for the view table and templates.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace leveldialogs {

void RegisterLevelDialogTypes(engine::ComponentRegistry& registry);

}  // namespace leveldialogs
