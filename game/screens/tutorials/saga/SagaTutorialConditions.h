// The game's paintbrush and beehive view tutorials: when a level suits each, the conditions that
// ask for them once the level's objective view has closed (and only then), and the level
// session's answers about the paintbrush tutorial.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/tutorials/TutorialRegistries.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace board {
class LevelSession;
}
namespace OmbrelUI {
class IUIViewManager;
}

namespace VantrelModules::ViewTutorials {

class ITutorialLevelControls;

// The shown game view as the saga tutorials reach it.
// Port: filled by ViewManagerSagaGameViews below (the game view of game/presentation/level); stand-in: tests/game/screens/tutorials/saga/SagaTutorialFakes.h.
class ISagaTutorialGameViews {
public:
    virtual ~ISagaTutorialGameViews() = default;
    // Raised after the level objective view closed; none without a game view.
    virtual std::optional<engine::EventView<>> OnLevelObjectiveViewFinished() = 0;
    // The same, and for a level with in-level tutorial steps where the objective view would have shown.
    virtual std::optional<engine::EventView<>> OnLevelObjectiveViewFinishedOverride() = 0;
    // The board's controls the tutorial helpers switch off; none without a game view.
    virtual std::shared_ptr<ITutorialLevelControls> LevelControls() = 0;
};

// The game view the view manager shows, found anew at every call.
class ViewManagerSagaGameViews final : public ISagaTutorialGameViews {
public:
    explicit ViewManagerSagaGameViews(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager) : viewManager(std::move(viewManager)) {}
    std::optional<engine::EventView<>> OnLevelObjectiveViewFinished() override;
    std::optional<engine::EventView<>> OnLevelObjectiveViewFinishedOverride() override;
    std::shared_ptr<ITutorialLevelControls> LevelControls() override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
};

// What the two tests read of an attempt's level.
struct SagaTutorialLevel {
    bool mainLevel = false;
    bool bossLevel = false;
    bool completed = false;
    bool tutorialLevel = false;
    // 1 for the first level of its database.
    int humanNumber = 0;
    bool paintbrushUnlocked = false;
    int minLevelForBeehive = 0;
};

// The session's level; the boosters may be none (then the paintbrush reads as locked).
SagaTutorialLevel LevelOfSession(const board::LevelSession& session, const board::IBoostersForSaga* boosters);
// A main-map level, not a boss level, not completed, not a tutorial level, the paintbrush unlocked.
bool IsAppropriateLevelForPaintbrushTutorial(const SagaTutorialLevel& level);
// A main-map level, not a boss level, not completed, above MinLevelForBeehive (0 suits none).
bool IsAppropriateLevelForBeehiveTutorial(const SagaTutorialLevel& level);

// The level of an attempt, none when the attempt plays no level session.
using SagaTutorialLevelReader =
    std::function<std::optional<SagaTutorialLevel>(const VantrelModules::PuzzleCore::LevelPlaying::ILevelAttempt& attempt)>;
// Reads the session of the attempt's play-level implementation.
SagaTutorialLevelReader SessionLevelReader(std::shared_ptr<board::IBoostersForSaga> boosters);

// Asks for its tutorial from the game view's objective event on a level that suits it; answers
// true only during that request, so the auto invoker never starts it. Lives for the run; made
// through std::make_shared (its hooks hold it weakly).
class SagaLevelTutorialCondition : public ITutorialCondition, public std::enable_shared_from_this<SagaLevelTutorialCondition> {
public:
    bool CanRun() override { return shouldRunTutorial; }
    bool ListensToPlayFlows() const { return playFlowCreated.Connected(); }

protected:
    // When the tutorial is completed already, it listens to nothing for the whole run.
    SagaLevelTutorialCondition(std::string tutorialConditionId, std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents,
                               std::shared_ptr<ISagaTutorials> sagaTutorials, std::shared_ptr<ISagaTutorialGameViews> gameViews,
                               SagaTutorialLevelReader levelReader);
    // Whether to ask at this attempt's level (the tutorial is not completed).
    virtual bool ShouldListen(const SagaTutorialLevel& level) = 0;
    // The tutorial was completed or the level did not suit it.
    virtual void NotListening(const SagaTutorialLevel&) {}
    virtual std::optional<engine::EventView<>> ShowEvent(ISagaTutorialGameViews& gameViews) = 0;

