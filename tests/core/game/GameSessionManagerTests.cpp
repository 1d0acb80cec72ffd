// Tests of the game session manager: when sessions begin, per-recipient consumption, the engine's
// focus and quit calls, and a damaged stored minimise time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game/GameSessionManager.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "tests/runtime/config/TestSupport.h"

using game::GameSessionConfig;
using game::GameSessionManager;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;

namespace {

class FakeProvider : public GameSessionManager::IGameSessionManagerProvider {
public:
    std::shared_ptr<GameSessionConfig> Configuration() override { return config; }
    bool IsOnAMap() override { return onAMap; }

    std::shared_ptr<GameSessionConfig> config = std::make_shared<GameSessionConfig>();
    bool onAMap = true;
};

class GameSessionManagerTest : public ::testing::Test {
protected:
    void TearDown() override { GameSessionManager::ResetInstance(); }

    // A process start with the app at `version`; the first frame runs the start-up check.
    GameSessionManager& Start(const std::string& version = "5.1.3") {
        GameSessionManager::ResetInstance();
        device.Start().application().version = version;
        manager = GameSessionManager::CreateInstance(provider);
        started = 0;
        subscriptions_ += manager->NewSessionStarted().Subscribe([this] { ++started; });
        device.running->Step();
        return *manager;
    }
    void Background(double seconds) {
        device.running->SetApplicationFocus(false);
        device.running->Step();
        device.clock->AdvanceSeconds(seconds);
        device.running->SetApplicationFocus(true);
        device.running->Step();
    }
    void QuitAndWait(double seconds) {
        device.running->RequestQuit();
        device.running->Step();
        device.clock->AdvanceSeconds(seconds);
    }

    config_test::Device device;
    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    std::shared_ptr<GameSessionManager> manager;
    int started = 0;
    const int recipientA = 0, recipientB = 0;
    engine::Subscriptions subscriptions_;
};

TEST_F(GameSessionManagerTest, FreshInstallStartsASessionAndStoresTheMinimiseText) {
    Start();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(manager->HasPendingSessionForRecipient(&recipientA));
    EXPECT_EQ(VantrelPrefStore::GetString(GameSessionManager::PLAYER_PREFS_KEY), "0:1/1/2024 00:00:00");
    EXPECT_EQ(GameSessionManager::LastVersion(), "5.1.3");
}

TEST_F(GameSessionManagerTest, PauseMustBeStrictlyLongerThanConfiguredOnAMap) {
    provider->config->PlayPauseForNewSession = 60;
    Start();
    struct Case {
        double seconds;
        bool onAMap;
        int sessions;
    };
    for (Case c : {Case{0, true, 0}, Case{60, true, 0}, Case{60.9, true, 0}, Case{61, true, 1}, Case{600, false, 0}}) {
        provider->onAMap = c.onAMap;
        started = 0;
        Background(c.seconds);
        EXPECT_EQ(started, c.sessions) << c.seconds << " s, on a map: " << c.onAMap;
    }
    // Away from a map nothing was checked, so the next return on a map sees the whole pause.
    provider->onAMap = true;
    started = 0;
    device.clock->AdvanceSeconds(0);
    Background(0);
    EXPECT_EQ(started, 0) << "the focus loss stored a fresh minimise time";

    provider->config->PlayPauseForNewSession = 0;
    Background(0);
    EXPECT_EQ(started, 0) << "zero seconds is not longer than a zero pause";
}

TEST_F(GameSessionManagerTest, ShortPauseRefreshesBothStoredValues) {
    provider->config->PlayPauseForNewSession = 60;
    Start();
    device.clock->AdvanceSeconds(30);
    started = 0;
    Background(10);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(GameSessionManager::LastMinimise(), DateTime(2024, 1, 1, 0, 0, 40));
}

TEST_F(GameSessionManagerTest, RestartWithinThePauseAndTheSameVersionStartsNoSession) {
    provider->config->PlayPauseForNewSession = 300;
    Start();
    QuitAndWait(100);
    Start();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(manager->HasPendingSessionForRecipient(&recipientA)) << "no session since this process began";

    struct Case {
        const char* version;
        double wait;
        int sessions;
    };
    for (Case c : {Case{"5.1.3", 301, 1}, Case{"5.1.4", 0, 1}, Case{"5.2.3", 0, 1}, Case{"6.2.3", 0, 0}}) {
        QuitAndWait(c.wait);
        Start(c.version);
        EXPECT_EQ(started, c.sessions) << c.version;
        // Each start stores its own version, so the next row compares with this one; only the minor
        // and patch numbers count.
    }
}

TEST_F(GameSessionManagerTest, RecipientsConsumeTheSessionUntilTheNextOne) {
    Start();
    manager->ConsumeSessionForRecipient(&recipientA);
    EXPECT_FALSE(manager->HasPendingSessionForRecipient(&recipientA));
    EXPECT_TRUE(manager->HasPendingSessionForRecipient(&recipientB));
    manager->StartNewSession();
    EXPECT_TRUE(manager->HasPendingSessionForRecipient(&recipientA));
    EXPECT_EQ(started, 2);
}

TEST_F(GameSessionManagerTest, DamagedMinimiseTextCountsAsTheDefaultTime) {
    provider->config->PlayPauseForNewSession = 300;
    Start();
    for (const char* damaged : {"garbage", "4294967295", ""}) {
        VantrelPrefStore::SetString(GameSessionManager::PLAYER_PREFS_KEY, damaged);
        EXPECT_EQ(GameSessionManager::LastMinimise(), DateTime(2000, 1, 1)) << damaged;
        started = 0;
        EXPECT_NO_THROW(manager->CheckNewSession()) << damaged;
        EXPECT_EQ(started, 1) << damaged;
        EXPECT_EQ(VantrelPrefStore::GetString(GameSessionManager::PLAYER_PREFS_KEY), "0:1/1/2024 00:00:00");
    }
}

TEST_F(GameSessionManagerTest, OneInstanceAndAProviderAreRequired) {
    Start();
    EXPECT_EQ(GameSessionManager::Instance(), manager);
    try {
        GameSessionManager::CreateInstance(provider);
        FAIL() << "a second instance";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Instance of GameSessionManager already exsists!");
    }
    try {
        GameSessionManager manager2(nullptr);
        FAIL() << "no provider";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("gameSessionManagerProvider"), std::string::npos);
    }
    GameSessionManager::ResetInstance();
    EXPECT_EQ(GameSessionManager::Instance(), nullptr);
}

}  // namespace
