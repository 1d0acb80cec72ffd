// The composed boot's user care over a folder that outlives its runs: what a level spent under
// care before a script crash is back in the stored inventory at the next boot, once.
#include "core/bootstrap/ManagerRepository.h"
#include "game/inventory/care/UserCareManager.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/diagnostics/crash/CrashReportingSystemBuilder.h"
#include "services/economy/ports/IInventoryManager.h"
#include "tests/game/boot/BootGameRun.h"

#include <gtest/gtest.h>

namespace {

using VantrelModules::Foundation::ManagerRepository;
using VantrelModules::Inventory::UserCareManager;

struct Held {
    int shields;
    int coins;
    bool operator==(const Held&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Held& held) { return out << held.shields << " shields, " << held.coins << " coins"; }

Held HeldNow() {
    auto inventory = ManagerRepository::Get<economy::IInventoryManager>();
    return {inventory->GetAmount("BoosterShield"), inventory->Coins()};
}

// Boots the game and lets registration run to its end; false when it could not.
bool Booted(boot_test::GameRun& run) {
    if (!run.Open()) return false;
    run.Frames(3);
    return run.FirstException().empty();
}

TEST(CareBootTest, TheBootAfterAScriptCrashGivesBackWhatTheCrashedLevelSpent) {
    boot_test::TempFolder prefs{"care"};
    {
        boot_test::GameRun crashed(prefs.path);
        ASSERT_TRUE(Booted(crashed));
        auto inventory = ManagerRepository::Get<economy::IInventoryManager>();
        inventory->SetAmount("BoosterShield", 2, "test");
        inventory->SetAmount("Coin", 200, "test");
        // A level's view and its death offer care for what they spend.
        auto care = ManagerRepository::Get<UserCareManager>();
        care->StartBoosterCare();
        care->StartCare("Coin");
        inventory->Consume("BoosterShield", 1, "LevelStarted");
        inventory->ConsumeCoins(150, "ContinueAfterDeathWithBooster");
        // The settings reached the disk, then the script crashed.
        VantrelPrefStore::SaveNow();
        VantrelModules::CrashReporting::CrashReportingSlots::Current().repository->SetDidCrashCurrentSession();
        ASSERT_EQ(HeldNow(), (Held{1, 50}));
    }
    const Held expected[] = {{2, 200}, {2, 200}};
    for (const Held& held : expected) {
        boot_test::GameRun next(prefs.path);
        ASSERT_TRUE(Booted(next));
        EXPECT_EQ(HeldNow(), held);
    }
}

}  // namespace
