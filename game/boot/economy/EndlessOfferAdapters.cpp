#include "game/boot/economy/EndlessOfferAdapters.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace Fablewick::Economy {

std::shared_ptr<VantrelModules::EndlessOffer::EndlessOfferSystem> BuildEndlessOffer(
    VantrelModules::EndlessOffer::EndlessOfferSystemBuilder::Services services) {
    return VantrelModules::EndlessOffer::EndlessOfferSystemBuilder(std::move(services)).Build();
}

VantrelModules::EndlessOffer::EndlessOfferSideMapButton* CodeBuiltEndlessOfferButton::CreateEndlessOfferButton() {
    engine::GameObject* go = engine::Engine::Current().CreateGameObject("EndlessOfferButton");
    auto* button = go->AddComponent<VantrelModules::EndlessOffer::EndlessOfferSideMapButton>();
    button->side = VantrelModules::SideMapButtons::AreaSide::Right;
    engine::GameObject* label = engine::Engine::Current().CreateGameObject("Timer");
    label->transform()->SetParent(go->transform(), false);
    button->timerText = label->AddComponent<OmbrelUI::UILabel>();
    return button;
}

void BuildEndlessOfferButton(VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry& registry,
                             const VantrelModules::EndlessOffer::EndlessOfferSystem& system) {
    VantrelModules::EndlessOffer::BuildEndlessOfferSideMapButton(registry, system, std::make_shared<CodeBuiltEndlessOfferButton>());
}

}  // namespace Fablewick::Economy
