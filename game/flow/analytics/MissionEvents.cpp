/*
 * Builds the common part of the level events in three layers: the level's description, then the
 * attempt's start data, then the statistics of an attempt that has ended. Each constructor runs
 * its base first and copies values out of the session or attempt, so later changes to those do not
 * alter the event. Params() follows the same chain and returns the parameters from the base layer
 * outwards. Each layer has one member tuple that serves both Params() and Describe(), and
 * Describe() registers the layer as abstract under its parent. An attempt must have a session, or
 * construction throws.
 */
#include "game/flow/analytics/MissionEvents.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"

#include <cmath>
#include <stdexcept>
#include <limits>

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {
// The parameter properties of each base, for its records and its registration.
auto BaseMembers() {
    // The names are paired with members by hand, so a new parameter has to be listed here to reach
    // both Params() and the registration. The tuple order is the order in which the members are
    // passed on.
    return std::make_tuple(analytics::EventParamField("AssetBundleName", &BasicMissionEventBase::AssetBundleName),
                           analytics::EventParamField("AssetBundleUrl", &BasicMissionEventBase::AssetBundleUrl),
                           analytics::EventParamField("AvailableMainMapLevels", &BasicMissionEventBase::AvailableMainMapLevels),
                           analytics::EventParamField("IsHard", &BasicMissionEventBase::IsHard),
                           analytics::EventParamField("IsTutorial", &BasicMissionEventBase::IsTutorial),
                           analytics::EventParamField("LevelCollection", &BasicMissionEventBase::LevelCollection),
                           analytics::EventParamField("LevelDatabaseName", &BasicMissionEventBase::LevelDatabaseName),
                           analytics::EventParamField("LevelDatabaseRevision", &BasicMissionEventBase::LevelDatabaseRevision),
                           analytics::EventParamField("LevelFilename", &BasicMissionEventBase::LevelFilename),
                           analytics::EventParamField("LevelGoalPiecesTotal", &BasicMissionEventBase::LevelGoalPiecesTotal),
                           analytics::EventParamField("LevelHash", &BasicMissionEventBase::LevelHash),
                           analytics::EventParamField("LevelNumber", &BasicMissionEventBase::LevelNumber),
                           analytics::EventParamField("LevelType", &BasicMissionEventBase::LevelType),
                           analytics::EventParamField("GateNumber", &BasicMissionEventBase::GateNumber));
}

// Holds only what this layer adds; the level's description is already covered by BaseMembers.
// Listing an inherited member here as well would put it in the parameters twice.
auto MissionMembers() {
    return std::make_tuple(analytics::EventParamField("PregameBoostersUsed", &BasicMissionEvent::PregameBoostersUsed),
                           analytics::EventParamField("LevelSeed", &BasicMissionEvent::LevelSeed),
                           analytics::EventParamField("LevelSecondsAimed", &BasicMissionEvent::LevelSecondsAimed));
}

// Serves the events for completed, failed, abandoned and continued attempts alike, since they all
// derive from MissionEndEvent. Parameters that belong to one of them are listed with that event
// instead.
auto EndMembers() {
    return std::make_tuple(analytics::EventParamField("FreebiePaid", &MissionEndEvent::FreebiePaid),
                           analytics::EventParamField("FreebieVideoWatched", &MissionEndEvent::FreebieVideoWatched),
                           analytics::EventParamField("FreebieType", &MissionEndEvent::FreebieType),
                           analytics::EventParamField("IngameBoostersUsed", &MissionEndEvent::IngameBoostersUsed),
                           analytics::EventParamField("LevelPoints", &MissionEndEvent::LevelPoints),
                           analytics::EventParamField("LevelGoalPiecesCollected", &MissionEndEvent::LevelGoalPiecesCollected),
                           analytics::EventParamField("MovesLeft", &MissionEndEvent::MovesLeft),
                           analytics::EventParamField("MovesUsed", &MissionEndEvent::MovesUsed),
                           analytics::EventParamField("PresentsCollected", &MissionEndEvent::PresentsCollected),
                           analytics::EventParamField("DeadMoves", &MissionEndEvent::DeadMoves),
                           analytics::EventParamField("MovesAddedByContinue", &MissionEndEvent::MovesAddedByContinue),
                           analytics::EventParamField("MovesAddedByGamePiece", &MissionEndEvent::MovesAddedByGamePiece),
                           analytics::EventParamField("MovesAddedByInGameBooster", &MissionEndEvent::MovesAddedByInGameBooster),
                           analytics::EventParamField("MovesAddedByPreGameBooster", &MissionEndEvent::MovesAddedByPreGameBooster),
                           analytics::EventParamField("ContinuesUsed", &MissionEndEvent::ContinuesUsed),
                           analytics::EventParamField("LevelSecondsPlayed", &MissionEndEvent::LevelSecondsPlayed),
                           analytics::EventParamField("AdContinuesUsed", &MissionEndEvent::AdContinuesUsed),
                           analytics::EventParamField("MovesAddedByAdsContinue", &MissionEndEvent::MovesAddedByAdsContinue));
}
}  // namespace

