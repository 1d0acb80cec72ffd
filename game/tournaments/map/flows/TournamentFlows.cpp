/*
 * Runs the tournament's screens as coroutines that yield one another: a yielded coroutine has
 * finished its work before the next line reads the result. The map flow makes a play flow for a
 * tapped dot. Its PostPlay then lets the model start or join a tournament, updates the standings,
 * refreshes the map and may open the next dot. When the cloud reports the end, a fiber runs the
 * model's end flow and then PostPlay again. In both cases the model calls back into FlowProvider
 * for the screens, and the rank that ShowTournamentEnded stores is read later by ShowReward. The
 * unlock popup gives tickets, then pushes a map flow and waits for it.
 */
#include "game/tournaments/map/flows/TournamentFlows.h"

#include <algorithm>
#include <utility>

#include "game/map/core/MapFacade.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "game/tournaments/map/ShowTournamentView.h"
#include "game/tournaments/ranked/cloud/ITournamentAccount.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "game/tournaments/ranked/rewards/TextArguments.h"
#include "game/tournaments/views/leaderboard/TournamentLeaderboardView.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "game/tournaments/views/select/TournamentSelectViews.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::Tournament {

using Fablewick::Tournament::ShowTournamentView;
using Fablewick::Tournament::WaitForTournamentView;
using Localization::L;
namespace LP = PuzzleCore::LevelPlaying;

namespace {

void ShowTournamentOutOfLives() { ShowTournamentView<storeviews::NoMoreLivesView>(OmbrelUI::ViewParameters{true}); }

std::shared_ptr<const TournamentSetup> Setup() { return TournamentSetup::Instance(); }

}  // namespace

// ---- Play flow

TournamentPlayFlow::TournamentPlayFlow(int dotIndexToPlay, std::shared_ptr<LP::IPlayFlowFactory> playLevelSystem, std::shared_ptr<ITournament> tournament)
    : dotIndexToPlay(dotIndexToPlay), playLevelSystem(std::move(playLevelSystem)), tournament(std::move(tournament)) {}

// The coroutine gets an owning pointer as a parameter, so the flow outlives every suspension of
// its own run. This needs a flow already owned by a shared_ptr; otherwise shared_from_this throws.
Fibers::Coroutine TournamentPlayFlow::Run() { return RunFlow(shared_from_this()); }

Fibers::Coroutine TournamentPlayFlow::RunFlow(std::shared_ptr<TournamentPlayFlow> self) {
    const levels::LevelProxy level = self->tournament->GetLevelFromDotId(self->dotIndexToPlay);
    auto corePlayFlow = self->playLevelSystem->CreateCorePlayFlow(level, self);
    // Leaves nextDotIndexToOpen at 0, an index that PostPlay does not open.
    if (!corePlayFlow) co_return;
    // The hook captures the tournament alone, so registering it does not prolong the life of this
    // play flow.
    std::shared_ptr<ITournament> tournament = self->tournament;
    (void)corePlayFlow->LevelEndedHook().Register([tournament](LP::AttemptPtr attempt) {
        // The life is taken in the hook because only the final attempt can be seen after the
        // yield: with retries allowed, a failed attempt followed by a won one would otherwise cost
        // nothing.
        if (attempt && attempt->DidPlayAndFail()) tournament->UseLife();
        return Fibers::Coroutine();
    });
    // The yield takes this second pointer; corePlayFlow keeps its own, which the lines after the
    // run still need.
    std::shared_ptr<Fibers::IFiberRunnable> runnable = corePlayFlow;
    co_yield std::move(runnable);
    // Backing out before play stores no score and leaves the next dot at 0, unlike a lost level,
    // which names the highest unlocked dot.
    if (corePlayFlow->CancelledAtFirstBoosterSelection()) co_return;
    const LP::AttemptPtr attempt = corePlayFlow->FinalLevelAttempt();
    if (attempt && attempt->Completed()) {
        Vantrel::LocalScore score;
        // The level's index serves as the leaderboard key. An attempt without stats is still
        // stored, with a score of 0.
        score.Leaderboard = level.Index();
        const auto stats = attempt->Stats();
        score.Score = stats ? stats->Score() : 0;
        self->tournament->SetPersistedUnsubmittedScore(score);
        self->nextDotIndexToOpen = self->tournament->GetNextLevel(self->dotIndexToPlay);
    } else {
        // Also reached when there is no final attempt at all.
        self->nextDotIndexToOpen = self->tournament->GetHighestUnlockedLevel();
    }
}

