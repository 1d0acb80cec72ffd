// The account as the lives follow it, and the regenerating-item services the tournament's lives
// are made of.
#include "game/boot/economy/LivesAdapters.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/boot/glue/ProgressionProviders.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/inventory/timed/TimedFakes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

namespace Economy = Fablewick::Economy;

// Drives the login state through a real notifier, and the tournament's life regeneration through
// an in-memory inventory and a clock moved by hand, so no test waits on real time. In the login
// tests the notifier raises the events and the state is read back, once from inside the
// subscribers. In the regeneration test the tracker passes seconds and the effect is read from the
// inventory, the adapter and the tracker's own timer.
TEST(AccountLoginStateTest, LoggedOutUntilALoginAndTheStateIsSetBeforeTheLivesHearIt) {
    auto notifier = std::make_shared<Fablewick::AccountNotifier>();
    Economy::AccountLoginState account(notifier);
    std::vector<bool> seen;
    // Reading the flag inside the event pins the order: if it were set after the event went out,
    // seen would hold {false, true}.
    engine::Subscription in = account.LoggedIn().Subscribe([&] { seen.push_back(account.IsUserLoggedIn()); });
    engine::Subscription out = account.LoggedOut().Subscribe([&] { seen.push_back(account.IsUserLoggedIn()); });
    EXPECT_FALSE(account.IsUserLoggedIn());
    notifier->OnLoggedIn();
    notifier->OnLoggedOut();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_THROW(Economy::AccountLoginState(nullptr), std::invalid_argument);
}

TEST(AccountLoginStateTest, APlayerSignedInWhenTheLivesBeginToFollowIsSignedInUntilALogout) {
    auto notifier = std::make_shared<Fablewick::AccountNotifier>();
    Economy::AccountLoginState account(notifier, true);
    EXPECT_TRUE(account.IsUserLoggedIn()) << "signed in on an earlier run, with no login to tell of";
    notifier->OnLoggedOut();
    EXPECT_FALSE(account.IsUserLoggedIn());
}

TEST(RegeneratingItemServiceFactoryTest, TheTournamentsLivesRegenerateOnTheTrackerUpToTheirMaximum) {
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    auto tracker = std::make_shared<timed_test::ClockTimeTracker>();
    inventory->SetAmount(economy::kTournamentLife, 1);
    Fablewick::TournamentLivesRegenerationAdapter tournamentLives(tracker, Economy::MakeRegeneratingItemServiceFactory(inventory));
    // One life of two is held, so one is missing and a whole 600-second period is left.
    tournamentLives.Initialize(2, 600);
    EXPECT_EQ(tournamentLives.GetSecondsLeftForRegeneration(), 600);
    tracker->Pass(600);
    EXPECT_EQ(inventory->GetAmount(economy::kTournamentLife), 2);
    EXPECT_EQ(tournamentLives.GetSecondsLeftForRegeneration(), 0);
    // At 2 of 2 no timer runs; a maximum of 3 leaves one life missing again and starts a fresh
    // period.
    tournamentLives.ChangeMaxLives(3);
    EXPECT_EQ(tracker->Left("RegeneratingItemService_TournamentLife"), 600);
    EXPECT_THROW(Economy::MakeRegeneratingItemServiceFactory(nullptr), std::invalid_argument);
}

}  // namespace
