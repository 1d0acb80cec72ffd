/*
 * Turns button messages into events for the map flow or into coin purchases, and snapshots into
 * one visible bottom area. Initialize must come first, because it fills the node list, the model
 * and the services that the other methods read. Two fibers, one for the countdown and one for a
 * purchase, work on the view's own members and are terminated when it disappears or is destroyed.
 * The crossing-out and avatar coroutines are handed to the caller to run. The small dialogs and
 * the helpers that show and register the views follow.
 */
#include "game/sidefeatures/dailyquest/views/DailyQuestSagaView.h"

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/dailyquest/spline/DailyQuestSpline.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestRewardRow.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestViewExtension.h"
#include "services/economy/ports/IShopManager.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <any>

namespace VantrelModules::DailyQuest {

namespace parts = widgets::template_parts;

namespace {

void ShowArea(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
bool AreaShown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

// The names are the contract with FillInParts, which binds each button to send one of them to this
// object; a name changed in one place only leaves its button without effect.
DailyQuestSagaView::DailyQuestSagaView() {
    OnMessage("PlayButtonClicked", [this] { PlayButtonClicked(); });
    OnMessage("CloseButtonClicked", [this] { CloseButtonClicked(); });
    OnMessage("ClaimButtonClicked", [this] { ClaimButtonClicked(); });
    OnMessage("SkipPlayingClicked", [this] { SkipPlayingClicked(); });
    OnMessage("SkipWaitingClicked", [this] { SkipWaitingClicked(); });
}

DailyQuestSagaView::~DailyQuestSagaView() {
    cooldownFiber.Terminate();
    purchaseFiber.Terminate();
}

void DailyQuestSagaView::FillInParts() {
    parts::FillIn(path, parts::ChildComponent<DailyQuestSpline>(*this, "Path"));
    parts::FillIn(playPivot, parts::Child(*this, "PlayPivot"));
    parts::FillIn(claimPivot, parts::Child(*this, "ClaimPivot"));
    parts::FillIn(waitPivot, parts::Child(*this, "WaitPivot"));
    parts::FillIn(focusedChestPivot, parts::Child(*this, "FocusedChestPivot"));
    parts::FillIn(timeLeft, parts::ChildComponent<OmbrelUI::UILabel>(*this, "WaitPivot/TimeLeft"));
    parts::FillIn(skipPlayingPriceLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "PlayPivot/SkipPrice"));
    parts::FillIn(skipWaitingPriceLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "WaitPivot/SkipPrice"));
    parts::FillIn(claimRewardBackFill, parts::ChildComponent<OmbrelUI::UISprite>(*this, "ClaimRewardBackFill"));
    parts::Bind(*this, "PlayPivot/PlayButton", gameObject(), "PlayButtonClicked");
    parts::Bind(*this, "PlayPivot/SkipButton", gameObject(), "SkipPlayingClicked");
    parts::Bind(*this, "WaitPivot/SkipButton", gameObject(), "SkipWaitingClicked");
    parts::Bind(*this, "ClaimPivot/ClaimButton", gameObject(), "ClaimButtonClicked");
    parts::Bind(*this, "CloseButton", gameObject(), "CloseButtonClicked");
}

void DailyQuestSagaView::ViewLoad(const OmbrelUI::ViewParameters&) { FillInParts(); }

// A purchase still waiting here is cut off before its success event, so nothing is raised on
// behalf of a map that is going away.
void DailyQuestSagaView::ViewWillDisappear() {
    cooldownFiber.Terminate();
    purchaseFiber.Terminate();
}

void DailyQuestSagaView::Initialize(std::vector<DailyQuestInfo> infos, std::shared_ptr<DailyQuest> dailyQuestManager,
                                    DailyQuestMapServices mapServices) {
    FillInParts();
    model = std::move(dailyQuestManager);
    services = std::move(mapServices);
    nodes.clear();
    nodeClicks.clear();
    DailyQuestSpline* spline = path.Get();
    int chestCounter = 0;
    if (spline) {
        for (engine::Transform* slot : spline->transform()->children()) {
            auto* node = slot->gameObject()->GetComponent<DailyQuestNode>();
            if (!node) continue;
            // The index counts node components, not children, so a child without one takes no
            // number. With infos for 3 quests and 5 node slots, slots 0 to 2 are set up and shown,
            // 3 and 4 are hidden yet still stored, and NodeCount gives 5.
            const int i = static_cast<int>(nodes.size());
            nodes.emplace_back(node);
            if (i < static_cast<int>(infos.size())) {
                slot->gameObject()->SetActive(true);
                nodeClicks.push_back(node->RewardClicked().Subscribe([this](DailyQuestNode& clicked) { NodeRewardClicked(&clicked); }));
                node->Initialize(i, infos[static_cast<std::size_t>(i)], chestCounter, services.classify);
            } else {
                slot->gameObject()->SetActive(false);
            }
        }
        // Drawn through the nodes of this challenge only.
        spline->ignoreInactiveNodes = true;
        // Needs the active flags set by the loop above and ignoreInactiveNodes set first; the mesh
        // is updated after the curve is calculated.
        spline->CalculateSpline();
        spline->UpdateMesh();
    }
    // Parented to the path like the nodes, so a node's local position can be used for the avatar
    // as it stands. An avatar made by an earlier call is kept and only moved.
    if (!avatar && spline) {
        avatar = engine::Engine::Current().Instantiate(kPlayerAvatarTemplate, spline->transform());
        // Made after the view took its layer: on the template's own, the view's camera would not see it.
        if (avatar) avatar->SetLayerRecursively(gameObject()->layer());
    }
    engine::Vector3 at;
    if (avatar && model && DotPosition(model->CurrentQuestIndex(), at)) avatar->transform()->SetLocalPosition(at);
    ShowPrice(skipPlayingPriceLabel, kSkipPlayShopItem);
    ShowPrice(skipWaitingPriceLabel, kSkipWaitShopItem);
}

// Leaves the position untouched when it returns false. An index out of range is read as 0: with 7
// nodes, 7 and -1 both give the first node's place. GetNode, by contrast, gives null for these.
bool DailyQuestSagaView::DotPosition(int index, engine::Vector3& position) const {
    if (nodes.empty()) return false;
    if (index < 0 || index >= static_cast<int>(nodes.size())) index = 0;
    DailyQuestNode* node = nodes[static_cast<std::size_t>(index)].Get();
    if (!node) return false;
    position = node->transform()->localPosition();
    return true;
}

void DailyQuestSagaView::ShowPrice(const engine::Ref<OmbrelUI::UILabel>& label, std::string_view shopItem) {
    if (!label || !services.shopItems) return;
    if (auto item = services.shopItems->GetShopItem(economy::ShopItemIdentifier{std::string(shopItem)}))
        label->SetText(std::to_string(item->CurrencyPrice));
}

// One area at a time, with a pending reward ahead of a cooldown: when both flags are set, only the
// claim area shows, and the countdown needs a later snapshot without the reward.
void DailyQuestSagaView::UpdateFromState(const DailyQuestChallengeState& state) {
    if (IExtension* extension = Extension()) extension->UpdateCloseButtonVisibility(!state.HasPendingReward);
    ShowArea(claimPivot, state.HasPendingReward);
    ShowArea(waitPivot, !state.HasPendingReward && state.HasQuestCooldown);
    ShowArea(playPivot, !state.HasPendingReward && !state.HasQuestCooldown);
    // The countdown runs only under a visible wait area. An empty callback must not get as far as
    // CountDown, since calling an empty std::function throws.
    if (!AreaShown(waitPivot)) cooldownFiber.Terminate();
    else if (services.timeLabelUpdateCallback) cooldownFiber.Start(CountDown());
    const int questCount = static_cast<int>(state.QuestStates.size());
    // Stops at the shorter of the two lists, so 5 states on 3 nodes update nodes 0 to 2; each
    // still gets the full count of 5.
    for (int i = 0; i < questCount && i < static_cast<int>(nodes.size()); ++i)
        if (DailyQuestNode* node = nodes[static_cast<std::size_t>(i)].Get()) node->UpdateUI(state.QuestStates[static_cast<std::size_t>(i)], questCount);
    if (OmbrelUI::UISprite* fill = claimRewardBackFill.Get()) fill->SetAlpha(0.0f);
}

// Writes the text at once, then checks the model again after each one-second wait. When the
// cooldown ends, the loop just stops: the areas change only with the next UpdateFromState.
Fibers::Coroutine DailyQuestSagaView::CountDown() {
    // The view terminates this fiber before it goes.
    while (model && model->HasQuestCooldown()) {
        parts::SetText(timeLeft, services.timeLabelUpdateCallback());
        auto wait = Fibers::FiberHelper::Wait(1.0f);
        co_yield std::move(wait);
    }
}

std::string DailyQuestSagaView::CountDownText() const { return timeLeft ? timeLeft->Text() : std::string(); }

void DailyQuestSagaView::NodeRewardClicked(DailyQuestNode* clicked) {
    for (const auto& ref : nodes) {
        DailyQuestNode* node = ref.Get();
        if (!node) continue;
        node->SetShowingReward(node == clicked ? !node->ShowingReward() : false);
    }
}

DailyQuestNode* DailyQuestSagaView::GetNode(int index) const {
    if (index < 0 || index >= static_cast<int>(nodes.size())) return nullptr;
    return nodes[static_cast<std::size_t>(index)].Get();
}

// Goes backwards from the furthest available quest and never below node 0. With furthest 4 and
// missed 2 it crosses out 4, then 3; with furthest 1 and missed 3 it ends after 0. The pause
// follows the last node too, so two nodes take 0.6 seconds.
Fibers::Coroutine DailyQuestSagaView::AnimateCrossingOutMissedQuests(int missed, int furthestAvailableQuestIndex) {
    for (int i = furthestAvailableQuestIndex; i > furthestAvailableQuestIndex - missed && i >= 0; --i) {
        if (DailyQuestNode* node = GetNode(i)) node->CrossOut();
        auto wait = Fibers::FiberHelper::Wait(kCrossOutInterval);
        co_yield std::move(wait);
    }
}

// Moves from the place of questIndex to that of the next index, starting at the node and not where
// the avatar happens to stand. Without an avatar or nodes it ends at once and yields nothing.
Fibers::Coroutine DailyQuestSagaView::MoveAvatar(int questIndex) {
    engine::Vector3 from, to;
    if (!avatar || !DotPosition(questIndex, from) || !DotPosition(questIndex + 1, to)) co_return;
    auto move = Fibers::FiberAnimation::MoveLocalTransform(engine::Ref<engine::Transform>(avatar->transform()), from, to,
                                                           engine::AnimationCurve::Linear(0, 0, 1, 1), kAvatarMoveSeconds);
    co_yield std::move(move);
}

// One purchase at a time: a second click while the first is under way starts nothing. The shop is
// checked here because Purchase uses it unchecked.
void DailyQuestSagaView::Buy(std::string_view shopItem, engine::Event<>& onSuccess) {
    if (!services.shop || !purchaseFiber.IsTerminated()) return;
    purchaseFiber.Start(Purchase(std::string(shopItem), &onSuccess));
}

// Takes the item's name as an owned string, because the coroutine's frame lives on after Buy has
// returned.
Fibers::Coroutine DailyQuestSagaView::Purchase(std::string shopItem, engine::Event<>* onSuccess) {
    // The view terminates this fiber before it goes, so the event outlives it.
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    // The result lives in this frame and is filled while the purchase runs, so it is read only
    // after the yield. The event is raised on success alone; a failed purchase ends quietly.
    auto buy = services.shop->TryPurchaseWithCoinsAnimation(economy::ShopItemIdentifier{shopItem}, "dailyQuest", result, gameObject());
    co_yield std::move(buy);
    if (result.value().Success) (*onSuccess)();
}

// ---- the small views

DailyQuestSmallView::DailyQuestSmallView() {
    for (const char* message : {"Dismiss", "CloseClicked", "DismissClicked"}) OnMessage(message, [this] { Dismiss(); });
}

void DailyQuestSmallView::ViewLoad(const OmbrelUI::ViewParameters&) { parts::Bind(*this, "DismissButton", gameObject(), "Dismiss"); }

void DailyQuestInfoDaysView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    DailyQuestSmallView::ViewLoad(parameters);
    parts::FillIn(message, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    int missed = 0;
    // The pointer form of any_cast gives null for another type instead of throwing, so a count
    // passed as anything but int shows as 0 missed days.
    if (!parameters.empty())
        if (const int* count = std::any_cast<int>(&parameters.front())) missed = *count;
    parts::SetText(message, MissedDaysMessage(missed));
}

void DailyQuestLockedView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    DailyQuestSmallView::ViewLoad(parameters);
    parts::FillIn(description, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    const auto quest = DailyQuest::Instance();
    const int level = quest ? quest->Config().LevelRequiredForDailyQuests : 0;
    // Translated before it is filled, so the lookup uses the constant text with {0} and one
    // translation serves every level; a required level of 20 puts 20 in that place. Without a
    // quest instance the number is 0.
    parts::SetText(description, FillPlaceholder(Translated("Daily Quests are locked until level {0}"), std::to_string(level)));
}

// ---- on screen

namespace {
OmbrelUI::UIViewManager* ManagerWith(std::string_view templatePath) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    // The template joins the pool of its class on first use; a second call keeps the pool.
    if (manager) manager->AddViewFromResources(std::string(templatePath), false);
    return manager;
}
}  // namespace