Fibers::Coroutine TournamentPlayFlow::ShowVictoryScreenAndChooseAction(std::shared_ptr<LP::ILevelAttempt>,
                                                                       Fibers::EnumeratorResult<LP::PostLevelPlayedAction>) {
    // Ends at once and leaves the chosen action unset.
    co_return;
}

// Dot indices count from 0 and the player's levels from 1: dot 0 fills the text as level 1, dot 5
// as level 6.
std::string TournamentPlayFlow::GetLevelDescriptionForEndUser() const { return FillArguments(L::Get("Level {0}"), {std::to_string(dotIndexToPlay + 1)}); }

bool TournamentPlayFlow::HasEnoughLivesForPlay() const {
    // Unlimited lives answer before the level is looked up, so the database check applies only to
    // players who pay with lives.
    if (tournament->HasUnlimitedLives()) return true;
    const levels::LevelProxy level = tournament->GetLevelFromDotId(dotIndexToPlay);
    return std::dynamic_pointer_cast<TournamentLevelDatabase>(level.RootDatabase()) != nullptr && tournament->Lives() > 0;
}

// ---- Map flow

TournamentMapFlow::TournamentMapFlow(std::shared_ptr<ITournamentAccount> accountValue, levels::MapIdentifier mapIdentifier,
                                     std::shared_ptr<SagaCore::IMapFacade> mapFacade, std::shared_ptr<LP::IPlayFlowFactory> playFlowFactoryValue,
                                     screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack,
                                     std::shared_ptr<ITournament> tournamentValue, std::shared_ptr<ITournamentCloud> cloud,
                                     std::shared_ptr<IRewardFlow> rewardFlow)
    : MapFlow(std::move(mapIdentifier), std::move(mapFacade), fullScreenManager, flowStack),
      account(std::move(accountValue)),
      playFlowFactory(std::move(playFlowFactoryValue)),
      tournament(std::move(tournamentValue)),
      tournamentCloud(std::move(cloud)),
      flowProvider(std::make_shared<FlowProvider>(account, tournament, tournamentCloud, std::move(rewardFlow))) {}

// The end sequence works on a raw pointer to this flow, so it must be stopped before the flow
// goes.
TournamentMapFlow::~TournamentMapFlow() { flowFiber.Terminate(); }

// Only the dot is filled in; the other fields keep their defaults. The avatar stands on the
// highest unlocked level.
std::optional<SagaCore::SagaAvatarInfo> TournamentMapFlow::CreateMeAvatarInfo() {
    SagaCore::SagaAvatarInfo info;
    info.dotIndex = GetFarthestUnlockedDotIndex();
    return info;
}

Fibers::Coroutine TournamentMapFlow::AfterScreenAcquired() {
    // TournamentPopup::ShowUnlockedMessage polls this flag and ends its wait on it.
    // AfterScreenLost does not clear it, so a map that gained and quickly lost the screen cannot
    // leave the popup waiting.
    screenAcquired = true;
    auto [state, buttons] = ShowTournamentView<TournamentViewButtons>();
    buttonsState = state;
    if (buttons) {
        buttons->Initialize(tournament, account);
        buttonsExit = buttons->DidExit().Subscribe([this] { EndThisFlow(); });
    }
    // Both callbacks hold a bare this. The subscriptions are members and are dropped in
    // AfterScreenLost, so an ended event starts nothing from here while the map is off screen.
    endedSubscription = tournamentCloud->TournamentEndedEvent().Subscribe([this] { TournamentEndedHandler(); });
    GetMapContentController().JumpToDot(0);
    co_return;
}

