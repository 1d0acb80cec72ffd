// Analytics: the game's own analytics front. It logs the game's events that no module logs by
// itself, keeps the analytics context of the flow the player is in (the common decorator puts it
// into every basic event), and passes first completions of main levels to the progression events.
#pragma once

#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "engine/scene/Event.h"
#include "game/flow/analytics/MissionEvents.h"
#include "runtime/util/tools/Singletons.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/liveops/features/persistence/FeatureManagerDataUpgrader.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace board {
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
using GameEvent = VantrelModules::GameEvents::GameEvent;
class LevelSession;
class MatchFlag;
}  // namespace board
namespace powers {
class PowerComboStats;
}
namespace levels {
class LevelProxy;
}
namespace screens {
class IFlow;
class IFlowStack;
}  // namespace screens
namespace VantrelModules::PuzzleGame::Gates {
class IGateManager;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class ICorePlayFlow;
class IPlayFlowEvents;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying
namespace VantrelModules::Analytics {
class IAnalytics;
class IClientProgressionEventsLogger;
}  // namespace VantrelModules::Analytics
namespace core::reflection {
class Registry;
}

namespace Fablewick {

namespace va = VantrelModules::Analytics;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// One of six shared instances; compared by identity.
class MasterContext {
public:
    static const MasterContext Main;
    static const MasterContext DailyQuest;
    static const MasterContext Gate;
    static const MasterContext Tournament;
    static const MasterContext OneLifeChallenge;
    static const MasterContext TreasureHunt;

    // The instance by its field name ("Main", "Gate", ...); none for any other text.
    static const MasterContext* Named(std::string_view name);

    const std::string value;

    MasterContext(const MasterContext&) = delete;
    MasterContext& operator=(const MasterContext&) = delete;

private:
    explicit MasterContext(std::string text) : value(std::move(text)) {}
};

// How a level is described as a mission; no event of the game reads it yet.
class MissionContext {
public:
    explicit MissionContext(std::shared_ptr<VantrelModules::PuzzleGame::Gates::IGateManager> gateManager)
        : gateManager_(std::move(gateManager)) {}

    void Update(const levels::LevelProxy& levelProxy);
    void Invalidate();

    bool IsValid = false;
    bool IsTutorial = false;
    bool IsHard = false;
    std::string LevelContext;
    int LevelId = 0;
    std::string MissionID;
    std::string MissionName;
    std::string MissionType;
    std::string GateId;

private:
    std::shared_ptr<VantrelModules::PuzzleGame::Gates::IGateManager> gateManager_;
};

class Analytics final : public runtime::util::SingleInstance<Analytics>, public VantrelModules::FeatureManager::IFeatureUpgradeAnalytics {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Analytics";
    static constexpr std::string_view kCategory = "Game";
    // What callers pass to LogMapPlayClicked.
    static constexpr std::string_view DotMap = "dotMap";
    static constexpr std::string_view PlayButton = "playButton";

#define FABLEWICK_GAME_EVENT(Class, Name, Validation)                                          \
    static constexpr std::string_view QualifiedName = "Fablewick.Analytics+" #Class;           \
    static constexpr va::VantrelAnalytics::EventAttribute kEvent{Name, Validation};            \
    va::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }         \
    std::string_view Category() const override { return kCategory; }                           \
    std::vector<va::EventParam> Params() const override;                                      \
    static void Describe(core::reflection::Registry& registry)

    // The power cats of one shot: per enabled colour its recorded value (-1 when it took no part,
    // 100 from a full charge, the charge in percent when a refill was bought) and its uses; the
    // pink power's only when it was used.
    class PowerComboEvent final : public lp::BasicMissionEvent {
    public:
        FABLEWICK_GAME_EVENT(PowerComboEvent, "powerCombo", true);
        PowerComboEvent(const lp::ILevelAttempt& attempt, const powers::PowerComboStats& stats, const std::vector<board::MatchFlag>& enabledColors);

        va::VantrelAnalytics::RequiredParam<int> PowersUsedCount;
        va::VantrelAnalytics::RequiredParam<int> PurchaseCount;
        va::VantrelAnalytics::RequiredParam<int> AvailableCount;
        va::VantrelAnalytics::OptionalParam<int> BlueUses, RedUses, GreenUses, YellowUses, PinkUses;
        va::VantrelAnalytics::OptionalParam<int> Blue, Red, Green, Yellow, Pink;
        va::VantrelAnalytics::OptionalParam<int> HoneyBallBeeHit;
    };

