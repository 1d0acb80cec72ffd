/*
 * Dresses the season's main view for one game: the reward bubble that opens over a stage's reward,
 * the badges, icons or chest of each reward element, the column dividers, the tutorial's focus
 * panels and the countdown's place. Every Awake looks its parts up by name, and the code after it
 * tolerates missing ones. An element must be initialized before its rewards are configured, since
 * the category and reward data stored first decide what is shown. Work that spans frames runs in
 * coroutines that hold handles instead of raw pointers, so a component may be destroyed while one
 * is suspended.
 */
#include "game/seasonpass/views/extensions/SeasonPassMainViewExtensions.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/panels/UIListPanelBase.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace Fablewick::SeasonPass {

namespace parts = widgets::template_parts;

namespace {

// Layout parts are optional, so a missing object is passed over here and callers need no check of
// their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A curve without length falls back to the default duration. With a duration of zero the loop in
// Scale would be skipped and the bubble would jump straight to its end size.
float DurationOf(const engine::AnimationCurve& curve) {
    return curve.Duration() > 0.0f ? curve.Duration() : SeasonPassRewardBubble::kDefaultDuration;
}

}  // namespace

// ---- Reward bubble

void SeasonPassRewardBubble::Awake() {
    if (engine::GameObject* pivot = parts::Child(*this, "AnimationScalePivot")) parts::FillIn(animationScalePivot, pivot->transform());
    // The grid may stand under the pivot, so that it scales with the bubble.
    parts::FillIn(rewardGrid, parts::ChildComponent<::rewards::SagaRewardGrid>(*this, "RewardGrid"));
    // The second place the grid may stand in, tried after the direct child.
    parts::FillIn(rewardGrid, parts::ChildComponent<::rewards::SagaRewardGrid>(*this, "AnimationScalePivot/RewardGrid"));
    if (rewardGrid && !rewardGrid->itemArea)
        parts::FillIn(rewardGrid->itemArea, parts::ChildComponent<OmbrelUI::UIGridLayout>(*rewardGrid, "ItemArea"));
}

// Prepares a closed bubble: the grid is filled and the root object is active, but the pivot that
// carries the scaling stays hidden until SetVisible(true). Only the item id and amount reach the
// grid; a reward's special item id is not passed on.
void SeasonPassRewardBubble::Initialize(const std::vector<SP::SeasonPassItemRewardData>& rewards) {
    shown.clear();
    for (const auto& reward : rewards) shown.push_back({reward.ItemId, reward.Amount});
    if (rewardGrid) {
        rewardGrid->Clear();
        rewardGrid->Initialize(shown, false);
    }
    gameObject()->SetActive(true);
    if (animationScalePivot) animationScalePivot->gameObject()->SetActive(false);
}

// Asking for the state the bubble already has does nothing, so repeated calls do not restart the
// animation. Without a pivot the flag still changes, and Visible can be relied on even though
// nothing is drawn.
void SeasonPassRewardBubble::SetVisible(bool value) {
    if (value == visible) return;
    // The animation cut short lands where it was going before the new one starts.
    if (animating) Finish();
    // Finish reads the visible flag to find its target, so it has to run before the flag is
    // changed below. The old fiber has to end as well, or two of them would write the pivot's
    // scale in turn.
    fiber.Terminate();
    visible = value;
    if (!animationScalePivot) return;
    if (visible) {
        ++scaleInsStarted;
        animationScalePivot->gameObject()->SetActive(true);
    }
    animating = true;
    // A handle is passed because the fiber may outlive the component. Opening scales from 0 to 1
    // and closing from 1 to 0, each with its own curve.
    fiber.Start(Scale(engine::Ref<SeasonPassRewardBubble>(this), visible ? 0.0f : 1.0f, visible ? 1.0f : 0.0f, visible ? scaleInCurve : scaleOutCurve));
}

// Lands exactly on the end state for the current flag: scale 1 when visible, or scale 0 with the
// pivot switched off. It serves both an animation that ran out and one cut short by SetVisible.
void SeasonPassRewardBubble::Finish() {
    animating = false;
    if (!animationScalePivot) return;
    const float target = visible ? 1.0f : 0.0f;
    animationScalePivot->SetLocalScale({target, target, target});
    if (!visible) animationScalePivot->gameObject()->SetActive(false);
}

// Closes without scaling out. The flag is cleared as well, so the next SetVisible(true) counts as
// a change and animates. Unlike Finish, this leaves the hidden pivot at full scale.
void SeasonPassRewardBubble::HideAtOnce() {
    visible = false;
    animating = false;
    fiber.Terminate();
    if (!animationScalePivot) return;
    animationScalePivot->gameObject()->SetActive(false);
    animationScalePivot->SetLocalScale({1.0f, 1.0f, 1.0f});
}