void TournamentMapFlow::AfterScreenLost() {
    // The subscriptions go before the view is closed, so an exit signal raised by that close
    // cannot reach EndThisFlow and end the flow on a mere loss of the screen.
    endedSubscription = {};
    buttonsExit = {};
    if (buttonsState && !buttonsState->IsClosed())
        if (auto* view = dynamic_cast<OmbrelUI::UIView*>(buttonsState->View())) view->Close();
    buttonsState = nullptr;
}

// An ended event that arrives while a sequence runs is dropped, not queued.
void TournamentMapFlow::TournamentEndedHandler() {
    // Also when the model's own end flow runs (a return to the map that found the end first).
    if (!flowFiber.IsTerminated() || tournament->EndFlowInProgress()) return;
    flowFiber.Start(EndSequence(this));
}

// After the model's end flow the map goes through the same steps as on a return from a level, so
// the player can join the next tournament. The -1 means that no dot opens afterwards.
Fibers::Coroutine TournamentMapFlow::EndSequence(TournamentMapFlow* self) {
    auto end = self->tournament->EndFlow(self->flowProvider);
    co_yield std::move(end);
    auto postPlay = self->PostPlayFlowSequence(-1);
    co_yield std::move(postPlay);
}

Fibers::Coroutine TournamentMapFlow::PostPlayFlowSequence(int nextDotIndexToOpen) { return PostPlay(this, nextDotIndexToOpen); }

// Holds a raw pointer: whoever runs this coroutine must keep the flow alive until it finishes or
// is dropped.
Fibers::Coroutine TournamentMapFlow::PostPlay(TournamentMapFlow* self, int nextDotIndexToOpen) {
    // The flag is shared with the callback, so a late call still writes to valid memory if this
    // coroutine has already been dropped. It starts false, so a start flow that never reports
    // counts as failed.
    auto succeeded = std::make_shared<bool>(false);
    auto start = self->tournament->StartFlow(self->flowProvider, [succeeded](bool ok) { *succeeded = ok; });
    co_yield std::move(start);
    // Without a started tournament there is nothing to show on the map, so the whole map flow ends
    // and neither update nor refresh runs.
    if (!*succeeded) {
        self->EndThisFlow();
        co_return;
    }
    // The standings move while a tournament runs: fetch them on every entry and return.
    if (self->tournamentCloud->TournamentActive()) {
        auto update = self->tournamentCloud->Update();
        co_yield std::move(update);
    }
    // Must follow the update, so that the map is redrawn with the fetched standings. It also runs
    // when no tournament is active.
    self->Refresh();
    // Both 0 (a play flow that named no dot) and -1 (the end sequence) open nothing, so dot 0 does
    // not open by itself. A value of 1 starts the flow for the second dot.
    if (nextDotIndexToOpen >= 1) self->StartFlowForDot(nextDotIndexToOpen);
}

// Lives are checked before a play flow exists: with none left and no unlimited lives, the
// out-of-lives view shows and the caller gets null instead of a flow.
std::shared_ptr<screens::IFlow> TournamentMapFlow::CreateFlowForDot(int dotIndex) {
    if (tournament->HasUnlimitedLives() || tournament->Lives() > 0) return std::make_shared<TournamentPlayFlow>(dotIndex, playFlowFactory, tournament);
    ShowTournamentOutOfLives();
    return nullptr;
}

// ---- Flow provider