    class SeagullSeenEvent final : public va::BasicEvent {
    public:
        FABLEWICK_GAME_EVENT(SeagullSeenEvent, "SeagullSeen", true);
        explicit SeagullSeenEvent(bool wasHit) : WasHit(wasHit) {}
        va::VantrelAnalytics::RequiredParam<bool> WasHit;
    };

    // Not a basic event: no common parameters.
    class ErrorReportingFeatureUpgradeExceptionEvent final : public va::AnalyticsEvent {
    public:
        FABLEWICK_GAME_EVENT(ErrorReportingFeatureUpgradeExceptionEvent, "errorReportingFeatureUpgradeException", false);
        ErrorReportingFeatureUpgradeExceptionEvent(std::string exception, std::string stacktrace, int fromVersion, int toVersion)
            : Exception(std::move(exception)), Stacktrace(std::move(stacktrace)), FromVersion(fromVersion), ToVersion(toVersion) {}
        va::VantrelAnalytics::RequiredParam<std::string> Exception;
        va::VantrelAnalytics::RequiredParam<std::string> Stacktrace;
        va::VantrelAnalytics::RequiredParam<int> FromVersion;
        va::VantrelAnalytics::RequiredParam<int> ToVersion;
    };

    // Not a basic event: no common parameters.
    class ErrorReportingFeatureUpgradeVersionEvent final : public va::AnalyticsEvent {
    public:
        FABLEWICK_GAME_EVENT(ErrorReportingFeatureUpgradeVersionEvent, "errorReportingFeatureUpgradeVersionEvent", false);
        ErrorReportingFeatureUpgradeVersionEvent(int fromVersion, int toVersion, int resultVersion, int targetVersion)
            : FromVersion(fromVersion), ToVersion(toVersion), ResultVersion(resultVersion), TargetVersion(targetVersion) {}
        va::VantrelAnalytics::RequiredParam<int> FromVersion;
        va::VantrelAnalytics::RequiredParam<int> ToVersion;
        va::VantrelAnalytics::RequiredParam<int> ResultVersion;
        va::VantrelAnalytics::RequiredParam<int> TargetVersion;
    };

    class UserReviewInteractionEvent final : public va::BasicEvent {
    public:
        FABLEWICK_GAME_EVENT(UserReviewInteractionEvent, "userReviewInteraction", true);
        UserReviewInteractionEvent(bool didReview, bool askAgain) : DidReview(didReview), AskAgain(askAgain) {}
        va::VantrelAnalytics::RequiredParam<bool> DidReview;
        va::VantrelAnalytics::RequiredParam<bool> AskAgain;
    };

    class MapPlayClickedEvent final : public va::BasicEvent {
    public:
        FABLEWICK_GAME_EVENT(MapPlayClickedEvent, "mapPlayClicked", true);
        MapPlayClickedEvent(int levelNumber, std::string levelDatabaseName, std::string button)
            : LevelNumber(levelNumber), LevelDatabaseName(std::move(levelDatabaseName)), buttonClicked(std::move(button)) {}
        va::VantrelAnalytics::RequiredParam<int> LevelNumber;
        va::VantrelAnalytics::RequiredParam<std::string> LevelDatabaseName;
        // Lower-case, as the records' columns and the schema hash take it.
        va::VantrelAnalytics::RequiredParam<std::string> buttonClicked;
    };

    class TapToSkipButtonClickedEvent final : public lp::BasicMissionEvent {
    public:
        FABLEWICK_GAME_EVENT(TapToSkipButtonClickedEvent, "tapToSkipButtonClicked", true);
        explicit TapToSkipButtonClickedEvent(const lp::ILevelAttempt& attempt) : BasicMissionEvent(attempt) {}
    };
#undef FABLEWICK_GAME_EVENT

    // Every service must outlive the front, the play-flow events included. The analytics module
    // and the main progression are passed in rather than looked up, so a test can run many fronts.
    Analytics(std::shared_ptr<VantrelModules::PuzzleGame::Gates::IGateManager> gateManager, std::shared_ptr<board::GameEventBus> gameEvents,
              lp::IPlayFlowEvents& playFlowEvents, std::shared_ptr<va::IClientProgressionEventsLogger> clientProgressionLogger,
              std::shared_ptr<va::IAnalytics> analytics, std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression);
    ~Analytics() override;

