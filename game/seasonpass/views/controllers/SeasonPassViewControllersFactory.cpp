/*
 * Builds the season pass view controllers and runs most of their screens as coroutines that last
 * as long as the view is open. The factory checks its services once, then pairs a freshly created
 * view with a controller; controllers that open further screens get only a weak pointer back to
 * it. The main view controller drives three helpers for the column list, the progress bar and the
 * tooltips, and these are shared by the main views the factory creates, so columns must be handed
 * back before another view fills the list. A claim travels from a column through the main
 * controller to the rewards controller and then to the animator. A pass purchase closes the main
 * view and leaves a flag in the shared state, which the next main view turns into the unlock
 * animation.
 */
#include "game/seasonpass/views/controllers/SeasonPassViewControllersFactory.h"

#include <any>
#include <stdexcept>
#include <utility>

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/defaultflows/DefaultRewardFlows.h"
#include "game/rewards/flows/RewardFlows.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanelBase.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::SeasonPass {

namespace {

// Particle effects are switched off only for a device known to be in the Low tier; with no tier
// service the device counts as capable and they stay on.
bool EffectsOn(TieredPerformance::IDeviceTier* deviceTier) {
    return !deviceTier || deviceTier->GetTier().CurrentTier != TieredPerformance::Tier::TierType::Low;
}

// Returns a copy, so the caller's stages stay the same even if the provider later swaps its
// metadata. Without metadata the list is empty, which the callers treat as a season with no
// stages.
std::vector<SeasonPassRewardsConfig> StagesOf(ISeasonPassFeatureDataProvider& provider) {
    const std::shared_ptr<SeasonPassMetadata> metadata = provider.GetSeasonPassMetadata();
    return metadata ? metadata->Rewards : std::vector<SeasonPassRewardsConfig>{};
}

// Waits while the view lives and has not started closing.
Fibers::Coroutine WhileOpen(engine::Ref<OmbrelUI::UIView> alive) {
    while (alive && !alive->IsClosing()) co_yield nullptr;
}

}  // namespace

// ---- Tooltips

void SeasonPassTooltipController::RegisterElement(SeasonPassMainViewRewardElement& element) { elements.emplace_back(&element); }

// The elements are held as engine references, so one whose object has been destroyed yields null
// from Get and is skipped.
void SeasonPassTooltipController::CloseTooltips() {
    for (const engine::Ref<SeasonPassMainViewRewardElement>& element : elements)
        if (SeasonPassMainViewRewardElement* live = element.Get()) live->ToggleTooltip(false);
}

// Works as a toggle with at most one registered tooltip open: a click on an open element only
// closes it, while a click on a closed one closes the others first and then opens it.
void SeasonPassTooltipController::TooltipClicked(SeasonPassMainViewRewardElement& element) {
    // Has to be read before CloseTooltips, which would turn the clicked element's tooltip off too
    // and make a second click reopen it.
    const bool wasOpen = element.IsTooltipActive();
    CloseTooltips();
    if (wasOpen) return;
    // Only an element registered with this controller may open, since CloseTooltips could not
    // reach the tooltip of an unregistered one later.
    for (const engine::Ref<SeasonPassMainViewRewardElement>& registered : elements)
        if (registered.Get() == &element) {
            element.ToggleTooltip(true);
            return;
        }
}

// ---- Progress bar

SeasonPassProgressBarState SeasonPassProgressBar(std::int32_t points, const std::vector<SeasonPassRewardsConfig>& rewards) {
    // Finds the first stage whose threshold is still above the points, so the stages must be
    // sorted by rising Points. The text counts from the previous threshold: with thresholds 10, 30
    // and 60, 45 points give "15/30" and stage number 3, while 5 points give "5/10" and number 1.
    SeasonPassProgressBarState state;
    for (std::size_t position = 0; position < rewards.size(); ++position) {
        // A threshold that is met exactly counts as reached: with thresholds 10, 30 and 60, 30
        // points move on to the third stage and show "0/30".
        if (rewards[position].Points <= points) continue;
        // The number is the one-based position in the list, not the entry's Stage value.
        const int n = static_cast<int>(position) + 1;
        if (n == 1) {
            state.progress = std::to_string(points) + "/" + std::to_string(rewards[0].Points);
        } else {
            // Both sides of the fraction subtract the same base, so the bar starts again from zero
            // at each stage. The first stage has no predecessor and is handled above, which keeps
            // position - 1 in range.
            const std::int32_t from = rewards[position - 1].Points;
            state.progress = std::to_string(points - from) + "/" + std::to_string(rewards[position].Points - from);
        }
        state.nextUnlockableStageNumber = n;
        state.badge = rewards[position].StageBadge;
        return state;
    }
    // Reached when no threshold lies above the points, and also for an empty list. The number is
    // then the count of stages, so 0 for an empty list, and the badge is left unset because there
    // is no last stage to take it from.
    state.progress = Localization::L::Get(SeasonPassMainViewProgressBarController::kCompleted);
    state.nextUnlockableStageNumber = static_cast<int>(rewards.size());
    if (!rewards.empty()) state.badge = rewards.back().StageBadge;
    return state;
}

// Serves as both first setup and refresh: it replaces the view, stages and badge source together
// and redraws at once, so calling it again with the same values only picks up the current points.
void SeasonPassMainViewProgressBarController::Initialize(SeasonPassMainView& shown, std::vector<SeasonPassRewardsConfig> stages,
                                                         std::shared_ptr<ISeasonPassStageBadgeAppearanceData> appearances) {
    view = &shown;
    rewards = std::move(stages);
    stageBadgeAppearances = std::move(appearances);
    UpdateProgressBar();
}

void SeasonPassMainViewProgressBarController::UpdateProgressBar() {
    SeasonPassMainView* shown = view.Get();
    // The view is kept as a reference that can go null when the view is destroyed, so a late
    // refresh does nothing instead of touching a dead view.
    if (!shown || !progression) return;
    const SeasonPassProgressBarState state = SeasonPassProgressBar(progression->GetPoints(), rewards);
    // The appearance is null when the state has no badge or no badge source was given, and the
    // view receives that null as it is.
    const ISeasonPassStageBadgeAppearance* appearance =
        state.badge && stageBadgeAppearances ? stageBadgeAppearances->GetAppearanceForBadge(*state.badge) : nullptr;
    shown->UpdateProgressBar(state.progress, appearance, state.nextUnlockableStageNumber);
}

