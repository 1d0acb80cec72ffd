/*
 * Turns what happens in a play flow into analytics events. Both the session decorator and the
 * logger subscribe to the creation of flows, and on each new flow they attach to its sessions; the
 * logger also hooks the start, continue and end of attempts. The decorator keeps the running
 * session's id, which is set on events as they are decorated, while the logger builds a fresh
 * event for each occurrence and hands it to the analytics. BuildLevelAnalytics wires these
 * together, and its order of construction matters.
 */
#include "game/flow/analytics/LevelEventsLogger.h"

#include "game/flow/analytics/LevelEvents.h"
#include "services/economy/ports/IInventoryManager.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Subscribes in two stages: once for new flows, then for the sessions of each flow. One id is held
// for all flows, so the session started last sets it.
BasicEventDecorator::BasicEventDecorator(IPlayFlowEvents& playFlowEvents)
    : created_(playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& flow) {
          // A null session clears the id, so events are not stamped with the previous session's
          // id.
          sessions_ += flow->LevelSessionStarted().Subscribe(
              [this](const SessionPtr& session) { levelSessionId_ = session ? session->SessionId() : std::string(); });
          // The ended session is not compared with the stored id: the end of a session on any
          // observed flow clears it.
          sessions_ += flow->LevelSessionEnded().Subscribe([this](const SessionPtr&) { levelSessionId_.clear(); });
      })) {}

// Between sessions the id is empty and the event is left as it was, so no empty id is written.
void BasicEventDecorator::Decorate(analytics::BasicEvent& eventObject) {
    if (!levelSessionId_.empty()) eventObject.SetLevelPlayingParameters(levelSessionId_);
}

// The progression is asked at the time of decoration, so the number is current for each event.
// Without a progression the parameter is not touched.
void BasicMissionEventBaseDecorator::Decorate(BasicMissionEventBase& eventObject) {
    if (mainProgression_) eventObject.SetAvailableMainMapLevels(mainProgression_->MaxAvailableLevelHumanNumber());
}

LevelEventsLogger::LevelEventsLogger(std::shared_ptr<analytics::IAnalytics> analytics,
                                     std::shared_ptr<IMainProgressionForAnalytics> mainProgression, IPlayFlowEvents& playFlowEvents,
                                     std::shared_ptr<analytics::IExternalAnalytics> externalAnalytics,
                                     std::shared_ptr<economy::IInventoryManager> inventoryManager)
    : analytics_(std::move(analytics)),
      mainProgression_(std::move(mainProgression)),
      externalAnalytics_(std::move(externalAnalytics)),
      inventoryManager_(std::move(inventoryManager)) {
    // Checked before subscribing, so a failed construction leaves no callback holding this object.
    // The other collaborators may be null.
    if (!analytics_) throw std::invalid_argument("LevelEventsLogger needs the analytics");
    created_ = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& flow) { OnPlayFlowCreated(flow); });
}

void LevelEventsLogger::OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow) {
    // The results of the hook registrations are discarded, so the hooks can outlive the logger.
    // Each one holds this weak reference by value and must test it before using the captured this
    // pointer; lifeline_ expires when the logger is destroyed.
    const std::weak_ptr<int> alive = lifeline_;
    (void)flow->LevelStartedHook().Register([this, alive](AttemptPtr attempt) {
        // The event is logged before the hook returns its coroutine, so the values are read at the
        // moment the hook is called.
        if (!alive.expired() && attempt) OnLevelStarted(attempt);
        return Fibers::Coroutine();
    });
    (void)flow->LevelEndedHook().Register([this, alive](AttemptPtr attempt) {
        if (!alive.expired() && attempt) OnLevelEnded(attempt);
        return Fibers::Coroutine();
    });
    (void)flow->LevelContinuedHook().Register([this, alive](AttemptPtr attempt, KeepPlayingResult keepPlaying) {
        if (!alive.expired() && attempt) OnLevelContinued(attempt, keepPlaying);
        return Fibers::Coroutine();
    });
    // Unlike the hooks, this subscription is kept in sessions_, so the callback has no lifeline
    // check.
    sessions_ += flow->LevelSessionStarted().Subscribe([this](const SessionPtr& session) {
        if (!session) return;
        LevelSessionCreatedEvent event(*session);
        analytics_->LogEvent(event);
    });
}

void LevelEventsLogger::OnLevelStarted(const AttemptPtr& attempt) {
    // Tracked before the event is built, so the external call is made even if the event's
    // constructor throws because the attempt has no session.
    if (externalAnalytics_) externalAnalytics_->Track("mission_started");
    MissionStartedEvent event(*attempt);
    analytics_->LogEvent(event);
}

void LevelEventsLogger::OnLevelContinued(const AttemptPtr& attempt, const KeepPlayingResult& keepPlaying) {
    LevelContinuedEvent event(*attempt, inventoryManager_.get(), keepPlaying);
    analytics_->LogEvent(event);
}

// Logs at most one event per call, chosen by the final state. An undetermined end logs nothing.
void LevelEventsLogger::OnLevelEnded(const AttemptPtr& attempt) {
    switch (attempt->FinalEndState()) {
        case LevelEndState::Abandoned: {
            MissionAbandonedEvent event(*attempt);
            analytics_->LogEvent(event);
            break;
        }
        case LevelEndState::Failed: {
            MissionFailedEvent event(*attempt);
            analytics_->LogEvent(event);
            break;
        }
        case LevelEndState::Completed: {
            // The progression is passed as a plain pointer that may be null; the event uses it
            // only while being constructed and does not keep it.
            MissionCompletedEvent event(*attempt, mainProgression_.get());
            analytics_->LogEvent(event);
            break;
        }
        case LevelEndState::Undetermined: break;
    }
}

std::shared_ptr<LevelAnalytics> BuildLevelAnalytics(std::shared_ptr<analytics::IAnalytics> analytics,
                                                    std::shared_ptr<IMainProgressionForAnalytics> mainProgression,
                                                    IPlayFlowEvents& playFlowEvents,
                                                    std::shared_ptr<analytics::IExternalAnalytics> externalAnalytics,
                                                    std::shared_ptr<economy::IInventoryManager> inventoryManager) {
    // Checked first, so a null analytics fails before any decorator is made or registered.
    if (!analytics) throw std::invalid_argument("BuildAnalytics needs the analytics");
    auto built = std::make_shared<LevelAnalytics>();
    // The session decorator subscribes to new flows first, so a session's own
    // "levelSessionCreated" already carries its id.
    built->sessionDecorator = std::make_shared<BasicEventDecorator>(playFlowEvents);
    analytics->RegisterDecorator(built->sessionDecorator);
    // The progression is copied here because the logger still needs it; it and the analytics are
    // moved only in the last step, after their final use in this function.
    built->missionEventBaseDecorator = std::make_shared<BasicMissionEventBaseDecorator>(mainProgression);
    analytics->RegisterDecorator(built->missionEventBaseDecorator);
    built->logger = std::make_shared<LevelEventsLogger>(std::move(analytics), std::move(mainProgression), playFlowEvents,
                                                        std::move(externalAnalytics), std::move(inventoryManager));
    return built;
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
