#include "game/support/views/RegisterSupportViews.h"

#include "game/support/views/AlertView.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::UserSupport {

void RegisterSupportViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<AlertView>(registry, std::string(AlertView::ClassName), "VantrelModules.UserSupport.AlertView");
}

}  // namespace VantrelModules::UserSupport
