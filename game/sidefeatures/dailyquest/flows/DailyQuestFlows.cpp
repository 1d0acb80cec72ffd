/*
 * Drives the daily quest from its map through playing a level to rewards, and handles the popup
 * shown at its unlock. The map flow loops: it opens the map, checks in with the model, waits for a
 * choice, closes the map, and either ends or plays the level and starts again. During a check-in
 * the model calls back through a delegate that presents rewards and missed quests on the open map.
 * Flows pass a shared pointer to themselves into their coroutines, so they must be owned by one
 * when run. The builder at the end wires the model, the factory and the popup together in that
 * order.
 */
#include "game/sidefeatures/dailyquest/flows/DailyQuestFlows.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/flow/api/ILevelSessionStats.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <stdexcept>

namespace VantrelModules::DailyQuest {

namespace lp = PuzzleCore::LevelPlaying;

// ---- the reward presentation

DailyQuestRewardFlow::DailyQuestRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts) : gifts(std::move(gifts)) {
    // The parameter shares the member's name and has already been moved from, so the check has to
    // go through this.
    if (!this->gifts) throw std::invalid_argument("The daily quest's reward flow needs the gifts");
}

// Clears the node's reward marker, gives the present, then walks the avatar to the quest. The view
// is looked up again after the gift, because the map can close while the gift is on screen; the
// walk is then left out.
Fibers::Coroutine DailyQuestRewardFlow::Run(int questIndex, DailyQuestInfo info, engine::Ref<DailyQuestSagaView> view) {
    if (DailyQuestSagaView* map = view.Get()) {
        map->NodeRewardClicked(nullptr);
        if (DailyQuestNode* node = map->GetNode(questIndex)) node->SetShowingReward(false);
    }
    auto gift = gifts->GivePresent(info.Rewards, Translated("Daily Quest"), Translated("Protect your heart, acknowledge what it's feline!"), false,
                                   "BRONZE", std::string(kRewardTag));
    co_yield std::move(gift);
    if (DailyQuestSagaView* map = view.Get()) {
        auto walk = map->MoveAvatar(questIndex);
        co_yield std::move(walk);
    }
}

void RegisterDailyQuestLevelDatabase(levels::LevelDatabaseClassRegistry& registry) {
    registry.Register(std::string(DailyQuestLevelDatabase::ClassName), [] { return std::make_shared<DailyQuestLevelDatabase>(); });
}

// ---- the play flow

DailyQuestPlayFlow::DailyQuestPlayFlow(std::shared_ptr<DailyQuest> model, std::shared_ptr<lp::IPlayFlowFactory> playFlowFactory,
                                       levels::LevelProxy level)
    : model(std::move(model)), playFlowFactory(std::move(playFlowFactory)), level(std::move(level)) {}

std::string DailyQuestPlayFlow::GetLevelDescriptionForEndUser() const { return Translated("Daily Quest"); }

// The coroutine holds its own shared pointer, so the flow stays alive until the run ends even if
// the caller lets go of it.
Fibers::Coroutine DailyQuestPlayFlow::Run() { return RunFlow(shared_from_this()); }

Fibers::Coroutine DailyQuestPlayFlow::RunFlow(std::shared_ptr<DailyQuestPlayFlow> self) {
    std::shared_ptr<lp::ICorePlayFlow> flow = self->playFlowFactory ? self->playFlowFactory->CreateCorePlayFlow(self->level, self) : nullptr;
    if (!flow) co_return;
    co_yield flow->Run();
    const lp::AttemptPtr attempt = flow->FinalLevelAttempt();
    // Backing out at the first booster selection, having no attempt, or not completing the level
    // ends the flow here, with nothing submitted and no completed view.
    if (flow->CancelledAtFirstBoosterSelection() || !attempt || !attempt->Completed()) co_return;
    // Submitted before the completed view opens, so the result does not depend on the player
    // closing that view.
    self->model->SubmitCurrentDailyQuestCompletion();
    // Stores nothing for this database; kept for a database that would.
    if (const auto stats = attempt->Stats(); stats && self->level.LevelCollection()) self->level.SaveSessionAccomplishment(stats->Score(), false);
    auto completed = ShowAndWaitFor(DailyQuestCompletedView::TemplatePath, typeid(DailyQuestCompletedView));
    co_yield std::move(completed);
}

// ---- the map flow

DailyQuestMapFlow::DailyQuestMapFlow(DailyQuestFlowServices services) : services(std::move(services)) {
    if (!this->services.model) throw std::invalid_argument("The daily quest's map flow needs the model");
}

