// The group goals of the group leaderboard: a bar of the stars the whole group has collected, cut
// into one equal segment per goal, and above it one marker per goal with its stars and a bubble of
// its items. Each display fills the bar up to the group's progress and claims, one after another,
// every goal reached but not yet claimed; the game's extension presents each claimed goal's items.
//
// Template parts, when not set on the template: the bar "ProgressBar" (its fill "Fill"), the
// markers "Goal0", "Goal1", ... in goal order (each with the label "Value", the bubble host
// "Bubble" and a present button whose int payload is the goal's index); a bubble's "Rewards"
// parent; the game's bubble sprite "BubbleSprite", an item's "Icon" and "Amount".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/tournaments/star/feature/StarTournamentData.h"
#include "game/tournaments/star/results/Rewards.h"

namespace engine {
class ComponentRegistry;
}
namespace economy {
class IInventoryManager;
}
namespace OmbrelUI {
class UIFilledSprite;
class UIInstantiator;
class UILabel;
class UISprite;
struct UIEvent;
}  // namespace OmbrelUI

namespace VantrelModules::StarTournament {

class IStarTournamentRecordSave;

// The group goals whose claim also grants the goal's items and writes the record, in one step:
// a display cut short (the view closed, the game killed) between a claim and its present keeps
// the items with the claim. The present that follows only shows them.
class ClaimingGroupRewards final : public IGroupRewards {
public:
    static constexpr const char* kInventoryTag = "StarTournamentGroupReward";
    // std::invalid_argument without the goals or the inventory; the save may be none.
    ClaimingGroupRewards(std::shared_ptr<IGroupRewards> goals, std::shared_ptr<economy::IInventoryManager> inventory,
                         std::shared_ptr<IStarTournamentRecordSave> save);

    std::int32_t GroupStars() override { return goals->GroupStars(); }
    std::int32_t ClaimedRewards() override { return goals->ClaimedRewards(); }
    bool AreGroupRewardsEnabled() override { return goals->AreGroupRewardsEnabled(); }
    std::int32_t GetNumberOfRewards() override { return goals->GetNumberOfRewards(); }
    bool IsRewardUnlocked(std::int32_t goalIndex) override { return goals->IsRewardUnlocked(goalIndex); }
    bool AreAllRewardsUnlocked() override { return goals->AreAllRewardsUnlocked(); }
    bool AreAllRewardsClaimed() override { return goals->AreAllRewardsClaimed(); }
    bool IsAnyRewardUnclaimed() override { return goals->IsAnyRewardUnclaimed(); }
    std::int32_t GetTotalRequiredStars() override { return goals->GetTotalRequiredStars(); }
    // Counts the next goal claimed, grants its items and saves; nothing for a goal not yet reached
    // or past the last one, so a goal is never granted twice.
    void ClaimReward() override;
    void SetResults(std::shared_ptr<IResults> results) override { goals->SetResults(std::move(results)); }
    std::optional<GroupRewardInfo> GetRewardInfo(std::int32_t goalIndex) override { return goals->GetRewardInfo(goalIndex); }

private:
    std::shared_ptr<IGroupRewards> goals;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<IStarTournamentRecordSave> save;
};

class IStarTournamentRewardBubbleExtension {
public:
    virtual ~IStarTournamentRewardBubbleExtension() = default;
    virtual void Initialize(int numberOfRewards, float itemSize) = 0;
};
class IStarTournamentRewardBubbleItemExtension {
public:
    virtual ~IStarTournamentRewardBubbleItemExtension() = default;
    virtual void Initialize(const game::ItemAmount& itemAmount) = 0;
};
class IStarTournamentGroupRewardsProgressBarExtension {
public:
    virtual ~IStarTournamentGroupRewardsProgressBarExtension() = default;
    // Ends once the goal's items have been presented.
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewards(std::vector<game::ItemAmount> rewards, int goalIndex) = 0;
};

class StarTournamentRewardBubbleItem : public widgets::ExtensibleVisual<IStarTournamentRewardBubbleItemExtension> {
public:
    static constexpr std::string_view ClassName = "StarTournamentRewardBubbleItem";
    void Initialize(const game::ItemAmount& itemAmount);
};

// Shown when created; a change of IsShowingReward pops it in or out on its own fiber.
class StarTournamentRewardBubble : public widgets::ExtensibleVisual<IStarTournamentRewardBubbleExtension> {
public:
    static constexpr std::string_view ClassName = "StarTournamentRewardBubble";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    engine::Ref<engine::GameObject> rewardsParent;
    std::string rewardItemTemplate = "StarTournament/StarTournamentRewardBubbleItem";
    float itemSize = 80.0f;
    engine::AnimationCurve rewardPopInCurve, rewardHideCurve;
    float rewardAnimationDuration = 0.4f;