Fibers::Coroutine SeasonPassRewardBubble::Scale(engine::Ref<SeasonPassRewardBubble> self, float from, float to, engine::AnimationCurve curve) {
    const float duration = DurationOf(curve);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Fetched anew on every pass, because the bubble or its pivot may have been destroyed
        // during the yield; a raw pointer kept across it could dangle.
        SeasonPassRewardBubble* bubble = self.Get();
        if (!bubble || !bubble->animationScalePivot) co_return;
        const float t = elapsed / duration;
        // A real curve is read at the elapsed seconds, not at the 0 to 1 fraction; without one the
        // fraction itself gives a linear move. Closing without a curve over 0.4 seconds, at 0.1
        // seconds: t is 0.25, so the scale is 1 + (0 - 1) * 0.25 = 0.75.
        const float eased = curve.Duration() > 0.0f ? curve.Evaluate(elapsed) : t;
        const float scale = from + (to - from) * eased;
        bubble->animationScalePivot->SetLocalScale({scale, scale, scale});
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    // The loop stops before it draws the end value, since the last step usually overshoots the
    // duration. Finish sets the exact target and clears the animating flag.
    if (SeasonPassRewardBubble* bubble = self.Get()) bubble->Finish();
}

// ---- Reward element

void SeasonPassMainViewRewardElementExtension::Awake() {
    // A part stands under the element or under its reward pivot: there it hides with the pivot
    // when the column shows no rewards.
    for (const char* under : {"", "Reward/"}) {
        // The prefix makes each name be tried twice, for instance "LockIcon" and then
        // "Reward/LockIcon".
        const std::string at(under);
        parts::FillIn(freeRewardBadge, parts::Child(*this, at + "FreeRewardBadge"));
        parts::FillIn(premiumRewardBadge, parts::Child(*this, at + "PremiumRewardBadge"));
        parts::FillIn(lockIcon, parts::Child(*this, at + "LockIcon"));
        parts::FillIn(lockSkeletonAnimation, parts::ChildComponent<effects::SkeletonAnimation>(*this, at + "LockIcon"));
        parts::FillIn(singleRewardPivot, parts::Child(*this, at + "SingleReward"));
        parts::FillIn(rewardIcon, parts::ChildComponent<OmbrelUI::UISprite>(*this, at + "SingleReward/RewardIcon"));
        parts::FillIn(rewardAmount, parts::ChildComponent<OmbrelUI::UILabel>(*this, at + "SingleReward/RewardAmount"));
        parts::FillIn(singleItemRewardIcon, parts::ChildComponent<OmbrelUI::UISprite>(*this, at + "SingleReward/SingleItemRewardIcon"));
        parts::FillIn(seasonPassRewardsPreview, parts::Child(*this, at + "RewardsPreview"));
        parts::FillIn(multipleRewardsPivot, parts::Child(*this, at + "MultipleRewards"));
        parts::FillIn(chestView, parts::ChildComponent<SP::SeasonPassChestView>(*this, at + "MultipleRewards/Chest"));
        parts::FillIn(rewardBubble, parts::ChildComponent<SeasonPassRewardBubble>(*this, at + "RewardBubble"));
    }
}

// Returns a reference into the stored properties, so it holds only until the next Initialize
// replaces them.
const std::vector<SP::SeasonPassItemRewardData>& SeasonPassMainViewRewardElementExtension::CategoryRewards() const {
    return category == SP::SeasonPassRewardsCategoryEnum::Free ? properties.Rewards.FreeRewards : properties.Rewards.PremiumRewards;
}

void SeasonPassMainViewRewardElementExtension::Initialize(const SP::SeasonPassMainViewRewardProperties& rewardProperties,
                                                          SP::SeasonPassRewardsCategoryEnum categoryEnum) {
    // The properties and the category come first because CategoryRewards, called for the bubble at
    // the end, reads both.
    properties = rewardProperties;
    category = categoryEnum;
    const bool free = category == SP::SeasonPassRewardsCategoryEnum::Free;
    SetActive(freeRewardBadge, free);
    SetActive(premiumRewardBadge, !free);
    // ConfigureRewards turns the preview on for a special item but never off, so an element that
    // is used again relies on this reset.
    SetActive(seasonPassRewardsPreview, false);
    alreadyClaimed = free ? properties.AlreadyClaimedFreeReward : properties.AlreadyClaimedPremiumReward;
    if (lockSkeletonAnimation && lockSkeletonAnimation->gameObject()->activeInHierarchy())
        if (engine::AnimationState* state = lockSkeletonAnimation->AnimationState()) state->SetAnimation(0, idleAnimation, true);
    if (rewardBubble) rewardBubble->Initialize(CategoryRewards());
}

