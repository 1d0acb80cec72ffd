/*
 * Makes the reward view from its template, links its parts by child name and hands the caller a
 * wrapper that guards every phase of it. CreateSagaRewardView instantiates the template, has
 * ConnectRewardViewParts fill the links, shows the view if there is a view manager, and raises
 * viewShown before returning. The wrapper refers to the view without keeping it alive, so its
 * phase calls throw once the view is gone. The order matters: links are filled from the outer part
 * inward, and all of them before the view is shown.
 */
#include "game/rewards/view/SagaRewardViewFactory.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/rewards/animators/SagaRewardsInAnimator.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/screens/rewards/InventoryLabel.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::Rewards {

using widgets::template_parts::Child;
using widgets::template_parts::ChildComponent;
using widgets::template_parts::FillIn;

namespace {

// Null when the path leads to no child, so a missing pivot reaches FillIn as null instead of being
// dereferenced here.
engine::Transform* ChildTransform(const engine::Component& owner, std::string_view path) {
    engine::GameObject* child = Child(owner, path);
    return child ? child->transform() : nullptr;
}

// The paths start at the presenter's own object, so "PlayButton/Label" is a grandchild of it. The
// button and its label are filled as separate elements.
void ConnectPresenter(SagaRewardsPresenter& presenter) {
    rewards::SagaRewardsPresenterElements& elements = presenter.settingsApplier.Elements();
    FillIn(elements.title, ChildComponent<OmbrelUI::UILabel>(presenter, "Title"));
    FillIn(elements.tapToOpenText, ChildComponent<OmbrelUI::UILabel>(presenter, "TapToOpen"));
    FillIn(elements.rewardCustomLabel, ChildComponent<OmbrelUI::UILabel>(presenter, "CustomLine"));
    FillIn(elements.playButtonToAnimate, ChildComponent<OmbrelUI::UIWidget>(presenter, "PlayButton"));
    FillIn(elements.playLabelToAnimate, ChildComponent<OmbrelUI::UIWidget>(presenter, "PlayButton/Label"));
    FillIn(elements.giftSpawnPivot, ChildTransform(presenter, "GiftPivot"));
    // The default pair goes in only when the list is empty. A template that brings one entry, say
    // GIFT alone, keeps just that entry and gets no CHEST added.
    if (presenter.settingsApplier.containerSettings.empty())
        presenter.settingsApplier.containerSettings = {{rewards::RewardContainerType::GIFT, std::string(SagaRewardViewFactory::GiftTemplate)},
                                                       {rewards::RewardContainerType::CHEST, std::string(SagaRewardViewFactory::ChestTemplate)}};
}

// The part is taken by reference so that the view's own field is filled: "Coins" looks up
// "Receivers/Coins" under the view and stores the result in coinsReceiverAnimator.
void ConnectReceiver(engine::Ref<SagaRewardReceiverAnimator>& part, const RewardViewBase& view, const std::string& name) {
    FillIn(part, ChildComponent<SagaRewardReceiverAnimator>(view, "Receivers/" + name));
    SagaRewardReceiverAnimator* receiver = part.Get();
    // Without this receiver there is nothing to look under, and the lines below dereference it.
    if (!receiver) return;
    // From here the paths start at the receiver, not at the view. The one "Counter" child serves
    // three fields: as the element, as the inventory label and as the transform of the visuals.
    FillIn(receiver->receiverElement, ChildComponent<OmbrelUI::UIElement>(*receiver, "Counter"));
    FillIn(receiver->inventoryLabel, ChildComponent<rewards::InventoryLabel>(*receiver, "Counter"));
    FillIn(receiver->receiverVisuals, ChildTransform(*receiver, "Counter"));
    // Every child named "Pivot…" bends the pieces' curves.
    if (receiver->bezierPivots.empty())
        for (engine::Transform* child : receiver->transform()->children())
            if (child->gameObject()->name().starts_with("Pivot")) receiver->bezierPivots.emplace_back(child);
}

// The view's parts live as long as its object; the controller may outlast it.
class SceneRewardView final : public ISagaRewardView {
public:
    explicit SceneRewardView(RewardViewBase& view) : view(&view) {}

