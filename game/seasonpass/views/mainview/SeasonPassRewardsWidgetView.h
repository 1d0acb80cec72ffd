// The rewards widget as a template component: a scrolling list of reward rows, with an optional
// header the game's extension adds first.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/seasonpass/views/widgets/SeasonPassRewardsWidget.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIListPanelBase;
}

namespace VantrelModules::SeasonPass {

class SeasonPassRewardsWidgetExtension {
public:
    virtual ~SeasonPassRewardsWidgetExtension() = default;
    virtual void AddHeader(OmbrelUI::UIListPanelBase& scrollContainer) = 0;
};

// Parts: "ScrollContainer" (a list panel) and "RowTemplate" (the row every row copies).
class SeasonPassRewardsWidget final : public widgets::ExtensibleVisual<SeasonPassRewardsWidgetExtension>, public ISeasonPassRewardsWidget {
public:
    using IExtension = SeasonPassRewardsWidgetExtension;
    static constexpr std::string_view ClassName = "SeasonPassRewardsWidget";
    engine::GameObject* RowTemplate() override { return rowTemplate.Get(); }
    // Replaces the list with the header (if any) and `content`, scrolled to the first item.
    void Initialize(const std::vector<OmbrelUI::UIElement*>& content) override;

    engine::Ref<OmbrelUI::UIListPanelBase> scrollContainer;
    engine::Ref<engine::GameObject> rowTemplate;

protected:
    void Awake() override;
};

void RegisterSeasonPassRewardsWidgetComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SeasonPass