void SeasonPassMainViewRewardElementExtension::ToggleToolTip(bool val) {
    if (rewardBubble) rewardBubble->SetVisible(val);
}

bool SeasonPassMainViewRewardElementExtension::IsTooltipActive() { return rewardBubble && rewardBubble->Visible(); }

// Chooses between three looks by the number of rewards in the element's category: nothing at all,
// a single reward, or a chest for two or more. It must follow Initialize, which switches a badge
// on that the empty case has to take away again. The helper is kept as a plain pointer and is not
// owned; with null the icons and amount text stay as they were.
void SeasonPassMainViewRewardElementExtension::ConfigureRewards(widgets::IInventoryDisplayHelper* helper, bool claimable) {
    inventoryDisplayHelper = helper;
    canClaim = claimable;
    const auto& rewards = CategoryRewards();
    if (rewards.empty()) {
        SetActive(freeRewardBadge, false);
        SetActive(premiumRewardBadge, false);
        SetActive(singleRewardPivot, false);
        SetActive(multipleRewardsPivot, false);
        return;
    }
    if (rewards.size() == 1) {
        SetActive(singleRewardPivot, true);
        SetActive(multipleRewardsPivot, false);
        const SP::SeasonPassItemRewardData& reward = rewards.front();
        // A special item is shown by the preview alone. The single reward pivot stays active while
        // its icons and amount are hidden, and the early return skips the sprites and text.
        if (!reward.SpecialItemId.empty()) {
            if (rewardIcon) rewardIcon->gameObject()->SetActive(false);
            if (rewardAmount) rewardAmount->gameObject()->SetActive(false);
            if (singleItemRewardIcon) singleItemRewardIcon->gameObject()->SetActive(false);
            SetActive(seasonPassRewardsPreview, true);
            return;
        }
        // One piece uses its own icon without a number, while larger amounts use the other icon
        // with the formatted quantity. An amount of 1 shows singleItemRewardIcon; an amount of 5
        // shows rewardIcon and rewardAmount.
        const bool one = reward.Amount == 1;
        if (rewardIcon) rewardIcon->gameObject()->SetActive(!one);
        if (rewardAmount) rewardAmount->gameObject()->SetActive(!one);
        if (singleItemRewardIcon) singleItemRewardIcon->gameObject()->SetActive(one);
        if (inventoryDisplayHelper) {
            const economy::InventoryItem item(reward.ItemId);
            if (rewardIcon) inventoryDisplayHelper->SetSpriteForItem(*rewardIcon, item);
            if (singleItemRewardIcon) inventoryDisplayHelper->SetSpriteForItem(*singleItemRewardIcon, item);
            if (rewardAmount) rewardAmount->SetText(inventoryDisplayHelper->GetFormattedQuantity({reward.ItemId, reward.Amount}));
        }
        return;
    }
    SetActive(multipleRewardsPivot, true);
    SetActive(singleRewardPivot, false);
    if (!chestView) return;
    const int tier = category == SP::SeasonPassRewardsCategoryEnum::Free ? properties.Rewards.FreeRewardChest : properties.Rewards.PremiumRewardChest;
    chestView->ToggleChestTier(properties.ChestsData, tier, canClaim);
    // A reward collected before this showing has its chest open from the start; one collected
    // during it is opened by ClaimReward.
    if (alreadyClaimed) chestView->OpenChest();
}

void SeasonPassMainViewRewardElementExtension::ClaimReward() {
    // The chest reacts only while it is on screen. For an element that shows a single reward its
    // pivot is switched off, so a chest beneath that pivot is left alone.
    if (chestView && chestView->gameObject()->activeInHierarchy()) chestView->OpenChest();
}

