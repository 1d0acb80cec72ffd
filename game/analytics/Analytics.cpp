/*
 * Builds the game's analytics events and sends them to the analytics module, and keeps the context
 * that describes what the player is doing. Subscriptions feed that context: the flow stack selects
 * the master context, a started level supplies the attempt, and a power combo event on the game
 * bus is logged with both session and attempt. Other events are logged by direct calls. Each event
 * type has one member list, used both for its parameters and for its reflection data. The strings
 * for sub-contexts and scheduled events come from plain lists that callers add to and remove from.
 */
#include "game/analytics/Analytics.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/console/StackTrace.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/levels/LevelAnalyticsData.h"
#include "game/levels/LevelGroupAsset.h"
#include "game/levels/LevelProxy.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/cats/PowerComboStats.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "runtime/json/Utf16.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/external/ProgressionEvents.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Fablewick {

// Rows and lookups refer to these objects by address, so they are shared instances that live as
// long as the program.
const MasterContext MasterContext::Main("main");
const MasterContext MasterContext::DailyQuest("daily");
const MasterContext MasterContext::Gate("gate");
const MasterContext MasterContext::Tournament("tournament");
const MasterContext MasterContext::OneLifeChallenge("onelifechallenge");
const MasterContext MasterContext::TreasureHunt("treasurehunt");

// Looks up the constant's name, not the string it carries: "DailyQuest" finds the context made
// with "daily", while "daily" itself finds nothing. The match is case-sensitive.
const MasterContext* MasterContext::Named(std::string_view name) {
    static const std::pair<std::string_view, const MasterContext*> kNamed[] = {
        {"Main", &Main}, {"DailyQuest", &DailyQuest}, {"Gate", &Gate}, {"Tournament", &Tournament}, {"OneLifeChallenge", &OneLifeChallenge},
        {"TreasureHunt", &TreasureHunt}};
    for (const auto& [named, context] : kNamed)
        if (named == name) return context;
    // An unknown name gives null, so the caller has to check the result.
    return nullptr;
}

// ---- mission context --------------------------------------------------------------------------

namespace {

// Counted in UTF-16 units, not in bytes, so names with non-ASCII characters are not cut by their
// byte length.
constexpr std::size_t kMissionNameUnits = 70;

// Pads with zeros but does not cut: 7 becomes "007" and 1234 stays "1234".
std::string ThreeDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

}  // namespace

// Fills the context from one level. Gate levels are recognised by the type of their collection and
// get their ids from the gate manager; other levels use their human number directly.
void MissionContext::Update(const levels::LevelProxy& levelProxy) {
    const int humanNumber = levelProxy.HumanNumber();
    if (std::dynamic_pointer_cast<levels::GateAsset>(levelProxy.LevelCollection())) {
        // Thrown before a field is written, so the previous context stays whole.
        if (!gateManager_) throw std::logic_error("The mission context of a gate level needs the gate manager");
        const int gateIndex = gateManager_->GetCurrentGateIndex();
        GateId = ThreeDigits(gateIndex + 1);
        // Each earlier gate adds three to the id. Human number 2 at gate index 4 gives 2 + 12 =
        // 14, with GateId "005" and, for one key, MissionID "normal4,1".
        LevelId = humanNumber + 3 * gateIndex;
        MissionID = "normal" + std::to_string(gateIndex) + "," + std::to_string(gateManager_->CurrentGateKeys());
    } else {
        // Otherwise the gate id of an earlier gate level would stay on this one.
        GateId.clear();
        LevelId = humanNumber;
        MissionID = "normal" + std::to_string(LevelId);
    }
    const std::string name = levelProxy.LevelAssetName();
    MissionName = name.empty() ? "unknown" : VantrelModules::JSON::Utf16Substring(name, 0, kMissionNameUnits);
    MissionType = "normal";
    const auto asset = std::dynamic_pointer_cast<const levels::LevelAsset>(levelProxy.LevelAsset());
    // An asset of another type, or none, counts as not being a tutorial.
    IsTutorial = asset && asset->IsTutorial();
    IsHard = levelProxy.GetLevelDifficulty() == levels::LevelDifficulty::Hard;
    const std::vector<std::string> descriptors = levelProxy.AnalyticsDescriptors();
    // Only the first descriptor is used; a level without descriptors gets an empty context.
    LevelContext = descriptors.empty() ? std::string() : descriptors.front();
    // Set last, so a call above that throws does not mark a half-filled context as valid.
    IsValid = true;
}

