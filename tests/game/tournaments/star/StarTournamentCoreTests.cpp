// The star tournament's core composed over the loopback game web service, as the game will run
// it: the join at a change to the main map, a win's stars reaching the service, the results of an
// interactive synchronisation, and a service that fails without costing a stored star.
#include "tests/game/tournaments/star/StarTournamentFakes.h"

namespace startour_test {
namespace {

using peers::GameWebServicePeer;

// Runs the composed star tournament against the loopback game web service and checks both ends:
// what the client's objects report and what the service holds. Results are written to one shared
// object that the group goals also read. A change to the main map joins and synchronises, and a
// win then submits its stars. Stars that a failing service did not accept stay stored and go out
// with a later win.
class StarTournamentCoreTest : public StarTournamentOverPeerTest {
public:
    // Subscribes before starting, so a completion raised inside Synchronize is counted too; frames
    // then run until one arrives.
    void SynchronizeInteractively() {
        int done = 0;
        auto subscription = system->synchronizer->SynchronizationDone().Subscribe([&] { ++done; });
        system->synchronizer->Synchronize(true);
        FramesUntil([&] { return done > 0; });
    }
    // The failure test scripts all of these together, so no request of the tournament can succeed
    // while a case's fault is on.
    static constexpr const char* kPaths[] = {GameWebServicePeer::kGenericTournamentJoinPath, GameWebServicePeer::kGenericTournamentSubmitPath,
                                             GameWebServicePeer::kGenericTournamentStatusPath, GameWebServicePeer::kGenericTournamentPresentPath,
                                             GameWebServicePeer::kGenericTournamentGetPastUnclaimedPath};
};

TEST_F(StarTournamentCoreTest, TheBuildRegistersTheHandlerAndSharesOneResultsObject) {
    EXPECT_NE(manager->Handler("star-tournament"), nullptr);
    EXPECT_EQ(manager->Handler("star-tournament"), std::static_pointer_cast<FM::IFeatureTypeHandler>(system->FeatureHandler));
    ST::StarTournamentResponse rows;
    rows.Entries = {ST::Entry{"x", "dx", {6, 1}}, ST::Entry{"y", "dy", {4, 1}}};
    system->results->SetResults(rows, kInstance);
    EXPECT_EQ(system->groupRewards->GroupStars(), 10) << "the group goals read the shared results";
    system->results->Reset();
    EXPECT_EQ(system->groupRewards->GroupStars(), 0);
}

TEST_F(StarTournamentCoreTest, AJoinAWinAndAnInteractiveSynchronisationGiveThePlayersRankAndTheGroupsStars) {
    ChangeToMainMap();
    ASSERT_TRUE(system->activation->HasActiveFeature());
    EXPECT_EQ(system->activation->GetFeatureInstanceId(), kInstance);
    // ServiceStars is an optional, so 0 here differs from a player the group does not hold, which
    // would compare unequal.
    EXPECT_EQ(ServiceStars(), 0) << "in the group";
    Win(4, 3);
    EXPECT_EQ(ServiceStars(), 3);

    SynchronizeInteractively();
    EXPECT_TRUE(system->results->ResultsAvailable(kInstance));
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& row : system->results->GetParticipants()) rows.emplace_back(row.FirstName, row.Stars);
    const auto& participants = system->results->GetParticipants();
    // Stops the test before the fixed indexes below could read past the end of rows.
    ASSERT_EQ(participants.size(), 5u);
    EXPECT_EQ(rows[0], (std::pair<std::string, int>{"Anastasia", 9}));
    EXPECT_EQ(rows[1], (std::pair<std::string, int>{"Bo", 4}));
    // The player's 3 stars fall between the rivals' 4 and 2, which gives rank 3. The group total
    // below is 9 + 4 + 3 + 2 + 1 = 19.
    EXPECT_EQ(rows[2], (std::pair<std::string, int>{"[You]", 3}));
    EXPECT_FALSE(rows[3].first.empty()) << "a placeholder for the rival without a user record";
    EXPECT_EQ(rows[4], (std::pair<std::string, int>{"", 1})) << "no user record, no device";
    EXPECT_EQ(system->results->GetRankForCurrentPlayer(), 3);
    EXPECT_EQ(system->groupRewards->GroupStars(), 19);
}

TEST_F(StarTournamentCoreTest, AFailingServiceLosesNoStoredStarAndTheNextChangeToTheMapSucceeds) {
    struct Case {
        const char* what;
        peers::PeerScript script;
    };
    const Case cases[] = {
        {"HTTP 500", HttpStatus(500)},
        {"a body that is not JSON", RawBody("<html>busy</html>")},
        {"a stall past the time-out", Stall()},
    };
    // Carried across the cases because the progression is shared by them: the first uses level
    // indexes 10 to 12, the next 13 to 15, so each win is on a level without stored stars.
    int level = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new manager and system, so nothing is active yet. The peer stays, and
        // its star count grows from case to case.
        system.reset();
        manager = std::make_shared<liveops_test::FakeFeatureManager>();
        Compose();
        for (const char* path : kPaths) peer->Script(path, c.script);
        ChangeToMainMap();
        EXPECT_FALSE(system->activation->HasActiveFeature()) << "a failed join leaves the instance offered";
        Win(level++, 2);
        Win(level++, 1);
        EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 3);

        // Scripts are cleared before the stalled requests are let go, so the next change to the
        // map meets a healthy service.
        for (const char* path : kPaths) peer->ClearScript(path);
        peer->ReleaseStalled();
        ChangeToMainMap();
        EXPECT_TRUE(system->activation->HasActiveFeature());
        EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 3) << "still stored after the failures";
        // A stalled submission the service took after the client gave up on it counts there too:
        // the client cannot know, and keeps its stars.
        const int before = ServiceStars().value_or(0);
        // The new star joins the 3 stored ones, so a single submission carries 3 + 1 = 4 and
        // empties the store.
        Win(level++, 1);
        EXPECT_EQ(Bodies(GameWebServicePeer::kGenericTournamentSubmitPath).back()->getHashtable("score")->getInt("stars"), 4);
        EXPECT_EQ(ServiceStars(), before + 4);
        EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 0);
    }
}

}  // namespace
}  // namespace startour_test