// ---- Scroll list

SeasonPassMainViewScrollListController::SeasonPassMainViewScrollListController(Services services) : services(std::move(services)) {
    // The parameter has the same name as the member and was moved from in the initialiser, so the
    // body must go through this-> to see the real services. The other constructors here that check
    // their arguments with this-> do so for the same reason.
    if (!this->services.progression) throw std::invalid_argument("The main view's list needs the progression");
    // The pool outlives single views, so it is torn down when the feature is about to deactivate.
    // Without an activation service nothing calls DestroyPool, and the pool stays until this
    // controller goes.
    if (this->services.activation)
        aboutToDeactivate = this->services.activation->AboutToDeactivateFeature().Subscribe([this] { DestroyPool(); });
}

// Runs before the members are destroyed, so the scoped instances are released while the pool
// member still exists, whatever order the members are declared in.
SeasonPassMainViewScrollListController::~SeasonPassMainViewScrollListController() { instances.clear(); }

// Drops the recorded column size along with the pool, since it was measured on one of the pool's
// objects. The next Initialize finds no pool and makes a new one.
void SeasonPassMainViewScrollListController::DestroyPool() {
    if (pool) pool->Destroy();
    pool.reset();
    columnSize.reset();
}

// Takes one column from the pool, places it under the view and records it in two lists: instances
// holds the pooled object that must be given back, columns holds the component that the rest of
// the class talks to. Initialize creates the pool before the first call, as pool is used here
// without a check.
SeasonPassMainViewColumnTemplate* SeasonPassMainViewScrollListController::TakeColumn(SeasonPassMainView& view) {
    widgets::ScopedPoolInstance instance = pool->InstantiateScopedObject();
    engine::GameObject* object = instance.Instance();
    if (!object) return nullptr;
    object->transform()->SetParent(view.transform(), false);
    object->SetLayerRecursively(view.gameObject()->layer());
    // Only the first column that has a UIElement is measured, before the list receives it.
    // OnViewClosed writes this size back to the columns before they return to the pool.
    if (!columnSize)
        if (auto* element = object->GetComponent<OmbrelUI::UIElement>()) columnSize = element->Size();
    auto* column = object->GetComponent<SeasonPassMainViewColumnTemplate>();
    // Stored even when the object lacks the column component, so that OnViewClosed still returns
    // it to the pool.
    instances.push_back(std::move(instance));
    if (column) columns.emplace_back(column);
    return column;
}

// Fills the view's list from scratch: it returns the old columns, takes one header column plus one
// per stage, configures them, adds them to the scroll container and scrolls to the stage that
// matters most. The claim action is stored and passed on to the columns.
void SeasonPassMainViewScrollListController::Initialize(SeasonPassMainView& view, std::vector<SeasonPassRewardsConfig> stages,
                                                        SeasonPassClaimRewardAction claim, std::shared_ptr<TieredPerformance::IDeviceTier> tier) {
    // Columns still out would be destroyed by the list's next BeginAdding.
    OnViewClosed();
    rewards = std::move(stages);
    claimReward = std::move(claim);
    deviceTier = std::move(tier);
    if (services.tooltipListener) services.tooltipListener->SetRewards(rewards);
    // The extra one is for the header column, so 30 stages ask for 31 objects. An existing pool is
    // kept, so a later call with a longer stage list does not change the size it was created with.
    if (!pool) pool = std::make_unique<widgets::SceneObjectPool>(kSeasonPassColumnTemplate, static_cast<int>(rewards.size()) + 1);

    const std::int32_t points = services.progression->GetPoints();
    const bool purchased = services.progression->HasPurchasedSeasonPass();
    // The lock divider goes on the first stage the points do not reach. With thresholds 10, 30 and
    // 60 and 45 points, that is the Stage value of the third entry; -1 means that no stage is
    // locked and no column shows the divider.
    stageToPutLockDivider = -1;
    for (const SeasonPassRewardsConfig& entry : rewards)
        if (entry.Points > points) {
            stageToPutLockDivider = entry.Stage;
            break;
        }

    columns.clear();
    // The header is an ordinary pooled column with its rewards hidden. It is taken before the
    // stage columns so that it comes first in columns, and so first in the scroll container.
    if (SeasonPassMainViewColumnTemplate* header = TakeColumn(view)) {
        header->HideRewardElements();
        header->ToggleLockDivider(false);
    }
    // Built once and passed to every stage column, so they share one tooltip controller and
    // therefore one open tooltip.
    SeasonPassColumnServices columnServices{claimReward,
                                            services.specialRewardViewController,
                                            services.inventoryDisplayHelper,
                                            services.tooltipController,
                                            deviceTier,
                                            services.rewardCardAppearanceData,
                                            services.specialRewardsRegistry,
                                            services.tooltipUtility,
                                            services.tooltipListener};
    // Fetched once before the loop and copied into the properties of each column; without a chest
    // setup the list is empty.
    const std::vector<SeasonPassChestData> chests = services.chestSetup ? services.chestSetup->SeasonPassChests() : std::vector<SeasonPassChestData>{};
    for (const SeasonPassRewardsConfig& entry : rewards) {
        SeasonPassMainViewColumnTemplate* column = TakeColumn(view);
        // A stage whose column could not be taken is left out of the list, and the remaining
        // stages still appear.
        if (!column) continue;
        column->ShowRewardElements();
        SeasonPassMainViewRewardProperties properties;
        properties.Rewards = entry;
        properties.CurrentPoints = points;
        // The comparison matches the progress bar and HighestClaimableStage: reaching the
        // threshold exactly is enough.
        properties.HasEnoughPointsToClaim = points >= entry.Points;
        properties.HasPurchasedSeasonPass = purchased;
        properties.AlreadyClaimedFreeReward = services.progression->HasCollectedFreeReward(entry.Stage);
        // Becomes true as soon as one premium reward of the stage is registered as a preview item.
        // The short circuit stops further registry lookups after the first hit.
        bool previewOnly = false;
        if (services.specialRewardsRegistry)
            for (const SeasonPassItemRewardData& reward : entry.PremiumRewards)
                previewOnly = previewOnly || services.specialRewardsRegistry->IsRewardPreviewItem(reward.SpecialItemId);
        // A stage with a preview item counts as claimed on the premium side once the pass is
        // bought, even though the progression holds no record of it. Without the pass, only the
        // progression's own record decides.
        properties.AlreadyClaimedPremiumReward = (previewOnly && purchased) || services.progression->HasCollectedPremiumReward(entry.Stage);
        properties.ChestsData = chests;
        properties.TotalStages = static_cast<std::int32_t>(rewards.size());
        const ISeasonPassStageBadgeAppearance* badge =
            services.stageBadgeAppearanceData ? services.stageBadgeAppearanceData->GetAppearanceForBadge(entry.StageBadge) : nullptr;
        column->ConfigureRewards(properties, badge, columnServices);
        column->ToggleLockDivider(stageToPutLockDivider != -1 && stageToPutLockDivider == entry.Stage);
    }

    // Additions are bracketed by BeginAdding and EndAdding, and the scroll position is set only
    // afterwards, when the items are in place. A view without a container still has its columns
    // configured, but they are not listed.
    if (OmbrelUI::UIListPanelBase* list = view.ScrollContainer()) {
        list->BeginAdding();
        for (const engine::Ref<SeasonPassMainViewColumnTemplate>& column : columns)
            if (SeasonPassMainViewColumnTemplate* live = column.Get())
                if (auto* element = live->GetComponent<OmbrelUI::UIElement>()) list->AddToContent(element);
        list->EndAdding();
        if (!columns.empty()) list->SetScrollToItem(0);
    }
    // The furthest stage with something left to claim is preferred. If there is none, the view
    // scrolls to the one after the current stage: with GetStage at 4 the target is 5.
    int target = HighestClaimableStage();
    if (target < 1) target = services.progression->GetStage() + 1;
    view.ScrollToReward(target);
}

