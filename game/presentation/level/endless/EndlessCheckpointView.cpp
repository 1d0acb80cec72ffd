// The checkpoint line's parts, its layout beside the board and the factory that places the lines.
#include "game/presentation/level/endless/EndlessCheckpointView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace levelscreen {

namespace parts = widgets::template_parts;
using OmbrelUI::UIElement;
using OmbrelUI::UIElementExtensions;

namespace {

UIElement* ElementOf(const engine::Component* component) { return component ? UIElementExtensions::GetElement(component) : nullptr; }

}  // namespace

// Registers just the reward item's template name; the part references are filled by FindParts
// where they are still unset.
void EndlessCheckpointLine::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "rewardItem", &EndlessCheckpointLine::rewardItem);
}

// Looks the parts up by child path. The grid has to be resolved before its item area, because the
// area is searched for under the grid that rewardGrid then refers to, not under the line. An item
// area the grid already has is kept.
void EndlessCheckpointLine::FindParts() {
    parts::FillIn(rowLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "RowLabel"));
    parts::FillIn(dottedConnector, parts::ChildComponent<UIElement>(*this, "DottedConnector"));
    parts::FillIn(rewardInventory, parts::ChildComponent<UIElement>(*this, "RewardInventory"));
    parts::FillIn(rewardGrid, parts::ChildComponent<rewards::SagaRewardGrid>(*this, "RewardInventory/RewardGridPivot/RewardGrid"));
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get(); grid && !grid->itemArea)
        grid->itemArea = parts::ChildComponent<OmbrelUI::UIGridLayout>(*grid, "ItemArea");
}

// Finding the parts here means the other methods can read the references without searching again;
// each still checks for a missing part.
EndlessCheckpointView::EndlessCheckpointView(EndlessCheckpointLine& line) : line_(&line) { line.FindParts(); }

// Either side may already be gone at this point: the line when its object was destroyed with the
// scene, the engine at shutdown. Nothing is destroyed then.
EndlessCheckpointView::~EndlessCheckpointView() {
    EndlessCheckpointLine* line = line_.Get();
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (line && engine) engine->Destroy(line->gameObject());
}

// Reads 0 when the line is gone or has no element, so a caller that divides by the width has to
// check it first.
float EndlessCheckpointView::Width() const {
    const UIElement* element = ElementOf(line_.Get());
    return element ? element->Size().x : 0.0f;
}

void EndlessCheckpointView::SetRowLabel(const std::string& text) {
    if (EndlessCheckpointLine* line = line_.Get()) parts::SetText(line->rowLabel, text);
}

void EndlessCheckpointView::SetLocalPosition(engine::Vector3 position) {
    if (EndlessCheckpointLine* line = line_.Get()) line->transform()->SetLocalPosition(position);
}

// The grid takes the economy's item type, so each entry is copied over field by field. Initialize
// comes before LayOutGrid, which reads the grid's slots to decide whether the cell area shows.
void EndlessCheckpointView::ShowInventoryRewards(const std::vector<powers::ItemAmount>& items) {
    EndlessCheckpointLine* line = line_.Get();
    rewards::SagaRewardGrid* grid = line ? line->rewardGrid.Get() : nullptr;
    if (!grid) return;
    std::vector<economy::ItemAmount> rewards;
    rewards.reserve(items.size());
    for (const powers::ItemAmount& item : items) rewards.push_back(economy::ItemAmount{item.item, item.amount});
    grid->Initialize(rewards, false);
    LayOutGrid();
}

