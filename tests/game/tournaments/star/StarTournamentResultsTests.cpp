// The leaderboard made from a star tournament response: the order of the rows, the names shown,
// the player's rank, the prize of a rank, and the group goals the group's stars unlock.
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "tests/game/tournaments/star/StarTournamentFakes.h"

namespace startour_test {
namespace {

// The level defaults to 10 so that two calls with the same user, device and stars build equal
// entries. A test passes another level when it needs a row that differs from the player's own
// entry in that alone.
ST::Entry Row(const std::string& user, const std::string& device, int stars, int maxLevel = 10) {
    return ST::Entry{user, device, ST::StarTournamentScore{stars, maxLevel}};
}

// The external id is derived from the id, so a test can tell which user's record was attached to a
// row.
Api::CloudUserDTO User(const std::string& id, const std::string& displayName) {
    Api::CloudUserDTO user;
    user.Id = id;
    user.ExternalId = "ext-" + id;
    user.DisplayName = displayName;
    return user;
}

// The response carries kInstance whatever id a test later gives to SetResults, which lets a test
// see which of the two ids is kept. Passing no own entry stands for an answer without the player's
// row.
ST::StarTournamentResponse Response(std::vector<ST::Entry> entries, std::optional<ST::Entry> own, std::vector<Api::CloudUserDTO> users = {}) {
    ST::StarTournamentResponse response;
    response.Entries = std::move(entries);
    response.OwnEntry = std::move(own);
    response.Users = std::move(users);
    response.FeatureId = kInstance;
    return response;
}

class StarTournamentResultsTest : public ::testing::Test {
public:
    // The handler has to be registered before RunInstance offers and activates an instance. The
    // members declared further down are already built when this body runs.
    StarTournamentResultsTest() { manager->RegisterFeatureHandler(handler); }

    // Keeps the order GetParticipants gives, so comparing the whole list checks the sorting as
    // well as the contents.
    std::vector<std::pair<std::string, int>> Rows() const {
        std::vector<std::pair<std::string, int>> rows;
        for (const auto& row : results->GetParticipants()) rows.emplace_back(row.UserId, row.Stars);
        return rows;
    }
    // The marker for a missing row is not an empty text, because an empty name is a valid result:
    // a row with neither a user record nor a device id has one.
    std::string NameOf(const std::string& userId) const {
        for (const auto& row : results->GetParticipants())
            if (row.UserId == userId) return row.FirstName;
        return "<no row>";
    }
    // An active instance with these goals; none when `goals` is empty and disabled.
    void RunInstance(bool groupRewardsEnabled, const std::vector<int>& goals) {
        std::string list;
        // Goals 50 and 100 become
        // {"RequiredStars":50,"Rewards":[]},{"RequiredStars":100,"Rewards":[]}. The comma depends
        // on the list being non-empty before the append, so no goals give an empty array.
        for (int stars : goals) list += (list.empty() ? "" : ",") + std::string(R"({"RequiredStars":)") + std::to_string(stars) + R"(,"Rewards":[]})";
        manager->Offer(kInstance, "star-tournament",
                       Table(std::string(R"({"GroupRewardsEnabled":)") + (groupRewardsEnabled ? "true" : "false") + R"(,"GroupRewards":[)" + list + "]}"), 1);
        activation->Activate();
        // A fatal assertion leaves just this helper; the test that called it carries on with its
        // next line.
        ASSERT_TRUE(activation->HasActiveFeature());
    }

