// The level analytics of the play flow: the decorator that stamps every event with the running
// level session, the decorator that adds the playable main-map levels to every level event, and
// the logger that logs each session, attempt start, continue and end.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/analytics/IMainProgressionForAnalytics.h"
#include "game/flow/analytics/MissionEvents.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/IAnalytics.h"

#include <memory>
#include <string>

namespace economy {
class IInventoryManager;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Remembers the id of the session that runs (empty between sessions) and sets it on every event.
// Subscribes to every new flow; the events must outlive it or its subscriptions.
class BasicEventDecorator final : public analytics::IEventDecoratorOf<analytics::BasicEvent> {
public:
    explicit BasicEventDecorator(IPlayFlowEvents& playFlowEvents);
    void Decorate(analytics::BasicEvent& eventObject) override;
    const std::string& CurrentLevelSessionId() const noexcept { return levelSessionId_; }

private:
    std::string levelSessionId_;
    engine::Subscription created_;
    engine::Subscriptions sessions_;
};

class BasicMissionEventBaseDecorator final : public analytics::IEventDecoratorOf<BasicMissionEventBase> {
public:
    explicit BasicMissionEventBaseDecorator(std::shared_ptr<IMainProgressionForAnalytics> mainProgression)
        : mainProgression_(std::move(mainProgression)) {}
    void Decorate(BasicMissionEventBase& eventObject) override;

private:
    std::shared_ptr<IMainProgressionForAnalytics> mainProgression_;
};

// Logs the level events of every flow created after it. Its hooks do nothing once it is gone.
class LevelEventsLogger final {
public:
    LevelEventsLogger(std::shared_ptr<analytics::IAnalytics> analytics, std::shared_ptr<IMainProgressionForAnalytics> mainProgression,
                      IPlayFlowEvents& playFlowEvents, std::shared_ptr<analytics::IExternalAnalytics> externalAnalytics,
                      std::shared_ptr<economy::IInventoryManager> inventoryManager);
    LevelEventsLogger(const LevelEventsLogger&) = delete;
    LevelEventsLogger& operator=(const LevelEventsLogger&) = delete;

private:
    void OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow);
    void OnLevelStarted(const AttemptPtr& attempt);
    void OnLevelContinued(const AttemptPtr& attempt, const KeepPlayingResult& keepPlaying);
    void OnLevelEnded(const AttemptPtr& attempt);

    std::shared_ptr<analytics::IAnalytics> analytics_;
    std::shared_ptr<IMainProgressionForAnalytics> mainProgression_;
    std::shared_ptr<analytics::IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
    engine::Subscription created_;
    engine::Subscriptions sessions_;
};

// What BuildAnalytics made: the caller keeps it for the whole run (the decorators also stay with
// the analytics that holds them).
struct LevelAnalytics {
    std::shared_ptr<BasicEventDecorator> sessionDecorator;
    std::shared_ptr<BasicMissionEventBaseDecorator> missionEventBaseDecorator;
    std::shared_ptr<LevelEventsLogger> logger;
};

// Registers the session decorator, then the mission-event decorator, with the analytics, then
// makes the logger. The play-flow events must outlive what it returns.
[[nodiscard]] std::shared_ptr<LevelAnalytics> BuildLevelAnalytics(std::shared_ptr<analytics::IAnalytics> analytics,
                                                                  std::shared_ptr<IMainProgressionForAnalytics> mainProgression,
                                                                  IPlayFlowEvents& playFlowEvents,
                                                                  std::shared_ptr<analytics::IExternalAnalytics> externalAnalytics,
                                                                  std::shared_ptr<economy::IInventoryManager> inventoryManager);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
