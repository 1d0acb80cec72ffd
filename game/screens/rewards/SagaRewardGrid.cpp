// The saga reward grid's cells and its animation into the counters.
#include "game/screens/rewards/SagaRewardGrid.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/AddToInventoryView.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/RewardServices.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "game/screens/widgets/setup/UISetup.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <map>
#include <optional>

namespace rewards {

void SagaRewardGrid::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "customRewardItem", &SagaRewardGrid::customRewardItem);
    registry.RegisterField(className, "customUnlimitedRewardItem", &SagaRewardGrid::customUnlimitedRewardItem);
}

float SagaRewardGrid::PreferredItemWidth() const {
    return itemArea ? OmbrelUI::UIElementExtensions::GetElementSize(itemArea.Get()).y : 0.0f;
}

// Fills the slot with a finished but unparented cell. It fails only without a current engine; a
// missing or unfit template leads to a plain sprite cell instead, so the reward is still shown.
bool SagaRewardGrid::MakeCell(const economy::ItemAmount& reward, Slot& slot) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return false;
    const auto& unlimitedItems = RewardServices::Current().unlimitedItems;
    // Without the service every reward counts as an ordinary one.
    const bool unlimited = unlimitedItems && unlimitedItems->IsUnlimitedType(reward.ItemId);
    std::string cellTemplate;
    // The grid's own templates come before the shared defaults. An unlimited reward with only
    // customRewardItem set therefore uses that ordinary template, not defaultRewardUnlimitedItem.
    if (unlimited && !customUnlimitedRewardItem.empty()) cellTemplate = customUnlimitedRewardItem;
    else if (!customRewardItem.empty()) cellTemplate = customRewardItem;
    else {
        const widgets::UISetup& setup = widgets::UISetup::InstanceOrDefault();
        cellTemplate = unlimited ? setup.defaultRewardUnlimitedItem : setup.defaultRewardItem;
    }

    engine::GameObject* made = cellTemplate.empty() ? nullptr : engine->Instantiate(cellTemplate);
    RewardItem* item = made ? made->GetComponent<RewardItem>() : nullptr;
    OmbrelUI::UISprite* icon = item ? item->Icon() : nullptr;
    OmbrelUI::UILabel* label = item ? item->Label() : nullptr;
    OmbrelUI::UIElement* cell = made ? OmbrelUI::UIElementExtensions::GetElement(made) : nullptr;
    // An icon and an element are required, as the slot and the flight use them; a label is
    // optional.
    if (!icon || !cell) {
        // A cell of its own, a square of the area's height; the copy that could not serve goes.
        if (made) engine->Destroy(made);
        // The label belonged to the copy just destroyed, so it must not be written to below; cell
        // and icon are replaced.
        label = nullptr;
        engine::GameObject* spr = engine->CreateGameObject("spr");
        cell = spr->AddComponent<OmbrelUI::UIElement>();
        icon = spr->AddComponent<OmbrelUI::UISprite>();
        const float side = PreferredItemWidth();
        cell->SetSize({side, side});
    }
    const auto& inventory = widgets::WidgetServices::Current().inventory;
    const std::shared_ptr<const economy::InventoryItemMetaData> meta = inventory ? inventory->GetMetaData(reward.ItemId) : nullptr;
    ConfigureSprite(meta.get(), *icon);
    icon->SetKeepAspect(true);
    // The project's default atlas, when there is one, replaces the atlas the template's sprite
    // came with.
    if (auto settings = OmbrelUI::UIProjectSettings::Get(); settings && settings->defaultAtlas) icon->SetAtlas(settings->defaultAtlas);
    if (label) label->SetText(meta ? meta->FormattedQuantity(reward.Amount) : std::to_string(reward.Amount));
    cell->gameObject()->SetLayerRecursively(gameObject()->layer());
    slot = {cell, icon, reward};
    return true;
}

void SagaRewardGrid::Initialize(const std::vector<economy::ItemAmount>& rewards, bool overridePresetColumns) {
    if (!itemArea) return;
    // Laid out before any cell is made, because a cell built without a template takes its side
    // from the area's height.
    if (OmbrelUI::UIElement* area = OmbrelUI::UIElementExtensions::GetElement(itemArea.Get())) area->SetSizeAndDoLayout(area->Size());
    if (overridePresetColumns) itemArea->numColums = static_cast<int>(rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        Slot slot;
        // A reward without a cell gets no slot either, so Animate does not count it or fly it.
        if (!MakeCell(rewards[i], slot)) continue;
        engine::Transform* cellTransform = slot.obj->transform();
        cellTransform->SetParent(itemArea->transform(), false);
        cellTransform->SetLocalPosition({0.0f, 0.0f, 0.0f});
        slot.obj->gameObject()->SetName(std::to_string(i));
        slots.push_back(std::move(slot));
    }
    // Run once, after all cells are parented, so that every cell is placed with the full set
    // known.
    itemArea->Layout();
}