    // The arguments are passed straight on; the wrapper keeps none of them.
    void Initialize(IRewardSpriteAnimatorFactory& spriteAnimatorFactory, const ITransactionResolver& resolver,
                    std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<rewards::IVisualInventory> visualInventory,
                    const IRewardsSorter& sorter, std::shared_ptr<const SagaRewardData> rewardData) override {
        Live().Initialize(spriteAnimatorFactory, resolver, std::move(inventory), std::move(visualInventory), sorter, std::move(rewardData));
    }
    engine::EventView<const economy::ItemAmount&> OnItemAmountAnimated() override { return Live().OnItemAmountAnimated(); }
    // This and the phases below are plain calls that return the view's coroutine. Live() is
    // therefore checked when the phase is asked for, not again at each step of the coroutine.
    Fibers::Coroutine PresentGift(std::shared_ptr<const SagaRewardData> rewardData) override { return Live().PresentGift(std::move(rewardData)); }
    Fibers::Coroutine AnimateRewardsIn() override { return Live().AnimateRewardsIn(); }
    Fibers::Coroutine AnimateGiveRewards() override { return Live().AnimateGiveRewards(); }
    Fibers::Coroutine CloseView() override { return Live().CloseView(); }
    // Unlike the phases, this answers null for a destroyed view instead of throwing, so a caller
    // can use it to test whether the view is still there.
    engine::GameObject* ViewObject() const override { return view ? view->ViewObject() : nullptr; }

private:
    // A phase asked of a view already destroyed (its scene torn down) is a fault of the caller.
    RewardViewBase& Live() const {
        if (!view) throw std::logic_error("the reward view is gone");
        return *view.Get();
    }
    engine::Ref<RewardViewBase> view;
};

}  // namespace

// Each part is filled first and then read back from its field, because the inner lookups start at
// that part. That way a part linked by the template gets its children connected as well. A part
// that is still empty is skipped together with its children, without an error.
void ConnectRewardViewParts(RewardViewBase& view) {
    FillIn(view.rewardsPresenter, ChildComponent<SagaRewardsPresenter>(view, "Presenter"));
    if (SagaRewardsPresenter* presenter = view.rewardsPresenter.Get()) ConnectPresenter(*presenter);
    FillIn(view.rewardGrid, ChildComponent<rewards::RewardGrid>(view, "RewardGrid"));
    if (rewards::RewardGrid* grid = view.rewardGrid.Get()) FillIn(grid->itemArea, ChildComponent<OmbrelUI::UIGridLayout>(*grid, "ItemArea"));
    FillIn(view.rewardsInAnimator, ChildComponent<SagaRewardsInAnimator>(view, "RewardsIn"));
    if (SagaRewardsInAnimator* in = view.rewardsInAnimator.Get()) {
        FillIn(in->rewardsSpawnPivot, ChildTransform(*in, "Spawn"));
        FillIn(in->bezierPivot, ChildTransform(*in, "Bend"));
    }
    ConnectReceiver(view.defaultRewardsReceiverAnimator, view, "Default");
    ConnectReceiver(view.coinsReceiverAnimator, view, "Coins");
    ConnectReceiver(view.livesReceiverAnimator, view, "Lives");
}

SagaRewardViewFactory::SagaRewardViewFactory(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager) : viewManager(std::move(viewManager)) {}

std::shared_ptr<ISagaRewardView> SagaRewardViewFactory::CreateSagaRewardView(const SagaRewardData& rewardData) {
    engine::GameObject* instance = engine::Engine::Current().Instantiate(ViewTemplate);
    // A failed instantiation and an object without the component both end as a null view, so one
    // check below covers the two.
    RewardViewBase* view = instance ? instance->GetComponent<RewardViewBase>() : nullptr;
    if (!view) {
        // The object already exists at this point, and after the throw no one would hold it to
        // remove it.
        if (instance) engine::Object::Destroy(instance);
        throw std::runtime_error("the template " + std::string(ViewTemplate) + " carries no reward view");
    }
    // Connected before the view is shown and announced, so that whoever reacts to either finds the
    // parts in place.
    ConnectRewardViewParts(*view);
    // The returned view is dropped on purpose: the wrapper below is built over the instance made
    // here, whatever the manager answers.
    if (viewManager) (void)viewManager->ShowViewInstance(*view);
    auto shown = std::make_shared<SceneRewardView>(*view);
    // Listeners get the wrapper before the caller does, so none of them can count on Initialize
    // having run. The event is raised without a view manager too.
    viewShown.Invoke(*shown, rewardData);
    return shown;
}

}  // namespace VantrelModules::Rewards
