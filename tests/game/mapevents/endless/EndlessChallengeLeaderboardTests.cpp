// The leaderboard flow over the loopback game web service: what the join, submit and status
// requests send, what the device keeps of the replies, and what the player sees when the service
// refuses or the time is up.
#include "tests/game/mapevents/endless/EndlessChallengeFakes.h"

namespace endless_test {
namespace {

// Run drives a flow to its end and RunBackground finishes work that was queued, such as the join
// that follows StartInstance. The tests then compare three records: the requests the peer
// received, the views shown and the text left in the preference store.
class EndlessChallengeLeaderboardTest : public EndlessChallengeTest {
public:
    // Decodes the stored text instead of asking the handler, so it shows what a later run would
    // find. Missing or undecodable text gives an empty state, which makes the size checks fail
    // cleanly.
    EC::Data::LocalPersistableState Stored() const {
        const std::string text = ::VantrelPrefStore::GetSecuredString(EC::EndlessChallengeLocalPersistedState::kPreferenceName, "");
        return EC::EndlessChallengeLocalPersistedState::Decode(text).value_or(EC::Data::LocalPersistableState{});
    }
};

TEST_F(EndlessChallengeLeaderboardTest, TheFlowSubmitsTheBestRowThenAsksTheStatusAndKeepsItSigned) {
    StartInstance();
    // Finishes the join first, so that the submit and the status are the last two requests when
    // the order is checked.
    RunBackground();
    handler->TrySetHighestRow(12);
    // Counted after the join and the new highest row, so a larger number at the end can only come
    // from the leaderboard flow.
    const int saves = settings->saves;
    Run(handler->TryShowLeaderboard());

    const auto submits = Bodies(GameWebServicePeer::kGenericTournamentSubmitPath);
    ASSERT_EQ(submits.size(), 1u);
    EXPECT_EQ(submits[0]->getString("featureId"), kInstance);
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(submits[0]->getHashtable("score")), R"({"maxRows":12})");
    // Earlier requests such as the join are in this list too, so only its tail is compared. The
    // submit has to come before the status, or the group that the status returns would lack the
    // row just reached.
    const std::vector<std::string> paths = Paths();
    ASSERT_GE(paths.size(), 2u);
    const std::vector<std::string> order(paths.end() - 2, paths.end());
    EXPECT_EQ(order, (std::vector<std::string>{GameWebServicePeer::kGenericTournamentSubmitPath, GameWebServicePeer::kGenericTournamentStatusPath}));
    EXPECT_EQ(views->shown, (std::vector<std::string>{"progress Loading...", "progress closed", "leaderboard until closed"}));
    EXPECT_EQ(peer->GenericTournamentMaxRows(kInstance, kPlayerDevice), 12);

    const EC::Data::LocalPersistableState stored = Stored();
    EXPECT_EQ(stored.Entry.DeviceId, kPlayerDevice);
    EXPECT_EQ(stored.Entry.Score.MaxRows, 12);
    ASSERT_EQ(stored.Entries.size(), 2u) << "the rival and the player";
    EXPECT_EQ(stored.Entries[0], (EC::Data::Entry{"ana", "d-ana", {40}}));
    ASSERT_EQ(stored.Users.size(), 1u);
    EXPECT_EQ(stored.Users[0].CloudId, "ana");
    EXPECT_EQ(stored.Users[0].DisplayName, std::optional<std::string>("Ana Maria Long"));
    EXPECT_FALSE(stored.Users[0].AccountType) << "the account type is not copied";
    EXPECT_GT(settings->saves, saves);
}

TEST_F(EndlessChallengeLeaderboardTest, AJoinCarriesTheFarthestLevelAndAZeroRowSubmitIsSentAsSuch) {
    // Must be set before the join is sent, because the join's parameters carry the level.
    farthest = 23;
    StartInstance();
    RunBackground();
    const auto joins = Bodies(GameWebServicePeer::kGenericTournamentJoinPath);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0]->getString("featureId"), kInstance);
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(joins[0]->getHashtable("joinparams")), R"({"level":23})");
    // Passes both when the key is absent and when it is present without a table.
    EXPECT_FALSE(joins[0]->ContainsKey("score") && joins[0]->getHashtable("score")) << "the join sends no score";
    EXPECT_EQ(Stored().Entries.size(), 2u) << "the join's reply is kept";

    // No row was reached in this test, yet the submit is still sent, with 0 as its value.
    Run(handler->TryShowLeaderboard());
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(Bodies(GameWebServicePeer::kGenericTournamentSubmitPath).at(0)->getHashtable("score")),
              R"({"maxRows":0})");
}

TEST_F(EndlessChallengeLeaderboardTest, TheServiceKeepsTheLargerRowOfTwoSubmissions) {
    StartInstance();
    RunBackground();
    // Both submissions fill the same response, so the return code checked below is that of the
    // second. The lower row 8 is accepted with code 0, but the service still holds 20.
    auto response = std::make_shared<EC::EndlessChallengeResponse>();
    Run(handler->Cloud().SubmitScore(20, response));
    Run(handler->Cloud().SubmitScore(8, response));
    EXPECT_EQ(response->ReturnCode, RM::ReturnCode(0));
    EXPECT_EQ(peer->GenericTournamentMaxRows(kInstance, kPlayerDevice), 20);
}