    // Members are built in the order of declaration, and later ones take earlier ones: the factory
    // needs the account, the activation needs the manager, handler and config, and the group
    // rewards need the activation and results. Moving one above something it uses would hand over
    // an empty pointer.
    StarTournamentTypes types;
    ScopedLocalization localization;
    std::shared_ptr<NamedAccount> account = std::make_shared<NamedAccount>();
    std::shared_ptr<ST::ResultsFactory> factory =
        std::make_shared<ST::ResultsFactory>(std::make_shared<ST::ResultsDataPreparationFactory>(account));
    std::shared_ptr<ST::IResults> results = factory->CreateResults();
    std::shared_ptr<liveops_test::FakeFeatureManager> manager = std::make_shared<liveops_test::FakeFeatureManager>();
    std::shared_ptr<SettableConfig> config = std::make_shared<SettableConfig>();
    std::shared_ptr<ST::StarTournamentFeatureHandler> handler =
        std::make_shared<ST::StarTournamentFeatureHandler>(std::make_shared<ST::StateMerger>(), config, std::make_shared<FixedNotificationText>());
    std::shared_ptr<ST::Activation> activation = std::make_shared<ST::Activation>(manager, handler, std::make_shared<StarsProgression>(), config);
    // Holds the same results object the tests fill, so a later SetResults on it changes the
    // group's stars without handing it over again.
    ST::GroupRewards group{activation, results};
};

TEST_F(StarTournamentResultsTest, RowsGoByStarsAndThePlayerIsTheRowEqualToItsOwnEntry) {
    // The input order is a, me, b. Sorting by stars puts b with 10 first, and the tie at 7 keeps a
    // before me, so the player is third.
    results->SetResults(Response({Row("a", "da", 7), Row("me", "dm", 7), Row("b", "db", 10)}, Row("me", "dm", 7)), "other-id");
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, int>>{{"b", 10}, {"a", 7}, {"me", 7}}));
    EXPECT_EQ(results->GetRankForCurrentPlayer(), 3);
    EXPECT_EQ(results->FeatureId(), "other-id") << "the id given, not the response's";
    EXPECT_TRUE(results->ResultsAvailable());
    EXPECT_TRUE(results->ResultsAvailable("other-id"));
    // The id must match exactly. An empty id does not mean "whichever instance", and the id inside
    // the response does not count.
    EXPECT_FALSE(results->ResultsAvailable(""));
    EXPECT_FALSE(results->ResultsAvailable(kInstance));

    // The player's row is found by comparing the whole entry: user, device and stars agree here,
    // but level 11 is not 10. Rank 0 means that no row matched, since ranks start at 1.
    results->SetResults(Response({Row("me", "dm", 7, 11), Row("b", "db", 10)}, Row("me", "dm", 7)), kInstance);
    EXPECT_EQ(results->GetRankForCurrentPlayer(), 0) << "a row with another level is not the player's";

    results->Reset();
    EXPECT_FALSE(results->ResultsAvailable());
    EXPECT_EQ(results->FeatureId(), "");
    EXPECT_EQ(results->GetRankForCurrentPlayer(), 0);
}

TEST_F(StarTournamentResultsTest, EqualStarsKeepTheServicesOrderSoTheSameAnswerGivesTheSameRanks) {
    // Seventeen rows tie at 5 and one has 9. A sort that does not promise to keep ties in order
    // can still appear to do so on a very short list, so the tie is made long.
    const auto answer = Response({Row("a", "da", 5), Row("b", "db", 5), Row("me", "dm", 5), Row("c", "dc", 5), Row("d", "dd", 9),
                                  Row("e", "de", 5), Row("f", "df", 5), Row("g", "dg", 5), Row("h", "dh", 5), Row("i", "di", 5),
                                  Row("j", "dj", 5), Row("k", "dk", 5), Row("l", "dl", 5), Row("m", "dm2", 5), Row("n", "dn", 5),
                                  Row("o", "do", 5), Row("p", "dp", 5), Row("q", "dq", 5)},
                                 Row("me", "dm", 5));
    results->SetResults(answer, kInstance);
    const auto first = Rows();
    EXPECT_EQ(first[0].first, "d");
    EXPECT_EQ((std::vector<std::string>{first[1].first, first[2].first, first[3].first}), (std::vector<std::string>{"a", "b", "me"}));
    // d leads with 9, then a and b come before me as they did in the answer, which makes the
    // player fourth.
    EXPECT_EQ(results->GetRankForCurrentPlayer(), 4);
    // Setting the same answer again must replace the rows and not add to them, and must not
    // reshuffle the ties.
    for (int fetch = 0; fetch < 3; ++fetch) {
        results->SetResults(answer, kInstance);
        EXPECT_EQ(Rows(), first) << "fetch " << fetch;
        EXPECT_EQ(results->GetRankForCurrentPlayer(), 4) << "fetch " << fetch;
    }
}

TEST_F(StarTournamentResultsTest, TwoEqualRowsRankThePlayerAtTheFirst) {
    // x takes rank 1 and the two equal rows stand at 2 and 3. The search stops at the first match,
    // so the rank is 2.
    results->SetResults(Response({Row("x", "dx", 8), Row("me", "dm", 3), Row("me", "dm", 3)}, Row("me", "dm", 3)), kInstance);
    EXPECT_EQ(results->GetRankForCurrentPlayer(), 2);
}

