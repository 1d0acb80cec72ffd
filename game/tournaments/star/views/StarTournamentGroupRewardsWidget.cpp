/*
 * Shows a group's star goals as a segmented bar with a reward bubble at each goal, and claims the
 * goals reached while the bar fills. The widget takes one IGroupRewards model, shares it with the
 * bar, fills the goal markers from it and starts the bar's UpdateBar in a fiber. UpdateBar claims
 * each unlocked goal, fills its segment, waits for the present and ends part of the way to the
 * next goal. ClaimingGroupRewards wraps such a model so that a claim also adds the items to the
 * inventory. Initialize has to come before ShowGroupRewards, which does nothing without a model.
 */
#include "game/tournaments/star/views/StarTournamentGroupRewardsWidget.h"

#include <algorithm>
#include <any>
#include <stdexcept>
#include <utility>

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/tournaments/star/views/StarTournamentViewPorts.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::StarTournament {

namespace tp = widgets::template_parts;
using Localization::L;

// ---- Claims that grant

ClaimingGroupRewards::ClaimingGroupRewards(std::shared_ptr<IGroupRewards> goals, std::shared_ptr<economy::IInventoryManager> inventory,
                                           std::shared_ptr<IStarTournamentRecordSave> save)
    : goals(std::move(goals)), inventory(std::move(inventory)), save(std::move(save)) {
    // Tested through this-> because the parameters of the same name have already been moved from.
    // The save is not tested, as ClaimReward can do without one.
    if (!this->goals) throw std::invalid_argument("goals");
    if (!this->inventory) throw std::invalid_argument("inventory");
}

// Claims one goal per call, the first unclaimed one: with 2 goals claimed, index 2 is the third
// goal. A negative claimed count is read as 0. When there is no such goal, or it is still locked,
// nothing is claimed, added or saved.
void ClaimingGroupRewards::ClaimReward() {
    const std::int32_t next = std::max(goals->ClaimedRewards(), 0);
    const std::optional<GroupRewardInfo> goal = goals->GetRewardInfo(next);
    if (!goal || !goals->IsRewardUnlocked(next)) return;
    // The goal was looked up before this call, since claiming moves the count that selects it. The
    // save comes last so that it follows both the claim and all the added items.
    goals->ClaimReward();
    for (const game::ItemAmount& item : goal->Rewards) inventory->Add(economy::InventoryItem(item.ItemId), item.Amount, std::string(kInventoryTag));
    if (save) save->Save();
}

// ---- Bubble items and bubbles

void StarTournamentRewardBubbleItem::Initialize(const game::ItemAmount& itemAmount) {
    if (IStarTournamentRewardBubbleItemExtension* extension = Extension()) extension->Initialize(itemAmount);
}

void StarTournamentRewardBubble::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "rewardItemTemplate", &StarTournamentRewardBubble::rewardItemTemplate);
    registry.RegisterField(className, "itemSize", &StarTournamentRewardBubble::itemSize);
    registry.RegisterField(className, "rewardAnimationDuration", &StarTournamentRewardBubble::rewardAnimationDuration);
}

void StarTournamentRewardBubble::Awake() {
    if (!rewardsParent) rewardsParent = tp::Child(*this, "Rewards");
}

// Rebuilds the bubble's contents for a list of rewards, one template instance per reward. An empty
// list leaves the bubble without items.
void StarTournamentRewardBubble::Init(const std::vector<game::ItemAmount>& rewards) {
    // A new display re-initialises the goals: the items of the last one go first.
    for (const auto& item : items)
        if (StarTournamentRewardBubbleItem* old = item.Get()) engine::Object::Destroy(old->gameObject());
    items.clear();
    if (IStarTournamentRewardBubbleExtension* extension = Extension()) extension->Initialize(static_cast<int>(rewards.size()), itemSize);
    // Falls back to the bubble's own object when no "Rewards" child was wired or found.
    engine::GameObject* parent = rewardsParent ? rewardsParent.Get() : gameObject();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        engine::GameObject* instance = engine::Engine::Current().Instantiate(rewardItemTemplate, parent->transform());
        if (!instance) continue;
        auto* item = instance->GetComponent<StarTournamentRewardBubbleItem>();
        if (!item) item = instance->GetComponentInChildren<StarTournamentRewardBubbleItem>(true);
        instance->SetLayerRecursively(gameObject()->layer());
        const engine::Vector3 at = instance->transform()->localPosition();
        // Each item moves left from the template's own position by its index: with itemSize 40 and
        // a template at x 0, three items stand at 0, -40 and -80. The index also counts an
        // instance that could not be created, so the later ones keep their places.
        instance->transform()->SetLocalPosition(engine::Vector3(at.x - itemSize * static_cast<float>(i), at.y, at.z));
        if (!item) continue;
        item->Initialize(rewards[i]);
        items.emplace_back(item);
    }
}

