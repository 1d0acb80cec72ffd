// The care after a crash over a device whose stored preferences live in a file: a "crash" ends a
// process without saving, so the next start reads only what reached the disk.
#include "game/inventory/care/UserCareManager.h"

#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/diagnostics/crash/CrashRepository.h"
#include "services/economy/ports/InMemoryInventory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using VantrelModules::Inventory::UserCareManager;

// Answers the question about the last session from a field, so a test can declare a crash without
// causing one.
struct CrashFlag final : VantrelModules::CrashReporting::ICrashReporter {
    bool crashed = false;
    bool DidCrashInLastSession() override { return crashed; }
};

// One give-back as the tests compare it. The defaulted equality lets whole vectors be compared, so
// the order of the give-backs counts too.
struct Given {
    std::string item;
    int amount;
    std::string cause;
    bool operator==(const Given&) const = default;
};

// Lets a failed comparison print amounts, items and causes in readable form.
std::ostream& operator<<(std::ostream& out, const Given& given) { return out << given.amount << " " << given.item << " (" << given.cause << ")"; }

// The inventory of the device, kept across starts as its saved settings would be; it hears every
// give-back.
class DeviceInventory : public economy::InMemoryInventory {
public:
    using economy::InMemoryInventory::Add;
    // The base call comes first, so the amount is already held when the simulated death is thrown.
    // Spends and gains with another cause are not recorded, which keeps the amounts a play adds
    // itself out of the list.
    void Add(const economy::InventoryItem& item, int amount, const Tag& tag, const Tag& session, const Tag& transaction) override {
        economy::InMemoryInventory::Add(item, amount, tag, session, transaction);
        if (amount > 0 && tag && *tag == UserCareManager::kRestoreCause) given.push_back({item, amount, *tag});
        if (crashAfterGivingBack) throw std::runtime_error("the process died");
    }
    std::vector<Given> given;
    bool crashAfterGivingBack = false;
};

class UserCareTest : public ::testing::Test {
protected:
    UserCareTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id make the folder unique, so tests running side by side do not
        // read each other's preferences.
        folder = std::filesystem::temp_directory_path() /
                 ("bubbles-care-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~UserCareTest() override {
        // The manager goes before the engine whose preferences it may use, and the folder goes
        // last, when neither is left to write to it.
        manager.reset();
        running.reset();
        std::filesystem::remove_all(folder);
    }

    // A new process on the device: its preferences are what the file holds.
    UserCareManager& Start(bool previousCrashed) {
        manager.reset();
        running.reset();
        // The preference store is reached through static calls and outlives the engine. Without
        // this reset, values in memory could pass for values read from the file.
        VantrelPrefStore::ResetForNewRun();
        running = std::make_unique<engine::Engine>();
        // A new store over the same path starts from the file. What the last process had not
        // written there is lost, as in a real crash.
        running->SetPlayerPrefs(std::make_shared<engine::PlayerPrefsStore>((folder / "prefs").string()));
        crash.crashed = previousCrashed;
        // Has to come before the manager is created, because the give-backs happen during its
        // creation and would be wiped afterwards.
        inventory->given.clear();
        manager = UserCareManager::CreateInstance(crash, inventory);
        return *manager;
    }
    // The default of -1 tells a record that was never written from one that was cleared to 0.
    static int Record(const std::string& item) { return VantrelPrefStore::GetInt(UserCareManager::RecordName(item), -1); }

    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> running;
    CrashFlag crash;
    std::shared_ptr<DeviceInventory> inventory = std::make_shared<DeviceInventory>();
    std::shared_ptr<UserCareManager> manager;
};