TEST_F(StarTournamentResultsTest, NamesComeFromTheUserRecordTheAccountOrThePlaceholders) {
    // The expected name is computed with the hash and name functions themselves, so the test does
    // not depend on the wording of the name list.
    const std::string placeholder = VantrelModules::PuzzleCloud::RandomNames::GetRandomName(VantrelModules::PuzzleCloud::StableTextHash("d-bo"));
    // The stars fall from 4 to 1, so the sorted rows keep this order and the indexes 0 and 1 used
    // below are ana and bo.
    results->SetResults(Response({Row("ana", "d-ana", 4), Row("bo", "d-bo", 3), Row("di", "", 2), Row("me", "dm", 1)}, Row("me", "dm", 1),
                                 {User("ana", "Anastasia-Maximiliana-Long Smith"), User("zz", "Nobody")}),
                        kInstance);
    // The name ends at the space, not at a hyphen. "Anastasia-" is 10 characters and "Maximilian"
    // another 10, so the cut drops the final "a" and "-Long".
    EXPECT_EQ(NameOf("ana"), "Anastasia-Maximilian") << "the first name, cut to 20 characters";
    EXPECT_EQ(NameOf("bo"), placeholder) << "a placeholder by the device id";
    EXPECT_EQ(NameOf("di"), "") << "no user record and no device id";
    EXPECT_EQ(NameOf("me"), "[You]") << "signed out";
    ASSERT_TRUE(results->GetParticipants()[0].CloudUser);
    EXPECT_EQ(results->GetParticipants()[0].CloudUser->ExternalId, "ext-ana");
    EXPECT_FALSE(results->GetParticipants()[1].CloudUser);

    VantrelModules::UserSettings::CloudUser own;
    own.CloudId = "me";
    own.DisplayName = "Maya Lind";
    // The results object was made while the account had no user. Signing in takes effect with the
    // next SetResults, so the account must not be read once and kept.
    account->user = own;
    results->SetResults(Response({Row("me", "dm", 1)}, Row("me", "dm", 1)), kInstance);
    EXPECT_EQ(NameOf("me"), "Maya") << "the signed-in account's first name";
    // A different answer without an own entry still gives bo the same placeholder, because it
    // depends on the device id and not on the row's position or the other rows.
    results->SetResults(Response({Row("bo", "d-bo", 3)}, std::nullopt), kInstance);
    EXPECT_EQ(NameOf("bo"), placeholder) << "one device id, one placeholder";
}

TEST_F(StarTournamentResultsTest, APrizeIsTheFirstConfiguredRewardOfExactlyThatRank) {
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    ST::Rewards rewards(config, inventory);
    EXPECT_FALSE(rewards.HasReward(1)) << "no prizes configured";
    EXPECT_EQ(rewards.GetNumberOfRewards(), 0);
    // The rewards object already exists at this point, so it has to look at the config when asked
    // and not copy it when built. Rank 1 is listed twice and rank 2 is left out.
    config->section->Rewards = std::vector<ST::StarTournamentConfig::Reward>{
        {1, {{"Coin", 300}, {"Life", 2}}}, {3, {{"Coin", 100}}}, {1, {{"Coin", 9999}}}};
    // Counts the listed entries, not the distinct ranks: the second entry for rank 1 is included.
    EXPECT_EQ(rewards.GetNumberOfRewards(), 3);
    EXPECT_TRUE(rewards.HasReward(1));
    EXPECT_FALSE(rewards.HasReward(2)) << "ranks are not ranges";
    EXPECT_FALSE(rewards.HasReward(0));
    EXPECT_EQ(rewards.GetItemsForRank(1), (std::vector<ST::ItemAmount>{{"Coin", 300}, {"Life", 2}})) << "the first listed wins";
    // Pays the first entry of rank 1 alone. Adding up both entries would give 10299 coins in place
    // of 300.
    rewards.AddRewardToInventory(1);
    EXPECT_EQ(inventory->GetAmount("Coin"), 300);
    EXPECT_EQ(inventory->GetAmount("Life"), 2);
}

