// When backups go out, on fake time: the switch, the level, the interval, restarts, retries on the
// named timer, and what a retry sends. The store is the real one over test settings classes.
#include <gtest/gtest.h>

#include "core/fibers/FiberCtrl.h"
#include "engine/encoding/Encoding.h"
#include "engine/encoding/Gzip.h"
#include "runtime/json/MiniJSON.h"
#include "services/sync/backup/UserSettingsBackupSystemBuilder.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/sync/backup/BackupFakes.h"
#include "tests/services/sync/settings/SettingsDeviceTest.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace backup_test;
using namespace VantrelModules::UserSettingsBackup;

namespace {

// The fixture keeps two lifetimes apart: the clock, timers, configuration and web client last for
// the whole test, while the engine, store and backup system are renewed with each app session.
class BackupManagerTest : public settings_test::SettingsDeviceTest {
protected:
    void SetUp() override {
        SettingsDeviceTest::SetUp();
        config->config->Enabled = true;
        config->config->BackupInterval = 3600;
        config->config->RetryInterval = 60;
        config->config->LevelRequired = 5;
        StartProcess();
    }
    void TearDown() override {
        // The system works over the store of the device, so it is let go before the base class
        // takes that down.
        system.reset();
        SettingsDeviceTest::TearDown();
    }
    // A new app session: a new engine, store and backup system; the device's timers stay.
    void StartProcess() {
        // The old system goes before the boot because it was built over the previous store. The
        // new one has to be built afterwards, since device.store is read at that point.
        system.reset();
        device.Boot(settings_test::TestRegistry());
        system = UserSettingsBackupSystemBuilder(constants, device.store, std::make_shared<FixedConfigFactory>(config), timers, lifeCycle,
                                                 systemInfo, level, installId, clock, client)
                     .BuildSystem();
    }
    // Device clock and frame time move together.
    void Run(double seconds, float frame = 0.25f) {
        // A frame of 0.25 is exact in binary, so the sum does not drift: Run(1) is exactly four
        // steps.
        for (double passed = 0; passed < seconds; passed += frame) {
            // The clock moves before the step, so code running in the frame already sees the new
            // time.
            clock->now = clock->now.AddSeconds(frame);
            device.running->Step(frame);
        }
    }
    std::string SentSettings(std::size_t index) {
        // A missing request makes at() throw, which ends the test with an error instead of reading
        // past the list.
        const auto unpacked = engine::Gzip::Decompress(client->sent.at(index).Form->Binary->Bytes);
        return unpacked ? engine::Encoding::ToString(*unpacked) : "";
    }

