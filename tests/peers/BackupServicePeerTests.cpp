// The settings backup spoken to its loopback service over real HTTP: the copy the service keeps is
// the store's two tables and restores to the same objects; steered and refused answers read as failures.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/web/WebRequest.h"
#include "peers/BackupServicePeer.h"
#include "services/sync/backup/CompressedBackupService.h"
#include "services/sync/backup/UserSettingsBackupManager.h"
#include "tests/services/sync/backup/BackupFakes.h"
#include "tests/services/sync/settings/SettingsDeviceTest.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace VantrelModules::UserSettingsBackup;
namespace JSON = VantrelModules::JSON;

namespace {

// Sends the settings of a booted store through the real CompressedBackupService to a
// BackupServicePeer, then checks the copy the peer keeps and the outcome the callbacks report. The
// fixture starts the peer, boots the device with a curl transport and makes a manager on its
// store. Answers are delivered only while the runtime is stepped, so BackUp runs frames until a
// callback fires or the wait is over. A test that needs two sends in flight drives the service
// itself.
constexpr const char* kSecret = "01234567-89ab-cdef-0123-456789abcdef";

class BackupOverPeerTest : public settings_test::SettingsDeviceTest {
protected:
    void SetUp() override {
        SettingsDeviceTest::SetUp();
        peer.Start(0);
        Boot();
    }
    // The restore test calls this a second time, so the transport and the manager are set up anew
    // for the runtime and store of that boot.
    void Boot() {
        device.Boot(settings_test::TestRegistry());
        device.running->SetHttpTransport(std::make_shared<engine::CurlTransport>());
        manager = std::make_shared<UserSettingsBackupManager>(device.store, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The service and the manager, which was made with the device's store, are let go before
        // the base class tears the device down.
        service.reset();
        manager.reset();
        SettingsDeviceTest::TearDown();
    }
    // The secret goes only into the signature generator, so another secret changes how a save is
    // signed and nothing else about it.
    std::shared_ptr<IBackupService> Service(const std::string& secret = kSecret) {
        auto compressor = std::make_shared<GzipStringCompressor>();
        return std::make_shared<CompressedBackupService>(
            peer.BaseUrl() + "/", compressor,
            std::make_shared<CompressedBackupWebFormFactory>("bubbles", compressor, systemInfo, installId),
            std::make_shared<HmacRequestSignatureGenerator>("bubbles", compressor, systemInfo, installId, secret),
            std::make_shared<BackupHttpResponseHandler>(), Vantrel::WebClient::WebClientFactory::Create());
    }
    // One backup to its answer: "ok", "none" (only logged) or the failure's message.
    std::string BackUp(const std::string& secret = kSecret) {
        std::string outcome;
        bool answered = false;
        // The service and its web client must live until the answer arrives.
        service = Service(secret);
        service->Backup(manager->GetUserSettingsAsJson(), [&] { outcome = "ok", answered = true; },
                                [&](const std::exception& error) { outcome = error.what(), answered = true; });
        // Real HTTP: frames go on while the loopback answers. An answer that calls neither callback
        // is taken as given a moment after the peer has seen the save.
        const int before = peer.SavesReceived();
        int framesAfterReceipt = 0;
        // Each frame sleeps at least a millisecond: 10000 frames allow ten seconds or more for the
        // whole exchange, and 200 frames after receipt give a callback about 0.2 seconds or more
        // to arrive.
        for (int frame = 0; frame < 10000 && !answered && framesAfterReceipt < 200; ++frame) {
            device.running->Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (peer.SavesReceived() > before) ++framesAfterReceipt;
        }
        // "none" is also the result when the frame limit runs out before the peer has seen a save.
        return answered ? outcome : "none";
    }

    peers::BackupServicePeer peer{kSecret};
    std::shared_ptr<webrequest_test::FakeSystemInfo> systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
    std::shared_ptr<webrequest_test::MemoryInstallId> installId = std::make_shared<webrequest_test::MemoryInstallId>();
    std::shared_ptr<UserSettingsBackupManager> manager;
    std::shared_ptr<IBackupService> service;
};

TEST_F(BackupOverPeerTest, TheKeptCopyIsTheStoreAndRestoresToTheSameObjects) {
    installId->id = "inst-1";
    // The values differ from those of a fresh store, where Farthest is -1, so the restore below
    // has something to prove.
    Levels()->Farthest = 12;
    Levels()->Levels["0_3"] = settings_test::LevelResult{3, 4500};
    device.store->SaveLocalSettings();
    ASSERT_EQ(BackUp(), "ok");

    JSON::HashtablePtr privateSettings, publicSettings;
    device.store->UserSettingsToHashTable(privateSettings, publicSettings);
    // With an install id set, the copy's key is "installId:" followed by that id.
    const auto copy = peer.Copy("installId:inst-1");
    ASSERT_TRUE(copy);
    EXPECT_EQ(settings_test::Text(copy->privateSettings), settings_test::Text(privateSettings));
    EXPECT_EQ(settings_test::Text(copy->publicSettings), settings_test::Text(publicSettings));

    // A new device: nothing stored, then the copy restored.
    manager.reset();
    // The manager and the store are released and the preferences replaced before booting again, so
    // no old value can reach the new store except through the copy.
    device.store.reset();
    device.prefs = std::make_shared<engine::PlayerPrefsStore>();
    Boot();
    EXPECT_EQ(Levels()->Farthest, -1);
    ASSERT_TRUE(device.store->Restore(copy->publicSettings, copy->privateSettings));
    EXPECT_EQ(Levels()->Farthest, 12);
    EXPECT_EQ(Levels()->Levels["0_3"].Points, 4500);
    JSON::HashtablePtr restoredPrivate, restoredPublic;
    // Comparing the full tables as text also covers settings the two field checks do not name.
    device.store->UserSettingsToHashTable(restoredPrivate, restoredPublic);
    EXPECT_EQ(settings_test::Text(restoredPrivate), settings_test::Text(privateSettings));
    EXPECT_EQ(settings_test::Text(restoredPublic), settings_test::Text(publicSettings));
}

// No install id is set here, so the key is built from the device id instead.
TEST_F(BackupOverPeerTest, AnInstallationWithoutIdIsKeptUnderItsDevice) {
    ASSERT_EQ(BackUp(), "ok");
    EXPECT_TRUE(peer.Copy("deviceUid:abcdef12"));
}

TEST_F(BackupOverPeerTest, SteeredAndRefusedAnswers) {
    // A refusal reaches the failure callback with the answer's JSON as its message.
    EXPECT_EQ(BackUp("ffffffff-89ab-cdef-0123-456789abcdef"), R"({"returnCode":-7})") << "wrong secret";
    struct Case {
        std::optional<int> code;
        bool serverError;
        const char* outcome;
    } cases[] = {{10, false, R"({"returnCode":10})"}, {-7, false, R"({"returnCode":-7})"}, {5, false, "none"},
                 {std::nullopt, true, "Internal Server Error"}};
    for (const Case& c : cases) {
        // Both settings are written in each round so that none carries over: the last case clears
        // the forced code, leaving the server error to decide. Code 5 calls neither callback and
        // so reads as "none".
        peer.ForceReturnCode(c.code);
        peer.FailWithServerError(c.serverError);
        EXPECT_EQ(BackUp(), c.outcome);
    }
    EXPECT_FALSE(peer.Copy("deviceUid:abcdef12")) << "nothing kept from refused saves";
}

TEST_F(BackupOverPeerTest, ABackupSentWhileAnotherRunsFailsAtOnceAndTheFirstIsKept) {
    service = Service();
    std::vector<std::string> outcomes;
    const std::string settings = manager->GetUserSettingsAsJson();
    // No frame is stepped between the two sends, so the first is still under way when the second
    // is made.
    for (int send = 0; send < 2; ++send) {
        service->Backup(settings, [&] { outcomes.push_back("ok"); },
                        [&](const std::exception& error) { outcomes.push_back(error.what()); });
    }
    // The second failed before any frame ran, so its caller can retry.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_NE(outcomes[0], "ok");
    // Frames now run until the first send gets its answer.
    for (int frame = 0; frame < 10000 && outcomes.size() < 2; ++frame) {
        device.running->Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1], "ok");
    // The second send never reached the peer, so only one save was received.
    EXPECT_EQ(peer.SavesReceived(), 1);
}

}  // namespace