// Delegates to the constructor below, so a session and a bare level description fill the same
// parameters in the same way.
BasicMissionEventBase::BasicMissionEventBase(const ILevelSessionRunner& levelSession)
    : BasicMissionEventBase(levelSession.LevelInformation()) {}

// Copies what is known about the level itself, which needs no attempt. AvailableMainMapLevels is
// not part of the description: BasicMissionEventBaseDecorator sets it later from the main
// progression.
BasicMissionEventBase::BasicMissionEventBase(const LevelInformation& information) {
    AssetBundleName = information.AssetBundleName;
    AssetBundleUrl = information.AssetBundleUrl;
    IsHard = information.IsHard;
    IsTutorial = information.IsTutorial;
    LevelCollection = information.LevelCollection;
    LevelDatabaseName = information.LevelDatabaseName;
    LevelDatabaseRevision = information.LevelDatabaseRevision;
    LevelFilename = information.LevelFilename;
    LevelGoalPiecesTotal = information.TotalGoalPieces;
    LevelHash = information.LevelHash;
    LevelNumber = information.LevelNumber;
    LevelType = information.LevelType;
}

// This is the root of the chain: derived events call it first and append their own parameters to
// its result.
std::vector<analytics::EventParam> BasicMissionEventBase::Params() const { return analytics::ListParams(*this, BaseMembers()); }

// Abstract, because only the concrete events built on this layer are logged. The parameters
// described here are the ones Params() lists, taken from the same tuple.
void BasicMissionEventBase::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<BasicMissionEventBase>().Base<analytics::BasicEvent>().Abstract();
    analytics::DescribeEventParams(builder, BaseMembers());
}

namespace {
// Turns a missing session into an exception, so that the base constructor, which takes a
// reference, is never given a null one. It runs in the initializer list of BasicMissionEvent,
// before any parameter is filled.
const ILevelSessionRunner& SessionOf(const ILevelAttempt& attempt) {
    const std::shared_ptr<ILevelSessionRunner> session = attempt.LevelSession();
    if (!session) throw std::invalid_argument("A mission event needs the attempt's level session");
    return *session;
}

// Whole seconds toward zero, within the 32-bit range.
int TruncatedSeconds(double seconds) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also gives
    // 0, as zero and negative times do.
    if (!(seconds > 0)) return 0;
    // Converting a double that does not fit into an int is undefined behaviour, so large values,
    // infinity included, are capped before the cast. Below the cap the fraction is dropped: 83.9
    // becomes 83.
    if (seconds >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(seconds));
}
}  // namespace