// Leaves out items whose object has been destroyed since Init, so the result can be shorter than
// the reward list.
std::vector<StarTournamentRewardBubbleItem*> StarTournamentRewardBubble::Items() const {
    std::vector<StarTournamentRewardBubbleItem*> placed;
    for (const auto& item : items)
        if (StarTournamentRewardBubbleItem* live = item.Get()) placed.push_back(live);
    return placed;
}

// The flag changes at once, before the animation has run, so IsShowingReward tells what was last
// asked for and not what is on screen yet. A repeated request returns early and does not restart a
// running animation; an opposite one ends it first, so Show and Hide never scale the bubble
// together.
void StarTournamentRewardBubble::SetIsShowingReward(bool showing) {
    if (showing == isShowingReward) return;
    isShowingReward = showing;
    animationFiber.Terminate();
    engine::Ref<StarTournamentRewardBubble> self(this);
    animationFiber.Start(showing ? Show(self) : Hide(self));
}

Fibers::Coroutine StarTournamentRewardBubble::Show(engine::Ref<StarTournamentRewardBubble> self) {
    if (!self) co_return;
    self->gameObject()->SetActive(true);
    // Growth starts at the present scale, not at zero, so a bubble reopened halfway through Hide
    // goes on from the size it had.
    auto grow = Fibers::FiberAnimation::ScaleTransform(self->transform(), self->transform()->localScale(), engine::Vector3(1, 1, 1),
                                                       self->rewardPopInCurve, self->rewardAnimationDuration);
    co_yield std::move(grow);
}

Fibers::Coroutine StarTournamentRewardBubble::Hide(engine::Ref<StarTournamentRewardBubble> self) {
    if (!self) co_return;
    auto shrink = Fibers::FiberAnimation::ScaleTransform(self->transform(), self->transform()->localScale(), engine::Vector3(0, 0, 0),
                                                         self->rewardHideCurve, self->rewardAnimationDuration);
    co_yield std::move(shrink);
    // Switched off only after the shrink has been seen. The reference is tested again because the
    // bubble may have been destroyed during the wait.
    if (self) self->gameObject()->SetActive(false);
}

// ---- Goal markers

void StarTournamentGroupGoalElement::Initialize(const GroupRewardInfo& rewardInfo) {
    SetGoal(rewardInfo.RequiredStars);
    SetRewardBubble(rewardInfo.Rewards);
    // Closes the bubble at once, without waiting for a shrink. The call after it brings the
    // showing flag into line, so that the next press on the present opens the bubble.
    if (StarTournamentRewardBubble* bubble = RewardBubble()) bubble->gameObject()->SetActive(false);
    SetIsShowingReward(false);
}

void StarTournamentGroupGoalElement::SetGoal(int requiredStars) { tp::SetText(goalValue, std::to_string(requiredStars)); }

void StarTournamentGroupGoalElement::SetRewardBubble(const std::vector<game::ItemAmount>& rewards) {
    if (StarTournamentRewardBubble* bubble = RewardBubble()) bubble->Init(rewards);
}

// Looks the bubble up afresh at each call, first on the instantiator's instance and then among its
// children. It gives null when the marker has no instantiator or no instance yet, which the
// callers test for.
StarTournamentRewardBubble* StarTournamentGroupGoalElement::RewardBubble() const {
    const OmbrelUI::UIInstantiator* host = rewardBubbleInstantiator.Get();
    engine::GameObject* instance = host ? host->GetInstance() : nullptr;
    if (!instance) return nullptr;
    if (auto* bubble = instance->GetComponent<StarTournamentRewardBubble>()) return bubble;
    return instance->GetComponentInChildren<StarTournamentRewardBubble>(true);
}