// Returns the item's index in ingameItems_ as its handle: 0 for the first, 1 for the second. The
// result is -1, with nothing added to the list, when the grid, the engine, the template name or
// the new instance is missing.
int EndlessCheckpointView::AddIngameRewardItem(const std::string& sprite, const std::string& amountText) {
    EndlessCheckpointLine* line = line_.Get();
    rewards::SagaRewardGrid* grid = line ? line->rewardGrid.Get() : nullptr;
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!grid || !engine || line->rewardItem.empty()) return -1;
    engine::GameObject* made = engine->Instantiate(line->rewardItem);
    if (!made) return -1;
    // An instance without a RewardItem is still placed and given a handle; it just gets no text or
    // icon.
    if (auto* item = made->GetComponent<rewards::RewardItem>()) {
        if (OmbrelUI::UILabel* label = item->Label()) label->SetText(amountText);
        if (OmbrelUI::UISprite* icon = item->Icon()) icon->SetSpriteName(sprite);
    }
    // Taken before the item is appended, so it equals the item's own index. With two items already
    // in the list the next one gets handle 2 and the name "Bonus2".
    const int handle = static_cast<int>(ingameItems_.size());
    // Named after the grid's inventory cells, so that the grid's layout stacks the in-level items
    // first, in order.
    made->SetName("Bonus" + std::to_string(handle));
    made->transform()->SetParent(grid->transform(), false);
    made->transform()->SetLocalPosition(engine::Vector3::zero());
    // Create puts the line on the root's layer when it is made; items instantiated later are
    // brought onto that same layer here.
    made->SetLayerRecursively(line->gameObject()->layer());
    ingameItems_.emplace_back(made);
    LayOutGrid();
    return handle;
}

// The range check also absorbs the -1 of a failed AddIngameRewardItem. The item is switched off
// but stays in the list, as removing it would shift the handles given out after it. This does not
// call LayOutGrid.
void EndlessCheckpointView::HideIngameRewardItem(int handle) {
    if (handle < 0 || handle >= static_cast<int>(ingameItems_.size())) return;
    if (engine::GameObject* item = ingameItems_[static_cast<std::size_t>(handle)].Get()) item->SetActive(false);
}

// Takes the grid's actual parent instead of searching by name, so it also fits a grid that was set
// before FindParts ran. Null when the line, the grid or the parent is missing.
UIElement* EndlessCheckpointView::Pivot() const {
    EndlessCheckpointLine* line = line_.Get();
    rewards::SagaRewardGrid* grid = line ? line->rewardGrid.Get() : nullptr;
    engine::Transform* parent = grid ? grid->transform()->parent() : nullptr;
    return parent ? UIElementExtensions::GetElement(parent->gameObject()) : nullptr;
}

engine::Vector2 EndlessCheckpointView::RewardGridPivotSize() const {
    const UIElement* pivot = Pivot();
    return pivot ? pivot->Size() : engine::Vector2::zero();
}

// Both sizes are set before LayOutGrid, so the rows are laid out in the new area and not in the
// old one.
void EndlessCheckpointView::SetRewardGridPivotSize(engine::Vector2 size) {
    UIElement* pivot = Pivot();
    if (!pivot) return;
    pivot->SetSize(size);
    // line_ needs no check here: a pivot is found only through a live line and a live grid.
    if (UIElement* grid = ElementOf(line_->rewardGrid.Get())) grid->SetSize(size);
    LayOutGrid();
}

// Const because it changes scene objects and none of the view's own fields. Call it after each
// change to the grid's items or size.
void EndlessCheckpointView::LayOutGrid() const {
    EndlessCheckpointLine* line = line_.Get();
    rewards::SagaRewardGrid* grid = line ? line->rewardGrid.Get() : nullptr;
    if (!grid) return;
    // An empty inventory row takes no place in the stack.
    if (OmbrelUI::UIGridLayout* area = grid->ItemArea()) area->gameObject()->SetActive(!grid->Slots().empty());
    // Runs after the cell area was switched on or off, so the stacking sees its current state.
    if (auto* layout = grid->gameObject()->GetComponent<OmbrelUI::UILayout>()) layout->Layout();
}

