/*
 * Builds the rows of the achievements page and runs one claim at a time. Awake finds the list and
 * the services, and Start calls UpdateTable, which makes an item per achievement and subscribes to
 * its claim click. A click passes through HandleClaimClick to the claim fiber, which holds input
 * off while the item's animation runs the model's claim.
 */
#include "game/sidefeatures/achievements/views/AchievementsView.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/achievements/views/AchievementItem.h"
#include "game/sidefeatures/achievements/views/AchievementsNotificationView.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanel.h"

#include <stdexcept>

namespace VantrelModules::Achievements {

namespace parts = widgets::template_parts;

void AchievementsView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "elementTemplate", &AchievementsView::elementTemplate);
}

void AchievementsView::Awake() {
    parts::FillIn(itemList, parts::ChildComponent<OmbrelUI::UIListPanel>(*this, "ItemList"));
    // The repository is asked only when SetServices has given nothing. The result may be null, and
    // UpdateTable then returns early.
    if (!services) services = Foundation::ManagerRepository::TryGet<AchievementsViewServices>();
}

void AchievementsView::UpdateTable() {
    OmbrelUI::UIListPanel* list = itemList.Get();
    if (!list || !services || !services->manager) return;
    const AchievementsManager& manager = *services->manager;
    // Drops the subscriptions to the previous items before new ones are made.
    claimClicks.Clear();
    list->BeginAdding();
    for (const std::shared_ptr<AchievementAsset>& achievement : ListOrder(manager)) {
        engine::GameObject* made = engine::Engine::Current().Instantiate(elementTemplate);
        AchievementItem* item = made ? made->GetComponent<AchievementItem>() : nullptr;
        auto* element = made ? made->GetComponent<OmbrelUI::UIElement>() : nullptr;
        if (!item || !element) {
            // The object already exists in the scene, so it is destroyed before the throw.
            if (made) engine::Object::Destroy(made);
            throw std::logic_error("The achievements list's element template needs an AchievementItem and a UIElement: " + elementTemplate);
        }
        made->SetActive(true);
        list->AddToContent(element);
        // The handler captures a bare this, so the subscription must not outlive the view;
        // OnDestroy clears it.
        claimClicks += item->OnClaimClick().Subscribe([this](AchievementItem& clicked) { HandleClaimClick(clicked); });
        item->Initialize(manager, achievement);
    }
    list->EndAdding();
    // The offset is the negated content size plus the margin: a content height of 1000 gives a y
    // of -(1000 + 180) = -1180.
    list->SetScroll((list->TotalContentSize() + engine::Vector2{0.0f, kBottomMargin}) * -1.0f);
}

// Reads the items from the scroll root's children, in child order, and skips children without an
// AchievementItem. No list or no root gives an empty result.
std::vector<AchievementItem*> AchievementsView::Items() const {
    std::vector<AchievementItem*> items;
    engine::Transform* root = itemList ? itemList->ScrollRoot() : nullptr;
    if (!root) return items;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* item = root->GetChild(i)->gameObject()->GetComponent<AchievementItem>()) items.push_back(item);
    return items;
}

void AchievementsView::HandleClaimClick(AchievementItem& item) {
    // Input is off while a claim runs; a click that still arrives must not claim twice.
    if (IsClaiming() || !item.Achievement()) return;
    // Both go in as Refs, not raw pointers, so the coroutine can test whether they still exist
    // when it runs.
    claimFiber.Start(ClaimReward(engine::Ref<AchievementsView>(this), engine::Ref<AchievementItem>(&item)));
}

Fibers::Coroutine AchievementsView::ClaimReward(engine::Ref<AchievementsView> self, engine::Ref<AchievementItem> item) {
    OmbrelUI::UICamera::DisableInput();
    // A claim cut off (the page destroyed) gives input back too.
    Fibers::OnExitHandler enable = [] { OmbrelUI::UICamera::EnableInput(); };
    // Registered before the first co_return, so the early exit below turns input on again too.
    co_yield Fibers::OnExit(std::move(enable));
    if (!self || !item || !self->services || !self->services->manager) co_return;
    // The qualifier selects the model's free function; unqualified, the name would find this
    // class's own ClaimReward. The claim is handed to the item, which runs it as part of its
    // animation.
    Fibers::Coroutine claim = Achievements::ClaimReward(self->services->manager, item->Achievement(), self->services->claim);
    Fibers::Coroutine shown = AchievementItem::AnimateAndClaimRewards(item, std::move(claim));
    co_yield std::move(shown);
}

// Stops the fibers and the click handlers, so that nothing calls back into the destroyed view.
void AchievementsView::OnDestroy() {
    claimFiber.Terminate();
    animCoinsFiber.Terminate();
    claimClicks.Clear();
}

void RegisterAchievementsView(engine::ComponentRegistry& registry) {
    RegisterAchievementItem(registry);
    registry.Describe<AchievementsView>();
}

}  // namespace VantrelModules::Achievements