    // The registered front; none while there is none.
    static Analytics* Instance() { return instance(); }
    static void Describe(core::reflection::Registry& registry);

    // The master context follows the top of the flow stack from now on; the stack must outlive
    // the front.
    void HookIntoGameCore(screens::IFlowStack& flowStack);
    // A flow type whose arrival at the top sets `context` (the six rows of the game; later flow
    // types join here). Rows are tested in the order added; the first that matches counts.
    void AddMasterContextFlow(std::function<bool(const screens::IFlow&)> isFlowOfType, const MasterContext& context);
    template <class Flow>
    void AddMasterContextFlow(const MasterContext& context) {
        AddMasterContextFlow([](const screens::IFlow& flow) { return dynamic_cast<const Flow*>(&flow) != nullptr; }, context);
    }

    // Kept until it ends; the session must live until its Ended or the front's end.
    void RegisterLevelSession(board::LevelSession& session);
    board::LevelSession* LevelSession() const { return levelSession_; }
    const std::shared_ptr<lp::ILevelAttempt>& LevelAttempt() const { return levelAttempt_; }

    void LogPowerComboUsed(board::LevelSession& levelSession, const lp::ILevelAttempt& levelAttempt);
    void LogSeagullSeen(bool wasHit);
    void LogReviewViewInteraction(bool didReview, bool askAgain);
    // Needs a level with a root level database (LevelAnalyticsData's errors otherwise).
    void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& buttonClicked);
    // For the attempt stored at the last level start; nothing before the first.
    void LogTapToSkipButtonClicked();
    void LogFeatureUpgradeException(const std::exception_ptr& error, const std::string& stackTrace, int fromVersion, int toVersion) override;
    void LogFeatureUpgradeVersionError(int fromVersion, int toVersion, int resultVersion, int targetVersion) override;
    // A first completion of a main level reaches the progression events; a replay or a level of
    // another collection does not. Called after the session is set completed, before the result
    // is saved.
    void LogLevelCompletedExternal(const board::LevelSession& levelSession);
    // The same for the level itself (a session's level that is not a database's is no main level).
    void LogLevelCompletedExternal(const levels::LevelProxy& level);

    void SetMasterContext(const MasterContext& context) { masterContext_ = &context; }
    const MasterContext& GetMasterContext() const { return *masterContext_; }

    void AddSubContext(const std::string& context) { subContexts_.push_back(context); }
    void RemoveSubContext(const std::string& context);
    std::string GetSubContextStackAsString() const;
    void AddMissionScheduledEventContexts(const std::vector<std::string>& contexts);
    void RemoveMissionScheduledEventContexts(const std::vector<std::string>& contexts);
    std::string GetMissionScheduledEventStackAsString() const;

    void UpdateMissioncontext(const levels::LevelProxy& levelProxy) { missioncontext.Update(levelProxy); }
    void InvalidateMissionContext() { missioncontext.Invalidate(); }

    MissionContext missioncontext;

private:
    struct MasterContextRow {
        std::function<bool(const screens::IFlow&)> isFlowOfType;
        const MasterContext* context;
    };

    void OnPlayFlowCreated(const std::shared_ptr<lp::ICorePlayFlow>& playFlow);
    void OnGameEvent(const board::GameEvent& gameEvent);
    void OnFlowStackChanged(const std::shared_ptr<screens::IFlow>& newFlow);

    const MasterContext* masterContext_ = &MasterContext::Main;
    std::vector<std::string> subContexts_;
    std::vector<std::string> scheduledEventContexts_;
    std::shared_ptr<lp::ILevelAttempt> levelAttempt_;
    board::LevelSession* levelSession_ = nullptr;
    std::shared_ptr<va::IClientProgressionEventsLogger> clientProgressionLogger_;
    std::shared_ptr<board::GameEventBus> gameEvents_;
    std::shared_ptr<va::IAnalytics> analytics_;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression_;
    std::vector<MasterContextRow> masterContextRows_;
    // Hook callbacks outlive the front in their flows: they check this before touching it.
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
    VantrelModules::GameEvents::GameEventSubscription gameEventSubscription_;
    engine::Subscription playFlowCreated_;
    engine::Subscription flowStackChanged_;
    engine::Subscription sessionEnded_;
};

}  // namespace Fablewick