TEST_F(StarTournamentResultsTest, GroupGoalsUnlockByTheGroupsStarsAndAreClaimedInOrder) {
    RunInstance(true, {50, 100, 200});
    // The stars sum to 70 + 30 + 20 = 120, which reaches the goals of 50 and 100 but not 200.
    results->SetResults(Response({Row("a", "da", 70), Row("b", "db", 30), Row("me", "dm", 20)}, Row("me", "dm", 20)), kInstance);
    EXPECT_EQ(group.GroupStars(), 120);
    EXPECT_TRUE(group.AreGroupRewardsEnabled());
    EXPECT_EQ(group.GetNumberOfRewards(), 3);
    EXPECT_EQ((std::vector<bool>{group.IsRewardUnlocked(0), group.IsRewardUnlocked(1), group.IsRewardUnlocked(2)}),
              (std::vector<bool>{true, true, false}));
    // Index 3 is one past the last goal. It answers "not unlocked" and gives no info, so a caller
    // may ask beyond the end.
    EXPECT_FALSE(group.IsRewardUnlocked(3));
    EXPECT_FALSE(group.GetRewardInfo(3));
    EXPECT_EQ(group.GetRewardInfo(1)->RequiredStars, 100);
    EXPECT_FALSE(group.AreAllRewardsUnlocked());
    // The total is the stars needed to reach the last goal, 200, and not the sum of the goals,
    // which would be 350.
    EXPECT_EQ(group.GetTotalRequiredStars(), 200);
    EXPECT_TRUE(group.IsAnyRewardUnclaimed());
    // A claim takes no index: it moves a count forward through the goals. After two claims the
    // count equals the unlocked goals, so nothing is left to claim, yet two of three is not all.
    group.ClaimReward();
    EXPECT_TRUE(group.IsAnyRewardUnclaimed());
    group.ClaimReward();
    EXPECT_FALSE(group.IsAnyRewardUnclaimed());
    EXPECT_EQ(group.ClaimedRewards(), 2);
    EXPECT_EQ(activation->GetInstanceCustomData()->GroupRewardsClaimed, 2) << "kept in the instance's record";
    EXPECT_FALSE(group.AreAllRewardsClaimed());

    // A separate results object with 250 stars passes the last goal of 200, while the fixture's
    // own results stay at 120. The answer can change only if the group reads the object handed in.
    auto other = factory->CreateResults();
    other->SetResults(Response({Row("a", "da", 250)}, std::nullopt), kInstance);
    group.SetResults(other);
    EXPECT_TRUE(group.AreAllRewardsUnlocked()) << "reads the results it was given";
}

TEST_F(StarTournamentResultsTest, ThreeRowsOf10And7And7MakeAGroupOf24) {
    RunInstance(true, {20});
    // The player's 7 counts once, through its row. Adding the own entry as well would give 31.
    results->SetResults(Response({Row("a", "da", 7), Row("b", "db", 10), Row("me", "dm", 7)}, Row("me", "dm", 7)), kInstance);
    EXPECT_EQ(group.GroupStars(), 24);
    EXPECT_TRUE(group.AreAllRewardsUnlocked());
}

TEST_F(StarTournamentResultsTest, DisabledGroupRewardsHaveNoGoalsAndCountAsAllUnlockedAndClaimed) {
    RunInstance(false, {50, 100});
    // 500 stars would reach both configured goals, so the zeros and empties below come from the
    // switch and not from a lack of stars.
    results->SetResults(Response({Row("a", "da", 500)}, std::nullopt), kInstance);
    EXPECT_FALSE(group.AreGroupRewardsEnabled());
    EXPECT_EQ(group.GetNumberOfRewards(), 0);
    EXPECT_FALSE(group.IsRewardUnlocked(0));
    EXPECT_FALSE(group.GetRewardInfo(0));
    EXPECT_EQ(group.GetTotalRequiredStars(), 0);
    EXPECT_FALSE(group.IsAnyRewardUnclaimed());
    // With no goals the "all" questions are true because nothing is left open. A caller that must
    // tell this from a finished set of goals has to ask AreGroupRewardsEnabled.
    EXPECT_TRUE(group.AreAllRewardsUnlocked());
    EXPECT_TRUE(group.AreAllRewardsClaimed());
}

}  // namespace
}  // namespace startour_test
