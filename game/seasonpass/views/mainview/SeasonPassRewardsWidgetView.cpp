/*
 * Fills reward cards with icons, amounts and texts, and shows them in rows inside a scrolling
 * list. Awake looks up the child parts by name, and the configuring calls work on what it found,
 * so they belong after it. A row makes its cards on demand from templates, while a column has
 * three fixed cards and switches them on or off. The rows' elements reach the list through the
 * widget's Initialize, which takes finished elements and builds no rows itself.
 */
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"

#include <cstdio>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/panels/UIListPanelBase.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::SeasonPass {

namespace parts = widgets::template_parts;

// ---- Cards ----

void SeasonPassInventoryItemRewardTemplate::Awake() {
    parts::FillIn(quantity, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Quantity"));
    parts::FillIn(icon, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
}

// The icon is set from the item id alone; the amount only reaches the label, as text formatted by
// the helper. A card without an icon still gets its quantity.
void SeasonPassInventoryItemRewardTemplate::ConfigureReward(widgets::IInventoryDisplayHelper& inventoryDisplayHelper, const std::string& rewardId,
                                                            int rewardAmount) {
    if (OmbrelUI::UISprite* sprite = icon.Get()) inventoryDisplayHelper.SetSpriteForItem(*sprite, economy::InventoryItem(rewardId));
    economy::ItemAmount amount;
    amount.ItemId = rewardId;
    amount.Amount = rewardAmount;
    parts::SetText(quantity, inventoryDisplayHelper.GetFormattedQuantity(amount));
}

void SeasonPassSpecialItemRewardTemplate::Awake() {
    parts::FillIn(label, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Label"));
    parts::FillIn(presenter, parts::Child(*this, "Presenter"));
}

void SeasonPassSpecialItemRewardTemplate::ConfigureReward(ISeasonPassSpecialRewardViewController* controller, const std::string& itemId,
                                                          const std::string& text) {
    // Leaving here keeps the label as it was too, so a card never gets a new text without its
    // reward also being requested.
    if (!controller || itemId.empty()) return;
    controller->LoadAndShowSpecialReward(presenter.Get(), itemId, 0);
    parts::SetText(label, text);
}

namespace {

template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    // Switches the whole game object of the part, not just the component. A part that was not
    // found is skipped, so a column lacking one card can still show the others.
    if (T* component = part.Get()) component->gameObject()->SetActive(shown);
}

}  // namespace

void SeasonPassRewardsColumnTemplate::Awake() {
    parts::FillIn(top, parts::ChildComponent<SeasonPassInventoryItemRewardTemplate>(*this, "Top"));
    parts::FillIn(bottom, parts::ChildComponent<SeasonPassInventoryItemRewardTemplate>(*this, "Bottom"));
    parts::FillIn(specialItem, parts::ChildComponent<SeasonPassSpecialItemRewardTemplate>(*this, "SpecialItem"));
}

void SeasonPassRewardsColumnTemplate::ConfigureInventoryItem(widgets::IInventoryDisplayHelper& inventoryDisplayHelper,
                                                             const std::string& firstRewardId, int firstRewardAmount) {
    // All three cards are set each time because a column can be configured again: one that last
    // showed a special item must hide it before showing an inventory item.
    Show(top, true);
    Show(bottom, false);
    Show(specialItem, false);
    if (SeasonPassInventoryItemRewardTemplate* card = top.Get()) card->ConfigureReward(inventoryDisplayHelper, firstRewardId, firstRewardAmount);
}

void SeasonPassRewardsColumnTemplate::ConfigureInventoryItem(widgets::IInventoryDisplayHelper& inventoryDisplayHelper,
                                                             const std::string& firstRewardId, int firstRewardAmount,
                                                             const std::string& secondRewardId, int secondRewardAmount) {
    // The one-item overload fills the top card but also hides the bottom one, so the bottom card
    // has to be shown after this call, not before it.
    ConfigureInventoryItem(inventoryDisplayHelper, firstRewardId, firstRewardAmount);
    Show(bottom, true);
    if (SeasonPassInventoryItemRewardTemplate* card = bottom.Get()) card->ConfigureReward(inventoryDisplayHelper, secondRewardId, secondRewardAmount);
}

void SeasonPassRewardsColumnTemplate::ConfigureSpecialItem(ISeasonPassSpecialRewardViewController* controller, const std::string& itemId,
                                                           const std::string& text) {
    // Hides both inventory cards, since a special item has the column to itself. The special card
    // is shown even when its ConfigureReward then returns early for a null controller or an empty
    // id.
    Show(top, false);
    Show(bottom, false);
    Show(specialItem, true);
    if (SeasonPassSpecialItemRewardTemplate* card = specialItem.Get()) card->ConfigureReward(controller, itemId, text);
}

// ---- Rows ----

void SeasonPassRewardsRowTemplate::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Registers the two template names as fields under these strings; the values in the class are
    // the defaults.
    registry.RegisterField(className, "inventoryItemTemplate", &SeasonPassRewardsRowTemplate::inventoryItemTemplate);
    registry.RegisterField(className, "specialItemTemplate", &SeasonPassRewardsRowTemplate::specialItemTemplate);
}

void SeasonPassRewardsRowTemplate::Awake() { parts::FillIn(flowLayout, parts::ChildComponent<OmbrelUI::UIFlowLayout>(*this, "Items")); }

// Defined here rather than in the header because it is private and both of its uses are in this
// file. Card is the component that the template's root object must carry.
template <class Card>
Card* SeasonPassRewardsRowTemplate::AddCard(const std::string& templateName) {
    OmbrelUI::UIFlowLayout* layout = flowLayout.Get();
    if (!layout) return nullptr;
    // The copy is made directly under the layout's transform, so it is already a child of the row
    // before its component is checked.
    engine::GameObject* made = engine::Engine::Current().Instantiate(templateName, layout->transform());
    Card* card = made ? made->GetComponent<Card>() : nullptr;
    if (!card) {
        // An object without the card component must go at once, or it would stay in the row as a
        // stray child. The counter has not moved yet, so a failed card leaves no gap in the
        // numbering.
        if (made) engine::Engine::Current().DestroyImmediate(made);
        return nullptr;
    }
    // The flow layout orders its children by name.
    char name[16];
    // Zero padding makes name order match the order of adding: the third card is Card002 and the
    // eleventh Card010, whereas unpadded Card10 would sort before Card2.
    std::snprintf(name, sizeof name, "Card%03d", cards++);
    made->SetName(name);
    // Runs after the rename, because the layout reads the names to place the children.
    layout->Layout();
    return card;
}

void SeasonPassRewardsRowTemplate::AddInventoryReward(widgets::IInventoryDisplayHelper& displayHelper, const SeasonPassItemRewardData& reward) {
    AddInventoryReward(displayHelper, reward.ItemId, reward.Amount);
}

void SeasonPassRewardsRowTemplate::AddInventoryReward(widgets::IInventoryDisplayHelper& displayHelper, const std::string& itemId, int rewardAmount) {
    // The card joins the row before it is configured; when AddCard returns null the reward is
    // skipped and the row stays as it was.
    if (auto* card = AddCard<SeasonPassInventoryItemRewardTemplate>(inventoryItemTemplate)) card->ConfigureReward(displayHelper, itemId, rewardAmount);
}

void SeasonPassRewardsRowTemplate::AddSpecialItem(ISeasonPassSpecialRewardViewController& controller, const std::string& itemId,
                                                  const std::string& text) {
    if (auto* card = AddCard<SeasonPassSpecialItemRewardTemplate>(specialItemTemplate)) card->ConfigureReward(&controller, itemId, text);
}

// Returns the element on the row's own object, which is the type the widget's Initialize takes for
// its content.
OmbrelUI::UIElement* SeasonPassRewardsRowTemplate::UIElement() { return GetComponent<OmbrelUI::UIElement>(); }

// ---- Widget ----

void SeasonPassRewardsWidget::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "rowTemplate", &SeasonPassRewardsWidget::rowTemplate);
}

