#include "game/flow/analytics/MissionEvents.h"

#include <cmath>
#include <stdexcept>
#include <limits>

namespace VantrelModules::PuzzleCore::LevelPlaying {

BasicMissionEventBase::BasicMissionEventBase(const ILevelSessionRunner& levelSession)
    : BasicMissionEventBase(levelSession.LevelInformation()) {}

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

std::vector<analytics::EventParam> BasicMissionEventBase::Params() const {
    std::vector<analytics::EventParam> params;
    params.reserve(48);
    Add(params, "AssetBundleName", AssetBundleName);
    Add(params, "AssetBundleUrl", AssetBundleUrl);
    Add(params, "AvailableMainMapLevels", AvailableMainMapLevels);
    Add(params, "IsHard", IsHard);
    Add(params, "IsTutorial", IsTutorial);
    Add(params, "LevelCollection", LevelCollection);
    Add(params, "LevelDatabaseName", LevelDatabaseName);
    Add(params, "LevelDatabaseRevision", LevelDatabaseRevision);
    Add(params, "LevelFilename", LevelFilename);
    Add(params, "LevelGoalPiecesTotal", LevelGoalPiecesTotal);
    Add(params, "LevelHash", LevelHash);
    Add(params, "LevelNumber", LevelNumber);
    Add(params, "LevelType", LevelType);
    Add(params, "GateNumber", GateNumber);
    return params;
}

namespace {
const ILevelSessionRunner& SessionOf(const ILevelAttempt& attempt) {
    const std::shared_ptr<ILevelSessionRunner> session = attempt.LevelSession();
    if (!session) throw std::invalid_argument("A mission event needs the attempt's level session");
    return *session;
}

// Whole seconds toward zero, within the 32-bit range.
int TruncatedSeconds(double seconds) {
    if (!(seconds > 0)) return 0;
    if (seconds >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(seconds));
}
}  // namespace

BasicMissionEvent::BasicMissionEvent(const ILevelAttempt& levelAttempt) : BasicMissionEventBase(SessionOf(levelAttempt)) {
    if (const std::shared_ptr<ILevelStartInfo> startInfo = SessionOf(levelAttempt).LevelStartInfo()) {
        PregameBoostersUsed =
            static_cast<int>(startInfo->SelectedRegularPregameBoosters().size() + startInfo->SelectedUnlimitedPregameBoosters().size());
        LevelSeed = levelAttempt.LevelSeed();
    }
}

std::vector<analytics::EventParam> BasicMissionEvent::Params() const {
    std::vector<analytics::EventParam> params = BasicMissionEventBase::Params();
    Add(params, "PregameBoostersUsed", PregameBoostersUsed);
    Add(params, "LevelSeed", LevelSeed);
    Add(params, "LevelSecondsAimed", LevelSecondsAimed);
    return params;
}

MissionEndEvent::MissionEndEvent(const ILevelAttempt& levelAttempt) : BasicMissionEvent(levelAttempt) {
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
        MovesAddedByContinue = stats->GetMovesAddedBySource(ExtraMovesSource::Continue);
        MovesAddedByGamePiece = stats->GetMovesAddedBySource(ExtraMovesSource::GamePiece);
        MovesAddedByInGameBooster = stats->GetMovesAddedBySource(ExtraMovesSource::InGameBooster);
        MovesAddedByPreGameBooster = stats->GetMovesAddedBySource(ExtraMovesSource::PreGameBooster);
    }
    ContinuesUsed = levelAttempt.GetNumberOfContinuesUsedByContext(ContinueType::Coins) +
                    levelAttempt.GetNumberOfContinuesUsedByContext(ContinueType::Purchase);
    LevelSecondsPlayed = TruncatedSeconds(levelAttempt.SecondsPlayed());
}

std::vector<analytics::EventParam> MissionEndEvent::Params() const {
    std::vector<analytics::EventParam> params = BasicMissionEvent::Params();
    Add(params, "FreebiePaid", FreebiePaid);
    Add(params, "FreebieVideoWatched", FreebieVideoWatched);
    Add(params, "FreebieType", FreebieType);
    Add(params, "IngameBoostersUsed", IngameBoostersUsed);
    Add(params, "LevelPoints", LevelPoints);
    Add(params, "LevelGoalPiecesCollected", LevelGoalPiecesCollected);
    Add(params, "MovesLeft", MovesLeft);
    Add(params, "MovesUsed", MovesUsed);
    Add(params, "PresentsCollected", PresentsCollected);
    Add(params, "DeadMoves", DeadMoves);
    Add(params, "MovesAddedByContinue", MovesAddedByContinue);
    Add(params, "MovesAddedByGamePiece", MovesAddedByGamePiece);
    Add(params, "MovesAddedByInGameBooster", MovesAddedByInGameBooster);
    Add(params, "MovesAddedByPreGameBooster", MovesAddedByPreGameBooster);
    Add(params, "ContinuesUsed", ContinuesUsed);
    Add(params, "LevelSecondsPlayed", LevelSecondsPlayed);
    Add(params, "AdContinuesUsed", AdContinuesUsed);
    Add(params, "MovesAddedByAdsContinue", MovesAddedByAdsContinue);
    return params;
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
