/*
 * Puts the developer tools into two separate tables. The first function gives the type registry
 * the interfaces, the cheats classes and the builder that makes the cheats system; the second
 * gives the engine's component table the views and the behaviours used with them. The two share no
 * state and neither calls the other.
 */
#include "game/boot/devtools/views/RegisterDeveloperViews.h"

#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/devtools/timetravel/TimeTravel.h"
#include "game/boot/devtools/views/AdTesterView.h"
#include "game/boot/devtools/views/ClientCheats.h"
#include "game/boot/devtools/views/DeveloperToolsPorts.h"
#include "game/boot/devtools/views/DeveloperView.h"
#include "game/boot/devtools/views/GimmeView.h"
#include "game/boot/devtools/views/TestSpineAnimations.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace devtools {

void RegisterDeveloperViewsTypes(core::reflection::Registry& registry) {
    // The inventory and ad presenter ports are the console commands' and registered with them.
    registry.Interface<ILivesRegeneration>();

    namespace cheats = Fablewick::ClientCheats;
    registry.Interface<cheats::ICheatsEnabled>();
    registry.Class<cheats::CheatsEnabled>().Implements<cheats::ICheatsEnabled>();
    // The field is listed under a string, so renaming the member leaves its registered name as it
    // was.
    registry.Class<cheats::ClientCheatsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("cheatsEnabled", &cheats::ClientCheatsSystem::cheatsEnabled);
    // The signature has to match a constructor of the builder: change the two together.
    VantrelModules::Foundation::RegisterSystemBuilder<cheats::ClientCheatsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<OmbrelUI::IViewPresenter>>();
}

void RegisterDeveloperViewsComponents(engine::ComponentRegistry& registry) {
    // ClassName is a string_view, which does not turn into a std::string by itself, hence the
    // explicit copy.
    OmbrelUI::RegisterView<DeveloperView>(registry, std::string(DeveloperView::ClassName), "DeveloperView");
    OmbrelUI::RegisterView<GimmeView>(registry, std::string(GimmeView::ClassName), "GimmeView");
    OmbrelUI::RegisterView<AdTesterView>(registry, std::string(AdTesterView::ClassName), "AdTesterView");
    // Not a view, so it gets no view name; GimmeView refers to these items in its own list.
    registry.Describe<GimmeItemSelectionItem>();
    registry.Describe<TestSpineAnimations>();
    registry.Describe<Fablewick::ClientCheats::ShowViewCheatButton>();
    registry.Describe<VantrelModules::DebuggingTools::SimpleTimeTravelView::OnGuiCallback>();
}

}  // namespace devtools