void SagaRewardGrid::ShowRewards() {
    for (const Slot& slot : slots)
        if (slot.obj) slot.obj->gameObject()->SetActive(true);
}

void SagaRewardGrid::Clear() {
    if (itemArea) {
        engine::Engine* engine = engine::Engine::TryCurrent();
        engine::Transform* area = itemArea->transform();
        // Taken out at once, so that a grid filled again in the same frame lays out only its new cells.
        while (area->childCount() > 0) {
            // Index 0 each time, because unparenting the child shortens the list. That step is
            // also what ends the loop, even when there is no engine to destroy the child.
            engine::GameObject* child = area->GetChild(0)->gameObject();
            child->SetActive(false);
            child->transform()->SetParent(nullptr, false);
            if (engine) engine->Destroy(child);
        }
    }
    slots.clear();
}

void SagaRewardGrid::EmptySlots() {
    while (!slots.empty()) {
        // A copy, since the erase on the next step would invalidate a reference to the front slot.
        Slot slot = slots.front();
        slots.erase(slots.begin());
        // The true argument keeps the world position, so the cell stays where it was on screen.
        if (slot.obj) slot.obj->transform()->SetParent(nullptr, true);
    }
}

// Converts the source's position from the world scale of the camera that draws it to that of the
// view's camera, by the ratio of their orthographic sizes. With a view camera of size 10 and a
// source camera of size 5 the factor is 2, so (2, 1, 0) becomes (4, 2, 0). If either camera is
// missing, or the source's size is zero, the position is returned unscaled.
engine::Vector3 SagaRewardGrid::GetSourcePosition(const OmbrelUI::UIView& view, const engine::GameObject& source) {
    float factor = 1.0f;
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) {
        OmbrelUI::UIViewLayer* layer = manager->GetViewLayerWithView(&view);
        OmbrelUI::UICamera* sourceCamera = manager->FindCameraFromObjectLayer(source.layer());
        engine::Camera* viewCamera = layer ? layer->ViewCamera.Get() : nullptr;
        engine::Camera* drawing = sourceCamera ? sourceCamera->cachedCamera() : nullptr;
        if (viewCamera && drawing && drawing->orthographicSize != 0.0f) factor = viewCamera->orthographicSize / drawing->orthographicSize;
    }
    return source.transform()->position() * factor;
}

