/*
 * Polls the escape key in Update and raises didEscape for listeners; a separate function registers
 * the view type with the component registry.
 */
#include "game/map/core/MainMapButtonsView.h"

#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <string>

namespace VantrelModules::SagaCore {

void MainMapButtonsView::Update() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    // Asked for this object's own layer, and without a view manager the key press is ignored.
    if (manager && manager->IsEscapeKeyDownAndAvailable(gameObject()->layer())) didEscape.Invoke();
}

void RegisterMainMapButtonsView(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<MainMapButtonsView>(registry, std::string(MainMapButtonsView::ClassName), "VantrelModules.SagaCore.MainMapButtonsView");
}

}  // namespace VantrelModules::SagaCore