    void Init(const std::vector<game::ItemAmount>& items);
    bool IsShowingReward() const { return isShowingReward; }
    void SetIsShowingReward(bool showing);
    // The items placed, for tests and tools.
    std::vector<StarTournamentRewardBubbleItem*> Items() const;

protected:
    void Awake() override;
    void OnDestroy() override { animationFiber.Terminate(); }

private:
    static Fibers::Coroutine Show(engine::Ref<StarTournamentRewardBubble> self);
    static Fibers::Coroutine Hide(engine::Ref<StarTournamentRewardBubble> self);
    Fibers::Fiber animationFiber;
    bool isShowingReward = true;
    std::vector<engine::Ref<StarTournamentRewardBubbleItem>> items;
};

// One goal's marker: its stars and its bubble.
struct StarTournamentGroupGoalElement {
    engine::Ref<OmbrelUI::UIInstantiator> rewardBubbleInstantiator;
    engine::Ref<OmbrelUI::UILabel> goalValue;

    void Initialize(const GroupRewardInfo& rewardInfo);
    void SetGoal(int requiredStars);
    void SetRewardBubble(const std::vector<game::ItemAmount>& rewards);
    StarTournamentRewardBubble* RewardBubble() const;
    bool IsShowingReward() const;
    void SetIsShowingReward(bool showing);
};

class StarTournamentGroupRewardsProgressBar : public widgets::ExtensibleVisual<IStarTournamentGroupRewardsProgressBarExtension> {
public:
    static constexpr std::string_view ClassName = "StarTournamentGroupRewardsProgressBar";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    float fillBarAnimationDuration = 1.0f;
    engine::Ref<OmbrelUI::UIFilledSprite> fillBar;

    void Initialize(std::shared_ptr<IGroupRewards> groupRewards) { this->groupRewards = std::move(groupRewards); }
    // Lifetime: the bar outlives the coroutine (the widget runs it on its own fiber, ended with it).
    [[nodiscard]] Fibers::Coroutine UpdateBar();
    float Fill() const;

    // The fill towards the next goal after `claimed` goals, a share of one segment.
    static float FillTowardsNextGoal(IGroupRewards& groupRewards, int claimed);

protected:
    void Awake() override;

private:
    Fibers::Coroutine FillBar(float from, float to);
    void SetFill(float value);
    std::shared_ptr<IGroupRewards> groupRewards;
};

class StarTournamentGroupRewardsWidget : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "StarTournamentGroupRewardsWidget";
    StarTournamentGroupRewardsWidget();
    std::vector<StarTournamentGroupGoalElement> groupGoals;
    engine::Ref<StarTournamentGroupRewardsProgressBar> progressBar;

    void Initialize(std::shared_ptr<IGroupRewards> groupRewards);
    // Nothing while group rewards are off; a display still running is ended first.
    void ShowGroupRewards();
    // A goal's present button, with the goal's index as the payload.
    void OnPresentClicked(const OmbrelUI::UIEvent& e);
    void PresentClicked(int goalIndex);
    bool DisplayRunning() const { return !animationFiber.IsTerminated(); }

protected:
    void Awake() override;
    void OnDestroy() override { animationFiber.Terminate(); }

private:
    Fibers::Fiber animationFiber;
    std::shared_ptr<IGroupRewards> groupRewards;
};

// The game's bubble: grows on one side by one item's size per item past the first.
class StarTournamentRewardBubbleExtension : public engine::Behaviour, public IStarTournamentRewardBubbleExtension {
public:
    static constexpr std::string_view ClassName = "StarTournamentRewardBubbleExtension";
    engine::Ref<OmbrelUI::UISprite> bubbleSprite;
    engine::Vector2 bubbleInitialSize{};
    void Initialize(int numberOfRewards, float itemSize) override;

protected:
    void Awake() override;
};

// The item's icon and its formatted amount, from the inventory's metadata.
class StarTournamentRewardBubbleItemExtension : public engine::Behaviour, public IStarTournamentRewardBubbleItemExtension {
public:
    static constexpr std::string_view ClassName = "StarTournamentRewardBubbleItemExtension";
    engine::Ref<OmbrelUI::UILabel> amountLabel;
    engine::Ref<OmbrelUI::UISprite> itemSprite;
    void Initialize(const game::ItemAmount& itemAmount) override;

protected:
    void Awake() override;
};

// Presents each claimed goal's items (granted with the claim) as a bronze present.
class StarTournamentGroupRewardsProgressBarExtension : public engine::Behaviour, public IStarTournamentGroupRewardsProgressBarExtension {
public:
    static constexpr std::string_view ClassName = "StarTournamentGroupRewardsProgressBarExtension";
    Fibers::Coroutine AnimateRewards(std::vector<game::ItemAmount> rewards, int goalIndex) override;
};

}  // namespace VantrelModules::StarTournament
