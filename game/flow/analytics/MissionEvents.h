// The bases of the mission events: a level's data (BasicMissionEventBase), an attempt's boosters
// and seed (BasicMissionEvent), and an ended attempt's statistics (MissionEndEvent).
#pragma once

#include "game/flow/api/ILevelAttempt.h"
#include "services/analytics/events/BasicEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace analytics = VantrelModules::Analytics;
template <class T>
using RequiredParam = analytics::VantrelAnalytics::RequiredParam<T>;
template <class T>
using OptionalParam = analytics::VantrelAnalytics::OptionalParam<T>;

// The level parameters of every level event, taken once from the session's level information
// when the event is made; AvailableMainMapLevels and GateNumber are set by decorators.
class BasicMissionEventBase : public analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.BasicMissionEventBase";
    static constexpr std::string_view kCategory = "LevelPlaying";

    explicit BasicMissionEventBase(const ILevelSessionRunner& levelSession);
    explicit BasicMissionEventBase(const LevelInformation& information);
    // Registers the class with its parameter properties, from which the records' columns come.
    static void Describe(core::reflection::Registry& registry);

    void SetAvailableMainMapLevels(int levels) { AvailableMainMapLevels = levels; }
    void SetGateNumber(int gate) { GateNumber = gate; }

    std::string_view Category() const override { return kCategory; }
    std::vector<analytics::EventParam> Params() const override;

    RequiredParam<std::string> AssetBundleName;
    RequiredParam<std::string> AssetBundleUrl;
    RequiredParam<int> AvailableMainMapLevels;
    OptionalParam<bool> IsHard;
    OptionalParam<bool> IsTutorial;
    OptionalParam<std::string> LevelCollection;
    RequiredParam<std::string> LevelDatabaseName;
    RequiredParam<int> LevelDatabaseRevision;
    RequiredParam<std::string> LevelFilename;
    OptionalParam<int> LevelGoalPiecesTotal;
    RequiredParam<std::string> LevelHash;
    RequiredParam<int> LevelNumber;
    OptionalParam<std::string> LevelType;
    OptionalParam<int> GateNumber;
};

// An attempt's event: the level's data of its session, the pre-game boosters and the seed when
// the session went on to play (it has a start info).
class BasicMissionEvent : public BasicMissionEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.BasicMissionEvent";

    explicit BasicMissionEvent(const ILevelAttempt& levelAttempt);
    static void Describe(core::reflection::Registry& registry);

    void SetTotalTimeSpentOnAimed(int seconds) { LevelSecondsAimed = seconds; }
    std::vector<analytics::EventParam> Params() const override;

    RequiredParam<int> PregameBoostersUsed;
    OptionalParam<int> LevelSeed;
    OptionalParam<int> LevelSecondsAimed;
};

// An attempt's event with its statistics (left unset while the attempt has none), its duration
// and its paid continues; the ad figures are set elsewhere.
class MissionEndEvent : public BasicMissionEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.MissionEndEvent";

    explicit MissionEndEvent(const ILevelAttempt& levelAttempt);
    static void Describe(core::reflection::Registry& registry);

    void SetAdsData(int adContinuesUsed, int movesAddedByAdsContinue) {
        AdContinuesUsed = adContinuesUsed;
        MovesAddedByAdsContinue = movesAddedByAdsContinue;
    }
    std::vector<analytics::EventParam> Params() const override;

    RequiredParam<bool> FreebiePaid;
    RequiredParam<bool> FreebieVideoWatched;
    OptionalParam<std::string> FreebieType;
    RequiredParam<int> IngameBoostersUsed;
    RequiredParam<int> LevelPoints;
    RequiredParam<int> LevelGoalPiecesCollected;
    RequiredParam<int> MovesLeft;
    RequiredParam<int> MovesUsed;
    RequiredParam<int> PresentsCollected;
    RequiredParam<int> DeadMoves;
    RequiredParam<int> MovesAddedByContinue;
    RequiredParam<int> MovesAddedByGamePiece;
    RequiredParam<int> MovesAddedByInGameBooster;
    RequiredParam<int> MovesAddedByPreGameBooster;
    RequiredParam<int> ContinuesUsed;
    RequiredParam<int> LevelSecondsPlayed;
    RequiredParam<int> AdContinuesUsed;
    RequiredParam<int> MovesAddedByAdsContinue;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
