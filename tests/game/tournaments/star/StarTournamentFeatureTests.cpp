// The "star-tournament" feature as the feature manager meets it, and the activation every other
// part of the module asks: the section's keys, the upgrade steps, the merge of two copies, the
// end on removal, and who may join when.
#include <fstream>
#include <iterator>

#include "engine/storage/AssetJson.h"
#include "game/tournaments/star/feature/TemplateAssetFactory.h"
#include "runtime/prefs/FileErrors.h"
#include "tests/game/tournaments/star/StarTournamentFakes.h"

namespace startour_test {
namespace {

// Exercises the real feature handler and activation against the fake feature manager, with no web
// service involved. The handler, the activation and the tests share one config and one
// progression, so a test edits those objects and sees the effect on the next call. An instance has
// to be offered before it can be activated, and most activation checks depend on that order. The
// last test stands apart: it uses its own engine to check how view templates are loaded.
class StarTournamentFeatureTest : public ::testing::Test {
public:
    // The body runs after the members below are built, so the handler already exists when it is
    // registered.
    StarTournamentFeatureTest() { manager->RegisterFeatureHandler(handler); }

    // Offers an instance ending at 5000 and activates it. The default section requires level 2 and
    // the default progression stands at 5, so joining is allowed. The result is whatever the
    // manager holds as activated for this handler, so callers that use it check for null first.
    std::shared_ptr<FM::ActivatedFeatureInstanceData> RunInstance(const std::string& metadata = "{}") {
        manager->Offer(kInstance, ST::StarTournamentFeatureHandler::FEATURE_TYPE_ID, Table(metadata), 1, 0, 5000);
        activation->Activate();
        return manager->GetActivatedFeature(*handler);
    }

    // Declared first so that the classes are registered before the other members are built and
    // stay registered until those are destroyed.
    StarTournamentTypes types;
    std::shared_ptr<liveops_test::FakeFeatureManager> manager = std::make_shared<liveops_test::FakeFeatureManager>();
    std::shared_ptr<SettableConfig> config = std::make_shared<SettableConfig>();
    std::shared_ptr<StarsProgression> progression = std::make_shared<StarsProgression>();
    // Holds the same config object as the activation, which is why a test can change the section
    // after both are built.
    std::shared_ptr<ST::StarTournamentFeatureHandler> handler =
        std::make_shared<ST::StarTournamentFeatureHandler>(std::make_shared<ST::StateMerger>(), config, std::make_shared<FixedNotificationText>());
    std::shared_ptr<ST::Activation> activation = std::make_shared<ST::Activation>(manager, handler, progression, config);
};

TEST_F(StarTournamentFeatureTest, TheSectionAndTheRecordsReadTheirKeys) {
    // The JSON key is Enabled although the field is FeatureEnabled. The second reward leaves out
    // its rank on purpose, to show the default.
    const auto section = JsonSerializer::Decode<std::shared_ptr<ST::StarTournamentConfig>>(
        R"({"Enabled":true,"LevelRequired":7,"Rewards":[{"Rank":1,"Items":[{"Type":"Coin","Amount":50}]},{"Items":[]}],
            "FeatureNotificationSettings":{"NotificationsEnabled":true,"NotificationTimes":[600]}})");
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->FeatureEnabled);
    EXPECT_EQ(section->LevelRequired, 7);
    ASSERT_TRUE(section->Rewards);
    ASSERT_EQ(section->Rewards->size(), 2u);
    EXPECT_EQ((*section->Rewards)[0].Items, (std::vector<ST::ItemAmount>{{"Coin", 50}}));
    EXPECT_EQ((*section->Rewards)[1].Rank, -1) << "a reward without a rank";
    ASSERT_TRUE(section->FeatureNotificationSettings);
    EXPECT_EQ(section->FeatureNotificationSettings->GetNotificationTimes(), std::vector<std::int32_t>{600});
    // An empty object still decodes to a section: disabled, and with Rewards unset rather than an
    // empty list.
    const auto empty = JsonSerializer::Decode<std::shared_ptr<ST::StarTournamentConfig>>("{}");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->FeatureEnabled);
    EXPECT_FALSE(empty->Rewards);

    // Decode picks the class from the type passed in but returns the base type, so the cast also
    // proves that the right class was built.
    const auto metaData = std::dynamic_pointer_cast<ST::StarTournamentMetaData>(FM::CustomDataClasses::Decode<FM::FeatureMetaData>(
        core::reflection::TypeOf<ST::StarTournamentMetaData>(),
        Table(R"({"GroupRewardsEnabled":true,"GroupRewards":[{"RequiredStars":50,"Rewards":[{"Type":"Coin","Amount":5}]}]})")));
    ASSERT_NE(metaData, nullptr);
    EXPECT_TRUE(metaData->GroupRewardsEnabled);
    ASSERT_EQ(metaData->GroupRewards.size(), 1u);
    EXPECT_EQ(metaData->GroupRewards[0].RequiredStars, 50);

    // The opposite direction: the instance's own record is encoded, and its fields must appear
    // under these key names.
    ST::StarTournamentInstanceCustomData record;
    record.Participating = true;
    record.GroupRewardsClaimed = 2;
    const auto table = FM::CustomDataClasses::Encode<FM::FeatureInstanceCustomData>(std::make_shared<ST::StarTournamentInstanceCustomData>(record));
    EXPECT_TRUE(table->getBool("Participating"));
    EXPECT_EQ(table->getInt("GroupRewardsClaimed"), 2);
}