void SeasonPassRewardsWidget::Awake() {
    parts::FillIn(scrollContainer, parts::ChildComponent<OmbrelUI::UIListPanelBase>(*this, "ScrollContainer"));
}

// An empty name gives null without trying to load anything.
engine::GameObject* SeasonPassRewardsWidget::RowTemplate() { return rowTemplate.empty() ? nullptr : engine::LoadTemplateAsset(rowTemplate); }

void SeasonPassRewardsWidget::Initialize(const std::vector<OmbrelUI::UIElement*>& content) {
    OmbrelUI::UIListPanelBase* list = scrollContainer.Get();
    if (!list) return;
    list->BeginAdding();
    // The header goes in before the content loop, which puts it ahead of the rows, and inside the
    // BeginAdding and EndAdding pair, so that it belongs to the same refill.
    if (IExtension* extension = Extension()) extension->AddHeader(*list);
    for (OmbrelUI::UIElement* element : content)
        if (element) list->AddToContent(element);
    list->EndAdding();
    // Scrolling waits until EndAdding has closed the refill, and is left out when no content was
    // given.
    if (!content.empty()) list->SetScrollToItem(0);
}

void RegisterSeasonPassRewardsWidgetComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SeasonPassInventoryItemRewardTemplate>();
    registry.Describe<SeasonPassSpecialItemRewardTemplate>();
    registry.Describe<SeasonPassRewardsColumnTemplate>();
    registry.Describe<SeasonPassRewardsRowTemplate>();
    registry.Describe<SeasonPassRewardsWidget>();
}

}  // namespace VantrelModules::SeasonPass