std::string DailyQuestMapFlow::CoolDownTimerLabelCallback() const { return services.model->GetSecondsLeftInCooldownStr(); }
void DailyQuestMapFlow::ClaimClicked() { services.model->ManualConsumePendingReward(); }
void DailyQuestMapFlow::QuestSkipped() { services.model->SkipCurrentQuest(); }
void DailyQuestMapFlow::CooldownSkipped() { services.model->SkipCooldown(); }

Fibers::Coroutine DailyQuestMapFlow::Run() { return RunFlow(shared_from_this()); }

// Shows the map, fills it from the model and connects its clicks. False means that no map could be
// shown, and nothing is connected then.
bool DailyQuestMapFlow::OpenMap() {
    DailyQuestSagaView* map = ShowSagaView();
    if (!map) return false;
    view = map;
    // A copy, so the timer callback is set for this opening and the flow's own services stay as
    // they were.
    DailyQuestMapServices mapServices = services.map;
    // The map may ask for the timer text after the flow is gone; the weak pointer then yields an
    // empty label and does not keep the flow alive.
    std::weak_ptr<DailyQuestMapFlow> weak = weak_from_this();
    mapServices.timeLabelUpdateCallback = [weak] {
        const auto self = weak.lock();
        return self ? self->CoolDownTimerLabelCallback() : std::string();
    };
    map->Initialize(services.model->DailyQuestInfos(), services.model, std::move(mapServices));
    // The view goes before the flow: the subscriptions are dropped when the map closes.
    handlers.push_back(map->PlayClicked().Subscribe([this] { PlayQuestLevel(); }));
    // The handlers capture a bare this, so they have to be dropped before the flow goes away.
    handlers.push_back(map->ClickedClose().Subscribe([this] { CloseClicked(); }));
    handlers.push_back(map->ClickedClaim().Subscribe([this] { ClaimClicked(); }));
    handlers.push_back(map->CooldownSkipped().Subscribe([this] { CooldownSkipped(); }));
    handlers.push_back(map->QuestSkipped().Subscribe([this] { QuestSkipped(); }));
    return true;
}

void DailyQuestMapFlow::DestroyMapViewAndCheckOut() {
    services.model->Checkout();
    // Cleared before the map closes, so nothing raised by the closing reaches this flow. The view
    // reference is still needed for the close and is emptied last.
    handlers.clear();
    if (DailyQuestSagaView* map = view.Get()) map->Close(0);
    view = engine::Ref<DailyQuestSagaView>();
}

// Each pass opens a new map, and the flow ends when the map cannot be shown or the player closes
// it.
Fibers::Coroutine DailyQuestMapFlow::RunFlow(std::shared_ptr<DailyQuestMapFlow> self) {
    while (true) {
        if (!self->OpenMap()) {
            self->services.model->Checkout();
            co_return;
        }
        // Made anew for each opening, since it carries a reference to the map just shown.
        auto delegate = std::make_shared<ManagerUpdateDelegate>(self->view, self->services.rewardFlow);
        auto checkin = self->services.model->Checkin(delegate);
        // The check-in, with the presentations it triggers, finishes before the chosen action is
        // first looked at. A choice made meanwhile takes effect afterwards.
        co_yield std::move(checkin);
        while (self->nextFlowAction == FlowAction::None) co_yield nullptr;
        const FlowAction action = self->nextFlowAction;
        self->DestroyMapViewAndCheckOut();
        if (action == FlowAction::Close) co_return;
        auto play = std::make_shared<DailyQuestPlayFlow>(self->services.model, self->services.playFlowFactory,
                                                         self->services.model->CurrentQuestLevel());
        co_yield play->Run();
        // Without this reset the next map would find the old choice and close again without
        // waiting for the player.
        self->nextFlowAction = FlowAction::None;
    }
}

Fibers::Coroutine DailyQuestMapFlow::ManagerUpdateDelegate::OnConsumeReward(int questIndex, DailyQuestInfo info, bool) {
    // The gift never starts while the map is still animating in.
    while (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) {
        if (!manager->AnyViewsAnimating()) break;
        co_yield nullptr;
    }
    // Without a reward flow the presentation is skipped and the model's call simply ends.
    if (!rewardFlow) co_return;
    auto present = rewardFlow->Run(questIndex, std::move(info), view);
    co_yield std::move(present);
}

Fibers::Coroutine DailyQuestMapFlow::ManagerUpdateDelegate::OnShowHeadStartView() {
    return ShowAndWaitFor(DailyQuestWelcomeView::TemplatePath, typeid(DailyQuestWelcomeView));
}

