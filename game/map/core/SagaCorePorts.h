// The services of other subsystems that the saga core calls, as small ports, and the contracts of
// map flows that features and the main map road implement.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "services/sync/settings/LeaderboardScores.h"
#include "services/web/records/CloudUser.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantrelModules::SagaCore {

class MapContentController;

// The player's account as the map reads it: the signed-in cloud user and this device's cloud id.
// Port: filled over the account facade by MapAccount (game/accounts/AccountPorts.h); stand-in: tests/game/map/core/SagaCoreFakes.h
class IAccount {
public:
    virtual ~IAccount() = default;
    // None while nobody is signed in.
    virtual std::optional<VantrelCloud::Api::CloudUser> GetCloudUser() = 0;
    virtual bool HasValidCloudDevice() = 0;
    // The cloud id of the registered device; read only when HasValidCloudDevice() is true.
    virtual std::string GetCloudDeviceId() = 0;
};

// The level leaderboards: the player's best score per leaderboard (the level index) and the
// cached cloud scores of the player and rivals, refreshed from the game web service.
// Port: filled by game/leaderboards (Leaderboards, through PuzzleCloudSystemBuilder); stand-in:
// tests/game/map/core/SagaCoreFakes.h
class ILeaderboards {
public:
    virtual ~ILeaderboards() = default;
    // Raised after every store of the cached cloud scores.
    virtual engine::EventView<> CachedCloudScoresChanged() = 0;
    // The best known: the local best, or the player's own cached cloud score when higher.
    virtual int GetBestScore(int leaderboard) = 0;
    // The scores as last fetched (a copy); empty when the leaderboard was never fetched.
    virtual std::vector<Vantrel::CloudScore> GetCachedCloudScores(int leaderboard) = 0;
    // The first cached score above `score` that is not the player's own; none without one.
    virtual std::optional<Vantrel::CloudScore> GetFirstFriendScoreBetterThan(int score, int leaderboard) = 0;
    // How many leaderboards hold a score (the argument does not change it).
    virtual int GetNumberOfScores(int leaderboard) = 0;
    // The player's 1-based place in the cached list; -1 when the list or the player is missing.
    virtual int GetPlacement(int leaderboard) = 0;
    virtual void SubmitScore(int score, int leaderboard) = 0;
    virtual void SubmitVideoIdForScore(int score, int leaderboard, int videoId) = 0;
    // Lifetime: the leaderboards live for the whole run and outlive both coroutines.
    [[nodiscard]] virtual Fibers::Coroutine SubmitLocalScoresCr() = 0;
    [[nodiscard]] virtual Fibers::Coroutine UpdateCachedCloudScoresCr(int leaderboard) = 0;
};

// A flow that, when it ends, names the map dot that the map opens next (0 and below: none).
class INextMapDot {
public:
    virtual ~INextMapDot() = default;
    virtual int NextDotIndexToOpen() const = 0;
};

class IMapFlow {
public:
    virtual ~IMapFlow() = default;
    virtual MapContentController& GetMapContentController() = 0;
};

// The flow factories the main map road fills (the main map flow; the gate and main level flows).
// Seams: SagaCoreSystemBuilder takes makers of both; without them the system holds none.
class IMainMapFlowFactory {
public:
    virtual ~IMainMapFlowFactory() = default;
    virtual std::shared_ptr<screens::IFlow> CreateMainMapFlow() = 0;
};

class IMainLevelsFlowFactory {
public:
    virtual ~IMainLevelsFlowFactory() = default;
    virtual std::shared_ptr<screens::IFlow> CreateGateFlow() = 0;
    virtual std::shared_ptr<screens::IFlow> CreateMainLevelFlow(levels::LevelProxy proxy) = 0;
};

}  // namespace VantrelModules::SagaCore