    ISagaTutorials& Saga() { return *sagaTutorials; }

private:
    static Fibers::Coroutine LevelStarted(std::weak_ptr<SagaLevelTutorialCondition> condition,
                                          PuzzleCore::LevelPlaying::AttemptPtr attempt);
    void OnLevelStarted(const PuzzleCore::LevelPlaying::ILevelAttempt& attempt);
    void Show();

    std::string tutorialConditionId;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents;
    std::shared_ptr<ISagaTutorials> sagaTutorials;
    std::shared_ptr<ISagaTutorialGameViews> gameViews;
    SagaTutorialLevelReader levelReader;
    bool shouldRunTutorial = false;
    engine::Subscription playFlowCreated;
    engine::Subscription showHandler;
};

class PaintbrushTutorialCondition final : public SagaLevelTutorialCondition {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.PaintbrushTutorialCondition";
    static constexpr std::string_view ConditionId = "PaintbrushTutorial";
    static void Describe(core::reflection::Registry& registry);

    // The level reader defaults to the attempt's session with these boosters.
    PaintbrushTutorialCondition(std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents,
                                std::shared_ptr<ISagaTutorials> sagaTutorials, std::shared_ptr<ISagaTutorialGameViews> gameViews,
                                std::shared_ptr<board::IBoostersForSaga> boosters, SagaTutorialLevelReader levelReader = {});

protected:
    bool ShouldListen(const SagaTutorialLevel& level) override { return IsAppropriateLevelForPaintbrushTutorial(level); }
    std::optional<engine::EventView<>> ShowEvent(ISagaTutorialGameViews& gameViews) override {
        return gameViews.OnLevelObjectiveViewFinished();
    }
};

class BeehiveTutorialCondition final : public SagaLevelTutorialCondition {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.BeehiveTutorialCondition";
    static constexpr std::string_view ConditionId = "BeehiveTutorial";
    static void Describe(core::reflection::Registry& registry);

    // No experiment reads as the beehive switched on, as on the level screen.
    BeehiveTutorialCondition(std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents,
                             std::shared_ptr<ISagaTutorials> sagaTutorials, std::shared_ptr<ISagaTutorialGameViews> gameViews,
                             std::shared_ptr<board::IBeehiveAbTest> beehiveAbTest, std::shared_ptr<board::IBoostersForSaga> boosters = nullptr,
                             SagaTutorialLevelReader levelReader = {});

protected:
    bool ShouldListen(const SagaTutorialLevel& level) override;
    // The level whose number is MinLevelForBeehive brings the beehive in through its own steps.
    void NotListening(const SagaTutorialLevel& level) override;
    std::optional<engine::EventView<>> ShowEvent(ISagaTutorialGameViews& gameViews) override {
        return gameViews.OnLevelObjectiveViewFinishedOverride();
    }

private:
    std::shared_ptr<board::IBeehiveAbTest> beehiveAbTest;
};

// The level session's tutorial port over the saga tutorials.
class SessionSagaTutorials final : public board::ISagaTutorials {
public:
    SessionSagaTutorials(std::shared_ptr<ViewTutorials::ISagaTutorials> sagaTutorials, std::shared_ptr<board::IBoostersForSaga> boosters)
        : sagaTutorials(std::move(sagaTutorials)), boosters(std::move(boosters)) {}
    bool HasCompletedTutorial(const std::string& id) const override { return sagaTutorials && sagaTutorials->HasCompletedTutorial(id); }
    bool IsAppropriateLevelForPaintbrushTutorial(const board::LevelSession& session) const override;

private:
    std::shared_ptr<ViewTutorials::ISagaTutorials> sagaTutorials;
    std::shared_ptr<board::IBoostersForSaga> boosters;
};

// Adds the game's conditions after the disable condition, in the order play button, paintbrush, beehive.
void AddSagaTutorialConditions(ITutorialConditionRegistry& registry, std::shared_ptr<PaintbrushTutorialCondition> paintbrush,
                               std::shared_ptr<BeehiveTutorialCondition> beehive);

}  // namespace VantrelModules::ViewTutorials
