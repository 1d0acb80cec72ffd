// One quest on the daily quest map: its look (coins, a booster chest or a ticket) in one of four
// displays (completed, available, missed, hidden), the bubble with its rewards, and the cross
// drawn over a missed quest. Its parts are the children its template names.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/dailyquest/model/DailyQuest.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestNodeRules.h"

#include <string>
#include <string_view>

namespace OmbrelUI {
class UISprite;
}
namespace rewards {
class SagaRewardGrid;
}
namespace effects {
class SkeletonAnimation;
}

namespace VantrelModules::DailyQuest {

// Shows its rewards in a bubble over the node; scaled in and out, one animation at a time.
// Parts: "RewardGrid".
class DailyQuestRewardBubble final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "DailyQuestRewardBubble";
    ~DailyQuestRewardBubble() override;

    engine::AnimationCurve rewardPopInCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 1.0f);
    engine::AnimationCurve rewardHideCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.15f, 1.0f);

    // Fills the grid and hides the bubble at scale 0.
    void Initialize(const DailyQuestInfo& dayItem);
    bool Visible() const { return visible; }
    // A change restarts the animation from the current scale.
    void SetVisible(bool value);
    rewards::SagaRewardGrid* Grid() const;

private:
    Fibers::Coroutine Show();
    Fibers::Coroutine Hide();

    bool visible = false;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// Parts: "CoinPivot", "BoosterPivot", "TicketPivot" (each with "Completed", "Locked", "Cross",
// and optionally "LockedSprite", "CompletedSprite", "Chest", "RewardGrid"), "RewardBubble". The
// node's button sends "OnClick".
class DailyQuestNode final : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "DailyQuestNode";
    enum class Display { Hidden, Available, Completed, Missed };

    struct ActivePivot {
        engine::Ref<engine::GameObject> pivot, completed, locked, crossPivot;
        engine::Ref<OmbrelUI::UISprite> lockedSprite, completedSprite;
        engine::Ref<effects::SkeletonAnimation> chest;
        engine::Ref<engine::GameObject> rewardGrid;
        std::string chestSkin;  // the skin last set, for a chest with or without a skeleton

        void SetChestSkin(int chestNumber);
        void SetTicketSprites(const std::vector<game::ItemAmount>& rewards);
        void SetCompleted(bool isCompleted);
        void SetAvailable(bool isAvailable);
        void ShowRewards(bool shown);
    };

    DailyQuestNode();
    ~DailyQuestNode() override;

    engine::Color greyOutUnavailable{0.5f, 0.5f, 0.5f, 1.0f};
    engine::AnimationCurve curveDailyQuestCrossAppear = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.25f, 1.0f);

    // The counter counts booster nodes: this node's chest number is the count before it.
    void Initialize(int dayIndex, const DailyQuestInfo& dayItem, int& chestCounter, const ItemClassifier& classify);
    // A node past the configured quests (questCount) hides.
    void UpdateUI(QuestState state, int questCount);
    void OnClick();
    // Shows the cross, scales it in and greys the look out, on the node's own fiber.
    void CrossOut();
    bool CrossingOut() const { return !crossFiber.IsTerminated(); }

    engine::EventView<DailyQuestNode&> RewardClicked() { return rewardClicked; }
    const std::string& Title() const { return dayItem.Title; }
    int DayIndex() const { return dayIndex; }
    NodeType Type() const { return nodeType; }
    int ChestNumber() const { return chestNumber; }
    Display CurrentDisplay() const;
    ActivePivot* CurrentPivot() { return current; }
    DailyQuestRewardBubble* RewardBubble() const { return rewardBubble.Get(); }
    bool ShowingReward() const;
    void SetShowingReward(bool shown);

private:
    void FillInParts();
    Fibers::Coroutine CrossOutCr();

    ActivePivot coinPivot, boosterPivot, ticketPivot;
    engine::Ref<DailyQuestRewardBubble> rewardBubble;
    ActivePivot* current = nullptr;
    NodeType nodeType = NodeType::Coins;
    int dayIndex = -1;
    DailyQuestInfo dayItem;
    bool isCompleted = false;
    bool missed = false;
    int chestNumber = 0;
    bool partsFound = false;
    engine::Event<DailyQuestNode&> rewardClicked;
    Fibers::Fiber crossFiber{Fibers::FiberBucket::Update};
};

}  // namespace VantrelModules::DailyQuest
