// One installation of the game in an end-to-end run: its own preferences folder, device id and
// signed-in account, and the request core over the loopback game web service; the engine of one
// run of the app over such a folder; and the fixture of the tests whose devices share one service.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/sync/settings/IUserSettingsCloudSynchronizer.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"
#include "tests/support/UniqueTestFolder.h"

namespace e2e_test {

struct Installation {
    Installation(const std::string& folder, const std::string& deviceId, const std::string& baseUrl) : folder(folder) {
        std::filesystem::create_directories(folder);
        fakes.systemInfo->deviceId = deviceId;
        fakes.systemInfo->versionName = "5.1.3";
        fakes.contextDecorator->Register(account);
        fakes.repository->Register(account);
        interceptor = webrequest_test::MakeCoreOverPeer(baseUrl, fakes);
        factory = std::make_shared<VantrelModules::VantrelCloud::Api::RequestFactory>(interceptor);
    }
    std::string PrefsFile() const { return folder + "/prefs"; }

    std::string folder;
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<usersettings_test::RecordingAccount> account = std::make_shared<usersettings_test::RecordingAccount>();
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> interceptor;
    std::shared_ptr<VantrelModules::VantrelCloud::Api::RequestFactory> factory;
};

// The engine of the app's runs, one at a time, each over an installation's preferences file with
// real HTTP; idle, with nothing stored, between two runs.
class RunEngine {
public:
    RunEngine() : engine_(std::make_unique<engine::Engine>()) {}
    ~RunEngine() { VantrelPrefsExtensions::SetGameSecretSource({}); }

    void Open(const Installation& device) {
        engine_.reset();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        prefs_ = std::make_shared<engine::PlayerPrefsStore>(device.PrefsFile());
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetPlayerPrefs(prefs_);
        VantrelPrefStore::ResetForNewRun();
        engine_->SetHttpTransport(std::make_shared<engine::CurlTransport>());
    }
    // The run's preferences written to its file (a test failure when that fails).
    void Close() {
        if (prefs_) {
            EXPECT_TRUE(prefs_->Save()) << prefs_->lastError();
        }
        VantrelPrefStore::ResetForNewRun();
        prefs_.reset();
        engine_ = std::make_unique<engine::Engine>();
    }

private:
    std::shared_ptr<engine::PlayerPrefsStore> prefs_;
    std::unique_ptr<engine::Engine> engine_;
};

// Devices of one player against one loopback game web service: a fresh folder of the test's own
// for their installations, removed before and after, and the engine their runs take turns on.
class DevicesTest : public ::testing::Test {
protected:
    explicit DevicesTest(std::string_view prefix) : root(test_support::UniqueTestFolder(prefix)) { std::filesystem::remove_all(root); }
    ~DevicesTest() override { std::filesystem::remove_all(root); }

    const std::filesystem::path root;
    peers::GameWebServicePeer peer{webrequest_test::kSharedSecret};
    RunEngine run;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
};

// One user-settings synchronisation over the loopback peer, run to its end; its success.
inline bool SyncOverPeer(::Vantrel::IUserSettingsCloudSynchronizer& synchronizer) {
    Fibers::EnumeratorResult<bool> result(false);
    webrequest_test::RunOverPeer(synchronizer.Synchronize(result));
    return result.value();
}

}  // namespace e2e_test
