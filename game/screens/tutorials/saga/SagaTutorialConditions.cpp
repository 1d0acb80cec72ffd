/*
 * Decides when the paintbrush and beehive tutorials are asked for. A condition listens for new
 * play flows, hooks the level start of each, and there has the attempt's level read into a plain
 * SagaTutorialLevel. If the level suits, it subscribes to an event of the game view, and that
 * event's handler makes the request, with shouldRunTutorial raised only for its duration. The
 * subclasses supply the level test and choose the event; the remaining code adapts the view
 * manager and the level session to what the conditions need.
 */
#include "game/screens/tutorials/saga/SagaTutorialConditions.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionIdPatchup.h"
#include "game/levels/assets/PuzzleLevel.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/presentation/level/view/GameView.h"
#include "game/screens/tutorials/saga/SagaTutorialHelpers.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>

namespace VantrelModules::ViewTutorials {

using PuzzleCore::LevelPlaying::AttemptPtr;
using PuzzleCore::LevelPlaying::ICorePlayFlow;
using PuzzleCore::LevelPlaying::ILevelAttempt;

// The event belongs to the view found at this moment, so a subscriber is tied to that view and has
// to ask again once another one is shown.
std::optional<engine::EventView<>> ViewManagerSagaGameViews::OnLevelObjectiveViewFinished() {
    gameview::GameView* view = viewManager ? viewManager->FindView<gameview::GameView>() : nullptr;
    if (!view) return std::nullopt;
    return view->OnLevelObjectiveViewFinished();
}

std::optional<engine::EventView<>> ViewManagerSagaGameViews::OnLevelObjectiveViewFinishedOverride() {
    gameview::GameView* view = viewManager ? viewManager->FindView<gameview::GameView>() : nullptr;
    if (!view) return std::nullopt;
    return view->OnLevelObjectiveViewFinishedOverride();
}

// Makes a new wrapper on each call, for the view found then, so two calls never return the same
// object.
std::shared_ptr<ITutorialLevelControls> ViewManagerSagaGameViews::LevelControls() {
    gameview::GameView* view = viewManager ? viewManager->FindView<gameview::GameView>() : nullptr;
    if (!view) return nullptr;
    return std::make_shared<GameViewTutorialControls>(*view);
}

SagaTutorialLevel LevelOfSession(const board::LevelSession& session, const board::IBoostersForSaga* boosters) {
    const board::ILevelProxy& proxy = session.Level();
    SagaTutorialLevel level;
    level.mainLevel = proxy.IsMainLevel();
    level.bossLevel = levels::KindOf(session.LevelAssetOfSession()) == levels::LevelKind::Boss;
    level.completed = proxy.IsCompleted();
    level.tutorialLevel = session.IsTutorial();
    // The proxy's index counts main-map levels from 0.
    level.humanNumber = proxy.Index() + 1;
    // Takes the index counted from 0, unlike humanNumber: for index 9 the booster is asked about 9
    // while humanNumber is 10.
    level.paintbrushUnlocked = boosters && boosters->IsBoosterUnlocked(powers::kBoosterPaintbrush, proxy.Index());
    level.minLevelForBeehive = session.GetBeehiveConfig().MinLevelForBeehive;
    return level;
}

bool IsAppropriateLevelForPaintbrushTutorial(const SagaTutorialLevel& level) {
    return level.mainLevel && !level.bossLevel && !level.completed && level.paintbrushUnlocked && !level.tutorialLevel;
}

bool IsAppropriateLevelForBeehiveTutorial(const SagaTutorialLevel& level) {
    // Without this line a minimum of 0 would let every main level through, since humanNumber
    // starts at 1.
    if (level.minLevelForBeehive <= 0) return false;
    // Strictly above the minimum: with 20, level 20 is refused and level 21 is the first to suit.
    // Unlike the paintbrush test, this one does not look at tutorialLevel.
    return level.mainLevel && !level.bossLevel && !level.completed && level.humanNumber > level.minLevelForBeehive;
}

SagaTutorialLevelReader SessionLevelReader(std::shared_ptr<board::IBoostersForSaga> boosters) {
    // Captures the shared pointer, so the boosters live as long as any copy of the reader.
    return [boosters](const ILevelAttempt& attempt) -> std::optional<SagaTutorialLevel> {
        // A dynamic_cast of a null pointer gives null, so an attempt without an implementation,
        // one of another kind and a holder without a session all end in the same empty answer.
        const auto* holder = dynamic_cast<const board::ILevelSessionHolder*>(attempt.GameImplementation().get());
        const std::shared_ptr<board::LevelSession> session = holder ? holder->Session() : nullptr;
        if (!session) return std::nullopt;
        return LevelOfSession(*session, boosters.get());
    };
}

SagaLevelTutorialCondition::SagaLevelTutorialCondition(std::string tutorialConditionId,
                                                       std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents,
                                                       std::shared_ptr<ISagaTutorials> sagaTutorials,
                                                       std::shared_ptr<ISagaTutorialGameViews> gameViews, SagaTutorialLevelReader levelReader)
    : tutorialConditionId(std::move(tutorialConditionId)),
      playFlowEvents(std::move(playFlowEvents)),
      sagaTutorials(std::move(sagaTutorials)),
      gameViews(std::move(gameViews)),
      levelReader(std::move(levelReader)) {
    // The members are read through this-> because the parameters of the same names have been moved
    // from. The throw lets the later methods use sagaTutorials without a null check.
    if (!this->sagaTutorials) throw std::invalid_argument("A saga tutorial condition needs the saga tutorials");
    // Returning here leaves playFlowCreated unconnected, so ListensToPlayFlows stays false and no
    // level is ever examined.
    if (this->sagaTutorials->HasCompletedTutorial(this->tutorialConditionId) || !this->playFlowEvents) return;
    // The weak pointer is taken when a flow arrives, not in the constructor body, where
    // weak_from_this would still be empty because make_shared has not finished.
    playFlowCreated = this->playFlowEvents->PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& flow) {
        if (!flow) return;
        // Weakly: a flow's hook list may outlive the condition.
        std::weak_ptr<SagaLevelTutorialCondition> weak = weak_from_this();
        (void)flow->LevelStartedHook().Register([weak](AttemptPtr attempt) { return LevelStarted(weak, std::move(attempt)); });
    });
}