Fibers::Coroutine SeasonPassMainViewRewardElementExtension::AnimateGoldPassUnlock() {
    // The element may go while the lock plays: only handles are read after the first frame.
    const engine::Ref<engine::GameObject> lock = lockIcon;
    SetActive(lock, true);
    const engine::Ref<effects::SkeletonAnimation> skeleton = lockSkeletonAnimation;
    std::shared_ptr<engine::TrackEntry> entry;
    if (skeleton)
        if (engine::AnimationState* state = skeleton->AnimationState()) entry = state->SetAnimation(0, unlockAnimation, false);
    float elapsed = 0.0f;
    // Without a skeleton, an animation state or a track entry the end is 0: the loop never yields
    // and the lock is hidden in the same step that showed it. Otherwise frame times are summed
    // until the animation's length is reached.
    const float end = entry ? entry->AnimationEnd() : 0.0f;
    while (elapsed < end) {
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    SetActive(lock, false);
}

// ---- Column

void SeasonPassMainViewColumnTemplateExtension::Awake() {
    parts::FillIn(divider, parts::Child(*this, "Divider"));
    if (!seasonPassProgressionBar) seasonPassProgressionBar = parts::ChildComponent<SP::SeasonPassProgressionBar>(*this, "ProgressionBar");
}

void SeasonPassMainViewColumnTemplateExtension::ConfigureRewards(const SP::SeasonPassMainViewRewardProperties& rewardProperties) {
    // Stage 1 has no stage before it to be divided from, so every other stage number shows the
    // divider.
    SetActive(divider, rewardProperties.Rewards.Stage != 1);
}

// ---- Main view

SeasonPassMainViewExtension::SeasonPassMainViewExtension() {
    // These message names must match the ones Awake binds to the buttons on the focus pivots, or
    // the clicks reach no handler.
    OnMessage<OmbrelUI::UIEvent>("FirstRewardFocusClicked", [this](const OmbrelUI::UIEvent&) { FirstRewardFocusClicked(); });
    OnMessage<OmbrelUI::UIEvent>("ProgressBarFocusClicked", [this](const OmbrelUI::UIEvent&) { ProgressBarFocusClicked(); });
}

void SeasonPassMainViewExtension::Awake() {
    // The stage list is the base view's own.
    parts::FillIn(listPanel, parts::ChildComponent<OmbrelUI::UIListPanelBase>(*this, "ListPanel"));
    parts::FillIn(listPanel, parts::ChildComponent<OmbrelUI::UIListPanelBase>(*this, "ScrollContainer"));
    // Panels already assigned win; the children are collected only when the list is empty.
    if (tutorialFocusPanels.empty())
        if (engine::GameObject* panels = parts::Child(*this, "TutorialFocusPanels"))
            for (int i = 0; i < panels->transform()->childCount(); ++i) tutorialFocusPanels.emplace_back(panels->transform()->GetChild(i)->gameObject());
    // A pivot may be one of the focus panels itself, shown and hidden with them.
    for (const char* under : {"", "TutorialFocusPanels/"}) {
        const std::string at(under);
        if (engine::GameObject* pivot = parts::Child(*this, at + "FocusOnFirstReward")) parts::FillIn(focusOnFirstRewardPivot, pivot->transform());
        if (engine::GameObject* pivot = parts::Child(*this, at + "FocusOnProgressBar")) parts::FillIn(focusOnProgressBarPivot, pivot->transform());
    }
    if (focusOnFirstRewardPivot) parts::Bind(focusOnFirstRewardPivot->gameObject()->GetComponent<OmbrelUI::UIButton>(), gameObject(), "FirstRewardFocusClicked");
    if (focusOnProgressBarPivot) parts::Bind(focusOnProgressBarPivot->gameObject()->GetComponent<OmbrelUI::UIButton>(), gameObject(), "ProgressBarFocusClicked");
    parts::FillIn(tutorialListener, parts::ChildComponent<SP::SeasonPassTutorialListener>(*this, "TutorialListener"));
    if (engine::GameObject* t = parts::Child(*this, "Timer")) parts::FillIn(timer, t->transform());
    if (engine::GameObject* t = parts::Child(*this, "PurchasedPassTimerPosition")) parts::FillIn(purchasedPassTimerPosition, t->transform());
    if (engine::GameObject* t = parts::Child(*this, "NonPurchasedPassTimerPosition")) parts::FillIn(nonPurchasedPassTimerPosition, t->transform());
    // Reported once the parts are found: the controller places the countdown at this moment.
    LifecycleBroadcaster::Awake();
}

void SeasonPassMainViewExtension::OnDisable() {
    // Ending the fiber runs the watch's exit action, which hides the panels.
    fiber.Terminate();
    LifecycleBroadcaster::OnDisable();
}

void SeasonPassMainViewExtension::UpdateVisuals() {
    // Ending a running watch also runs its exit action, which clears the setup flag and hides the
    // panels, so the new watch starts from a known state. A watch ends with its tutorial, and a
    // later tutorial is noticed only after another call here.
    fiber.Terminate();
    fiber.Start(Watch(engine::Ref<SeasonPassMainViewExtension>(this)));
}

void SeasonPassMainViewExtension::HidePanels() {
    for (const auto& panel : tutorialFocusPanels) SetActive(panel, false);
}

namespace {

// The target's local scale and x and y; the pivot keeps its own z.
void PlaceOn(engine::Transform* pivot, const engine::Transform* target) {
    if (!pivot || !target) return;
    pivot->SetLocalScale(target->localScale());
    const engine::Vector3 at = target->position();
    pivot->SetPosition({at.x, at.y, pivot->position().z});
}

}  // namespace

// Runs once for each tutorial: the flag is set before anything can return early, so a list without
// columns at this moment is not tried again on the next frame.
void SeasonPassMainViewExtension::SetUpFocus() {
    isTutorialSetup = true;
    for (const auto& panel : tutorialFocusPanels) SetActive(panel, true);
    engine::Transform* root = listPanel ? listPanel->ScrollRoot() : nullptr;
    if (!root) return;
    // The first child is the header column, so child 1 belongs to the first stage and child 2 to
    // the second. The reward focus uses the former and the progress bar focus the latter; each is
    // skipped when the list is too short.
    if (root->childCount() > 1)
        if (auto* column = root->GetChild(1)->gameObject()->GetComponent<SP::SeasonPassMainViewColumnTemplate>()) {
            focusedReward = column->FreePassReward();
            if (focusedReward) PlaceOn(focusOnFirstRewardPivot.Get(), focusedReward->transform());
        }
    if (root->childCount() > 2)
        if (auto* extension = root->GetChild(2)->gameObject()->GetComponent<SeasonPassMainViewColumnTemplateExtension>()) {
            // The cast yields null when the column's bar is of another kind; the pivot is then not
            // moved and clicks on it do nothing.
            focusedBar = dynamic_cast<SP::SeasonPassProgressionBar*>(extension->seasonPassProgressionBar.Get());
            if (focusedBar) PlaceOn(focusOnProgressBarPivot.Get(), focusedBar->transform());
        }
}

Fibers::Coroutine SeasonPassMainViewExtension::Watch(engine::Ref<SeasonPassMainViewExtension> self) {
    // The exit action holds a handle because it can run while the view is being torn down. It is
    // registered before the watch changes anything, so wherever the fiber ends the panels are put
    // away.
    Fibers::OnExitHandler clear = [self] {
        if (SeasonPassMainViewExtension* live = self.Get()) {
            live->isTutorialSetup = false;
            live->HidePanels();
        }
    };
    co_yield Fibers::Fiber::OnExit(std::move(clear));
    if (SeasonPassMainViewExtension* live = self.Get()) live->HidePanels();
    while (true) {
        SeasonPassMainViewExtension* live = self.Get();
        if (!live) co_return;
        // Checked every frame. The start of a tutorial sets the focus up once, and its end
        // finishes the coroutine, leaving the cleaning up to the exit action. Without a listener
        // no tutorial ever counts as running.
        const bool running = live->tutorialListener && live->tutorialListener->IsRunningTutorial;
        if (running && !live->isTutorialSetup) live->SetUpFocus();
        else if (!running && live->isTutorialSetup) co_return;
        co_yield nullptr;
    }
}

void SeasonPassMainViewExtension::FirstRewardFocusClicked() {
    // The focus button stands in for the real reward element, so its click is forwarded there. The
    // handle is empty until SetUpFocus has found a column, and the click is then ignored.
    if (focusedReward) focusedReward->ClaimReward();
}

void SeasonPassMainViewExtension::ProgressBarFocusClicked() {
    if (focusedBar) focusedBar->TriggerProgressBarClicked();
}

SeasonPassMainViewExtensionController::SeasonPassMainViewExtensionController(std::shared_ptr<SP::ISeasonPassProgression> progression)
    : ComponentLifecycleHandler(widgets::InitializationTiming::Created), progression(std::move(progression)) {}

// Places the countdown according to whether the pass is owned at the moment of the call. It relies
// on the view's Awake having found the timer and both positions; if the timer or the chosen
// position is missing, the countdown stays where the layout put it.
void SeasonPassMainViewExtensionController::InitializeComponent(SeasonPassMainViewExtension* component) {
    engine::Transform* position =
        progression->HasPurchasedSeasonPass() ? component->purchasedPassTimerPosition.Get() : component->nonPurchasedPassTimerPosition.Get();
    if (component->timer && position) component->timer->SetPosition(position->position());
}

void RegisterSeasonPassMainViewExtensionComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SeasonPassMainViewExtension>();
    registry.Describe<SeasonPassRewardBubble>();
    registry.Describe<SeasonPassMainViewRewardElementExtension>();
    registry.Describe<SeasonPassMainViewColumnTemplateExtension>();
}

}  // namespace Fablewick::SeasonPass