void MissionContext::Invalidate() {
    IsValid = false;
    IsTutorial = false;
    IsHard = false;
    // Outside the range of real level numbers, so it can't be mistaken for a level.
    LevelId = -1;
    LevelContext = "Invalid";
    MissionID = "Invalid";
    MissionType = "Invalid";
    GateId.clear();
}

// ---- events -----------------------------------------------------------------------------------

namespace {

using va::EventParamField;

// Registers an event class with its event name, the shared category, its base and its parameters.
template <class E>
void DescribeGameEvent(core::reflection::Registry& registry, const auto& members) {
    auto builder = registry.Class<E>().Attribute(E::kEvent).Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{Analytics::kCategory});
    // The first matching branch wins, so a mission event is registered under BasicMissionEvent
    // even if it is a BasicEvent as well.
    if constexpr (std::is_base_of_v<lp::BasicMissionEvent, E>) builder.template Base<lp::BasicMissionEvent>();
    else if constexpr (std::is_base_of_v<va::BasicEvent, E>) builder.template Base<va::BasicEvent>();
    else builder.template Base<va::AnalyticsEvent>();
    va::DescribeEventParams(builder, members);
}

using Combo = Analytics::PowerComboEvent;
// Params and Describe both use this list, so the values sent and the described fields can't drift
// apart. The same holds for the lists below; a new field has to be added here to be sent.
auto PowerComboMembers() {
    return std::make_tuple(EventParamField("PowersUsedCount", &Combo::PowersUsedCount), EventParamField("PurchaseCount", &Combo::PurchaseCount),
                           EventParamField("AvailableCount", &Combo::AvailableCount), EventParamField("BlueUses", &Combo::BlueUses),
                           EventParamField("RedUses", &Combo::RedUses), EventParamField("GreenUses", &Combo::GreenUses),
                           EventParamField("YellowUses", &Combo::YellowUses), EventParamField("PinkUses", &Combo::PinkUses),
                           EventParamField("Blue", &Combo::Blue), EventParamField("Red", &Combo::Red), EventParamField("Green", &Combo::Green),
                           EventParamField("Yellow", &Combo::Yellow), EventParamField("Pink", &Combo::Pink),
                           EventParamField("HoneyBallBeeHit", &Combo::HoneyBallBeeHit));
}
auto SeagullMembers() { return std::make_tuple(EventParamField("WasHit", &Analytics::SeagullSeenEvent::WasHit)); }
using UpgradeException = Analytics::ErrorReportingFeatureUpgradeExceptionEvent;
auto UpgradeExceptionMembers() {
    return std::make_tuple(EventParamField("Exception", &UpgradeException::Exception), EventParamField("Stacktrace", &UpgradeException::Stacktrace),
                           EventParamField("FromVersion", &UpgradeException::FromVersion), EventParamField("ToVersion", &UpgradeException::ToVersion));
}
using UpgradeVersion = Analytics::ErrorReportingFeatureUpgradeVersionEvent;
auto UpgradeVersionMembers() {
    return std::make_tuple(EventParamField("FromVersion", &UpgradeVersion::FromVersion), EventParamField("ToVersion", &UpgradeVersion::ToVersion),
                           EventParamField("ResultVersion", &UpgradeVersion::ResultVersion),
                           EventParamField("TargetVersion", &UpgradeVersion::TargetVersion));
}
using Review = Analytics::UserReviewInteractionEvent;
auto ReviewMembers() { return std::make_tuple(EventParamField("DidReview", &Review::DidReview), EventParamField("AskAgain", &Review::AskAgain)); }
using PlayClicked = Analytics::MapPlayClickedEvent;
auto PlayClickedMembers() {
    // The strings are the parameter names, separate from the C++ members. Renaming a member leaves
    // them unchanged; editing a string changes the name that is sent.
    return std::make_tuple(EventParamField("LevelNumber", &PlayClicked::LevelNumber), EventParamField("LevelDatabaseName", &PlayClicked::LevelDatabaseName),
                           EventParamField("buttonClicked", &PlayClicked::buttonClicked));
}