// Static and with parameters by value, so that the coroutine's frame holds its own copies and
// never depends on a bare this.
Fibers::Coroutine SagaLevelTutorialCondition::LevelStarted(std::weak_ptr<SagaLevelTutorialCondition> condition, AttemptPtr attempt) {
    // The strong pointer lives only for this statement, so a hook suspended at the yield below
    // does not keep the condition alive.
    if (std::shared_ptr<SagaLevelTutorialCondition> self = condition.lock(); self && attempt) self->OnLevelStarted(*attempt);
    co_yield nullptr;
}

void SagaLevelTutorialCondition::OnLevelStarted(const ILevelAttempt& attempt) {
    shouldRunTutorial = false;
    // Drops the previous level's subscription before any early return, so an event left over from
    // that level cannot ask for the tutorial during this one.
    showHandler.Unsubscribe();
    const std::optional<SagaTutorialLevel> level = levelReader ? levelReader(attempt) : std::nullopt;
    if (!level) return;
    // Completion is tested again because the tutorial may have been completed since the
    // constructor looked.
    if (sagaTutorials->HasCompletedTutorial(tutorialConditionId) || !ShouldListen(*level)) {
        NotListening(*level);
        return;
    }
    // With no game view there is nothing to subscribe to, and this level passes without a request;
    // the next level start tries again.
    std::optional<engine::EventView<>> show = gameViews ? ShowEvent(*gameViews) : std::nullopt;
    if (show) showHandler = show->Subscribe([this] { Show(); });
}

void SagaLevelTutorialCondition::Show() {
    shouldRunTutorial = true;
    // CanRun has to be read within this call; afterwards it answers false again. As the handler is
    // then dropped, there is at most one request per level start.
    sagaTutorials->TryToRunTutorial(tutorialConditionId);
    shouldRunTutorial = false;
    // Last: it drops this handler.
    showHandler.Unsubscribe();
}