    std::shared_ptr<FixedConfig> config = std::make_shared<FixedConfig>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Members are initialised in the order of their declaration, so the clock has to stay above
    // this line.
    std::shared_ptr<FakeTimeTracker> timers = std::make_shared<FakeTimeTracker>(clock);
    std::shared_ptr<FixedLevel> level = std::make_shared<FixedLevel>();
    std::shared_ptr<webrequest_test::FakeSystemInfo> systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
    std::shared_ptr<webrequest_test::MemoryInstallId> installId = std::make_shared<webrequest_test::MemoryInstallId>();
    std::shared_ptr<ScriptedWebClient> client = std::make_shared<ScriptedWebClient>();
    // FixedConstants throws for an unknown name, so each constant the builder asks for must be
    // listed here.
    std::shared_ptr<FixedConstants> constants = std::make_shared<FixedConstants>(std::map<std::string, std::string>{
        {"USER_SETTINGS_BACKUP_URL", "https://backup.example/"}, {"GAME_ID", "bubbles"},
        {"HMAC_SIGNATURE_SECRET", "01234567-89ab-cdef-0123-456789abcdef"}});
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
    std::shared_ptr<UserSettingsBackupSystem> system;
};

TEST_F(BackupManagerTest, SwitchedOffOrBelowTheLevelNeverSends) {
    struct Case {
        bool enabled;
        // The required level is 5: 4 stays silent and 5 itself is enough.
        int level;
        std::size_t sent;
    } cases[] = {{false, 10, 0}, {true, 4, 0}, {true, 5, 1}};
    for (const Case& c : cases) {
        config->config->Enabled = c.enabled;
        level->level = c.level;
        client->sent.clear();
        StartProcess();
        lifeCycle->BootWasCompleted();
        Run(2);
        lifeCycle->EnterForeground();
        Run(2);
        // The third case has two triggers, the boot and the return, but expects one request
        // because the interval of 3600 seconds has not passed between them.
        EXPECT_EQ(client->sent.size(), c.sent) << c.enabled << " " << c.level;
    }
}

TEST_F(BackupManagerTest, IntervalCountsFromTheLastAttemptAndRestartsForgetIt) {
    lifeCycle->BootWasCompleted();
    Run(1);
    ASSERT_EQ(client->sent.size(), 1u) << "the first trigger of a session sends at once";

    Run(600);
    lifeCycle->EnterForeground();
    Run(1);
    EXPECT_EQ(client->sent.size(), 1u) << "ten minutes after an attempt";

    // The clock is now about 3602 seconds in, past the 3600 counted from the first attempt.
    // Counting from the refused return at about 601 would give only some 3000 and send nothing.
    Run(3000);
    lifeCycle->EnterForeground();
    Run(1);
    EXPECT_EQ(client->sent.size(), 2u) << "an hour after it";

    StartProcess();
    lifeCycle->BootWasCompleted();
    Run(1);
    // Only about a second has passed since the second request, so the interval would still hold
    // this one back if it were remembered across sessions.
    EXPECT_EQ(client->sent.size(), 3u) << "a restart forgets the last attempt";
}

TEST_F(BackupManagerTest, FailuresAreRetriedOnTheTimerWithTheSettingsOfThatMoment) {
    // With no interval between backups, the timer alone decides when the next request goes out.
    config->config->BackupInterval = 0;
    // One failure is scripted; the request after it gets the client's default answer, a success.
    client->script = {HttpResponse::WithBody(200, R"({"returnCode":10})")};
    lifeCycle->BootWasCompleted();
    Run(1);
    ASSERT_EQ(client->sent.size(), 1u);
    EXPECT_EQ(timers->added, std::vector<std::string>{"backupRetry:60"});
    EXPECT_TRUE(system->manager->NeedToUpload());

    // The new value can appear in the second request only if the settings are read again for the
    // retry and not kept from the first attempt.
    Levels()->Farthest = 42;  // changed while the retry waits
    Run(55);
    EXPECT_EQ(client->sent.size(), 1u) << "not before the timer";
    // This brings the wait to about 65 seconds, just past the 60 of the timer, after nothing was
    // sent at 55.
    Run(10);
    ASSERT_EQ(client->sent.size(), 2u) << "about 60 s later";
    EXPECT_FALSE(system->manager->NeedToUpload());
    EXPECT_NE(SentSettings(1).find(R"("map":42)"), std::string::npos) << SentSettings(1);
    // Five further retry intervals pass without a request, so a success must also end the
    // retrying.
    Run(300);
    EXPECT_EQ(client->sent.size(), 2u) << "the retry succeeded";
}

TEST_F(BackupManagerTest, NoRetryWhenSwitchedOffOrForAnUnhandledCode) {
    struct Case {
        int retryInterval;
        // The first case is a real failure with retries switched off by -1. The second has retries
        // on, but code 5 counts neither as a success nor as a failure, so nothing is left to
        // upload.
        const char* body;
    } cases[] = {{-1, R"({"returnCode":-7})"}, {60, R"({"returnCode":5})"}};
    for (const Case& c : cases) {
        config->config->BackupInterval = 0;
        config->config->RetryInterval = c.retryInterval;
        client->sent.clear();
        client->script = {HttpResponse::WithBody(200, c.body)};
        StartProcess();
        lifeCycle->BootWasCompleted();
        // The wait is five times the 60 second interval, enough for a wrongly scheduled retry to
        // show.
        Run(300);
        EXPECT_EQ(client->sent.size(), 1u) << c.body;
        EXPECT_FALSE(system->manager->NeedToUpload()) << c.body;
    }
    // The list is not cleared between the cases, so this one check after the loop covers both.
    EXPECT_TRUE(timers->added.empty());
}

TEST_F(BackupManagerTest, SettingsTextHoldsBothTablesOfTheStore) {
    Levels()->Farthest = 7;
    // Strict decoding makes malformed text fail here, before the two tables are looked at.
    const auto document = VantrelModules::JSON::MiniJSON::jsonDecodeStrict(system->manager->GetUserSettingsAsJson());
    ASSERT_TRUE(document && document->isHashtable());
    VantrelModules::JSON::HashtablePtr privateSettings, publicSettings;
    device.store->UserSettingsToHashTable(privateSettings, publicSettings);
    // The decoded table and the store's own are separate objects, so their contents are compared
    // as text.
    EXPECT_EQ(settings_test::Text(document->asHashtable()->get("privateSettings").asHashtable()), settings_test::Text(privateSettings));
    EXPECT_EQ(settings_test::Text(document->asHashtable()->get("publicSettings").asHashtable()), settings_test::Text(publicSettings));
}

}  // namespace