Fibers::Coroutine TournamentMapFlow::FlowProvider::ShowTournamentEnded() {
    {
        // The block limits the view and its state to this step, so they are released before the
        // leaderboard opens.
        auto [state, view] = ShowTournamentView<TournamentEndedView>();
        if (view) view->Initialize(tournament);
        auto wait = WaitForTournamentView(state);
        co_yield std::move(wait);
    }
    // Input is switched off here and on again after the leaderboard's wait. The exit handler
    // covers a coroutine that is ended in between, as when the map flow's destructor terminates
    // the fiber; without it input would stay off.
    OmbrelUI::UICamera::DisableInput();
    Fibers::OnExitHandler enable = [] { OmbrelUI::UICamera::EnableInput(); };
    co_yield Fibers::OnExit(std::move(enable));
    {
        auto [state, view] = ShowTournamentView<TournamentLeaderboardView>();
        if (view) {
            view->Initialize(tournament, true, account);
            view->SetAnimateFocusOfPlayerOnViewDidAppear(true);
            view->TryToToAnimateFocusOfPlayer();
        }
        auto wait = WaitForTournamentView(state);
        co_yield std::move(wait);
    }
    OmbrelUI::UICamera::EnableInput();
    // Takes the place of the handler that enables input: that has now been done, and a normal exit
    // must not do it a second time.
    Fibers::OnExitHandler nothing = [] {};
    co_yield Fibers::OnExit(std::move(nothing));
    // ShowReward finds the prize list by this rank and passes it to the reward flow, so this
    // method has to finish first; until then the rank is None.
    tournamentEndRank = tournament->GetCurrentRank();
}

Fibers::Coroutine TournamentMapFlow::FlowProvider::JoinNewTournament() {
    {
        auto [state, view] = ShowTournamentView<TournamentSelectView>();
        if (view) {
            view->Initialize(tournament, tournamentCloud);
            view->RankChanged = [](TournamentRank) {};
        }
        auto wait = WaitForTournamentView(state);
        co_yield std::move(wait);
    }
    // Leaving the selection without joining ends here; the tutorial is only for players who have
    // just entered.
    if (!tournamentCloud->TournamentJoined()) co_return;
    auto [state, view] = ShowTournamentView<TournamentTutorialView>();
    if (view)
        if (const auto setup = Setup()) view->StartShowingSteps(setup->tutorialSteps);
    auto wait = WaitForTournamentView(state);
    co_yield std::move(wait);
}

Fibers::Coroutine TournamentMapFlow::FlowProvider::ShowReward(std::optional<TournamentPrizeConfig> reward) {
    if (!reward) co_return;
    // The tier is the position in the rank's prize list of the entry with the same two bounds.
    // With prizes for places 1-1, 2-3 and 4-10, a reward for 2-3 gives tier 1. It stays -1 when
    // there is no list or no match, and both the reward flow and the debriefing lookup receive
    // that value.
    int prizeTier = -1;
    if (const auto config = tournament->GetRewardsForTournamentRank(tournamentEndRank)) {
        for (std::size_t i = 0; i < config->Prizes.size(); ++i) {
            const TournamentPrizeConfig& prize = config->Prizes[i];
            if (prize.RankFrom == reward->RankFrom && prize.RankTo == reward->RankTo) {
                prizeTier = static_cast<int>(i);
                break;
            }
        }
    }
    // Without a reward flow this step is skipped, but the debriefing message can still show.
    if (rewardFlow) {
        auto run = rewardFlow->Run(*reward, tournament, tournamentEndRank, prizeTier);
        co_yield std::move(run);
    }
    // Held in a local so that the set-up stays alive while message, a plain pointer obtained from
    // it, is in use across the lines below.
    const auto setup = Setup();
    const TournamentSetup::TutorialStep* message = setup ? setup->GetDebriefingMessage(prizeTier) : nullptr;
    if (!message) co_return;
    auto [state, view] = ShowTournamentView<TournamentTutorialView>();
    if (view) view->StartShowingSteps({*message});
    auto wait = WaitForTournamentView(state);
    co_yield std::move(wait);
}

// ---- Factory