// The mission fields first, then the event's own.
template <class E>
std::vector<va::EventParam> MissionParams(const E& event, const auto& members) {
    // The qualified call is needed: a plain event.Params() would dispatch to the event's own
    // override, which calls this function again without end.
    std::vector<va::EventParam> params = event.lp::BasicMissionEvent::Params();
    std::vector<va::EventParam> own = va::ListParams(event, members);
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return params;
}

}  // namespace

// Takes a snapshot of the combo statistics. Colour fields are optional parameters and are assigned
// only for the level's enabled colours.
Analytics::PowerComboEvent::PowerComboEvent(const lp::ILevelAttempt& attempt, const powers::PowerComboStats& stats,
                                            const std::vector<board::MatchFlag>& enabledColors)
    : BasicMissionEvent(attempt) {
    PowersUsedCount = stats.CatsInCombo();
    PurchaseCount = stats.PurchasedCatsInCombo();
    // Counts the enabled colours, whether or not they were used in this combo.
    AvailableCount = static_cast<int>(enabledColors.size());
    const auto enabled = [&](const board::MatchFlag& color) { return std::find(enabledColors.begin(), enabledColors.end(), color) != enabledColors.end(); };
    // Each row ties a colour to its statistics and, by reference, to two fields of this event, so
    // the loop below writes straight into the event.
    const struct {
        const board::MatchFlag& color;
        int value;
        int uses;
        va::VantrelAnalytics::OptionalParam<int>& valueParam;
        va::VantrelAnalytics::OptionalParam<int>& usesParam;
    } colors[] = {{board::MatchFlag::Blue, stats.Blue, stats.BlueUses, Blue, BlueUses},
                  {board::MatchFlag::Red, stats.Red, stats.RedUses, Red, RedUses},
                  {board::MatchFlag::Green, stats.Green, stats.GreenUses, Green, GreenUses},
                  {board::MatchFlag::Yellow, stats.Yellow, stats.YellowUses, Yellow, YellowUses}};
    for (const auto& c : colors) {
        // With only Blue and Red enabled, Green and Yellow stay unset whatever their statistics
        // say. An enabled colour that was not used is still sent, with its uses at 0.
        if (!enabled(c.color)) continue;
        c.usesParam = c.uses;
        c.valueParam = c.value;
    }
    // The pink power is not one of the level's enabled colours: it counts once it was used.
    if (stats.PinkUses > 0) {
        // These fields are set together or not at all, so an event without pink uses carries none
        // of them.
        PinkUses = stats.PinkUses;
        Pink = stats.Pink;
        HoneyBallBeeHit = stats.HoneyBallBeeHit;
    }
}

std::vector<va::EventParam> Analytics::PowerComboEvent::Params() const { return MissionParams(*this, PowerComboMembers()); }
void Analytics::PowerComboEvent::Describe(core::reflection::Registry& registry) { DescribeGameEvent<PowerComboEvent>(registry, PowerComboMembers()); }

// Lists only the event's own field; no mission fields are added, so it can be logged without a
// level attempt.
std::vector<va::EventParam> Analytics::SeagullSeenEvent::Params() const { return va::ListParams(*this, SeagullMembers()); }
void Analytics::SeagullSeenEvent::Describe(core::reflection::Registry& registry) { DescribeGameEvent<SeagullSeenEvent>(registry, SeagullMembers()); }