TEST_F(StarTournamentFeatureTest, TheShippedSectionIsEnabledFromLevel2WithPrizesForTheFirstThreeRanks) {
    // Reads the configuration from the data folder, not the test's settable section, so an edit to
    // that file can fail this test.
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json", std::ios::binary);
    ASSERT_TRUE(file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto document = JSON::MiniJsonExtensions::hashtableFromJson(text);
    ASSERT_NE(document, nullptr);
    // The section is turned back into text because Decode takes a JSON string, not a parsed table.
    const auto section = JsonSerializer::Decode<std::shared_ptr<ST::StarTournamentConfig>>(
        JSON::MiniJsonExtensions::toJson(document->get(ST::StarTournamentConfig::SectionName)));
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->FeatureEnabled);
    EXPECT_EQ(section->LevelRequired, 2);
    ASSERT_TRUE(section->Rewards);
    std::vector<int> ranks;
    for (const auto& reward : *section->Rewards) {
        ranks.push_back(reward.Rank);
        EXPECT_FALSE(reward.Items.empty()) << "rank " << reward.Rank;
    }
    // Compares the whole list, so a missing, additional or reordered rank fails as well.
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
}

TEST_F(StarTournamentFeatureTest, TheHandlerAnswersTheManagersContract) {
    EXPECT_EQ(handler->FeatureType(), "star-tournament");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 1);
    const auto fresh = handler->NewFeatureInstanceCustomData(nullptr);
    EXPECT_FALSE(fresh->Participating);
    EXPECT_EQ(fresh->GroupRewardsClaimed, 0);

    const auto metaData = Table(R"({"GroupRewardsEnabled":true})");
    // Both sides are shared pointers, so this checks for the very same table and not just equal
    // contents.
    EXPECT_EQ(handler->UpgradeMetaData(metaData, 0, 1), metaData) << "0 to 1 hands the table back";
    // Staying on a version, going past 1, skipping a step and starting below 0 are each refused
    // with an exception.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {0, 2}, {-1, 0}})
        EXPECT_THROW(handler->UpgradeMetaData(metaData, from, to), VantrelModules::RuntimeTools::NotSupportedError) << from << " to " << to;

    EXPECT_FALSE(handler->GetFeatureNotificationSettings());
    config->section->FeatureNotificationSettings = FM::FeatureNotificationSettings{};
    EXPECT_TRUE(handler->GetFeatureNotificationSettings()) << "read anew on each call";
    EXPECT_EQ(handler->GetNotificationText(runtime::util::TimeSpan(), nullptr), "ends soon");
}

TEST_F(StarTournamentFeatureTest, RemovalFromTheDashboardEndsTheInstance) {
    const auto instance = RunInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(activation->ShouldDeactivate());
    // Sets the instance's end to 1, which is already past, so the activation sees it as over.
    // Without this step the Deactivate below would leave it active, since its end was 5000.
    handler->FeatureRemovedFromDashboard(instance);
    EXPECT_EQ(instance->FeatureData()->EndUnixTime, 1);
    EXPECT_TRUE(activation->ShouldDeactivate());
    activation->Deactivate();
    EXPECT_FALSE(activation->HasActiveFeature());
}

TEST_F(StarTournamentFeatureTest, AMergeTakesPartWhenEitherCopyDoesAndKeepsTheLargerClaimedCount) {
    struct Case {
        const char* what;
        bool localParticipating, cloudParticipating;
        int localClaimed, cloudClaimed;
        bool participating;
        int claimed;
    };
    // The two fields merge independently: participation is an "or" and the claimed count a
    // maximum. In the last row neither copy takes part, yet the larger count of 3 is kept.
    const Case cases[] = {
        {"the cloud takes part", false, true, 0, 0, true, 0},
        {"neither takes part", false, false, 0, 0, false, 0},
        {"more claimed locally", true, false, 2, 1, true, 2},
        {"more claimed in the cloud", false, false, 1, 3, false, 3},
    };
    for (const Case& c : cases) {
        ST::StarTournamentInstanceCustomData local, cloud;
        local.Participating = c.localParticipating;
        local.GroupRewardsClaimed = c.localClaimed;
        cloud.Participating = c.cloudParticipating;
        cloud.GroupRewardsClaimed = c.cloudClaimed;
        // The merge writes into a fresh record and takes the two copies as pointers, since either
        // may be missing.
        const auto merged = handler->NewFeatureInstanceCustomData(nullptr);
        handler->MergeFeatureInstanceStates(*merged, &local, &cloud);
        EXPECT_EQ(merged->Participating, c.participating) << c.what;
        EXPECT_EQ(merged->GroupRewardsClaimed, c.claimed) << c.what;
    }
    const auto merged = handler->NewFeatureInstanceCustomData(nullptr);
    ST::StarTournamentInstanceCustomData cloud;
    cloud.GroupRewardsClaimed = 1;
    handler->MergeFeatureInstanceStates(*merged, nullptr, &cloud);
    EXPECT_EQ(merged->GroupRewardsClaimed, 1) << "a missing copy counts as nothing claimed";
}