// Scans the whole list without stopping, so the last match wins. It returns a one-based position,
// or 0 when nothing can be claimed: for Stage values 10, 20 and 30, with only the second left to
// claim, the result is 2 and not 20.
int SeasonPassMainViewScrollListController::HighestClaimableStage() const {
    const std::int32_t points = services.progression->GetPoints();
    const bool purchased = services.progression->HasPurchasedSeasonPass();
    int highest = 0;
    for (std::size_t position = 0; position < rewards.size(); ++position) {
        const SeasonPassRewardsConfig& entry = rewards[position];
        if (points < entry.Points) continue;
        // The collected lists hold Stage values, whatever the entry's place in the list.
        const bool freeLeft = !services.progression->HasCollectedFreeReward(entry.Stage);
        // Premium rewards count only for owners of the pass; otherwise a free player would be
        // scrolled to a stage where nothing is left for them.
        const bool premiumLeft = purchased && !services.progression->HasCollectedPremiumReward(entry.Stage);
        if (freeLeft || premiumLeft) highest = static_cast<int>(position) + 1;
    }
    return highest;
}

// Tells the columns about the close first, while they are still in use, then restores their size
// and gives the objects back. A second call finds both lists empty and does nothing, which is why
// Initialize can call it without checking.
void SeasonPassMainViewScrollListController::OnViewClosed() {
    // If no column was ever measured, the columns get a default Vector2, and the size reset below
    // is skipped.
    const engine::Vector2 size = columnSize.value_or(engine::Vector2{});
    for (const engine::Ref<SeasonPassMainViewColumnTemplate>& column : columns)
        if (SeasonPassMainViewColumnTemplate* live = column.Get()) live->OnViewClose(size);
    for (widgets::ScopedPoolInstance& instance : instances) {
        // The object may already be gone if the view was destroyed with its children, so it is
        // checked before its size is restored. Dispose runs either way.
        if (engine::GameObject* object = instance.Instance())
            if (auto* element = object->GetComponent<OmbrelUI::UIElement>(); element && columnSize) element->SetSize(*columnSize);
        instance.Dispose();
    }
    instances.clear();
    columns.clear();
    // The next view measures its own first column instead of reusing a size from this one.
    columnSize.reset();
}

// Looks the column up by its Stage value, not by position. If no live column has that stage, the
// caller gets a default Vector3 rather than an error.
engine::Vector3 SeasonPassMainViewScrollListController::GetRewardElementPosition(SeasonPassRewardsCategoryEnum category, int stage) const {
    for (const engine::Ref<SeasonPassMainViewColumnTemplate>& column : columns)
        if (SeasonPassMainViewColumnTemplate* live = column.Get(); live && live->Stage() == stage) return live->GetStagePosition(category);
    return {};
}

// Not a coroutine itself: the columns are picked at the moment of the call, and the returned
// routine runs their animations side by side. Columns that are inactive in the hierarchy are left
// out.
Fibers::Coroutine SeasonPassMainViewScrollListController::AnimateGoldPassUnlock() {
    std::vector<Fibers::Coroutine> unlocks;
    for (const engine::Ref<SeasonPassMainViewColumnTemplate>& column : columns)
        if (SeasonPassMainViewColumnTemplate* live = column.Get(); live && live->gameObject()->activeInHierarchy())
            unlocks.push_back(live->AnimateGoldPassUnlock());
    return Fibers::FiberHelper::RunParallel(std::move(unlocks));
}

// ---- Main view

SeasonPassMainViewController::SeasonPassMainViewController(engine::Ref<SeasonPassMainView> view, Services given)
    : seasonPassMainView(std::move(view)), services(std::move(given)) {
    // Checks the collaborators that later code uses without testing. The animator, its flow
    // factories, the device tier, the badge appearances and the factory pointer may be absent, and
    // the code that uses them checks for that or passes the null on.
    if (!seasonPassMainView) throw std::invalid_argument("The main view controller needs its view");
    if (!services.viewPresenter || !services.seasonPassFeatureDataProvider || !services.seasonPassProgression ||
        !services.seasonPassRewardsController || !services.seasonPassMainViewScrollListController ||
        !services.seasonPassMainViewProgressBarController || !services.seasonPassTooltipController || !services.sharedState)
        throw std::invalid_argument("The main view controller is missing one of its services");
    // The stages are read once here, so the list and the progress bar work from the same
    // thresholds for the life of this controller, even if the provider's metadata changes.
    rewards = StagesOf(*services.seasonPassFeatureDataProvider);
}

