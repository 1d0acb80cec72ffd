/*
 * Drives one node of the quest map by switching on one of three pivots and setting its parts to
 * the quest's state. Initialize stores the quest and derives the node type and chest number;
 * UpdateUI then picks the pivot and applies the state, so it has to come after. Parts are looked
 * up by child name and held as references that are tested before use, so a template may omit them.
 * The bubble and the cross animate on fibers, which their owners end on destruction.
 */
#include "game/sidefeatures/dailyquest/views/DailyQuestNode.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::DailyQuest {

namespace {

// Looks at direct children only and returns the first match. A null parent gives null, so lookups
// can be chained without checks between them.
engine::GameObject* ChildOf(engine::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->transform()->children())
        if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
}

template <class T>
T* ComponentOf(engine::GameObject* parent, std::string_view name) {
    engine::GameObject* child = ChildOf(parent, name);
    return child ? child->GetComponent<T>() : nullptr;
}

// A missing part is skipped, which is what lets the pivots share the same code although their
// templates differ.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// A grid without an item area of its own takes the one on its object or its "ItemArea" child.
rewards::SagaRewardGrid* ReadyGrid(engine::GameObject* object) {
    auto* grid = object ? object->GetComponent<rewards::SagaRewardGrid>() : nullptr;
    if (grid && !grid->itemArea) {
        auto* area = object->GetComponent<OmbrelUI::UIGridLayout>();
        grid->itemArea = area ? area : ComponentOf<OmbrelUI::UIGridLayout>(object, "ItemArea");
    }
    return grid;
}

void FillGrid(engine::GameObject* object, const std::vector<game::ItemAmount>& rewards) {
    if (auto* grid = ReadyGrid(object)) {
        // Emptied first, so a node that is initialised again does not start from the previous
        // quest's rewards.
        grid->Clear();
        grid->Initialize(rewards, true);
    }
}

// If the pivot itself is missing, every reference stays empty and the pivot's methods change no
// scene object.
DailyQuestNode::ActivePivot FindPivot(engine::GameObject* node, std::string_view name) {
    DailyQuestNode::ActivePivot pivot;
    engine::GameObject* root = ChildOf(node, name);
    if (!root) return pivot;
    pivot.pivot = root;
    pivot.completed = ChildOf(root, "Completed");
    pivot.locked = ChildOf(root, "Locked");
    pivot.crossPivot = ChildOf(root, "Cross");
    pivot.lockedSprite = ComponentOf<OmbrelUI::UISprite>(root, "LockedSprite");
    pivot.completedSprite = ComponentOf<OmbrelUI::UISprite>(root, "CompletedSprite");
    pivot.chest = ComponentOf<effects::SkeletonAnimation>(root, "Chest");
    pivot.rewardGrid = ChildOf(root, "RewardGrid");
    return pivot;
}

}  // namespace

// ---- the reward bubble

DailyQuestRewardBubble::~DailyQuestRewardBubble() { fiber.Terminate(); }

rewards::SagaRewardGrid* DailyQuestRewardBubble::Grid() const { return ReadyGrid(ChildOf(gameObject(), "RewardGrid")); }

void DailyQuestRewardBubble::Initialize(const DailyQuestInfo& dayItem) {
    FillGrid(ChildOf(gameObject(), "RewardGrid"), dayItem.Rewards);
    // An animation still running would go on changing the scale after the reset below. The flag is
    // set directly because SetVisible would start the hide animation instead.
    fiber.Terminate();
    visible = false;
    gameObject()->SetActive(false);
    transform()->SetLocalScale(engine::Vector3(0, 0, 0));
}

void DailyQuestRewardBubble::SetVisible(bool value) {
    if (value == visible) return;
    visible = value;
    fiber.Start(visible ? Show() : Hide());
}

// The object is activated before it grows. Starting from the current scale avoids a jump:
// interrupted while hiding at 0.4, it grows from 0.4 to 1, still over the curve's whole duration.
Fibers::Coroutine DailyQuestRewardBubble::Show() {
    gameObject()->SetActive(true);
    auto scale = Fibers::FiberAnimation::ScaleTransform(engine::Ref<engine::Transform>(transform()), transform()->localScale(),
                                                        engine::Vector3(1, 1, 1), rewardPopInCurve, rewardPopInCurve.Duration());
    co_yield std::move(scale);
}

