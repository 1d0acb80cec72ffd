// The composer's providers over the real store, and a claim through the composed listener.
#include "tests/game/support/integration/SupportGameFakes.h"

#include "core/fibers/FiberCtrl.h"
#include "game/support/integration/UserSupportInitialization.h"
#include "services/sync/settings/UserSettingsManager.h"

namespace support_integration_test {
namespace {

using namespace support_game_test;
namespace Integration = Fablewick::UserSupport;
namespace JSON = VantrelModules::JSON;

class SupportIntegrationTest : public ::testing::Test {
protected:
    // Composes over what the world holds now, so a system composed before a Boot belongs to the
    // earlier process. The recording presents have to be set before Build.
    std::shared_ptr<Integration::UserSupportInitializationSystem> Compose() {
        Integration::UserSupportInitializationSystemBuilder builder(world.Store(), world.inventory, nullptr, world.world.progression);
        builder.SetPresents(presents);
        return std::dynamic_pointer_cast<Integration::UserSupportInitializationSystem>(builder.Build());
    }
    // The player's current settings as a backup would hold them.
    std::string BackupText() {
        JSON::HashtablePtr privateSettings, publicSettings;
        // Both tables are out parameters filled by this call. The result is plain text, so later
        // changes to the live settings do not reach it.
        world.Store()->UserSettingsToHashTable(privateSettings, publicSettings);
        JSON::HashtablePtr document = JSON::Hashtable::Make();
        document->set("privateSettings", privateSettings);
        document->set("publicSettings", publicSettings);
        return JSON::MiniJSON::jsonEncode(JSON::JsonValue(document));
    }
    // Asks the current store, so after a Boot it shows what was loaded from the preferences.
    bool Paying() { return world.Store()->GetSettings<VantrelModules::InAppPurchase::Data::PersistableState>()->IsPayingUser; }