// Pauses half a second, tells the player how many quests were missed, and crosses them out on the
// map after that view closes. The map is looked up only then, so one closed in the meantime is
// skipped.
Fibers::Coroutine DailyQuestMapFlow::ManagerUpdateDelegate::OnMissedQuests(int missed, int furthestAvailableQuestIndex) {
    auto pause = Fibers::FiberHelper::Wait(0.5f);
    co_yield std::move(pause);
    auto info = ShowAndWaitFor(DailyQuestInfoDaysView::TemplatePath, typeid(DailyQuestInfoDaysView), OmbrelUI::ViewParameters{missed});
    co_yield std::move(info);
    if (DailyQuestSagaView* map = view.Get()) {
        auto cross = map->AnimateCrossingOutMissedQuests(missed, furthestAvailableQuestIndex);
        co_yield std::move(cross);
    }
}

void DailyQuestMapFlow::ManagerUpdateDelegate::OnStateUpdated(const DailyQuestChallengeState& state) {
    if (DailyQuestSagaView* map = view.Get()) map->UpdateFromState(state);
}

// ---- the factory and the unlock popup

namespace {
Fibers::Coroutine ShowLocked() {
    auto locked = ShowAndWaitFor(DailyQuestLockedView::TemplatePath, typeid(DailyQuestLockedView));
    co_yield std::move(locked);
}
}  // namespace

// Runs on the fiber pool because this is an ordinary function; it returns without waiting for the
// view to close.
void DailyQuestFactory::ShowDailyQuestLockedView() const { Fibers::FiberCtrl::Pool().Run(ShowLocked()); }

DailyQuestUnlockPopup::DailyQuestUnlockPopup(std::shared_ptr<DailyQuest> model, std::shared_ptr<DailyQuestFactory> factory)
    : model(std::move(model)), factory(std::move(factory)) {
    if (!this->model || !this->factory) throw std::invalid_argument("The daily quest's unlock popup needs the model and the factory");
}

// Decides what an unlocked level does for the challenge. Reaching exactly the required level
// queues the popup, even if the challenge is already running; at a different level a challenge
// that has not started is started silently.
void DailyQuestUnlockPopup::TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) {
    if (!model->IsChallengeAvailable()) return;
    const DailyQuestConfig config = model->Config();
    const bool started = model->State()->IsChallengeRunning();
    // The required level counts from 1 and the index from 0, so a requirement of 20 matches index
    // 19.
    if (config.LevelRequiredForDailyQuests == unlockedLevelIndex + 1) {
        if (!started) {
            // Set before the start, so the flag is already in the state when StartChallenge runs.
            if (config.HeadStartAmountInDays > 0) model->State()->GiveHeadStart = true;
            model->StartChallenge();
        }
        popupFlow.AddPopup(ShowUnlockPopup(shared_from_this()));
    } else if (!started) {
        // The queued action may run after the model is gone, and then does nothing.
        std::weak_ptr<DailyQuest> weak = model;
        popupFlow.AddSilentAction([weak] {
            if (const auto quest = weak.lock()) quest->StartChallenge();
        });
    }
}

Fibers::Coroutine DailyQuestUnlockPopup::ShowUnlockPopup(std::shared_ptr<DailyQuestUnlockPopup> self) {
    auto unlocked = ShowAndWaitFor(DailyQuestUnlockedView::TemplatePath, typeid(DailyQuestUnlockedView));
    co_yield std::move(unlocked);
    // Asked again because the challenge may have become unavailable while the popup was open.
    // Without a flow stack there is nowhere to push the map, so the popup is all that happens.
    if (!self->model->IsChallengeAvailable() || !self->factory->Services().flowStack) co_return;
    self->factory->Services().flowStack->Push(self->factory->CreateMapFlow());
}

DailyQuestSystem BuildDailyQuestSystem(DailyQuestServices model, DailyQuestFlowServices flows, placements::IMapPopupManager& popups) {
    DailyQuestSystem system;
    system.dailyQuest = DailyQuest::CreateInstance(std::move(model));
    // Replaces whatever model the caller put into the flow services, so the factory and the popup
    // share the one created here. The popup's constructor throws if either is null.
    flows.model = system.dailyQuest;
    system.factory = std::make_shared<DailyQuestFactory>(std::move(flows));
    system.unlockPopup = std::make_shared<DailyQuestUnlockPopup>(system.dailyQuest, system.factory);
    popups.RegisterPopupObject(system.unlockPopup);
    return system;
}

}  // namespace VantrelModules::DailyQuest