// An empty reader tests false and is replaced by the session reader; the boosters are used only in
// that case.
PaintbrushTutorialCondition::PaintbrushTutorialCondition(std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents,
                                                         std::shared_ptr<ISagaTutorials> sagaTutorials,
                                                         std::shared_ptr<ISagaTutorialGameViews> gameViews,
                                                         std::shared_ptr<board::IBoostersForSaga> boosters, SagaTutorialLevelReader levelReader)
    : SagaLevelTutorialCondition(std::string(ConditionId), std::move(playFlowEvents), std::move(sagaTutorials), std::move(gameViews),
                                 levelReader ? std::move(levelReader) : SessionLevelReader(std::move(boosters))) {}

void PaintbrushTutorialCondition::Describe(core::reflection::Registry& registry) {
    registry.Class<PaintbrushTutorialCondition>().Attribute(TutorialConditionIdAttribute(std::string(ConditionId)));
}

// The boosters affect nothing but paintbrushUnlocked, which the beehive test does not read, so
// leaving them null does not change when this condition asks.
BeehiveTutorialCondition::BeehiveTutorialCondition(std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents,
                                                   std::shared_ptr<ISagaTutorials> sagaTutorials,
                                                   std::shared_ptr<ISagaTutorialGameViews> gameViews,
                                                   std::shared_ptr<board::IBeehiveAbTest> beehiveAbTest,
                                                   std::shared_ptr<board::IBoostersForSaga> boosters, SagaTutorialLevelReader levelReader)
    : SagaLevelTutorialCondition(std::string(ConditionId), std::move(playFlowEvents), std::move(sagaTutorials), std::move(gameViews),
                                 levelReader ? std::move(levelReader) : SessionLevelReader(std::move(boosters))),
      beehiveAbTest(std::move(beehiveAbTest)) {}

bool BeehiveTutorialCondition::ShouldListen(const SagaTutorialLevel& level) {
    const bool enabled = !beehiveAbTest || beehiveAbTest->BeehiveEnabled();
    return IsAppropriateLevelForBeehiveTutorial(level) && enabled;
}

void BeehiveTutorialCondition::NotListening(const SagaTutorialLevel& level) {
    // With a minimum of 20, level 20 fails the strict test in ShouldListen, arrives here and marks
    // the tutorial as completed, so level 21 no longer asks for it. Level 5 returns here and
    // leaves level 21 free to ask. The experiment is not consulted.
    if (level.minLevelForBeehive <= 0 || level.humanNumber != level.minLevelForBeehive) return;
    const std::string id(ConditionId);
    // This method also runs when the tutorial is already completed, hence the check before
    // marking.
    if (!Saga().HasCompletedTutorial(id)) Saga().MarkTutorialAsCompleted(id);
}

void BeehiveTutorialCondition::Describe(core::reflection::Registry& registry) {
    registry.Class<BeehiveTutorialCondition>().Attribute(TutorialConditionIdAttribute(std::string(ConditionId)));
}

bool SessionSagaTutorials::IsAppropriateLevelForPaintbrushTutorial(const board::LevelSession& session) const {
    // The qualifier is needed: the bare name would find this member, which takes a session, and
    // hide the free function that takes a level. Completion is not part of the answer;
    // HasCompletedTutorial gives that separately.
    return ViewTutorials::IsAppropriateLevelForPaintbrushTutorial(LevelOfSession(session, boosters.get()));
}

void AddSagaTutorialConditions(ITutorialConditionRegistry& registry, std::shared_ptr<PaintbrushTutorialCondition> paintbrush,
                               std::shared_ptr<BeehiveTutorialCondition> beehive) {
    // Needs no services and is made on the spot, while the other two arrive ready made and are
    // passed on without a null check.
    registry.AddCondition(std::make_shared<PlayButtonTutorialCondition>());
    registry.AddCondition(std::move(paintbrush));
    registry.AddCondition(std::move(beehive));
}

}  // namespace VantrelModules::ViewTutorials
