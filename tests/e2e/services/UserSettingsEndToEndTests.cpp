// The player's progress through two devices and the loopback game web service, headless: the
// real main progression and gates over the user-settings store, the store synchronised by the
// user-settings module, each device with its own preferences file and device id.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/progression/gates/GateSystemBuilder.h"
#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"
#include "game/progression/mainlevels/MainProgressionPlayerState.h"
#include "peers/GameWebServicePeer.h"
#include "tests/e2e/support/UserSettingsDevices.h"
#include "tests/game/progression/ProgressionFakes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"

namespace {

using namespace progression_test;
namespace US = VantrelModules::UserSettings;
namespace CS = VantrelModules::CloudSynchronization;
namespace Api = VantrelModules::VantrelCloud::Api;
using peers::GameWebServicePeer;

// Three levels, gate 0, three levels, gate 1, one level. Level dot i before the first gate is
// stored under "0_i", the gate under "G_0", the level after it (human number 4) under "0_3".
std::vector<progression_test::Dot> GatedMap() { return {L(1), L(2), L(3), G(0), L(4), L(5), L(6), G(1), L(7)}; }

using e2e_test::Installation;

// What a device's main progression and gates answer.
struct Answers {
    std::vector<int> stars;
    int farthestCompleted = 0;
    int farthestUnlocked = 0;
    int gateIndex = 0;
    int gateKeys = 0;
    bool operator==(const Answers&) const = default;
};

class UserSettingsEndToEnd : public e2e_test::UserSettingsDevicesTest {
protected:
    UserSettingsEndToEnd() : UserSettingsDevicesTest("bubbles-e2e-usersettings") {}
    void SetUp() override { levelData.collection->databases[levels::MapIdentifier("Main")] = database; }
    void TearDown() override { Stop(); }

    // A start of the app on `device`: its preferences read from its file, the modules built as
    // start-up builds them.
    void Start(Installation& device) {
        Stop();
        OpenSettings(device, ProgressionRegistry());
        store = system->store;
        dataProvider = std::make_shared<StoreDataProvider>(*store);
        auto gateSystem = std::static_pointer_cast<Gates::GateSystem>(
            Gates::GateSystemBuilder(playerState, levelData.collection, sections, store).Build());
        gates = GateManager::Instance();
        MainLevels::MainLevelsSystemBuilder(gateSystem->GateManager, dataProvider, analytics, levelData.collection, levelAmount).Build();
        progression = MainProgressionManager::Instance();
        ASSERT_TRUE(gates && progression);
    }
    // The app goes away; what it saved is in its file.
    void Stop() {
        progression.reset();
        gates.reset();
        MainProgressionManager::ResetInstance();
        GateManager::ResetInstance();
        dataProvider.reset();
        store.reset();
        CloseSettings();
    }

    void Play(int dot, int points) { progression->SaveLevelAccomplishments(database->GetLevel(dot), points); }

    Answers Ask() {
        Answers answers;
        for (int dot = 0; dot < static_cast<int>(database->levelStubs.size()); ++dot) answers.stars.push_back(progression->GetNumberOfStarsInLevel(dot));
        answers.farthestCompleted = progression->GetFarthestCompletedLevelIndex();
        answers.farthestUnlocked = progression->GetFarthestUnlockedLevelIndex();
        answers.gateIndex = gates->GetCurrentGateIndex();
        answers.gateKeys = gates->CurrentGateKeys();
        return answers;
    }
    JSON::HashtablePtr ServiceLevels() {
        return peer.UserSettingsRecord("user-1")->getHashtable("privateSettings")->getHashtable("le")->getHashtable("levels");
    }
    int ServiceStars(const std::string& key) {
        const JSON::HashtablePtr level = ServiceLevels()->getHashtable(key);
        return level ? level->getInt("stars", -1) : -1;
    }
    std::size_t Count(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : peer.Requests()) n += request.path == path;
        return n;
    }

    e2e_test::ProgressionSettingsTypes types;
    levels::testing::LevelDataRun levelData;
    std::shared_ptr<MainLevelDatabase> database = MakeMainDatabase(GatedMap(), 100, 100);
    std::shared_ptr<Vantrel::UserSettingsManager> store;
    std::shared_ptr<StoreDataProvider> dataProvider;
    std::shared_ptr<Gates::IPlayerState> playerState = std::make_shared<MainLevels::MainProgressionPlayerState>();
    std::shared_ptr<FakeLevelAmount> levelAmount = std::make_shared<FakeLevelAmount>();
    std::shared_ptr<FakeSections> sections = std::make_shared<FakeSections>();
    std::shared_ptr<GateManager> gates;
    std::shared_ptr<MainProgressionManager> progression;
};

