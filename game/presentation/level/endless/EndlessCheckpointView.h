// The endless board's checkpoint lines on the level screen: each line is made from its template
// under the board's root, with the row number in the left pillar, a dotted connector reaching to
// the board and the rewards in the right pillar.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/powers/endless/EndlessChallengePorts.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class UIElement;
class UILabel;
}  // namespace OmbrelUI
namespace rewards {
class SagaRewardGrid;
}

namespace levelscreen {

// The behaviour on a checkpoint template's root. Parts the template leaves unset are its children
// "RowLabel", "DottedConnector", "RewardInventory" and "RewardInventory/RewardGridPivot/RewardGrid"
// (whose "ItemArea" holds the inventory rewards' cells).
class EndlessCheckpointLine final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "EndlessCheckpointLine";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // The template of one in-level reward item (an object with a RewardItem).
    std::string rewardItem;
    engine::Ref<OmbrelUI::UILabel> rowLabel;
    engine::Ref<OmbrelUI::UIElement> dottedConnector;
    engine::Ref<OmbrelUI::UIElement> rewardInventory;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;

    void FindParts();
};

// One checkpoint line over its template instance, which it owns: destroying the view destroys the
// line. A part the template lacks is skipped.
class EndlessCheckpointView final : public powers::IEndlessCheckpointView {
public:
    explicit EndlessCheckpointView(EndlessCheckpointLine& line);
    ~EndlessCheckpointView() override;

    float Width() const override;
    void SetRowLabel(const std::string& text) override;
    void SetLocalPosition(engine::Vector3 position) override;
    // Into the reward grid's cells, its preset columns kept.
    void ShowInventoryRewards(const std::vector<powers::ItemAmount>& items) override;
    // An instance of the line's reward item under the reward grid, stacked by the grid's layout.
    int AddIngameRewardItem(const std::string& sprite, const std::string& amountText) override;
    void HideIngameRewardItem(int handle) override;
    engine::Vector2 RewardGridPivotSize() const override;
    // The grid fills its pivot and lays its rows out again.
    void SetRewardGridPivotSize(engine::Vector2 size) override;
    void ApplyLayout(const powers::EndlessCheckpointLayout& layout) override;
    // Not detached, the background dimmed.
    Fibers::Coroutine AnimateRewardGrid() override;

    EndlessCheckpointLine* Line() const { return line_.Get(); }
    // The in-level reward items made so far, in order; a destroyed one reads as none.
    std::vector<engine::GameObject*> IngameRewardItems() const;

private:
    OmbrelUI::UIElement* Pivot() const;
    void LayOutGrid() const;

    engine::Ref<EndlessCheckpointLine> line_;
    std::vector<engine::Ref<engine::GameObject>> ingameItems_;
};

// Makes the lines under the board's root: kept in world placement, on the root's scene layer,
// scale one, z 100 and 16 high. Without a root, an engine or a template that makes a line, it
// makes none (the checkpoint then plays without a picture).
class EndlessCheckpointViews final : public powers::IEndlessCheckpointViewFactory {
public:
    static constexpr float kLineZ = 100.0f;
    static constexpr float kLineHeight = 16.0f;

    // `root` is asked at every line, as the board makes its root after the factory is handed over.
    EndlessCheckpointViews(std::string templateName, std::function<engine::Transform*()> root);
    std::unique_ptr<powers::IEndlessCheckpointView> Create() override;

private:
    std::string templateName_;
    std::function<engine::Transform*()> root_;
};

}  // namespace levelscreen