SeasonPassMainViewController::~SeasonPassMainViewController() {
    // The fibers may be running coroutines that hold a raw pointer to this controller, so they
    // have to end before its members are destroyed.
    for (Fibers::Fiber* fiber : {&infoViewFiber, &pointsInfoViewFiber, &buyPassFiber, &updateViewElementsFiber, &passPurchasedFiber}) fiber->Terminate();
}

// The shared pointer passed to Run is stored in the coroutine frame and keeps the controller alive
// until the routine ends, even if the caller drops its own pointer.
Fibers::Coroutine SeasonPassMainViewController::ShowView(Fibers::EnumeratorResult<bool> initiatedPurchase) {
    return Run(shared_from_this(), std::move(initiatedPurchase));
}

bool SeasonPassMainViewController::ViewOpen() const {
    const SeasonPassMainView* view = seasonPassMainView.Get();
    return view && !view->IsClosing();
}

// A null controller, which the factory returns when it could not create the view, leaves the
// running fiber untouched, so a failed opening does not close an earlier screen.
void SeasonPassMainViewController::StartSecondary(Fibers::Fiber& fiber, std::shared_ptr<ISeasonPassShowableViewController> controller) {
    if (!controller) return;
    // Start ends what the fiber ran before, so a second opening restarts it.
    fiber.Start(controller->ShowView());
}

// Connects the view's buttons and the season's events to this controller. The handlers hold a raw
// pointer to it, which is why Run clears the listeners before it lets go of its shared pointer.
void SeasonPassMainViewController::Subscribe() {
    SeasonPassMainView& view = *seasonPassMainView;
    SeasonPassMainViewController* self = this;
    listeners += services.seasonPassProgression->SeasonPassPurchased().Subscribe([self] {
        // The flag lives in the state shared through the factory, because this controller is
        // finished once the view closes; the next main view controller reads it in UpdateWidgets.
        self->services.sharedState->shouldAnimatePassPurchase = true;
        self->CloseView();
    });
    listeners += services.seasonPassRewardsController->RewardsClaimed().Subscribe([self](SeasonPassRewardsCategoryEnum, int) {
        // The coroutine takes the controller as a parameter instead of capturing it. Parameters
        // are copied into the coroutine frame, while captures stay in the lambda object, a
        // temporary that is gone before the fiber resumes. A new claim restarts the fiber, so
        // claims in quick succession share one refresh.
        self->updateViewElementsFiber.Start([](SeasonPassMainViewController* controller) -> Fibers::Coroutine {
            co_yield nullptr;
            // The view may have closed during the yield, so it is checked again before the bar is
            // redrawn.
            if (controller->ViewOpen()) controller->UpdateProgressBar();
        }(self));
    });
    if (services.seasonPassRewardsAnimator)
        listeners += services.seasonPassRewardsAnimator->SpecialRewardShown().Subscribe([self] {
            // Closes the view without setting didCloseView; the waiting loop in Run notices
            // through ViewOpen and then returns the columns.
            if (SeasonPassMainView* shown = self->seasonPassMainView.Get(); shown && !shown->IsClosing()) shown->Close(std::any(0));
        });
    listeners += view.OnInfoClicked().Subscribe([self] {
        if (auto factory = self->services.seasonPassViewControllersFactory.lock()) self->StartSecondary(self->infoViewFiber, factory->CreateInfoViewController());
    });
    listeners += view.OnBuyPassClicked().Subscribe([self] {
        const auto factory = self->services.seasonPassViewControllersFactory.lock();
        std::shared_ptr<ISeasonPassBuyPassViewController> buyPass = factory ? factory->CreateBuyPassViewController() : nullptr;
        if (!buyPass) return;
        // Both the controller and the buy pass controller are passed as parameters so that they
        // live in the coroutine frame. The shared pointer keeps the buy pass controller alive
        // while its view is shown; the raw one stays valid because the destructor terminates this
        // fiber.
        self->buyPassFiber.Start([](SeasonPassMainViewController* controller, std::shared_ptr<ISeasonPassBuyPassViewController> buy) -> Fibers::Coroutine {
            Fibers::EnumeratorResult<bool> initiated;
            Fibers::Coroutine show = buy->ShowView(initiated);
            co_yield std::move(show);
            // Only ever set to true, so cancelling a second purchase screen does not erase a
            // purchase begun in the first. Run reports the value to its caller at the end.
            if (initiated.value()) controller->didInitiatePurchase = true;
        }(self, std::move(buyPass)));
    });
    listeners += view.OnProgressBarClicked().Subscribe([self] {
        if (auto factory = self->services.seasonPassViewControllersFactory.lock())
            self->StartSecondary(self->pointsInfoViewFiber, factory->CreatePointsInfoViewController());
    });
    listeners += view.OnCloseClicked().Subscribe([self] {
        self->ReturnColumns();
        self->didCloseView = true;
    });
}

// Static, with the controller as a parameter, so the frame owns it. The order is to subscribe,
// show, fill the widgets, wait, then clean up; subscribing first means that a click or purchase
// raised while the view is being shown is not lost.
Fibers::Coroutine SeasonPassMainViewController::Run(std::shared_ptr<SeasonPassMainViewController> self, Fibers::EnumeratorResult<bool> initiatedPurchase) {
    self->Subscribe();
    SeasonPassMainView& view = *self->seasonPassMainView;
    if (self->services.viewPresenter->ShowViewInstance(static_cast<OmbrelUI::UIView&>(view)))
        self->UpdateWidgets();
    else
        self->didCloseView = true;
    // Whoever closed the view (the player, a purchase, the animator's special reward), the
    // routine ends with it.
    while (!self->didCloseView && self->ViewOpen()) co_yield nullptr;
    self->ReturnColumns();
    // Set on both the shown and the refused path. It is true only if a buy pass screen opened from
    // this view reported an initiated purchase.
    initiatedPurchase.Set(self->didInitiatePurchase);
    self->listeners.Clear();
    self->progressBarClicked.Unsubscribe();
}