// Shows an AddToInventoryView, sets its counters back to the amounts before the rewards, then
// flies the cells in one after another while the counters climb to the present amounts. It expects
// the rewards to be in the inventory already. The grid or the view may be destroyed at any yield,
// so both are held as references and tested after each one.
Fibers::Coroutine SagaRewardGrid::Animate(bool detach, bool dimBackground) {
    engine::Ref<SagaRewardGrid> self = this;
    // One exit handler (a state keeps one): it gives input back, and when the animation was left
    // early (terminated) it also resumes the counters and closes the view, which would otherwise
    // stand over the screen with the counters paused.
    struct Left {
        engine::Ref<AddToInventoryView> view;
        bool finished = false;
    };
    // Shared between the coroutine and the exit handler, which reads it when the coroutine's own
    // locals can no longer be relied on.
    auto left = std::make_shared<Left>();
    OmbrelUI::UICamera::DisableInput();
    Fibers::OnExitHandler onExit = [left] {
        OmbrelUI::UICamera::EnableInput();
        engine::Ref<AddToInventoryView> open = left->view;
        if (left->finished || !open || open->IsClosing()) return;
        open->ResumeInventoryListeners();
        open->Close(std::any(0));
    };
    // Registered before the first possible return, so that input comes back even when no view can
    // be shown.
    co_yield Fibers::OnExit(std::move(onExit));

    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    auto state = manager ? manager->ShowView<AddToInventoryView>() : nullptr;
    engine::Ref<AddToInventoryView> view = state ? state->View() : nullptr;
    if (!view) co_return;
    // From here on an early exit also has a view to resume and close; before this the handler only
    // restores input.
    left->view = view;

    // Paused before the counters are set to earlier amounts, and resumed once the last flight is
    // over.
    view->PauseInventoryListeners();
    if (detach) {
        // The grid keeps its world position but takes the view's layer, so it is drawn with the
        // view. GetSourcePosition then looks up the camera by that new layer.
        transform()->SetParent(view->transform(), true);
        gameObject()->SetLayerRecursively(view->gameObject()->layer());
    }
    if (dimBackground) {
        view->StartDimming(kDimSeconds, 0.0f, kDimAlpha);
        co_yield Fibers::FiberHelper::Wait(kDimSeconds);
    } else {
        co_yield Fibers::FiberHelper::Wait(kUndimmedWait);
    }
    // If only the grid is gone, finished is still false, so the exit handler resumes and closes
    // the view.
    if (!self || !view) co_return;

    // Switched off for the flights, so that the grid does not rearrange the remaining cells as
    // others are hidden.
    if (itemArea) itemArea->SetEnabled(false);
    // The view decides the order of flights; a stable sort leaves items it ranks equal in the
    // order they were rewarded.
    std::stable_sort(slots.begin(), slots.end(),
                     [&view](const Slot& a, const Slot& b) { return view->CompareItems(a.item, b.item) < 0; });
    // The flights walk a copy, since Clear or EmptySlots may change slots while the coroutine is
    // suspended.
    const std::vector<Slot> sorted = slots;

    const auto& inventory = widgets::WidgetServices::Current().inventory;
    // First pass: amounts are taken back from the inventory's total, one slot at a time. With 10
    // in the inventory and rewards of 3 and 2 of one item, the running amount goes 7, then 5, and
    // the view ends up with 5.
    std::map<std::string, long long> running;
    for (const Slot& slot : sorted) {
        auto [entry, first] = running.try_emplace(slot.item.ItemId, 0);
        // The inventory is read only at an item's first slot; later slots of that item go on from
        // the running amount.
        if (first) entry->second = inventory ? inventory->GetAmount(slot.item.ItemId) : 0;
        entry->second -= slot.item.Amount;
        view->InitializeViewsWithPreviousAmounts(slot.item, static_cast<int>(entry->second));
    }

    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const Slot& slot = sorted[i];
        // The neighbours in the sorted order are passed along with each item; the first slot has
        // no previous and the last has no next.
        const std::optional<economy::ItemAmount> next =
            i + 1 < sorted.size() ? std::optional<economy::ItemAmount>(sorted[i + 1].item) : std::nullopt;
        const std::optional<economy::ItemAmount> previous =
            i > 0 ? std::optional<economy::ItemAmount>(sorted[i - 1].item) : std::nullopt;
        // Second pass: a reference into the map, so each slot of an item starts where the one
        // before it ended. In the example above the flights count 5 to 8, then 8 to 10.
        long long& amount = running[slot.item.ItemId];
        const int startAmount = static_cast<int>(amount);
        amount += slot.item.Amount;
        const int finalAmount = static_cast<int>(amount);
        engine::Ref<engine::GameObject> cell = slot.obj ? slot.obj->gameObject() : nullptr;
        // The amount has already been advanced, so a vanished cell loses its flight but later
        // flights of the item still end at the right total.
        if (!cell) continue;
        // Read just before this cell's own flight, so it is the cell's position at that moment.
        const engine::Vector3 source = GetSourcePosition(*view, *cell);
        const engine::Vector2 size = slot.obj->Size();
        // Made first, then yielded: g++ 12 destroys some argument temporaries of a call inside a
        // co_yield twice.
        Fibers::Coroutine item = view->AnimateItem(slot.item, previous, next, startAmount, finalAmount, source, size,
                                                   cell->transform(), [cell] {
                                                       // The callback has its own reference to the cell and
                                                       // does nothing once the cell is destroyed.
                                                       if (cell) cell->SetActive(false);
                                                   });
        // The next slot waits until this item's coroutine has finished.
        co_yield std::move(item);
        if (!self || !view) co_return;
    }

    view->ResumeInventoryListeners();
    if (dimBackground) {
        view->StartDimming(kDimSeconds, kDimAlpha, 0.0f);
        co_yield Fibers::FiberHelper::Wait(kDimSeconds);
    }
    // Set before the view is closed, so that the exit handler does not resume and close it a
    // second time.
    left->finished = true;
    if (view) view->Close(std::any(0));
}

}  // namespace rewards