TournamentControllerFactory::TournamentControllerFactory(std::shared_ptr<ITournamentAccount> account, std::shared_ptr<SagaCore::IMapFacade> mapFacade,
                                                         std::shared_ptr<LP::IPlayFlowFactory> playFlowFactory,
                                                         screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack,
                                                         std::shared_ptr<ITournament> tournament, std::shared_ptr<ITournamentCloud> tournamentCloud,
                                                         std::shared_ptr<IRewardFlow> rewardFlow)
    : account(std::move(account)),
      mapFacade(std::move(mapFacade)),
      playFlowFactory(std::move(playFlowFactory)),
      fullScreenManager(fullScreenManager),
      flowStack(flowStack),
      tournament(std::move(tournament)),
      tournamentCloud(std::move(tournamentCloud)),
      rewardFlow(std::move(rewardFlow)) {}

// The members are copied, not moved, so each call can build a fresh flow. The returned pointer is
// a second owner beside the one given to the stack.
std::shared_ptr<TournamentMapFlow> TournamentControllerFactory::CreateAndPushMapFlow() {
    auto flow = std::make_shared<TournamentMapFlow>(account, levels::MapIdentifier(kTournamentMapIdentifier), mapFacade, playFlowFactory, fullScreenManager,
                                                    flowStack, tournament, tournamentCloud, rewardFlow);
    flowStack.Push(flow);
    return flow;
}

// ---- Unlock popup

bool TournamentPopup::ShouldShowPopup() const {
    return tournamentManager->IsTournamentRankUnlocked(TournamentRank::Bronze) && !tournamentManager->GetPersistedTournamentUnlocked();
}

void TournamentPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    // The condition is tested when the popup is queued, not again when the coroutine runs.
    if (ShouldShowPopup()) popupFlow.AddPopup(ShowPopupMessage());
}

// The coroutine receives its own copies of both pointers and so does not need this popup object
// while it runs.
Fibers::Coroutine TournamentPopup::ShowPopupMessage() { return GiveTicketsAndShow(tournamentManager, controllerFactory); }

Fibers::Coroutine TournamentPopup::GiveTicketsAndShow(std::shared_ptr<ITournament> tournamentManager,
                                                      std::shared_ptr<ITournamentControllerFactory> controllerFactory) {
    // Only once the popup flow runs it: a popup queued but never shown (the map's flow clamped it)
    // gives nothing and sets no flag, so it shows at a later visit. The flag is set (and saved)
    // before the view shows: the tickets come once, whatever happens next.
    tournamentManager->AddTicketsToUser(TournamentRank::Bronze, kFreeTickets, std::string(kAnalyticsTag));
    tournamentManager->SetPersistedTournamentUnlocked();
    auto shown = ShowUnlockedMessage(std::move(controllerFactory));
    co_yield std::move(shown);
}

Fibers::Coroutine TournamentPopup::ShowUnlockedMessage(std::shared_ptr<ITournamentControllerFactory> controllerFactory) {
    // Shared with the view's callback, which may be called after this coroutine is gone. If no
    // view could be shown, the wait is skipped and the map opens straight away.
    auto done = std::make_shared<bool>(false);
    auto [state, view] = ShowTournamentView<TournamentUnlockedView>();
    if (view) {
        economy::ItemAmount tickets;
        // For display only: GiveTicketsAndShow has already added the tickets, so the item and
        // amount here must match the rank and count given there.
        tickets.ItemId = "TicketBronze";
        tickets.Amount = kFreeTickets;
        view->Initialize({tickets}, [done] { *done = true; });
        while (!*done) co_yield nullptr;
    }
    if (!controllerFactory) co_return;
    // The popup lasts until the tournament map holds the screen: the switch closes every view, so
    // a popup, offer or gift the main map showed in between would be closed unseen (a bought offer's
    // gift with it). A map flow that goes before it gets the screen ends the wait too.
    std::weak_ptr<TournamentMapFlow> pushed = controllerFactory->CreateAndPushMapFlow();
    // Each round holds the flow through the yield and lets it go at the end. If that was the last
    // owner, the flow is destroyed there, the next lock gives none and the loop ends.
    for (;;) {
        const std::shared_ptr<TournamentMapFlow> flow = pushed.lock();
        if (!flow || flow->ScreenAcquired()) break;
        co_yield nullptr;
    }
}

}  // namespace VantrelModules::Tournament