std::vector<va::EventParam> UpgradeException::Params() const { return va::ListParams(*this, UpgradeExceptionMembers()); }
void UpgradeException::Describe(core::reflection::Registry& registry) { DescribeGameEvent<UpgradeException>(registry, UpgradeExceptionMembers()); }

std::vector<va::EventParam> UpgradeVersion::Params() const { return va::ListParams(*this, UpgradeVersionMembers()); }
void UpgradeVersion::Describe(core::reflection::Registry& registry) { DescribeGameEvent<UpgradeVersion>(registry, UpgradeVersionMembers()); }

std::vector<va::EventParam> Review::Params() const { return va::ListParams(*this, ReviewMembers()); }
void Review::Describe(core::reflection::Registry& registry) { DescribeGameEvent<Review>(registry, ReviewMembers()); }

std::vector<va::EventParam> PlayClicked::Params() const { return va::ListParams(*this, PlayClickedMembers()); }
void PlayClicked::Describe(core::reflection::Registry& registry) { DescribeGameEvent<PlayClicked>(registry, PlayClickedMembers()); }

// The event has no fields of its own, so the mission fields are all it sends, and Describe passes
// an empty list.
std::vector<va::EventParam> Analytics::TapToSkipButtonClickedEvent::Params() const { return BasicMissionEvent::Params(); }
void Analytics::TapToSkipButtonClickedEvent::Describe(core::reflection::Registry& registry) {
    DescribeGameEvent<TapToSkipButtonClickedEvent>(registry, std::tuple<>());
}

// ---- the front --------------------------------------------------------------------------------

Analytics::Analytics(std::shared_ptr<VantrelModules::PuzzleGame::Gates::IGateManager> gateManager, std::shared_ptr<board::GameEventBus> gameEvents,
                     lp::IPlayFlowEvents& playFlowEvents, std::shared_ptr<va::IClientProgressionEventsLogger> clientProgressionLogger,
                     std::shared_ptr<va::IAnalytics> analytics, std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression)
    : missioncontext(std::move(gateManager)),
      gameEvents_(std::move(gameEvents)),
      analytics_(std::move(analytics)),
      mainProgression_(std::move(mainProgression)) {
    // The analytics module is the one dependency checked here, since the log methods use it
    // without a test. The event bus may be null, and then no power combos are logged; the
    // progression logger and main progression are tested where they are used.
    if (!analytics_) throw std::invalid_argument("Analytics needs the analytics module");
    if (gameEvents_) gameEventSubscription_ = gameEvents_->Subscribe([this](const board::GameEvent& e) { OnGameEvent(e); });
    playFlowCreated_ = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<lp::ICorePlayFlow>& flow) { OnPlayFlowCreated(flow); });
    clientProgressionLogger_ = std::move(clientProgressionLogger);
    // The rows of the flow types that exist are added by the composition (AddGameMasterContextFlows).
}

Analytics::~Analytics() = default;

// Registers the single-instance base first, then this class that names it, then the events. A new
// event type needs its line here to be described.
void Analytics::Describe(core::reflection::Registry& registry) {
    runtime::util::SingleInstance<Analytics>::Register(registry, "Fablewick.SingleInstance<Analytics>");
    registry.Class<Analytics>().Base<runtime::util::SingleInstance<Analytics>>();
    PowerComboEvent::Describe(registry);
    SeagullSeenEvent::Describe(registry);
    ErrorReportingFeatureUpgradeExceptionEvent::Describe(registry);
    ErrorReportingFeatureUpgradeVersionEvent::Describe(registry);
    UserReviewInteractionEvent::Describe(registry);
    MapPlayClickedEvent::Describe(registry);
    TapToSkipButtonClickedEvent::Describe(registry);
}

// Until this is called, flow changes do not reach the master context. Only the new flow is passed
// on; the one it replaces plays no part.
void Analytics::HookIntoGameCore(screens::IFlowStack& flowStack) {
    flowStackChanged_ = flowStack.Changed().Subscribe(
        [this](const std::shared_ptr<screens::IFlow>& newFlow, const std::shared_ptr<screens::IFlow>&) { OnFlowStackChanged(newFlow); });
}