// The frame keeps only a view of the path's characters, so they must live until ManagerWith has
// copied them; the TemplatePath constants do.
Fibers::Coroutine ShowAndWaitFor(std::string_view templatePath, std::type_index viewType, OmbrelUI::OptionalViewParameters parameters) {
    OmbrelUI::UIViewManager* manager = ManagerWith(templatePath);
    if (!manager) co_return;
    auto state = manager->ShowView(viewType, std::move(parameters));
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

// A view shown for the first time has no nodes yet: the caller must call Initialize before sending
// snapshots.
DailyQuestSagaView* ShowSagaView() {
    OmbrelUI::UIViewManager* manager = ManagerWith(DailyQuestSagaView::TemplatePath);
    if (!manager) return nullptr;
    const auto state = manager->ShowView<DailyQuestSagaView>();
    return state ? state->View() : nullptr;
}

void RegisterDailyQuestViewComponents(engine::ComponentRegistry& registry) {
    RegisterDailyQuestSplineComponents(registry);
    registry.Register<DailyQuestNode>(std::string(DailyQuestNode::ClassName));
    registry.Register<DailyQuestRewardBubble>(std::string(DailyQuestRewardBubble::ClassName));
    registry.Describe<DailyQuestRewardRow>();
    registry.Describe<DailyQuestViewExtension>();
    OmbrelUI::RegisterView<DailyQuestSagaView>(registry, std::string(DailyQuestSagaView::ClassName), "VantrelModules.DailyQuest.DailyQuestSagaView");
    OmbrelUI::RegisterView<DailyQuestUnlockedView>(registry, std::string(DailyQuestUnlockedView::ClassName),
                                                   "VantrelModules.DailyQuest.DailyQuestUnlockedView");
    OmbrelUI::RegisterView<DailyQuestWelcomeView>(registry, std::string(DailyQuestWelcomeView::ClassName),
                                                  "VantrelModules.DailyQuest.DailyQuestWelcomeView");
    OmbrelUI::RegisterView<DailyQuestCompletedView>(registry, std::string(DailyQuestCompletedView::ClassName),
                                                    "VantrelModules.DailyQuest.DailyQuestCompletedView");
    OmbrelUI::RegisterView<DailyQuestInfoDaysView>(registry, std::string(DailyQuestInfoDaysView::ClassName),
                                                   "VantrelModules.DailyQuest.DailyQuestInfoDaysView");
    OmbrelUI::RegisterView<DailyQuestLockedView>(registry, std::string(DailyQuestLockedView::ClassName),
                                                 "VantrelModules.DailyQuest.DailyQuestLockedView");
}

}  // namespace VantrelModules::DailyQuest