Fibers::Coroutine DailyQuestRewardBubble::Hide() {
    auto scale = Fibers::FiberAnimation::ScaleTransform(engine::Ref<engine::Transform>(transform()), transform()->localScale(),
                                                        engine::Vector3(0, 0, 0), rewardHideCurve, rewardHideCurve.Duration());
    co_yield std::move(scale);
    // Reached only when the shrinking has run to its end. If the bubble is shown again before
    // that, the new animation takes this one's place and the object stays active.
    gameObject()->SetActive(false);
}

// ---- the pivots

void DailyQuestNode::ActivePivot::SetChestSkin(int number) {
    chestSkin = ChestSkin(number);
    if (effects::SkeletonAnimation* animation = chest.Get()) {
        // The name is stored on the component as well as applied to the skeleton, since there may
        // be no skeleton yet.
        animation->initialSkinName = chestSkin;
        if (engine::Skeleton* skeleton = animation->skeleton()) skeleton->SetSkin(chestSkin);
    }
}

// Both sprites get the same ticket, so completed and locked differ only in their objects and tint.
// Rewards without a ticket give the bronze one.
void DailyQuestNode::ActivePivot::SetTicketSprites(const std::vector<game::ItemAmount>& rewards) {
    const std::string ticket = TicketItemOf(rewards);
    if (OmbrelUI::UISprite* sprite = completedSprite.Get()) sprite->SetSpriteName(ticket);
    if (OmbrelUI::UISprite* sprite = lockedSprite.Get()) sprite->SetSpriteName(ticket);
}

// Exactly one of the two objects is switched on, and a chest loops the animation that matches it.
void DailyQuestNode::ActivePivot::SetCompleted(bool isCompleted) {
    SetActive(completed, isCompleted);
    SetActive(locked, !isCompleted);
    if (effects::SkeletonAnimation* animation = chest.Get()) {
        animation->loop = true;
        animation->SetAnimationName(isCompleted ? "open empty" : "closed cycle");
    }
}

// Touches the cross only; the grey tint of the locked sprite is set separately by UpdateUI and
// CrossOutCr.
void DailyQuestNode::ActivePivot::SetAvailable(bool isAvailable) {
    SetActive(crossPivot, !isAvailable);
}

void DailyQuestNode::ActivePivot::ShowRewards(bool shown) { SetActive(rewardGrid, shown); }

// ---- the node

DailyQuestNode::DailyQuestNode() {
    // The name must match the default method name given to the button in FillInParts, or taps
    // would not arrive here.
    OnMessage("OnClick", [this] { OnClick(); });
}

DailyQuestNode::~DailyQuestNode() { crossFiber.Terminate(); }

// Called by both Initialize and UpdateUI, but searches just once. Children added or renamed
// afterwards are not picked up.
void DailyQuestNode::FillInParts() {
    if (partsFound) return;
    partsFound = true;
    coinPivot = FindPivot(gameObject(), "CoinPivot");
    boosterPivot = FindPivot(gameObject(), "BoosterPivot");
    ticketPivot = FindPivot(gameObject(), "TicketPivot");
    rewardBubble = ComponentOf<DailyQuestRewardBubble>(gameObject(), "RewardBubble");
    // The node's own button taps the node unless the template wired it elsewhere.
    if (auto* button = gameObject()->GetComponent<OmbrelUI::UIButton>(); button && !button->receiver) {
        button->receiver = gameObject();
        if (button->methodName.empty()) button->methodName = "OnClick";
    }
}