TEST_F(StarTournamentFeatureTest, JoiningNeedsTheRequiredLevelAndAnOfferedInstance) {
    // These checks must come before the offer; afterwards the id is no longer empty.
    EXPECT_EQ(activation->GetFeatureInstanceId(), "") << "nothing offered";
    EXPECT_FALSE(activation->ShouldActivate());
    manager->Offer(kInstance, ST::StarTournamentFeatureHandler::FEATURE_TYPE_ID, Table("{}"), 1, 0, 5000);
    EXPECT_EQ(activation->GetFeatureInstanceId(), kInstance) << "the offered instance before activation";
    struct Case {
        const char* what;
        bool enabled;
        int required, farthest;
        bool shouldActivate;
    };
    // The level rule includes the boundary and uses the farthest unlocked human number: 5 meets a
    // required 5, while the matching level index would be 4 and fall short. The last row requires
    // only level 1, so the switch alone refuses it.
    const Case cases[] = {
        {"the required level reached exactly", true, 5, 5, true},
        {"one level short", true, 6, 5, false},
        {"disabled", false, 1, 5, false},
    };
    for (const Case& c : cases) {
        config->section->FeatureEnabled = c.enabled;
        config->section->LevelRequired = c.required;
        progression->farthestUnlocked = c.farthest;
        EXPECT_EQ(activation->ShouldActivate(), c.shouldActivate) << c.what;
    }
}

TEST_F(StarTournamentFeatureTest, DisabledWhileActiveHidesTheInstanceButItsTimeStillAnswers) {
    RunInstance();
    ASSERT_TRUE(activation->HasActiveFeature());
    activation->SetParticipating(true);
    EXPECT_TRUE(activation->GetParticipating());
    // The instance ends at 5000, so 4000 seconds left puts the current time at 1000.
    EXPECT_EQ(activation->GetSecondsLeft(), 4000);
    // Deactivate does nothing while time remains, so calling it early does not end a running
    // instance.
    activation->Deactivate();
    EXPECT_TRUE(activation->HasActiveFeature()) << "a running instance whose time is not up stays";

    // Switching the section off hides the instance without removing it: participation reads false,
    // but the seconds left are still answered.
    config->section->FeatureEnabled = false;
    EXPECT_FALSE(activation->HasActiveFeature());
    EXPECT_FALSE(activation->GetParticipating());
    // Written while disabled, so it must not reach the stored record. The last check of this test
    // reads back the true set earlier.
    activation->SetParticipating(false);
    EXPECT_EQ(activation->GetSecondsLeft(), 4000);
    // Marks the instance as due in the manager. ShouldDeactivate has to report this even while the
    // section is off, or an ended instance could not be closed.
    manager->due.insert(kInstance);
    EXPECT_TRUE(activation->ShouldDeactivate());
    config->section->FeatureEnabled = true;
    EXPECT_TRUE(activation->GetParticipating()) << "the write while disabled was ignored";
}

TEST(StarTournamentTemplates, EachViewLoadsItsTemplateUnderStarTournament) {
    engine::Engine engine;
    // Registers just the start view, so the leaderboard group view below has no template and
    // Create returns null for it.
    engine.RegisterTemplate("StarTournament/StarTournamentStartView", *engine::AssetValue::Parse(R"({"name":"Start","components":[]})"));
    ST::TemplateAssetFactory templates(engine);
    engine::GameObject* first = templates.Create(ST::StarTournamentTemplate::StartView);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Start");
    EXPECT_NE(templates.Create(ST::StarTournamentTemplate::StartView), first) << "a new instance each call";
    EXPECT_EQ(templates.Create(ST::StarTournamentTemplate::LeaderboardGroupView), nullptr) << "not shipped";
    // The path table is indexed by the enum's integer value, so its entries must keep the order of
    // the enum. The path is checked even though no template is registered under it.
    EXPECT_EQ(ST::kStarTournamentTemplatePaths[static_cast<int>(ST::StarTournamentTemplate::LeaderboardGroupView)],
              "StarTournament/StarTournamentLeaderboardGroupView");
}

}  // namespace
}  // namespace startour_test
