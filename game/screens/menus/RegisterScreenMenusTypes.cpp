// The menus' components.
#include "game/screens/menus/RegisterScreenMenusTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/menus/EventsView.h"
#include "game/screens/menus/InfoViewPage.h"
#include "game/screens/menus/IntroView.h"
#include "game/screens/menus/SettingsView.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <string>

namespace menus {

// Adds the menus' components to the registry the caller passes: the dialogs first, then the intro
// view under both its class name and "Glents.IntroView", then the settings, info-page and events
// components, each described from its type alone.
void RegisterScreenMenusComponents(engine::ComponentRegistry& registry) {
    RegisterDialogComponents(registry);
    OmbrelUI::RegisterView<IntroView>(registry, std::string(IntroView::ClassName), "Glents.IntroView");
    registry.Describe<SettingsView>();
    registry.Describe<InfoViewPage>();
    registry.Describe<EventsView>();
}

}  // namespace menus