// Fills the view once it is on screen. The tooltips are reset before the list is built, because
// the list hands the same tooltip controller to its new columns.
void SeasonPassMainViewController::UpdateWidgets() {
    SeasonPassMainView& view = *seasonPassMainView;
    services.seasonPassTooltipController->Reset();
    view.ToggleParticleEffects(EffectsOn(services.deviceTier.get()));
    view.UpdateSeasonName(SeasonPassLocalizedName(*services.seasonPassFeatureDataProvider));
    view.UpdateTicket(services.seasonPassProgression->HasPurchasedSeasonPass());
    // The list controller keeps the claim action after this view has closed, until its next
    // Initialize. A shared pointer in the action would keep this controller alive all that time;
    // with a weak one, a late claim simply does nothing.
    std::weak_ptr<SeasonPassMainViewController> weak = weak_from_this();
    services.seasonPassMainViewScrollListController->Initialize(
        view, rewards,
        [weak](const SeasonPassRewardClaimedInfo& info) {
            if (auto controller = weak.lock()) controller->ClaimReward(info);
        },
        services.deviceTier);
    // Set only after Initialize has taken the columns; from here on ReturnColumns has something to
    // give back.
    columnsReturned = false;
    progressBarClicked = services.seasonPassMainViewScrollListController->RewardProgressBarClicked().Subscribe([this] {
        if (auto factory = services.seasonPassViewControllersFactory.lock()) StartSecondary(pointsInfoViewFiber, factory->CreatePointsInfoViewController());
    });
    UpdateProgressBar();
    view.UpdateVisuals();
    if (services.sharedState->shouldAnimatePassPurchase) {
        // Cleared before the animation starts, so it plays once per purchase and not again each
        // time the main view is opened.
        services.sharedState->shouldAnimatePassPurchase = false;
        std::shared_ptr<SeasonPassMainViewScrollListController> list = services.seasonPassMainViewScrollListController;
        // The list controller is passed in as a shared pointer, so the frame owns it for as long
        // as the animation runs.
        passPurchasedFiber.Start([](std::shared_ptr<SeasonPassMainViewScrollListController> columns) -> Fibers::Coroutine {
            Fibers::Coroutine unlock = columns->AnimateGoldPassUnlock();
            co_yield std::move(unlock);
        }(std::move(list)));
    }
}

void SeasonPassMainViewController::UpdateProgressBar() {
    services.seasonPassMainViewProgressBarController->Initialize(*seasonPassMainView, rewards, services.seasonPassStageBadgeAppearanceData);
}

void SeasonPassMainViewController::ReturnColumns() {
    // A close click, CloseView and the end of Run can each get here for the same view. The list
    // controller is shared with later main views, so a second call could take away the columns
    // that a newer view has just filled in.
    if (columnsReturned) return;
    columnsReturned = true;
    services.seasonPassMainViewScrollListController->OnViewClosed();
}

// The columns were made children of the view, so they go back to the pool before the view closes.
// Setting didCloseView first ends the loop in Run even if the view takes time to close.
void SeasonPassMainViewController::CloseView() {
    didCloseView = true;
    ReturnColumns();
    if (SeasonPassMainView* view = seasonPassMainView.Get()) view->CloseView();
}

void SeasonPassMainViewController::ToggleListPanel(bool val) {
    if (SeasonPassMainView* view = seasonPassMainView.Get()) view->ToggleListPanel(val);
}

// Claims first and animates second: if the claim fails, or there is no animator, nothing is
// played. The column reaches this method through the weak claim action set up in UpdateWidgets.
void SeasonPassMainViewController::ClaimReward(const SeasonPassRewardClaimedInfo& claimedInfo) {
    SeasonPassPurchaseDTO dto = services.seasonPassRewardsController->TryClaimRewards(claimedInfo.category, claimedInfo.stage);
    if (!dto.didPurchase || !services.seasonPassRewardsAnimator) return;
    std::shared_ptr<ISeasonPassRewardsAnimationFlow> flow =
        services.seasonPassRewardAnimationFlowFactory ? services.seasonPassRewardAnimationFlowFactory->CreateRewardsAnimationFlow(services.rewardFlowFactory) : nullptr;
    // The animation starts from the claimed reward's place in the list, so the position is read
    // now, while the columns are still with the view. After OnViewClosed the lookup would return a
    // default position.
    if (flow) flow->SetWorldPos(services.seasonPassMainViewScrollListController->GetRewardElementPosition(claimedInfo.category, claimedInfo.stage));
    // Run on the common fiber pool and not on one of this controller's fibers, so closing the view
    // or destroying the controller does not cut the reward animation short.
    Fibers::FiberCtrl::Pool().Run(services.seasonPassRewardsAnimator->AnimateRewards(std::move(dto.rewards), std::move(flow)));
}

// ---- Intro

SeasonPassIntroViewController::SeasonPassIntroViewController(std::shared_ptr<ISeasonPassActivation> activation,
                                                             std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                             std::shared_ptr<ISeasonPassIntroView> view)
    : activation(std::move(activation)), viewPresenter(std::move(viewPresenter)), view(std::move(view)) {
    if (!this->view || !this->viewPresenter) throw std::invalid_argument("The intro controller needs its view and a presenter");
}

Fibers::Coroutine SeasonPassIntroViewController::ShowView() { return Run(shared_from_this()); }

// Unlike the info screens, this one ends on a button press and does not wait for the view to start
// closing. Both buttons have the same effect.
Fibers::Coroutine SeasonPassIntroViewController::Run(std::shared_ptr<SeasonPassIntroViewController> self) {
    SeasonPassIntroViewController* controller = self.get();
    // Clearing the subscriptions in the handler disconnects both buttons at once, so a second
    // press has no effect. The flag is what ends the waiting loop.
    auto close = [controller] {
        controller->subscriptions.Clear();
        controller->viewClosed = true;
    };
    self->subscriptions += self->view->OnCloseClicked().Subscribe(close);
    self->subscriptions += self->view->OnContinueClicked().Subscribe(close);
    self->view->Initialize(self->activation);
    // Taken before the view is shown, so that the loop below can tell when the view has been
    // destroyed.
    engine::Ref<OmbrelUI::UIView> alive(self->view->AsUIView());
    if (!ShowSeasonPassView(*self->viewPresenter, *self->view)) co_return;
    // A view gone without either button counts as closed.
    while (!self->viewClosed && alive) co_yield nullptr;
}