// The level's description is filled by the base first. The values below need start info; when the
// session has none, they stay unset, which differs from a count of 0 for a player who chose no
// boosters.
BasicMissionEvent::BasicMissionEvent(const ILevelAttempt& levelAttempt) : BasicMissionEventBase(SessionOf(levelAttempt)) {
    if (const std::shared_ptr<ILevelStartInfo> startInfo = SessionOf(levelAttempt).LevelStartInfo()) {
        // Counts both kinds together: 2 regular and 1 unlimited booster give 3. The sum is made in
        // the containers' size type and then narrowed to the parameter's int.
        PregameBoostersUsed =
            static_cast<int>(startInfo->SelectedRegularPregameBoosters().size() + startInfo->SelectedUnlimitedPregameBoosters().size());
        // The seed is read from the attempt, not from the start info, yet it is set only when
        // start info exists.
        LevelSeed = levelAttempt.LevelSeed();
    }
}

// The base call is qualified, so it runs that layer's version and not the most derived override,
// which would recurse. The own parameters are then moved to the end of the list.
std::vector<analytics::EventParam> BasicMissionEvent::Params() const {
    std::vector<analytics::EventParam> params = BasicMissionEventBase::Params();
    std::vector<analytics::EventParam> own = analytics::ListParams(*this, MissionMembers());
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return params;
}

// Names BasicMissionEventBase as parent, so only the parameters added by this layer are described
// here.
void BasicMissionEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<BasicMissionEvent>().Base<BasicMissionEventBase>().Abstract();
    analytics::DescribeEventParams(builder, MissionMembers());
}

// Adds the results of the attempt so far. A continued attempt uses this constructor too, so the
// values need not be final: they are those at the time the event is built.
MissionEndEvent::MissionEndEvent(const ILevelAttempt& levelAttempt) : BasicMissionEvent(levelAttempt) {
    // Without statistics this whole group stays unset, while the continues and the seconds played
    // below are still filled, because they come from the attempt itself.
    if (const std::shared_ptr<ILevelSessionStats> stats = levelAttempt.Stats()) {
        FreebiePaid = stats->FreebiePaid();
        FreebieVideoWatched = stats->FreebieVideoWatched();
        // The statistics report no freebie as the empty text; the record then leaves it out.
        if (std::string type = stats->FreebieType(); !type.empty()) FreebieType = std::move(type);
        IngameBoostersUsed = stats->IngameBoostersUsed();
        LevelPoints = stats->Score();
        LevelGoalPiecesCollected = stats->GoalPiecesCollected();
        MovesLeft = stats->MovesLeftBeforeAftermath();
        MovesUsed = stats->MovesUsed();
        PresentsCollected = stats->PresentsCollected();
        DeadMoves = stats->DeadMoves();
        // The moves gained are split by source, one query for each, so the four values can be read
        // separately or added up.
        MovesAddedByContinue = stats->GetMovesAddedBySource(ExtraMovesSource::Continue);
        MovesAddedByGamePiece = stats->GetMovesAddedBySource(ExtraMovesSource::GamePiece);
        MovesAddedByInGameBooster = stats->GetMovesAddedBySource(ExtraMovesSource::InGameBooster);
        MovesAddedByPreGameBooster = stats->GetMovesAddedBySource(ExtraMovesSource::PreGameBooster);
    }
    // Adds the continues paid with coins and those bought by purchase: 2 and 1 give 3. Continues
    // of another type are not part of this number.
    ContinuesUsed = levelAttempt.GetNumberOfContinuesUsedByContext(ContinueType::Coins) +
                    levelAttempt.GetNumberOfContinuesUsedByContext(ContinueType::Purchase);
    LevelSecondsPlayed = TruncatedSeconds(levelAttempt.SecondsPlayed());
}

// Extends the list of BasicMissionEvent, which itself starts with the level's description, so the
// order is description, start data, end data. Events that add more parameters append them after
// these.
std::vector<analytics::EventParam> MissionEndEvent::Params() const {
    std::vector<analytics::EventParam> params = BasicMissionEvent::Params();
    std::vector<analytics::EventParam> own = analytics::ListParams(*this, EndMembers());
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return params;
}

// Registers the end parameters under BasicMissionEvent, mirroring the C++ inheritance and the
// chain of Params() calls.
void MissionEndEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<MissionEndEvent>().Base<BasicMissionEvent>().Abstract();
    analytics::DescribeEventParams(builder, EndMembers());
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