TEST_F(EndlessChallengeLeaderboardTest, ARefusedSubmitSkipsTheStatusAndShowsOnlyTheOwnRowWithTheStoredStateUntouched) {
    StartInstance();
    RunBackground();
    // Taken after the join, so there is real text to lose. Comparing the whole string catches any
    // rewrite, even one that changes a single entry.
    const std::string before = ::VantrelPrefStore::GetSecuredString(EC::EndlessChallengeLocalPersistedState::kPreferenceName, "");
    ASSERT_FALSE(before.empty());
    peers::PeerScript refuse;
    // The script is set after the join has finished, so the join succeeds and only the submit is
    // refused. The flow must then stop before the status request.
    refuse.forcedReturnCode = -10;
    peer->Script(GameWebServicePeer::kGenericTournamentSubmitPath, refuse);
    handler->TrySetHighestRow(7);
    Run(handler->TryShowLeaderboard());
    EXPECT_TRUE(Bodies(GameWebServicePeer::kGenericTournamentStatusPath).empty());
    EXPECT_EQ(views->shown.back(), "leaderboard not connected until closed");
    EXPECT_EQ(::VantrelPrefStore::GetSecuredString(EC::EndlessChallengeLocalPersistedState::kPreferenceName, ""), before);
}

TEST_F(EndlessChallengeLeaderboardTest, AReturnCodeOfOneCountsAsSuccess) {
    StartInstance();
    RunBackground();
    peers::PeerScript noted;
    // A positive code still lets the status request follow, so the success check can't be a plain
    // comparison with zero. Compare the -10 above, which ends the flow.
    noted.forcedReturnCode = 1;
    peer->Script(GameWebServicePeer::kGenericTournamentSubmitPath, noted);
    Run(handler->TryShowLeaderboard());
    EXPECT_EQ(Bodies(GameWebServicePeer::kGenericTournamentStatusPath).size(), 1u);
    EXPECT_EQ(views->shown.back(), "leaderboard until closed");
}

TEST_F(EndlessChallengeLeaderboardTest, EntriesWithoutRowsReadZero) {
    // One entry has no score at all and the other has an empty score table; both must decode to 0
    // rows. The group is set before the instance starts, so the join already meets it, and the
    // player is the third entry stored.
    peer->SetGenericTournamentGroup(kInstance, List(R"([{"_id":"bo","device":"d-bo"},{"_id":"cy","device":"d-cy","score":{}}])"), List("[]"));
    StartInstance();
    RunBackground();
    Run(handler->TryShowLeaderboard());
    const EC::Data::LocalPersistableState stored = Stored();
    ASSERT_EQ(stored.Entries.size(), 3u);
    EXPECT_EQ(stored.Entries[0], (EC::Data::Entry{"bo", "d-bo", {0}}));
    EXPECT_EQ(stored.Entries[1], (EC::Data::Entry{"cy", "d-cy", {0}}));
    EXPECT_TRUE(stored.Users.empty());
}

TEST_F(EndlessChallengeLeaderboardTest, AfterTheTimeIsUpTheLeaderboardGivesWayToTheEndPopupAndDeactivates) {
    StartInstance();
    RunBackground();
    // Taken before the clock moves, so an equal count at the end proves that neither a submit nor
    // a status was sent.
    const std::size_t requests = peer->Requests().size();
    // The instance runs for two hours, 7200 seconds, so this is 100 seconds past its end.
    Advance(7300);
    Run(handler->TryShowLeaderboard());
    EXPECT_EQ(views->shown, std::vector<std::string>{"end popup"});
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
    EXPECT_EQ(peer->Requests().size(), requests);
}

TEST_F(EndlessChallengeLeaderboardTest, TheReminderEndsOnceTheLeaderboardIsShownAndTheMapButtonRunsItInTheBackground) {
    StartInstance();
    RunBackground();
    // The popup doesn't show anything itself: it adds one step to the flow, which the test takes
    // out and runs. That step ends as soon as the leaderboard is up, unlike the map button's,
    // which waits until the view is closed.
    placements::PopupFlow reminder(popups.popups[1]);
    popups.popups[1]->TryShowPopup(3, reminder);
    ASSERT_EQ(reminder.GetPopups().size(), 1u);
    Run(std::move(reminder.GetPopups()[0]));
    EXPECT_EQ(views->shown.back(), "leaderboard");

    // The tap only queues the work, so nothing new is shown until RunBackground runs it.
    handler->MapButtonClicked();
    ASSERT_EQ(views->background.size(), 1u);
    RunBackground();
    EXPECT_EQ(views->shown.back(), "leaderboard until closed");
}

TEST_F(EndlessChallengeLeaderboardTest, ParticipantsAreSortedBestRowFirst) {
    auto& state = handler->PersistedState();
    EC::Data::LocalPersistableState seeded;
    // The two entries with 35 rows share a user id, and all six share a device id. Sorting must
    // keep every one of them and merge none.
    for (int rows : {20, 40, 5, 35, 10, 35}) seeded.Entries.push_back({"u" + std::to_string(rows), "d", {rows}});
    state.SetLocalState(seeded);
    std::vector<int> order;
    for (const auto& entry : handler->GetAllParticipants()) order.push_back(entry.Score.MaxRows);
    EXPECT_EQ(order, (std::vector<int>{40, 35, 35, 20, 10, 5}));
}

}  // namespace
}  // namespace endless_test