bool StarTournamentGroupGoalElement::IsShowingReward() const {
    const StarTournamentRewardBubble* bubble = RewardBubble();
    return bubble && bubble->IsShowingReward();
}

void StarTournamentGroupGoalElement::SetIsShowingReward(bool showing) {
    if (StarTournamentRewardBubble* bubble = RewardBubble()) bubble->SetIsShowingReward(showing);
}

// ---- Progress bar

void StarTournamentGroupRewardsProgressBar::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "fillBarAnimationDuration", &StarTournamentGroupRewardsProgressBar::fillBarAnimationDuration);
}

void StarTournamentGroupRewardsProgressBar::Awake() { tp::FillIn(fillBar, tp::ChildComponent<OmbrelUI::UIFilledSprite>(*this, "Fill")); }

float StarTournamentGroupRewardsProgressBar::Fill() const { return fillBar ? fillBar->fillAmount() : 0.0f; }

void StarTournamentGroupRewardsProgressBar::SetFill(float value) {
    if (OmbrelUI::UIFilledSprite* fill = fillBar.Get()) fill->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

// Gives the share of the whole bar to add beyond the claimed goals, between 0 and one segment.
// With goals at 50, 100, 200 and 400, 3 claimed and 300 stars, previous is 200 and next is 400;
// half of that span is done, so the result is 0.5 * 0.25 = 0.125.
float StarTournamentGroupRewardsProgressBar::FillTowardsNextGoal(IGroupRewards& model, int claimed) {
    const int count = model.GetNumberOfRewards();
    if (count <= 0 || model.AreAllRewardsUnlocked()) return 0.0f;
    const float segment = 1.0f / static_cast<float>(count);
    const auto goalAt = [&model](int index) { return model.GetRewardInfo(index).value_or(GroupRewardInfo{}).RequiredStars; };
    // The first goal has none before it, so its span is measured from 0 stars.
    const int previous = claimed > 0 ? goalAt(std::min(claimed, count) - 1) : 0;
    const int next = goalAt(std::min(claimed, count - 1));
    const double stars = model.GroupStars();
    // Goals that do not rise leave no span to share: the segment is full once they are reached.
    if (next <= previous) return stars >= next ? segment : 0.0f;
    // The clamp holds a count below the previous goal at an empty segment and one past the next
    // goal at a full segment.
    const double done = std::clamp((stars - previous) / static_cast<double>(next - previous), 0.0, 1.0);
    return segment * static_cast<float>(done);
}

Fibers::Coroutine StarTournamentGroupRewardsProgressBar::FillBar(float from, float to) {
    SetFill(from);
    // The animation holds a reference to the sprite and tests it at each step, as the sprite may
    // be gone before the fill ends.
    engine::Ref<OmbrelUI::UIFilledSprite> fill = fillBar;
    std::function<void(float)> lerp = [fill, from, to](float t) {
        if (OmbrelUI::UIFilledSprite* sprite = fill.Get()) sprite->SetFillAmount(std::clamp(from + (to - from) * t, 0.0f, 1.0f));
    };
    // The duration is that of a full bar, scaled by the distance: with a setting of 2, a quarter
    // segment takes 0.5. All segments therefore fill at the same speed.
    auto animation = Fibers::FiberAnimation::Animate((to - from) * fillBarAnimationDuration, std::move(lerp));
    co_yield std::move(animation);
}

// Plays the bar from the first unclaimed goal to the current star count. With 4 goals, 1 claimed
// and 3 unlocked, it claims index 1 and fills 0.25 to 0.5, claims index 2 and fills 0.5 to 0.75,
// then adds the part towards the last goal.
Fibers::Coroutine StarTournamentGroupRewardsProgressBar::UpdateBar() {
    // A copy of the pointer keeps this model alive through the yields, even if the bar is given
    // another one meanwhile.
    const std::shared_ptr<IGroupRewards> model = groupRewards;
    if (!model) co_return;
    const int count = model->GetNumberOfRewards();
    if (count <= 0) co_return;
    const float segment = 1.0f / static_cast<float>(count);
    if (model->AreAllRewardsUnlocked() && model->AreAllRewardsClaimed()) {
        SetFill(1.0f);
        co_return;
    }
    if (model->IsAnyRewardUnclaimed()) {
        for (int i = std::max(model->ClaimedRewards(), 0); i < count && model->IsRewardUnlocked(i); ++i) {
            // Read before the claim and kept for the present, which is shown only after the
            // segment has filled.
            const std::vector<game::ItemAmount> items = model->GetRewardInfo(i).value_or(GroupRewardInfo{}).Rewards;
            // Stored (and granted) before anything is shown.
            model->ClaimReward();
            auto segmentFill = FillBar(static_cast<float>(i) * segment, static_cast<float>(i + 1) * segment);
            co_yield std::move(segmentFill);
            if (IStarTournamentGroupRewardsProgressBarExtension* extension = Extension()) {
                auto present = extension->AnimateRewards(items, i);
                co_yield std::move(present);
            }
        }
    }
    // The count is read again because the loop above may have claimed goals. The clamp keeps the
    // start of the last fill within the bar.
    const int claimed = std::clamp(model->ClaimedRewards(), 0, count);
    const float start = static_cast<float>(claimed) * segment;
    auto last = FillBar(start, start + FillTowardsNextGoal(*model, claimed));
    co_yield std::move(last);
}

// ---- Widget

void StarTournamentGroupRewardsWidget::Awake() {
    tp::FillIn(progressBar, tp::ChildComponent<StarTournamentGroupRewardsProgressBar>(*this, "ProgressBar"));
    // Goals already wired are kept as they are. Otherwise markers are collected as Goal0, Goal1
    // and so on up to the first missing number, so a gap in the names hides the markers behind it.
    if (!groupGoals.empty()) return;
    for (int i = 0;; ++i) {
        engine::GameObject* marker = tp::Child(*this, "Goal" + std::to_string(i));
        if (!marker) break;
        StarTournamentGroupGoalElement goal;
        goal.rewardBubbleInstantiator = tp::ChildComponent<OmbrelUI::UIInstantiator>(*marker->transform(), "Bubble");
        goal.goalValue = tp::ChildComponent<OmbrelUI::UILabel>(*marker->transform(), "Value");
        groupGoals.push_back(goal);
        // A present button that the template left unwired tells the widget its goal's index.
        if (auto* button = tp::ChildComponent<OmbrelUI::UIButton>(*marker->transform(), "PresentButton"); button && !button->receiver) {
            tp::Bind(*marker->transform(), "PresentButton", gameObject(), "OnPresentClicked");
            // A payload of 0 or more set on the template is kept; only a negative one is replaced
            // by the marker's index.
            if (button->PayloadAsInt() < 0) button->SetPayloadAsInt(i);
        }
    }
}

StarTournamentGroupRewardsWidget::StarTournamentGroupRewardsWidget() {
    // The message name has to match the one that Awake binds to the present buttons.
    OnMessage<OmbrelUI::UIEvent>("OnPresentClicked", [this](const OmbrelUI::UIEvent& e) { OnPresentClicked(e); });
}

void StarTournamentGroupRewardsWidget::Initialize(std::shared_ptr<IGroupRewards> model) {
    groupRewards = std::move(model);
    if (StarTournamentGroupRewardsProgressBar* bar = progressBar.Get()) bar->Initialize(groupRewards);
}

void StarTournamentGroupRewardsWidget::ShowGroupRewards() {
    if (!groupRewards || !groupRewards->AreGroupRewardsEnabled()) return;
    // Goals without a marker are not drawn, and markers without a goal are left untouched.
    const int count = std::min(groupRewards->GetNumberOfRewards(), static_cast<int>(groupGoals.size()));
    for (int i = 0; i < count; ++i)
        if (const auto info = groupRewards->GetRewardInfo(i)) groupGoals[static_cast<std::size_t>(i)].Initialize(*info);
    // Ends a run still under way before starting anew. Goals that it had claimed stay claimed, and
    // the new run begins after them, so showing the widget again does not claim them twice.
    animationFiber.Terminate();
    if (StarTournamentGroupRewardsProgressBar* bar = progressBar.Get()) animationFiber.Start(bar->UpdateBar());
}

void StarTournamentGroupRewardsWidget::OnPresentClicked(const OmbrelUI::UIEvent& e) {
    // The pointer form of any_cast gives null instead of throwing, so a payload that is not an int
    // is ignored.
    if (const int* index = std::any_cast<int>(&e.payload)) PresentClicked(*index);
}

// Keeps at most one bubble open: pressing goal 2 while goal 1 is open closes 1 and opens 2, and
// pressing 2 again closes it. An index outside the markers closes them all. The pressed goal's
// state is read before the loop, which changes it.
void StarTournamentGroupRewardsWidget::PresentClicked(int pressed) {
    const bool pressedShowing = pressed >= 0 && pressed < static_cast<int>(groupGoals.size()) && groupGoals[static_cast<std::size_t>(pressed)].IsShowingReward();
    for (std::size_t i = 0; i < groupGoals.size(); ++i) groupGoals[i].SetIsShowingReward(static_cast<int>(i) == pressed && !pressedShowing);
}

// ---- The game's extensions

void StarTournamentRewardBubbleExtension::Awake() {
    tp::FillIn(bubbleSprite, tp::ChildComponent<OmbrelUI::UISprite>(*this, "BubbleSprite"));
    // Taken once, before any resize, as the base to which Initialize adds the growth.
    if (OmbrelUI::UISprite* sprite = bubbleSprite.Get()) bubbleInitialSize = sprite->Size();
}

void StarTournamentRewardBubbleExtension::Initialize(int numberOfRewards, float itemSize) {
    OmbrelUI::UISprite* sprite = bubbleSprite.Get();
    if (!sprite) return;
    // The initial size has room for one item, so only the further ones add to it: 3 rewards with
    // itemSize 40 give 80, while 0 or 1 give 0.
    const float grow = static_cast<float>(std::max(numberOfRewards - 1, 0)) * itemSize;
    sprite->SetSize(engine::Vector2(bubbleInitialSize.x, bubbleInitialSize.y + grow));
    // The size set above grows both ways from the middle: moving by half keeps one edge in place.
    const engine::Vector3 at = sprite->transform()->localPosition();
    sprite->transform()->SetLocalPosition(engine::Vector3(at.x, at.y + grow / 2, at.z));
}

void StarTournamentRewardBubbleItemExtension::Awake() {
    tp::FillIn(amountLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Amount"));
    tp::FillIn(itemSprite, tp::ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
}

// Without an inventory or metadata for the item the icon stays as it was and the label shows the
// plain amount.
void StarTournamentRewardBubbleItemExtension::Initialize(const game::ItemAmount& itemAmount) {
    const std::shared_ptr<economy::IInventoryManager> inventory = StarTournamentViewServices::Current().inventory;
    const auto meta = inventory ? inventory->GetMetaData(economy::InventoryItem(itemAmount.ItemId)) : nullptr;
    if (OmbrelUI::UISprite* sprite = itemSprite.Get(); sprite && meta) sprite->SetSpriteName(meta->iconSpriteName);
    tp::SetText(amountLabel, meta ? meta->FormattedQuantity(itemAmount.Amount) : std::to_string(itemAmount.Amount));
}

// Only shows the items; UpdateBar has claimed the goal before calling this. Without a presents
// service it ends at once and the bar goes on to its next segment.
Fibers::Coroutine StarTournamentGroupRewardsProgressBarExtension::AnimateRewards(std::vector<game::ItemAmount> items, int) {
    const std::shared_ptr<IStarTournamentPresents> presents = StarTournamentViewServices::Current().presents;
    if (!presents) co_return;
    IStarTournamentPresents::Present present{std::move(items), L::Get("Star Tournament"), L::Get("Where there is a way, there are countless paws-ibilities"),
                                             false, rewards::GiftRewardTier::BRONZE, rewards::RewardContainerType::GIFT};
    auto shown = presents->ShowGranted(std::move(present));
    co_yield std::move(shown);
}

}  // namespace VantrelModules::StarTournament
