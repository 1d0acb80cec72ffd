// The rewards widget as a template component: a scrolling list of reward rows, with an optional
// header the game's extension adds first; and the cards its rows are made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/seasonpass/views/widgets/SeasonPassRewardsWidget.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIFlowLayout;
class UILabel;
class UIListPanelBase;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::SeasonPass {

// One inventory item with its amount. Parts: "Quantity" (a label), "Icon" (a sprite).
class SeasonPassInventoryItemRewardTemplate final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SeasonPassInventoryItemRewardTemplate";
    void ConfigureReward(widgets::IInventoryDisplayHelper& inventoryDisplayHelper, const std::string& rewardId, int rewardAmount);

    engine::Ref<OmbrelUI::UILabel> quantity;
    engine::Ref<OmbrelUI::UISprite> icon;

protected:
    void Awake() override;
};

// One special reward with a text. Parts: "Label", "Presenter" (where the reward's model shows).
class SeasonPassSpecialItemRewardTemplate final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SeasonPassSpecialItemRewardTemplate";
    // Changes nothing without a controller or with an empty id.
    void ConfigureReward(ISeasonPassSpecialRewardViewController* controller, const std::string& itemId, const std::string& text);

    engine::Ref<OmbrelUI::UILabel> label;
    engine::Ref<engine::GameObject> presenter;

protected:
    void Awake() override;
};

// A column of one or two items, or of one special item. Parts: "Top", "Bottom", "SpecialItem".
class SeasonPassRewardsColumnTemplate final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SeasonPassRewardsColumnTemplate";
    void ConfigureInventoryItem(widgets::IInventoryDisplayHelper& inventoryDisplayHelper, const std::string& firstRewardId, int firstRewardAmount);
    void ConfigureInventoryItem(widgets::IInventoryDisplayHelper& inventoryDisplayHelper, const std::string& firstRewardId, int firstRewardAmount,
                                const std::string& secondRewardId, int secondRewardAmount);
    void ConfigureSpecialItem(ISeasonPassSpecialRewardViewController* controller, const std::string& itemId, const std::string& text);

    engine::Ref<SeasonPassInventoryItemRewardTemplate> top, bottom;
    engine::Ref<SeasonPassSpecialItemRewardTemplate> specialItem;

protected:
    void Awake() override;
};

// A row that item cards are added to, each made from its card template (a template name) and
// laid out by the row's flow layout. Part: "Items" (the flow layout).
class SeasonPassRewardsRowTemplate final : public engine::Behaviour, public ISeasonPassRewardsWidgetRow {
public:
    static constexpr std::string_view ClassName = "SeasonPassRewardsRowTemplate";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    void AddInventoryReward(widgets::IInventoryDisplayHelper& displayHelper, const SeasonPassItemRewardData& reward) override;
    void AddInventoryReward(widgets::IInventoryDisplayHelper& displayHelper, const std::string& itemId, int rewardAmount);
    void AddSpecialItem(ISeasonPassSpecialRewardViewController& controller, const std::string& itemId, const std::string& text) override;
    OmbrelUI::UIElement* UIElement() override;

    std::string inventoryItemTemplate = "SeasonPass/RewardsInventoryItem";
    std::string specialItemTemplate = "SeasonPass/RewardsSpecialItem";
    engine::Ref<OmbrelUI::UIFlowLayout> flowLayout;

protected:
    void Awake() override;

private:
    // A new card of `templateName` laid out at the end of the row; null, with the engine's error
    // logged, when the template cannot be made or lacks the card component.
    template <class Card>
    Card* AddCard(const std::string& templateName);
    int cards = 0;
};

class SeasonPassRewardsWidgetExtension {
public:
    virtual ~SeasonPassRewardsWidgetExtension() = default;
    virtual void AddHeader(OmbrelUI::UIListPanelBase& scrollContainer) = 0;
};

// Part: "ScrollContainer" (a list panel). `rowTemplate` names the template every row is made from.
class SeasonPassRewardsWidget final : public widgets::ExtensibleVisual<SeasonPassRewardsWidgetExtension>, public ISeasonPassRewardsWidget {
public:
    using IExtension = SeasonPassRewardsWidgetExtension;
    static constexpr std::string_view ClassName = "SeasonPassRewardsWidget";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    // The loaded row template, which copies are made from; null, with the engine's error logged,
    // when there is no such template.
    engine::GameObject* RowTemplate() override;
    // Replaces the list with the header (if any) and `content`, scrolled to the first item.
    void Initialize(const std::vector<OmbrelUI::UIElement*>& content) override;

    engine::Ref<OmbrelUI::UIListPanelBase> scrollContainer;
    std::string rowTemplate = "SeasonPass/RewardsRow";

protected:
    void Awake() override;
};

void RegisterSeasonPassRewardsWidgetComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SeasonPass