// ---- Info

SeasonPassInfoViewController::SeasonPassInfoViewController(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                           std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController,
                                                           std::shared_ptr<ISeasonPassInfoView> view,
                                                           std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter)
    : featureDataProvider(std::move(featureDataProvider)), specialRewardViewController(std::move(specialRewardViewController)),
      view(std::move(view)), viewPresenter(std::move(viewPresenter)) {
    if (!this->view || !this->viewPresenter || !this->featureDataProvider)
        throw std::invalid_argument("The info controller needs its view, a presenter and the data provider");
}

Fibers::Coroutine SeasonPassInfoViewController::ShowView() { return Run(shared_from_this()); }

// Shows the view, then loads the season's promoted reward into its pivot, and waits until the view
// closes. If the presenter refuses the view, the routine ends before it loads anything.
Fibers::Coroutine SeasonPassInfoViewController::Run(std::shared_ptr<SeasonPassInfoViewController> self) {
    engine::Ref<OmbrelUI::UIView> alive(self->view->AsUIView());
    if (!ShowSeasonPassView(*self->viewPresenter, *self->view)) co_return;
    const std::shared_ptr<SeasonPassMetadata> metadata = self->featureDataProvider->GetSeasonPassMetadata();
    // Without metadata the identifier is an empty string, and the special reward controller is
    // still called with it.
    self->specialRewardId = metadata ? metadata->GetPromotionRewardIdentifier() : std::string();
    if (self->specialRewardViewController) self->specialRewardViewController->LoadAndShowSpecialReward(self->view->SpecialRewardPivot(), self->specialRewardId, 0);
    self->view->Show();
    Fibers::Coroutine open = WhileOpen(alive);
    co_yield std::move(open);
}

// ---- Points info

SeasonPassPointsInfoViewController::SeasonPassPointsInfoViewController(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                                       std::shared_ptr<ISeasonPassPointsInfoView> view,
                                                                       std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter)
    : featureDataProvider(std::move(featureDataProvider)), view(std::move(view)), viewPresenter(std::move(viewPresenter)) {
    if (!this->view || !this->viewPresenter || !this->featureDataProvider)
        throw std::invalid_argument("The points info controller needs its view, a presenter and the data provider");
}

Fibers::Coroutine SeasonPassPointsInfoViewController::ShowView() { return Run(shared_from_this()); }

// Same course as the info screen without a special reward: the season name is set before Show, and
// the routine lasts until the view is closing or gone.
Fibers::Coroutine SeasonPassPointsInfoViewController::Run(std::shared_ptr<SeasonPassPointsInfoViewController> self) {
    engine::Ref<OmbrelUI::UIView> alive(self->view->AsUIView());
    if (!ShowSeasonPassView(*self->viewPresenter, *self->view)) co_return;
    self->view->Initialize(SeasonPassLocalizedName(*self->featureDataProvider));
    self->view->Show();
    Fibers::Coroutine open = WhileOpen(alive);
    co_yield std::move(open);
}

// ---- Update to play

SeasonPassUpdateToPlayViewController::SeasonPassUpdateToPlayViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                                           std::shared_ptr<ISeasonPassUpdateToPlayView> view,
                                                                           std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                                           std::shared_ptr<LiveVersion::ILiveVersionManager> liveVersionManager)
    : viewPresenter(std::move(viewPresenter)), view(std::move(view)), featureDataProvider(std::move(featureDataProvider)),
      liveVersionManager(std::move(liveVersionManager)) {
    if (!this->view || !this->viewPresenter || !this->featureDataProvider)
        throw std::invalid_argument("The update-to-play controller needs its view, a presenter and the data provider");
}

Fibers::Coroutine SeasonPassUpdateToPlayViewController::ShowView() { return Run(shared_from_this()); }

// Pressing update opens the store page but does not end the routine, so the player finds the
// screen still there on coming back. Only the view closing or being destroyed ends the wait.
Fibers::Coroutine SeasonPassUpdateToPlayViewController::Run(std::shared_ptr<SeasonPassUpdateToPlayViewController> self) {
    engine::Ref<OmbrelUI::UIView> alive(self->view->AsUIView());
    if (!ShowSeasonPassView(*self->viewPresenter, *self->view)) co_return;
    SeasonPassUpdateToPlayViewController* controller = self.get();
    self->subscriptions += self->view->OnUpdateButtonPressed().Subscribe([controller] {
        if (controller->liveVersionManager) controller->liveVersionManager->OpenStorePage();
    });
    // The close handler just disconnects the buttons, so the store page can no longer be opened
    // from a view on its way out; the end itself is seen by WhileOpen.
    self->subscriptions += self->view->OnClosePressed().Subscribe([controller] { controller->subscriptions.Clear(); });
    self->view->SetSeasonName(SeasonPassLocalizedName(*self->featureDataProvider));
    Fibers::Coroutine open = WhileOpen(alive);
    co_yield std::move(open);
}

// ---- Ended

SeasonPassEndedViewController::SeasonPassEndedViewController(std::shared_ptr<ISeasonPassEndedView> view, Services services)
    : view(std::move(view)), services(std::move(services)) {
    if (!this->view || !this->services.viewPresenter || !this->services.seasonPassUnclaimedRewardsPersister ||
        !this->services.seasonPassGameItemsHandler || !this->services.seasonPassProgression || !this->services.seasonPassFeatureDataProvider)
        throw std::invalid_argument("The ended view controller is missing its view or one of its services");
}

Fibers::Coroutine SeasonPassEndedViewController::ShowView() { return Run(shared_from_this()); }