// Rows are tested in the order they were added, so a narrow test must come before a broader one
// that also matches. Only the context's address is kept, so the context must outlive this object.
void Analytics::AddMasterContextFlow(std::function<bool(const screens::IFlow&)> isFlowOfType, const MasterContext& context) {
    // Rejected here because calling an empty function later would throw in the middle of a flow
    // change.
    if (!isFlowOfType) throw std::invalid_argument("A master-context row needs its flow test");
    masterContextRows_.push_back(MasterContextRow{std::move(isFlowOfType), &context});
}

void Analytics::OnFlowStackChanged(const std::shared_ptr<screens::IFlow>& newFlow) {
    // With no new flow, or with one that matches no row, the last context stays. A flow without a
    // row that opens on top of a tournament flow therefore still counts as part of the tournament.
    if (!newFlow) return;
    for (const MasterContextRow& row : masterContextRows_)
        if (row.isFlowOfType(*newFlow)) {
            masterContext_ = row.context;
            return;
        }
}

void Analytics::OnPlayFlowCreated(const std::shared_ptr<lp::ICorePlayFlow>& playFlow) {
    if (!playFlow) return;
    // The hook's registration is not kept and may be called after this object is gone; the weak
    // pointer is tested before the member is touched.
    const std::weak_ptr<int> alive = lifeline_;
    (void)playFlow->LevelStartedHook().Register([this, alive](lp::AttemptPtr attempt) {
        // Each level start replaces the attempt. It is not cleared when the level ends, so events
        // logged just afterwards still carry its mission fields.
        if (!alive.expired()) levelAttempt_ = std::move(attempt);
        return Fibers::Coroutine();
    });
}

// Handles just the power combo event, and only once a level has started, because the logged event
// takes its mission fields from the attempt.
void Analytics::OnGameEvent(const board::GameEvent& gameEvent) {
    if (gameEvent.type != board::GameEventType::PowerComboUsed || !levelAttempt_) return;
    board::LevelSession* const* session = gameEvent.ContextAs<board::LevelSession*>();
    // The event holds a pointer to the session, and ContextAs returns a pointer to that pointer,
    // so both are checked.
    if (!session || !*session) return;
    // Inside the emit: the power area clears the statistics only once it returns.
    LogPowerComboUsed(**session, *levelAttempt_);
}

// Keeps a plain pointer without ownership and uses the session's Ended event to clear it before it
// can dangle.
void Analytics::RegisterLevelSession(board::LevelSession& session) {
    levelSession_ = &session;
    sessionEnded_ = session.Ended().Subscribe([this](board::LevelSession& ended) {
        // If another session has been registered in the meantime, the end of the old one must not
        // clear the new one.
        if (levelSession_ != &ended) return;
        levelSession_ = nullptr;
        sessionEnded_.Unsubscribe();
    });
}

void Analytics::LogPowerComboUsed(board::LevelSession& levelSession, const lp::ILevelAttempt& levelAttempt) {
    // A session without statistics has nothing to report, so no event is sent.
    if (!levelSession.Stats()) return;
    // Uses the session's adjusted colours; these decide which colour fields the event fills.
    PowerComboEvent event(levelAttempt, levelSession.Stats()->GetPowercomboStats(), levelSession.AdjustedEnabledPowerupColors());
    analytics_->LogEvent(event);
}

void Analytics::LogSeagullSeen(bool wasHit) { analytics_->LogEvent(SeagullSeenEvent(wasHit)); }

void Analytics::LogReviewViewInteraction(bool didReview, bool askAgain) { analytics_->LogEvent(UserReviewInteractionEvent(didReview, askAgain)); }