TEST_F(UserSettingsEndToEnd, ProgressMadeOnOneDeviceAndOnTheServiceReachesTheOther) {
    Installation a = Device("device-a", "aaaa0001");
    Installation b = Device("device-b", "bbbb0002");

    // Device A: three levels with stars and a key on the first gate, kept over a restart.
    Start(a);
    SignIn(a);
    Play(0, 100);
    Play(1, 200);
    Play(2, 100);
    ASSERT_TRUE(gates->PlayerOnGate());
    ASSERT_TRUE(gates->AddKey("ann"));
    Start(a);
    const Answers beforeSync = Ask();
    EXPECT_EQ((std::vector<int>(beforeSync.stars.begin(), beforeSync.stars.begin() + 3)), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(beforeSync.gateKeys, 1);

    // The first run creates the record; a later change is patched.
    EXPECT_FALSE(Sync());
    ASSERT_TRUE(peer.UserSettingsRecord("user-1"));
    EXPECT_EQ(ServiceStars("0_1"), 2);
    Play(1, 300);
    EXPECT_TRUE(Sync());
    EXPECT_EQ(Count(GameWebServicePeer::kUserSettingsPatchPath), 1u);
    EXPECT_EQ(ServiceStars("0_1"), 3);

    // Another device moved the service's copy on: more stars on the first level, the first gate
    // passed and the level after it played, the next gate, a higher version.
    JSON::HashtablePtr record = peer.UserSettingsRecord("user-1");
    JSON::HashtablePtr levels = record->getHashtable("privateSettings")->getHashtable("le")->getHashtable("levels");
    const JSON::HashtablePtr played = levels->getHashtable("0_0");
    ASSERT_TRUE(played);
    auto entry = [&](int points, int stars) {
        JSON::HashtablePtr copy = JSON::JsonValue(played).DeepCopy().tryHashtable();
        copy->set("points", points);
        copy->set("stars", stars);
        return copy;
    };
    levels->set("0_0", entry(300, 3));
    levels->set("G_0", entry(1337, 0));
    levels->set("0_3", entry(200, 2));
    JSON::HashtablePtr gm = record->getHashtable("privateSettings")->getHashtable("gm");
    ASSERT_TRUE(gm);
    gm->set("gi", 1);
    gm->set("ke", 0);
    record->set("version", record->getInt("version") + 5);
    const int serviceVersion = record->getInt("version");
    peer.SetUserSettingsRecord("user-1", record);

    // A plays a level of its own meanwhile: its patch is refused, merged and sent again.
    Play(2, 200);
    EXPECT_TRUE(Sync());
    EXPECT_EQ(Count(GameWebServicePeer::kUserSettingsPatchPath), 3u);
    const Answers onA = Ask();
    EXPECT_EQ((std::vector<int>(onA.stars.begin(), onA.stars.begin() + 5)), (std::vector<int>{3, 3, 2, 0, 2}));
    EXPECT_EQ(store->GetSettings<Gates::GatePersistableState>()->GateIdentifier, 1);
    // The service holds the union.
    EXPECT_EQ(ServiceStars("0_0"), 3);
    EXPECT_EQ(ServiceStars("0_1"), 3);
    EXPECT_EQ(ServiceStars("0_2"), 2);
    EXPECT_EQ(ServiceStars("0_3"), 2);
    EXPECT_EQ(peer.UserSettingsRecord("user-1")->getHashtable("privateSettings")->getHashtable("gm")->getInt("gi"), 1);
    EXPECT_EQ(peer.UserSettingsRecord("user-1")->getInt("version"), serviceVersion + 1);
    Start(a);
    const Answers answersOfA = Ask();

    // Device B, the same player: its first run downloads the record and answers as A does.
    Start(b);
    SignIn(b);
    EXPECT_TRUE(Sync());
    EXPECT_TRUE(provider->choices.empty());
    Start(b);
    EXPECT_EQ(Ask(), answersOfA);
    EXPECT_EQ(answersOfA.farthestCompleted, 4);
}

}  // namespace