// Shows what the player left unclaimed, waits for the claim button, then grants the rewards,
// updates the progression and plays the animation, in that order. The reference to services stays
// valid because the frame owns the controller.
Fibers::Coroutine SeasonPassEndedViewController::Run(std::shared_ptr<SeasonPassEndedViewController> self) {
    const Services& services = self->services;
    ISeasonPassEndedView& view = *self->view;
    // Collected once and kept: the widget shows this list and Purchase receives the same one, so
    // the player is granted exactly what was on screen.
    self->unclaimedRewards = services.seasonPassUnclaimedRewardsPersister->GetAllUnclaimedRewardsForCurrentPassAggregated();
    // The rewards widget is optional. Without it, or without its list controller, the screen still
    // appears and the claim works in the same way.
    if (ISeasonPassRewardsWidget* widget = view.SeasonPassRewardsWidget(); widget && services.seasonPassRewardsWidgetScrollListController) {
        self->rewardsWidgetController = std::make_unique<SeasonPassRewardsWidgetController>(*widget, services.seasonPassRewardsWidgetScrollListController);
        self->rewardsWidgetController->Initialize(self->unclaimedRewards);
    }
    view.UpdateSeasonName(SeasonPassLocalizedName(*services.seasonPassFeatureDataProvider));
    view.UpdateGoldenPass(services.seasonPassProgression->HasPurchasedSeasonPass());
    SeasonPassEndedViewController* controller = self.get();
    self->infoPressed = view.OnInfoButtonPressed().Subscribe([controller] {
        const auto factory = controller->services.seasonPassViewControllersFactory.lock();
        if (std::shared_ptr<ISeasonPassInfoViewController> info = factory ? factory->CreateInfoViewController() : nullptr)
            controller->infoViewFiber.Start(info->ShowView());
    });
    engine::Ref<OmbrelUI::UIView> alive(view.AsUIView());
    if (!ShowSeasonPassView(*services.viewPresenter, view)) co_return;
    // The view offers no way out but its claim button; a view destroyed meanwhile grants nothing.
    while (alive && !view.ClaimPressed()) co_yield nullptr;
    if (!alive) co_return;
    // The info button is disconnected before granting starts, so no info screen can open over the
    // reward animation.
    self->infoPressed.Unsubscribe();
    std::vector<GameItem> granted = services.seasonPassGameItemsHandler->Purchase(self->unclaimedRewards);
    if (const std::shared_ptr<SeasonPassMetadata> metadata = services.seasonPassFeatureDataProvider->GetSeasonPassMetadata())
        services.seasonPassProgression->OnUnclaimedRewardsClaimed(*metadata);
    // The rewards have already been granted here, so a setup without an animator loses only the
    // animation.
    if (!services.seasonPassRewardsAnimator) co_return;
    std::shared_ptr<ISeasonPassRewardsAnimationFlow> flow =
        services.seasonPassRewardAnimationFlowFactory ? services.seasonPassRewardAnimationFlowFactory->CreateRewardsAnimationFlow(services.endedViewRewardFlowFactory) : nullptr;
    Fibers::Coroutine animation = services.seasonPassRewardsAnimator->AnimateRewards(std::move(granted), std::move(flow));
    co_yield std::move(animation);
}

// ---- Default animation

Fibers::Coroutine SeasonPassDefaultRewardsAnimationFlow::Animate(std::shared_ptr<rewards::IInventoryItemTransaction> transaction) {
    // With no flow factory, or when the factory returns no flow, the routine ends at once and the
    // animation is skipped without an error.
    if (!rewardFlowFactory) co_return;
    auto data = std::make_shared<DefaultRewardFlows::DefaultRewardData>();
    data->BlockOtherViews = true;
    data->transaction = std::move(transaction);
    std::shared_ptr<Rewards::IRewardFlow> flow = rewardFlowFactory->CreateRewardFlow(std::move(data));
    if (!flow) co_return;
    // The flow is a local in the coroutine frame, so it stays alive until its Run has finished.
    Fibers::Coroutine run = flow->Run();
    co_yield std::move(run);
}

// Stands in for an animator where nothing should be played: it ignores both arguments and finishes
// immediately. The co_return is what makes the function a coroutine.
Fibers::Coroutine SeasonPassImmediateRewardsAnimator::AnimateRewards(std::vector<GameItem>, std::shared_ptr<ISeasonPassRewardsAnimationFlow>) { co_return; }

// ---- Factory

std::shared_ptr<SeasonPassViewControllersFactory> SeasonPassViewControllersFactory::Create(Services services) {
    // Stops at the first absent service and names it in the exception, so a wiring mistake shows
    // up when the factory is created and not when a screen is opened. Services that are not listed
    // here may be null.
    const auto require = [](bool present, const char* name) {
        if (!present) throw std::invalid_argument(std::string("The season's view controllers factory needs ") + name);
    };
    require(services.viewPresenter != nullptr, "the view presenter");
    require(services.assetFactory != nullptr, "the asset factory");
    require(services.featureDataProvider != nullptr, "the feature data provider");
    require(services.progression != nullptr, "the progression");
    require(services.rewardsController != nullptr, "the rewards controller");
    require(services.gameItemsHandler != nullptr, "the game items handler");
    require(services.mainViewScrollListController && services.progressBarController && services.tooltipController, "the main view's controllers");
    // The factory must be owned by a shared pointer, because its methods hand out weak_from_this.
    // Without such an owner that pointer would be empty, and buttons that open further screens
    // would do nothing.
    return std::shared_ptr<SeasonPassViewControllersFactory>(new SeasonPassViewControllersFactory(std::move(services)));
}

