// The bonus drop's side map button: visible while the feature is enabled, labelled with the drops
// held over the drops the prize takes, and opening the Fortune Cat's view when tapped.
#pragma once

#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::BonusDrop {

class BonusDropManager;

// The label follows the inventory's "BonusDrop" changes while the button is enabled, and only then.
class BonusDropMapButton : public SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "BonusDropMapButton";

    engine::Ref<OmbrelUI::UILabel> label;
    // The run's manager; the repository's when left unset.
    std::shared_ptr<BonusDropManager> manager;
    // Shows the info view without waiting; BonusDropViewsOnScreen::OpenInfoView when left unset.
    std::function<void()> openInfoView;

    bool VisibilityChecker(const std::any& data) override;
    engine::Vector2 Size() const override { return ElementSize(); }
    std::any Data() const override { return {}; }
    // "{held}/{required}".
    std::string LabelText() const;
    bool ListensToInventory() const { return inventoryChanged_.Connected(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateLabel();

    engine::Subscription inventoryChanged_;
    engine::Subscription clicked_;
};

// Puts one button, made in code with its "Label", into every side buttons area that starts.
class BonusDropMapButtonProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    explicit BonusDropMapButtonProvider(std::shared_ptr<BonusDropManager> manager) : manager_(std::move(manager)) {}
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;

private:
    std::shared_ptr<BonusDropManager> manager_;
};

}  // namespace VantrelModules::BonusDrop
