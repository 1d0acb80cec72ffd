// What one endless challenge attempt earned at its checkpoints, read by the feature's analytics,
// and the endless side of an attempt's statistics that the endless play flow reads.
#pragma once

namespace powers {

class EndlessChallengeSessionStats {
public:
    void PindleJarSmallReceived() { ++PindleJarSmall_; }
    void PindleJarFillUpReceived() { ++PindleJarFilUp_; }
    void ReachedNewCheckPoint() { ++CheckpointsReached_; }
    void RainbowBoosterReceived(int amount) { BoosterRainbow_ += amount; }
    void FinalPowerBoosterReceived(int amount) { BoosterFinalPower_ += amount; }
    void CoinsReceived(int amount) { Coins_ += amount; }
    void GotExtraMoves(int extraMoves) { ExtraMoves_ += extraMoves; }

    int PindleJarSmall() const { return PindleJarSmall_; }
    int PindleJarFilUp() const { return PindleJarFilUp_; }
    int BoosterRainbow() const { return BoosterRainbow_; }
    int BoosterFinalPower() const { return BoosterFinalPower_; }
    int Coins() const { return Coins_; }
    int CheckpointsReached() const { return CheckpointsReached_; }
    int ExtraMoves() const { return ExtraMoves_; }

private:
    int PindleJarSmall_ = 0;
    int PindleJarFilUp_ = 0;
    int BoosterRainbow_ = 0;
    int BoosterFinalPower_ = 0;
    int Coins_ = 0;
    int CheckpointsReached_ = 0;
    int ExtraMoves_ = 0;
};

// The rest of an attempt that the endless challenge's analytics report, copied out of the attempt
// and its statistics when the attempt ends (0 where the attempt had none).
struct EndlessAttemptFigures {
    int goodMoves = 0;
    int movesUsed = 0;
    // The balls still in the queue when the attempt ended.
    int ballsLeft = 0;
    double secondsPlayed = 0;
    int pregameBoostersUsed = 0;
    int ingameBoostersUsed = 0;
};

// The endless side of an attempt's statistics: the endless play flow reads it from the attempt's
// statistics (ILevelSessionStats), which the endless board's session statistics also implement.
// Port: filled by the game's play-level implementation (EndlessPlayedLevelResult of game/flow/level) for the endless board; stand-in in tests: tests/game/powers/endless/EndlessFlowTests.cpp (EndlessAttemptStats).
class IEndlessChallengeAttemptStats {
public:
    virtual ~IEndlessChallengeAttemptStats() = default;
    // The rows the board reports cleared by the player.
    virtual int NumberOfRowsClearedByPlayer() const = 0;
    virtual const EndlessChallengeSessionStats& EndlessChallengeStats() const = 0;
    // The attempt's good moves (turns that popped or dropped pieces), reported as its mission pops.
    virtual int GoodMoves() const = 0;
};

}  // namespace powers