void DailyQuestNode::Initialize(int index, const DailyQuestInfo& item, int& chestCounter, const ItemClassifier& classify) {
    FillInParts();
    dayIndex = index;
    dayItem = item;
    if (DailyQuestRewardBubble* bubble = rewardBubble.Get()) bubble->Initialize(dayItem);
    FillGrid(boosterPivot.rewardGrid.Get(), dayItem.Rewards);
    boosterPivot.ShowRewards(false);
    // Taken before the increment, and the caller passes the same counter from node to node, so the
    // order of initialisation decides the skins. From 0, three booster nodes get 0, 1 and 2, which
    // ChestSkin maps to "chest_1", "chest_1" and "chest_2". Other node types leave the counter
    // alone.
    chestNumber = chestCounter;
    nodeType = NodeTypeOf(dayItem.Rewards, classify);
    if (nodeType == NodeType::Boosters) ++chestCounter;
}

void DailyQuestNode::UpdateUI(QuestState state, int questCount) {
    FillInParts();
    // A node that was never initialised has index -1 and hides too. With 5 quests, indices 0 to 4
    // remain visible.
    if (dayIndex < 0 || dayIndex >= questCount) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    switch (nodeType) {
    case NodeType::Boosters:
        // Points at a member of this node, so it is valid as long as the node itself.
        current = &boosterPivot;
        current->SetChestSkin(chestNumber);
        break;
    case NodeType::Tickets:
        current = &ticketPivot;
        current->SetTicketSprites(dayItem.Rewards);
        break;
    case NodeType::Coins:
        current = &coinPivot;
        break;
    }
    // All three are set each time, so a pivot shown for an earlier quest is switched off when the
    // type changes.
    for (ActivePivot* pivot : {&coinPivot, &boosterPivot, &ticketPivot}) SetActive(pivot->pivot, pivot == current);
    isCompleted = state == QuestState::Completed;
    missed = state == QuestState::Missed;
    current->SetCompleted(isCompleted);
    current->SetAvailable(!missed);
    // White is written back explicitly, or a node once missed would keep its grey tint.
    if (OmbrelUI::UISprite* sprite = current->lockedSprite.Get()) sprite->SetColor(missed ? greyOutUnavailable : engine::Color(1, 1, 1, 1));
}

// Read from the scene objects rather than the flags, so a node counts as missed as soon as its
// cross appears, while CrossOut is still animating. An active cross takes precedence over the
// completed look.
DailyQuestNode::Display DailyQuestNode::CurrentDisplay() const {
    if (!gameObject()->activeSelf() || !current) return Display::Hidden;
    if (Active(current->crossPivot)) return Display::Missed;
    return Active(current->completed) ? Display::Completed : Display::Available;
}

// Only completed nodes swallow the tap; a missed node still raises the event, and its listeners
// decide what follows.
void DailyQuestNode::OnClick() {
    if (isCompleted) return;
    rewardClicked(*this);
}

bool DailyQuestNode::ShowingReward() const { return rewardBubble && rewardBubble->Visible(); }

void DailyQuestNode::SetShowingReward(bool shown) {
    if (DailyQuestRewardBubble* bubble = rewardBubble.Get()) bubble->SetVisible(shown);
}

void DailyQuestNode::CrossOut() { crossFiber.Start(CrossOutCr()); }

Fibers::Coroutine DailyQuestNode::CrossOutCr() {
    if (!current) co_return;
    engine::GameObject* cross = current->crossPivot.Get();
    if (cross) {
        cross->SetActive(true);
        // The cross starts at 0.7 instead of 0, so it is clearly visible at once and only settles
        // into place: halfway along the curve's value it stands at 0.85.
        auto scale = Fibers::FiberAnimation::ScaleTransform(engine::Ref<engine::Transform>(cross->transform()), engine::Vector3(0.7f, 0.7f, 0.7f),
                                                            engine::Vector3(1, 1, 1), curveDailyQuestCrossAppear,
                                                            curveDailyQuestCrossAppear.Duration());
        co_yield std::move(scale);
    }
    // Runs after the animation, or straight away when the pivot has no cross. The current pivot is
    // read again because UpdateUI may have chosen another during the wait.
    missed = true;
    if (current) {
        current->SetAvailable(false);
        if (OmbrelUI::UISprite* sprite = current->lockedSprite.Get()) sprite->SetColor(greyOutUnavailable);
    }
}

}  // namespace VantrelModules::DailyQuest