void EndlessCheckpointView::ApplyLayout(const powers::EndlessCheckpointLayout& layout) {
    EndlessCheckpointLine* line = line_.Get();
    if (!line) return;
    UIElement* label = ElementOf(line->rowLabel.Get());
    if (label) {
        // Only the width comes from the layout; the height is the template's, as are y and z of
        // the position below.
        label->SetSize(engine::Vector2(layout.rowLabelWidth, label->Size().y));
        engine::Transform* t = label->transform();
        t->SetLocalPosition(engine::Vector3(layout.rowLabelX, t->localPosition().y, t->localPosition().z));
    }
    if (UIElement* connector = line->dottedConnector.Get()) {
        connector->SetSize(engine::Vector2(layout.connectorWidth, connector->Size().y));
        engine::Transform* t = connector->transform();
        // The connector hangs from the label, so connectorX is measured in the label's space.
        // Reparenting has to come before the position is set, since a local position counts from
        // the current parent. Without a label the connector keeps its parent.
        if (label) t->SetParent(label->transform(), false);
        t->SetLocalPosition(engine::Vector3(layout.connectorX, 0.0f, t->localPosition().z));
    }
    if (UIElement* inventory = line->rewardInventory.Get()) {
        engine::Transform* t = inventory->transform();
        t->SetLocalPosition(engine::Vector3(layout.rewardInventoryX, t->localPosition().y, t->localPosition().z));
        t->SetLocalScale(t->localScale() * layout.rewardInventoryScale);
    }
}

Fibers::Coroutine EndlessCheckpointView::AnimateRewardGrid() {
    EndlessCheckpointLine* line = line_.Get();
    rewards::SagaRewardGrid* grid = line ? line->rewardGrid.Get() : nullptr;
    if (!grid) co_return;
    // The view's fields are read only before the yield; while the grid's animation runs, this
    // coroutine uses nothing of the view.
    Fibers::Coroutine animation = grid->Animate(false, true);
    co_yield std::move(animation);
}

// The index in the result equals the handle, so destroyed items keep their place as null entries
// and callers must check each pointer. Hidden items are included.
std::vector<engine::GameObject*> EndlessCheckpointView::IngameRewardItems() const {
    std::vector<engine::GameObject*> items;
    for (const auto& item : ingameItems_) items.push_back(item.Get());
    return items;
}

EndlessCheckpointViews::EndlessCheckpointViews(std::string templateName, std::function<engine::Transform*()> root)
    : templateName_(std::move(templateName)), root_(std::move(root)) {}

std::unique_ptr<powers::IEndlessCheckpointView> EndlessCheckpointViews::Create() {
    engine::Transform* root = root_ ? root_() : nullptr;
    engine::Engine* engine = engine::Engine::TryCurrent();
    // Nothing has been instantiated yet, so this way out needs no cleanup.
    if (!root || !engine || templateName_.empty()) return nullptr;
    engine::GameObject* made = engine->Instantiate(templateName_, root, true);
    if (!made) return nullptr;
    auto* line = made->GetComponent<EndlessCheckpointLine>();
    if (!line) {
        // A template without the line behaviour is unusable, so its instance is destroyed;
        // otherwise it would stay under the root with no view owning it.
        engine->Destroy(made);
        return nullptr;
    }
    engine::Transform* t = made->transform();
    t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // Only z is replaced: an instance at (3, -40, 7) ends at (3, -40, 100). The caller moves the
    // line later through SetLocalPosition.
    t->SetLocalPosition(engine::Vector3(t->localPosition().x, t->localPosition().y, kLineZ));
    // The width stays the template's, which is what Width reports afterwards.
    if (UIElement* element = UIElementExtensions::GetElement(made)) element->SetSize(engine::Vector2(element->Size().x, kLineHeight));
    made->SetLayerRecursively(root->gameObject()->layer());
    // From here the view owns the instance, and its constructor fills the parts.
    return std::make_unique<EndlessCheckpointView>(*line);
}

}  // namespace levelscreen