void Analytics::LogMapPlayClicked(const levels::LevelProxy& level, const std::string& buttonClicked) {
    // Level number and database name come from the same helper object, so the two always describe
    // the same level.
    const levels::LevelAnalyticsData data = levels::LevelAnalyticsData::Create(level);
    analytics_->LogEvent(MapPlayClickedEvent(data.levelNumber, data.levelDatabaseName, buttonClicked));
}

void Analytics::LogTapToSkipButtonClicked() {
    // Without a started level there are no mission fields to send, so the click is dropped.
    if (!levelAttempt_) return;
    analytics_->LogEvent(TapToSkipButtonClickedEvent(*levelAttempt_));
}

void Analytics::LogFeatureUpgradeException(const std::exception_ptr& error, const std::string& stackTrace, int fromVersion, int toVersion) {
    // The exception is turned into text here, so the event carries strings and numbers and not the
    // exception object.
    analytics_->LogEvent(ErrorReportingFeatureUpgradeExceptionEvent(engine::DescribeException(error), stackTrace, fromVersion, toVersion));
}

void Analytics::LogFeatureUpgradeVersionError(int fromVersion, int toVersion, int resultVersion, int targetVersion) {
    // All four arguments are plain ints, so the compiler won't notice a swap: the order is from,
    // to, result, target.
    analytics_->LogEvent(ErrorReportingFeatureUpgradeVersionEvent(fromVersion, toVersion, resultVersion, targetVersion));
}

void Analytics::LogLevelCompletedExternal(const board::LevelSession& levelSession) {
    // Only a level backed by a database has a proxy to report. For other kinds the cast gives null
    // and nothing is logged.
    if (const auto* level = dynamic_cast<const board::DatabaseLevelProxy*>(&levelSession.Level())) LogLevelCompletedExternal(level->Proxy());
}

// Reports a main level only when it goes beyond the farthest one completed so far.
void Analytics::LogLevelCompletedExternal(const levels::LevelProxy& level) {
    if (!clientProgressionLogger_ || !mainProgression_) return;
    if (!std::dynamic_pointer_cast<VantrelModules::PuzzleGame::MainLevels::MainLevelDatabase>(level.LevelCollection())) return;
    const int humanNumber = level.HumanNumber();
    // With 12 as the farthest level, completing 13 is logged, while 12 or 5 is a replay and is
    // not. The call must come before the progression records the completion: afterwards the test
    // would be 13 > 13 and the level would be missed.
    if (humanNumber > mainProgression_->GetFarthestCompletedLevelHumanNumber()) clientProgressionLogger_->LogLevelCompleted(humanNumber);
}

void Analytics::RemoveSubContext(const std::string& context) {
    // Removes only the first equal entry, so a context added twice needs two removals. An unknown
    // context is ignored.
    const auto found = std::find(subContexts_.begin(), subContexts_.end(), context);
    if (found != subContexts_.end()) subContexts_.erase(found);
}

namespace {
// Puts a colon between entries, not after the last: "a" and "b" give "a:b", one entry stands alone
// and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& entries) {
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) joined += (i == 0 ? "" : ":") + entries[i];
    return joined;
}
}  // namespace

std::string Analytics::GetSubContextStackAsString() const { return Joined(subContexts_); }

void Analytics::AddMissionScheduledEventContexts(const std::vector<std::string>& contexts) {
    // Duplicates are kept on purpose of the count: two missions that add the same context each
    // hold one entry.
    scheduledEventContexts_.insert(scheduledEventContexts_.end(), contexts.begin(), contexts.end());
}

void Analytics::RemoveMissionScheduledEventContexts(const std::vector<std::string>& contexts) {
    // Takes out one entry for each name given, mirroring the add. If "x" was added twice, one
    // removal leaves one "x" in the joined string.
    for (const std::string& context : contexts) {
        const auto found = std::find(scheduledEventContexts_.begin(), scheduledEventContexts_.end(), context);
        if (found != scheduledEventContexts_.end()) scheduledEventContexts_.erase(found);
    }
}

std::string Analytics::GetMissionScheduledEventStackAsString() const { return Joined(scheduledEventContexts_); }

}  // namespace Fablewick