    SupportWorld world{20};
    // Starts without an inventory: presents are recorded but grant nothing until a test sets one.
    std::shared_ptr<RecordingPresents> presents = std::make_shared<RecordingPresents>();
};

TEST_F(SupportIntegrationTest, SummarisesTheLiveSettingsAndABackupWithoutTouchingTheLiveOnes) {
    // The backup is taken at 250 coins and level index 6, then the live game moves on to 300 and
    // 8. The figures differ so that a value read from the wrong side shows.
    world.inventory->Add("Coin", 250, std::string("setup"));
    world.CompleteUpTo(6);
    const std::string backup = BackupText();
    world.inventory->Add("Coin", 50, std::string("setup"));
    world.CompleteUpTo(8);
    auto system = Compose();
    auto& details = *system->UserSupportBackupDetailsProvider;

    const auto current = details.GetCurrentUserSettingsDetails();
    EXPECT_EQ(current.Coins, 300);
    EXPECT_EQ(current.MaxReachedLevel, 8);
    const auto summary = details.GetNewBackupSummary(backup);
    EXPECT_EQ(summary.Coins, 250);
    EXPECT_EQ(summary.MaxReachedLevel, 6);
    // The live coins are still 300 after the summary, so the backup was read aside and not loaded.
    EXPECT_EQ(world.inventory->Coins(), 300);

    // Texts with something missing. A well-formed backup without a Coin entry keeps its level, 4
    // from "map", and counts 0 coins. One with only the private table gives 0 for both although it
    // names 9 coins, as do broken and empty texts.
    const struct {
        const char* name;
        std::string text;
        int level, coins;
    } cases[] = {
        {"no Coin entry", R"({"publicSettings":{},"privateSettings":{"in":{"it":{"Life":3}},"le":{"levels":{},"map":4}}})", 4, 0},
        {"not JSON", "not a backup", 0, 0},
        {"cut short", backup.substr(0, backup.size() / 2), 0, 0},
        {"one table", R"({"privateSettings":{"in":{"it":{"Coin":9}}}})", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto s = details.GetNewBackupSummary(c.text);
        EXPECT_EQ(s.MaxReachedLevel, c.level) << c.name;
        EXPECT_EQ(s.Coins, c.coins) << c.name;
    }
}

TEST_F(SupportIntegrationTest, ARestoreSwapsInAWholeBackupOrNothing) {
    // 70 coins go into the backup and 30 more make 100 live, so a restore that took hold would
    // show as 70.
    world.inventory->Add("Coin", 70, std::string("setup"));
    const std::string backup = BackupText();
    world.inventory->Add("Coin", 30, std::string("setup"));
    auto system = Compose();
    auto& restorer = *system->UserSupportBackupRestorer;

    // A text cut by five characters, one without the public table and one that is not JSON. The
    // coins are checked after each, so a refusal that had already changed something would fail.
    for (const std::string& bad : {backup.substr(0, backup.size() - 5), std::string("{\"privateSettings\":{}}"), std::string("garbage")}) {
        EXPECT_FALSE(restorer.TryRestore(bad)) << bad;
        EXPECT_EQ(world.inventory->Coins(), 100) << bad;
    }
    EXPECT_TRUE(restorer.TryRestore(backup));
    // Read through the same inventory object without a Boot: the restore reaches managers that are
    // already running.
    EXPECT_EQ(world.inventory->Coins(), 70);
}

TEST_F(SupportIntegrationTest, TheMessageCarriesTheSettingsTheFarthestLevelAndThePayingFlag) {
    world.CompleteUpTo(4);
    auto system = Compose();
    auto& metadata = *system->ClientMessageMetaDataProvider;

    JSON::HashtablePtr custom = JSON::Hashtable::Make();
    // A leftover entry, to show that the table is replaced and not added to.
    custom->set("stale", 1);
    // The second reference also keeps the old table alive, so a new one cannot come to lie at the
    // same address and make the comparison below fail by chance.
    JSON::HashtablePtr before = custom;
    metadata.AddCustomData(custom);
    ASSERT_TRUE(custom);
    EXPECT_NE(custom, before) << "a new table";
    EXPECT_EQ(custom->size(), 1u);
    const JSON::JsonValue* number = custom->find("FarthestCompletedLevelHumanNumber");
    ASSERT_TRUE(number);
    // The kind is checked beside the value because it decides how the number is written as JSON.
    EXPECT_EQ(number->kind(), JSON::JsonValue::Kind::Int32);
    // Dots count from 0 and the human number from 1, so dot 4 is sent as 5.
    EXPECT_EQ(number->asInt(), 5);

    JSON::HashtablePtr privateSettings, publicSettings;
    metadata.AddUserSettings(privateSettings, publicSettings);
    ASSERT_TRUE(privateSettings && publicSettings);
    EXPECT_TRUE(privateSettings->find("le"));

    // Asked before and after the claim on one provider: the flag is read at each call and not
    // fixed when the system is composed.
    EXPECT_FALSE(metadata.UserIsPaying());
    system->AttachmentsListener->AdsOffClaimed();
    EXPECT_TRUE(metadata.UserIsPaying());
}

TEST_F(SupportIntegrationTest, TheAdsOffFlagSurvivesARestartRightAfterTheClaim) {
    // The test keeps no reference to the system after this statement; the flag has to last in the
    // store alone.
    Compose()->AttachmentsListener->AdsOffClaimed();
    // Gives the device frames to run before the Boot drops the store.
    world.world.device.running->StepFrames(2);
    world.Boot();
    EXPECT_TRUE(Paying());
}

TEST_F(SupportIntegrationTest, AClaimThroughTheComposedListenerReachesEveryGameClaimer) {
    // Needed before the claim, since the present hands its inventory to the coroutine when it is
    // called.
    presents->inventory = world.inventory;
    world.CompleteUpTo(10);
    auto system = Compose();
    auto cloud = std::make_shared<RecordingCloudSynchronization>();
    auto map = std::make_shared<RecordingMap>();
    auto offers = std::make_shared<FakeEndlessOfferController>();
    // Starts at 1 and not 0, so that adding the claimed 2 (result 3) differs from setting it
    // (result 2).
    offers->offer->progress = 1;
    // As the boot registers them after composition: level progress, then the endless offer.
    system->claimerRegistry->RegisterClaimer(
        std::make_shared<Claimers::LevelProgressAttachmentClaimer>(world.world.progression, world.Store(), cloud, map),
        std::make_shared<Claimers::LevelProgressAttachment>());
    system->claimerRegistry->RegisterClaimer(std::make_shared<Claimers::EndlessOfferProgressAttachmentClaimer>(offers),
                                             std::make_shared<Claimers::EndlessOfferAttachments>());
    // Completing the first dots has gone through the same progression, so the later check compares
    // against the count from here.
    const int savesBefore = world.world.provider->saves;

    int callbacks = 0;
    // Two plain items mixed with two progress attachments, so the claim has to be split among the
    // claimers. With dots 0 to 10 done, a level_progress of 3 completes 11, 12 and 13.
    system->AttachmentsListener->AttachmentClaimed({{"Coin", 100}, {"level_progress", 3}, {"Life", 2}, {"endless_offer", 2}},
                                                   [&callbacks] { ++callbacks; });
    // The claim runs on the shared fiber pool, not inside the call, so its results are there only
    // after some steps.
    for (int frame = 0; frame < 10; ++frame) Fibers::FiberCtrl::Pool().Step();

    EXPECT_EQ(world.inventory->Coins(), 100);
    EXPECT_EQ(world.inventory->Lives(), 2);
    // Coin and Life come in one present, not one each.
    ASSERT_EQ(presents->presents.size(), 1u);
    for (int dot : {11, 12, 13}) {
        ASSERT_TRUE(world.Result(dot)) << dot;
        EXPECT_EQ(world.Result(dot)->Stars(), 3) << dot;
    }
    // The dot after the third stays without a result, which catches a count that runs one too far.
    EXPECT_FALSE(world.Result(14));
    EXPECT_EQ(world.world.progression->GetFarthestCompletedLevelIndex(), 13);
    EXPECT_GT(world.world.provider->saves, savesBefore);
    EXPECT_EQ(offers->offer->progress, 3);
    // One synchronisation for the claim, not one for each of the three levels.
    EXPECT_EQ(cloud->runs, 1);
    // The callback comes once for the whole claim, although several claimers took part.
    EXPECT_EQ(callbacks, 1);

    world.world.device.running->StepFrames(2);
    // The presents and the system still hold the old managers, so the checks below go through the
    // world, which now has the new ones.
    world.Boot();
    EXPECT_EQ(world.inventory->Coins(), 100) << "granted and saved";
    EXPECT_EQ(world.world.progression->GetFarthestCompletedLevelIndex(), 13) << "completed and saved";
}

TEST_F(SupportIntegrationTest, BuildRefusesMissingServices) {
    // Store, inventory and progression are left out in turn. The third argument is null in these
    // calls and in Compose, which builds, so it may be absent. Constructor and Build both stand
    // inside the macro, so either may throw.
    EXPECT_THROW(Integration::UserSupportInitializationSystemBuilder(nullptr, world.inventory, nullptr, world.world.progression).Build(),
                 std::invalid_argument);
    EXPECT_THROW(Integration::UserSupportInitializationSystemBuilder(world.Store(), nullptr, nullptr, world.world.progression).Build(),
                 std::invalid_argument);
    EXPECT_THROW(Integration::UserSupportInitializationSystemBuilder(world.Store(), world.inventory, nullptr, nullptr).Build(),
                 std::invalid_argument);
}

}  // namespace
}  // namespace support_integration_test