// The given presenter replaces the default for this main view only; info, buy pass and points
// screens opened from it use the factory's own presenter.
std::shared_ptr<ISeasonPassMainViewController> SeasonPassViewControllersFactory::CreateMainViewController(std::shared_ptr<OmbrelUI::IViewPresenter> presenter) {
    // Gives null when the created view is not a SeasonPassMainView, since the controller needs
    // that concrete type for its list and widgets.
    auto* view = dynamic_cast<SeasonPassMainView*>(services.assetFactory->CreateSeasonPassMainView().get());
    if (!view) return nullptr;
    // Filled by position, so the order must follow the fields of Services; two neighbours of the
    // same type could be swapped without a compile error. The sharedState at the end is the same
    // object for each main view, which is how the purchase flag gets from one to the next.
    SeasonPassMainViewController::Services s{weak_from_this(),
                                             presenter ? presenter : services.viewPresenter,
                                             services.featureDataProvider,
                                             services.progression,
                                             services.rewardsController,
                                             services.mainViewScrollListController,
                                             services.progressBarController,
                                             services.tooltipController,
                                             services.stageBadgeAppearanceData,
                                             services.deviceTier,
                                             services.rewardsAnimator,
                                             services.rewardAnimationFlowFactory,
                                             services.mainViewRewardFlowFactory,
                                             sharedState};
    return std::make_shared<SeasonPassMainViewController>(engine::Ref<SeasonPassMainView>(view), std::move(s));
}

std::shared_ptr<ISeasonPassReminderViewController> SeasonPassViewControllersFactory::CreateReminderViewController(
    std::shared_ptr<OmbrelUI::IViewPresenter> presenter) {
    // A view that could not be created gives a null controller, as in the other Create methods, so
    // callers must check the result before showing it.
    std::shared_ptr<ISeasonPassReminderView> view = services.assetFactory->CreateSeasonPassReminderView();
    if (!view) return nullptr;
    SeasonPassReminderViewController::Services s{presenter ? presenter : services.viewPresenter,
                                                 services.featureDataProvider,
                                                 services.featureHandler,
                                                 services.gameItemsHandler,
                                                 weak_from_this(),
                                                 services.unclaimedRewardsPersister,
                                                 services.products,
                                                 services.rewardsWidgetScrollListController};
    return std::make_shared<SeasonPassReminderViewController>(std::move(view), std::move(s));
}

std::shared_ptr<ISeasonPassEndedViewController> SeasonPassViewControllersFactory::CreateEndedViewController() {
    std::shared_ptr<ISeasonPassEndedView> view = services.assetFactory->CreateSeasonPassEndedView();
    // The persister is not among the services that Create demands, but the ended controller's
    // constructor throws without it. Checking here turns that into a null result.
    if (!view || !services.unclaimedRewardsPersister) return nullptr;
    SeasonPassEndedViewController::Services s{services.viewPresenter,
                                              services.unclaimedRewardsPersister,
                                              services.gameItemsHandler,
                                              services.progression,
                                              services.featureDataProvider,
                                              services.rewardsWidgetScrollListController,
                                              services.rewardsAnimator,
                                              services.rewardAnimationFlowFactory,
                                              services.endedViewRewardFlowFactory,
                                              weak_from_this()};
    return std::make_shared<SeasonPassEndedViewController>(std::move(view), std::move(s));
}

// Takes no presenter of its own, so the screen appears through the factory's presenter whether it
// is opened from the main view or from the ended view.
std::shared_ptr<ISeasonPassInfoViewController> SeasonPassViewControllersFactory::CreateInfoViewController() {
    std::shared_ptr<ISeasonPassInfoView> view = services.assetFactory->CreateSeasonPassInfoView();
    if (!view) return nullptr;
    return std::make_shared<SeasonPassInfoViewController>(services.featureDataProvider, services.specialRewardViewController, std::move(view),
                                                          services.viewPresenter);
}

std::shared_ptr<ISeasonPassBuyPassViewController> SeasonPassViewControllersFactory::CreateBuyPassViewController() {
    std::shared_ptr<ISeasonPassBuyPassView> view = services.assetFactory->CreateSeasonPassBuyPassView();
    if (!view) return nullptr;
    // The weak pointer to the factory avoids an ownership cycle if a controller is ever stored by
    // something the factory owns.
    SeasonPassBuyPassViewController::Services s{services.viewPresenter,
                                                services.featureDataProvider,
                                                services.rewardsWidgetScrollListController,
                                                services.specialRewardViewController,
                                                services.products,
                                                services.gameItemsHandler,
                                                services.previewRewardsProvider,
                                                weak_from_this()};
    return std::make_shared<SeasonPassBuyPassViewController>(std::move(view), std::move(s));
}

std::shared_ptr<ISeasonPassPointsInfoViewController> SeasonPassViewControllersFactory::CreatePointsInfoViewController() {
    std::shared_ptr<ISeasonPassPointsInfoView> view = services.assetFactory->CreateSeasonPassPointsInfoView();
    if (!view) return nullptr;
    return std::make_shared<SeasonPassPointsInfoViewController>(services.featureDataProvider, std::move(view), services.viewPresenter);
}

std::shared_ptr<ISeasonPassUpdateToPlayViewController> SeasonPassViewControllersFactory::CreateUpdateToPlayViewController() {
    std::shared_ptr<ISeasonPassUpdateToPlayView> view = services.assetFactory->CreateSeasonPassUpdateToPlayView();
    if (!view) return nullptr;
    return std::make_shared<SeasonPassUpdateToPlayViewController>(services.viewPresenter, std::move(view), services.featureDataProvider,
                                                                  services.liveVersionManager);
}

std::shared_ptr<ISeasonPassPurchaseRewardViewController> SeasonPassViewControllersFactory::CreatePurchaseRewardViewController() {
    std::shared_ptr<ISeasonPassPurchaseRewardView> view = services.assetFactory->CreateSeasonPassPurchaseRewardView();
    if (!view) return nullptr;
    return std::make_shared<SeasonPassPurchaseRewardViewController>(std::move(view), services.viewPresenter, services.account, services.deviceTier,
                                                                    services.featureDataProvider, services.seasonPassConfig, services.livesConfig);
}

// Like the main and reminder views, the intro can be sent to another presenter; a null argument
// falls back to the factory's own.
std::shared_ptr<ISeasonPassIntroViewController> SeasonPassViewControllersFactory::CreateIntroViewController(std::shared_ptr<OmbrelUI::IViewPresenter> presenter) {
    std::shared_ptr<ISeasonPassIntroView> view = services.assetFactory->CreateAndShowSeasonPassIntroView();
    if (!view) return nullptr;
    return std::make_shared<SeasonPassIntroViewController>(services.activation, presenter ? presenter : services.viewPresenter, std::move(view));
}

}  // namespace VantrelModules::SeasonPass
