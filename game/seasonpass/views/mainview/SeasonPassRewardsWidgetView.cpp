#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/panels/UIListPanelBase.h"

namespace VantrelModules::SeasonPass {

namespace parts = widgets::template_parts;

void SeasonPassRewardsWidget::Awake() {
    parts::FillIn(scrollContainer, parts::ChildComponent<OmbrelUI::UIListPanelBase>(*this, "ScrollContainer"));
    parts::FillIn(rowTemplate, parts::Child(*this, "RowTemplate"));
    // The template row is only copied, never shown itself.
    if (engine::GameObject* row = rowTemplate.Get()) row->SetActive(false);
}

void SeasonPassRewardsWidget::Initialize(const std::vector<OmbrelUI::UIElement*>& content) {
    OmbrelUI::UIListPanelBase* list = scrollContainer.Get();
    if (!list) return;
    list->BeginAdding();
    if (IExtension* extension = Extension()) extension->AddHeader(*list);
    for (OmbrelUI::UIElement* element : content)
        if (element) list->AddToContent(element);
    list->EndAdding();
    if (!content.empty()) list->SetScrollToItem(0);
}

void RegisterSeasonPassRewardsWidgetComponents(engine::ComponentRegistry& registry) { registry.Describe<SeasonPassRewardsWidget>(); }

}  // namespace VantrelModules::SeasonPass