TEST_F(UserCareTest, TheNextStartGivesBackWhatWasSpentUnderCareBeforeACrash) {
    using Play = std::function<void(UserCareManager&, DeviceInventory&)>;
    struct Case {
        const char* what;
        Play play;
        bool crashed;
        std::vector<Given> given;
    };
    const Case cases[] = {
        {"2 shields and 1 paintbrush used in a level that crashed",
         [](UserCareManager& care, DeviceInventory& inventory) {
             care.StartBoosterCare();
             inventory.Consume("BoosterShield", 1, "level");
             inventory.Consume("BoosterPaintbrush", 1, "level");
             // The two shield spends lie on either side of the paintbrush and still come back as a
             // single give-back of 1 + 1 = 2.
             inventory.Consume("BoosterShield", 1, "level");
         },
         true,
         {{"BoosterShield", 2, "UserCareRestore"}, {"BoosterPaintbrush", 1, "UserCareRestore"}}},
        {"the same level left normally, then a crash on the map",
         [](UserCareManager& care, DeviceInventory& inventory) {
             care.StartBoosterCare();
             inventory.Consume("BoosterShield", 2, "level");
             inventory.Consume("BoosterPaintbrush", 1, "level");
             care.StopBoosterCare();
             // Stopping the care would leave the two spends on record. It is clearing them that
             // makes a later crash on the map give nothing back.
             care.ClearSavedItems();
             inventory.Consume("Coin", 40, "map");
         },
         true,
         {}},
        {"150 coins for the death view's continue, a crash before the level's view closed",
         [](UserCareManager& care, DeviceInventory& inventory) {
             care.StartBoosterCare();
             care.StartCare("Coin");
             inventory.Consume("Coin", 150, "ContinueAfterDeathWithBooster");
             // The care for coins has ended, but nothing was cleared, so the 150 stay on record
             // and the crash that follows returns them.
             care.StopCare("Coin");
         },
         true,
         {{"Coin", 150, "UserCareRestore"}}},
        {"care started twice records each spend once",
         [](UserCareManager& care, DeviceInventory& inventory) {
             care.StartCare("BoosterShield");
             care.StartCare("BoosterShield");
             // The booster care covers the shield a third time, and one spend is still recorded as
             // 1, not 3.
             care.StartBoosterCare();
             inventory.Consume("BoosterShield", 1, "level");
         },
         true,
         {{"BoosterShield", 1, "UserCareRestore"}}},
        {"gains, and items not cared for, are not recorded",
         [](UserCareManager& care, DeviceInventory& inventory) {
             care.StartBoosterCare();
             inventory.Add("BoosterShield", 3, "reward");
             inventory.Consume("Life", 1, "level");
             // The booster care includes neither lives nor coins, so both spends go unrecorded.
             // The gain of 3 shields must not count as a spend either.
             inventory.Consume("Coin", 20, "level");
         },
         true,
         {}},
        {"a stopped care keeps what it recorded and records no more",
         [](UserCareManager& care, DeviceInventory& inventory) {
             care.StartCare("Coin");
             inventory.Consume("Coin", 30, "continue");
             care.StopCare("Coin");
             // Spent after the stop, so the record stays at 30 and does not grow to 100.
             inventory.Consume("Coin", 70, "shop");
         },
         true,
         {{"Coin", 30, "UserCareRestore"}}},
        {"a start without a crash gives nothing back",
         [](UserCareManager& care, DeviceInventory& inventory) {
             care.StartBoosterCare();
             inventory.Consume("BoosterShield", 2, "level");
         },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new device: a fresh inventory here and, below, no preferences on disk,
        // so records of the case before cannot leak in.
        inventory = std::make_shared<DeviceInventory>();
        inventory->SetAmount("Coin", 500);
        inventory->SetAmount("Life", 5);
        inventory->SetAmount("BoosterShield", 5);
        inventory->SetAmount("BoosterPaintbrush", 5);
        std::filesystem::remove_all(folder / "prefs");
        // The play ends without any save or shutdown call. What it recorded has to have reached
        // the file by itself for the next start to find it.
        c.play(Start(false), *inventory);

        UserCareManager& next = Start(c.crashed);
        EXPECT_EQ(inventory->given, c.given);
        // The answer is true only where something was given back: the case that cleared its
        // records crashed too and still answers false.
        EXPECT_EQ(next.CrashedInLastSession(), !c.given.empty());
        // The records read 0 after both kinds of start, so a start without a crash also drops the
        // old ones and a later crash cannot return them.
        for (const economy::InventoryItem& item : UserCareManager::AllItems()) EXPECT_EQ(Record(item), 0) << item;

        // What was given back is not given back again, crash or not.
        Start(true);
        EXPECT_EQ(inventory->given, std::vector<Given>{});
    }
}

// The records are cleared on disk before the first give-back: a process that dies right after it
// gave back leaves nothing to give back a second time.
TEST_F(UserCareTest, ACrashWhileGivingBackNeverGivesBackTwice) {
    inventory->SetAmount("Coin", 500);
    Start(false).StartCare("Coin");
    // 500 - 150 leaves 350, with 150 on record.
    inventory->ConsumeCoins(150, "ContinueAfterDeathWithBooster");

    inventory->crashAfterGivingBack = true;
    EXPECT_THROW(Start(true), std::runtime_error);
    // The 150 arrived before the throw, which brings 350 back to 500. The creation failed, so the
    // fixture holds no manager at this point.
    EXPECT_EQ(inventory->GetAmount("Coin"), 500);

    inventory->crashAfterGivingBack = false;
    Start(true);
    EXPECT_EQ(inventory->given, std::vector<Given>{});
    // Had the record been cleared after the give-back, this start would have found 150 again and
    // raised the coins to 650.
    EXPECT_EQ(inventory->GetAmount("Coin"), 500);
}

}  // namespace
