// An attempt, its session runner and its statistics, each answering what a test sets: for the
// tests of events built from an attempt.
#pragma once

#include "game/flow/api/ILevelAttempt.h"
#include "game/flow/api/ILevelSessionStats.h"
#include "game/flow/api/ILevelStartInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace flow_analytics_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// Value holders behind the attempt, session runner and statistics interfaces: a test writes the
// public fields and the getters hand them back, with fixed answers where no field stands behind a
// getter. SetAttempt creates its own runner and statistics, so code given only the attempt reaches
// all three through LevelSession() and Stats(). The fakes cache nothing, so a changed field shows
// at the next call. Runner and attempt each hold a separate LevelProxy, and setting one leaves the
// other as it was.
class SetRunner final : public lp::ILevelSessionRunner {
public:
    const std::string& SessionId() const override { return id; }
    void SetSessionId(std::string value) override { id = std::move(value); }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    // Converts the concrete pointer to the interface but shares the object, so what a test fills
    // in through startInfo is what the caller sees.
    std::shared_ptr<lp::ILevelStartInfo> LevelStartInfo() const override { return startInfo; }
    lp::PostLevelPlayedAction EndAction() const override { return lp::PostLevelPlayedAction::Exit; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    std::shared_ptr<lp::ICorePlayFlow> PlayFlow() const override { return nullptr; }
    lp::LevelInformation LevelInformation() const override { return information; }
    // Gives back an empty coroutine and sets neither result, so no attempt can be obtained by
    // running this session.
    Fibers::Coroutine Run(int, Fibers::EnumeratorResult<std::shared_ptr<lp::ILevelAttempt>>, Fibers::EnumeratorResult<bool>) override { return {}; }

    std::string id = "session-1";
    levels::LevelProxy proxy;
    // None: the session did not go on to play.
    std::shared_ptr<lp::LevelStartInfo> startInfo;
    lp::LevelInformation information;
};

class SetStats final : public lp::ILevelSessionStats {
public:
    std::string LevelGuid() const override { return "guid"; }
    void SetLevelGuid(std::string) override {}
    std::int32_t Score() const override { return score; }
    std::int32_t Stars() const override { return 0; }
    std::int32_t IngameBoostersUsed() const override { return 0; }
    std::int32_t PresentsCollected() const override { return 0; }
    bool FreebiePaid() const override { return freebiePaid; }
    bool FreebieVideoWatched() const override { return false; }
    std::string FreebieType() const override { return freebieType; }
    std::int32_t MovesLeftBeforeAftermath() const override { return 0; }
    std::int32_t MovesUsed() const override { return 0; }
    std::int32_t GoalPiecesCollected() const override { return 0; }
    std::int32_t Shuffles() const override { return 0; }
    std::int32_t DeadMoves() const override { return 0; }
    // Hands out the map itself, not a copy: a caller that changes an entry changes goals for later
    // readers too.
    std::map<std::string, std::int32_t>& GoalAmountsLeft() override { return goals; }
    const std::vector<lp::LevelReward>& RewardsCollected() const override { return rewards; }
    lp::LevelEndState EndState() const override { return lp::LevelEndState::Undetermined; }
    void SetEndState(lp::LevelEndState) override {}
    // Looks the source up without inserting it, and an unknown source gives 0. With {"Continue",
    // 10} set, "Continue" gives 10 and "GamePiece" gives 0.
    std::int32_t GetMovesAddedBySource(std::string_view source) const override {
        const auto found = movesAdded.find(std::string(source));
        return found == movesAdded.end() ? 0 : found->second;
    }

    int score = 0;
    bool freebiePaid = false;
    std::string freebieType;
    std::map<std::string, std::int32_t> goals;
    std::map<std::string, std::int32_t> movesAdded;
    std::vector<lp::LevelReward> rewards;
};

class SetAttempt final : public lp::ILevelAttempt {
public:
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    std::shared_ptr<lp::ILevelSessionRunner> LevelSession() const override { return runner; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    bool WasCompletedBefore() const override { return false; }
    lp::LevelEndState FinalEndState() const override { return endState; }
    double SecondsPlayed() const override { return secondsPlayed; }
    std::shared_ptr<lp::ILevelSessionStats> Stats() const override { return stats; }
    // Derived from endState, as DidPlayAndFail() is, so the two can't both be true. For
    // Undetermined or Abandoned both are false.
    bool Completed() const override { return endState == lp::LevelEndState::Completed; }
    bool WasCompletedForTheFirstTime() const override { return false; }
    bool DidPlayAndFail() const override { return endState == lp::LevelEndState::Failed; }
    std::int32_t LevelSeed() const override { return seed; }
    // Counts exact matches, repeats included: with {"Coins", "Purchase", "Coins"} the context
    // "Coins" gives 2 and "Ad" gives 0.
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view context) const override {
        int count = 0;
        for (const std::string& used : continues) count += used == context ? 1 : 0;
        return count;
    }

    // Made together with the attempt, so a test can set fields through it at once. A copied
    // SetAttempt would share this runner and the statistics below.
    std::shared_ptr<SetRunner> runner = std::make_shared<SetRunner>();
    std::shared_ptr<SetStats> stats = std::make_shared<SetStats>();
    levels::LevelProxy proxy;
    lp::LevelEndState endState = lp::LevelEndState::Undetermined;
    double secondsPlayed = 0;
    std::int32_t seed = 7;
    // The context of every continue taken, in order.
    std::vector<std::string> continues;
};

}  // namespace flow_analytics_test
