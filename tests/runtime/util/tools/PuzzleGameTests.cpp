// Tests of the puzzle-game access point.
#include "runtime/util/tools/PuzzleGame.h"

#include <gtest/gtest.h>

using runtime::util::IPlayerState;
using runtime::util::PuzzleGame;

namespace {

// Swaps small game implementations in and out of PuzzleGame and checks that its static accessors
// follow the current one. Game builds a FixedPlayerState and a Syncs once and hands out the same
// shared objects on each call, so a test can raise an event on the very object that PuzzleGame
// returned.
class FixedPlayerState final : public IPlayerState {
public:
    explicit FixedPlayerState(int lives) : lives_(lives) {}
    int FarthestUnlockedLevelIndex() const override { return 41; }
    int FarthestUnlockedLevelHumanNumber() const override { return 42; }
    bool IsPayingUser() const override { return false; }
    bool IsVIP() const override { return true; }
    int Lives() const override { return lives_; }

private:
    int lives_;
};

class Syncs final : public PuzzleGame::ISyncPoints {
public:
    engine::EventView<> OnApplicationWillEnterForeground() override { return foreground_; }
    engine::EventView<> OnFadedToBlack() override { return faded_; }

    // Public, so that the test can raise the events itself.
    engine::Event<> foreground_, faded_;
};

// Each number of lives makes a distinct type, which gives Initialize two implementations to tell
// apart.
template <int Lives>
class Game final : public PuzzleGame::IPuzzleGame {
    // The constructor is private, so PuzzleGame needs friendship to create the game.
    friend class runtime::util::PuzzleGame;
    Game() : player_(std::make_shared<FixedPlayerState>(Lives)), syncs_(std::make_shared<Syncs>()) {}

public:
    std::shared_ptr<IPlayerState> PlayerState() const override { return player_; }
    std::shared_ptr<IDialogViewProvider> DialogViews() const override { return nullptr; }
    std::shared_ptr<PuzzleGame::ILevelFlow> LevelFlow() const override { return nullptr; }
    std::shared_ptr<PuzzleGame::IUserSettings> UserSettings() const override { return nullptr; }
    std::shared_ptr<PuzzleGame::ISyncPoints> SyncPoints() const override { return syncs_; }

private:
    std::shared_ptr<IPlayerState> player_;
    std::shared_ptr<PuzzleGame::ISyncPoints> syncs_;
};

}  // namespace

TEST(PuzzleGameTest, ReadsTheCurrentImplementationAtEveryAccess) {
    // The implementation is held statically, so anything an earlier test left must go before the
    // uninitialized state can be checked.
    PuzzleGame::Reset();
    EXPECT_FALSE(PuzzleGame::IsInitialized());
    EXPECT_THROW(PuzzleGame::PlayerState(), std::logic_error);

    PuzzleGame::Initialize<Game<5>>();
    EXPECT_EQ(PuzzleGame::PlayerState()->Lives(), 5);
    EXPECT_EQ(PuzzleGame::PlayerState()->FarthestUnlockedLevelHumanNumber(), 42);
    int calls = 0;
    // The subscription is kept in a variable so that it is still in place when the event is
    // raised.
    engine::Subscription counting = PuzzleGame::SyncPoints()->OnFadedToBlack().Subscribe([&calls] { ++calls; });
    std::static_pointer_cast<Syncs>(PuzzleGame::SyncPoints())->faded_.Invoke();
    EXPECT_EQ(calls, 1);

    // A second Initialize needs no Reset in between and replaces the first game.
    PuzzleGame::Initialize<Game<3>>();
    EXPECT_EQ(PuzzleGame::PlayerState()->Lives(), 3);
    PuzzleGame::Reset();
}
