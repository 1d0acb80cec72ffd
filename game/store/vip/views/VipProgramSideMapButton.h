// The VIP program's side button on the saga map: shown to a current subscriber once the program is
// unlocked, with a badge while a bonus is owed; a tap opens the subscriber screen.
#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

namespace engine {
class ComponentRegistry;
}

namespace Fablewick::Vip {

class VipProgramSideMapButton : public VantrelModules::SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "VipProgramSideMapButton";
    static constexpr std::string_view kTemplate = "Vip/VipProgramSideMapButton";

    // Optional ("Badge" below the button when unset).
    engine::Ref<engine::GameObject> badge;

    VantrelModules::SideMapButtons::AreaSide Side() const override { return VantrelModules::SideMapButtons::AreaSide::Right; }
    engine::Vector2 Size() const override { return ElementSize(); }
    // The player is VIP and the program is unlocked.
    bool VisibilityChecker(const std::any& data) override;
    bool IsEnabled() const;
    // Listens to its clicks and shows the badge exactly while a bonus is owed.
    void Setup() override;
    // A day can change while the map shows: the badge follows.
    void UpdateOncePerSecond() override { RefreshBadge(); }
    // When enabled, the subscriber screen through the view manager.
    void ButtonClicked();
    bool BadgeShown() const;

protected:
    void Awake() override;
    void Destroy() override { clicked = {}; }

private:
    void RefreshBadge();
    engine::Subscription clicked;
};

// Makes the button for each side buttons area: the shipped template, or a bare button with its
// badge when the template is missing.
class VipProgramSideMapButtonProvider final : public VantrelModules::SideMapButtons::ISideMapButtonControllerProvider {
public:
    std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;
};

// Registers the provider with the side-buttons registry.
void BuildVipProgramSideMapButton(VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry& registry);

// The button's component.
void RegisterVipSideMapButton(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Vip
