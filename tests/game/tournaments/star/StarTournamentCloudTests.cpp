// The five generic-tournament requests against the loopback game web service: what each sends,
// what its response holds on success and on failure, and which failures are reported.
#include "tests/game/tournaments/star/StarTournamentFakes.h"

namespace startour_test {
namespace {

using peers::GameWebServicePeer;
using ST::RequestPriority;

// Drives the request factory of the composed system against the loopback service. A test creates a
// request, runs it to its end with Run, then reads the response object and, through Bodies, what
// the service received. The later blocks of this file use the same fixture, since an unnamed
// namespace is one and the same throughout a source file.
class StarTournamentCloudTest : public StarTournamentOverPeerTest {
public:
    ST::IStarTournamentCloudRequestFactory& Requests() { return *system->cloudRequestFactory; }
    // Checks with EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // failed join the caller still gets the response, so tests that need it assert that it is not
    // null.
    std::shared_ptr<const ST::StarTournamentResponse> Join() {
        auto join = Requests().CreateJoinRequest();
        Run(join);
        EXPECT_TRUE(join->IsSuccessful());
        return join->GetResponse();
    }
    // Does not check for success, since some tests want the response of a failed present. Each
    // call creates and sends a new request, which matters once the instance has ended.
    std::shared_ptr<const ST::StarTournamentPresentResponse> Present(const std::string& id = kInstance) {
        auto present = Requests().CreatePresentRequest(id, RequestPriority::Interactive);
        Run(present);
        return present->GetPresentResponse();
    }
    // Counts the events with this one error name. Despite the word Present in it, join, submit and
    // status failures are reported under the same name, as the test with the unknown instance
    // shows.
    std::size_t UnknownInstanceErrors() const {
        std::size_t count = 0;
        // Adds one for each match. Comparing optionals lets an event without an errorName count as
        // no match.
        for (const auto& event : analytics->events) count += event.Param("errorName") == std::optional<std::string>("StarTournamentPresentWithInvalidId");
        return count;
    }
};

TEST_F(StarTournamentCloudTest, AJoinSendsNoStarsAndTheFarthestLevelTwiceAndAnswersTheGroup) {
    // One value feeds two fields of the body: level in the join parameters and maxLevel in the
    // score.
    progression->farthestUnlocked = 12;
    const auto response = Join();
    const auto bodies = Bodies(GameWebServicePeer::kGenericTournamentJoinPath);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->getString("featureId"), kInstance);
    EXPECT_EQ(bodies[0]->getHashtable("joinparams")->getInt("level"), 12);
    EXPECT_EQ(bodies[0]->getHashtable("score")->getInt("maxLevel"), 12);
    // The default of -1 separates a body that says 0 stars from one that leaves the field out.
    EXPECT_EQ(bodies[0]->getHashtable("score")->getInt("stars", -1), 0);

    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->ReturnCode, VantrelModules::VantrelCloud::RequestManagement::ReturnCode::NoError);
    EXPECT_EQ(response->FeatureId, std::optional<std::string>(kInstance));
    ASSERT_TRUE(response->OwnEntry);
    EXPECT_EQ(response->OwnEntry->DeviceId, kPlayerDevice);
    // The score holds the stars first and the farthest level second, so a new member starts at {0,
    // 12}.
    EXPECT_EQ(response->OwnEntry->Score, (ST::StarTournamentScore{0, 12}));
    ASSERT_EQ(response->Entries.size(), 5u) << "four rivals and the player";
    EXPECT_EQ(response->Entries[0], (ST::Entry{"ana", "d-ana", {9, 20}}));
    // The player's row is also part of the list, in last place here with 0 stars, and equals the
    // separate own entry.
    EXPECT_EQ(response->Entries[4], *response->OwnEntry);
    // Five entries but two users: an entry may come without a user record, so code that joins the
    // two has to cope with a missing one.
    ASSERT_EQ(response->Users.size(), 2u);
    EXPECT_EQ(response->Users[0].Id, std::optional<std::string>("ana"));
    EXPECT_EQ(response->Users[0].DisplayName, std::optional<std::string>("Anastasia Maximiliana Long"));
    EXPECT_FALSE(response->Users[0].AuthSecret);
}

TEST_F(StarTournamentCloudTest, TheIdsOfJoinAndSubmitAreTakenWhenTheRequestIsMade) {
    auto join = Requests().CreateJoinRequest();
    auto submit = Requests().CreateSubmitStarsRequest(2, RequestPriority::Default);
    // Swaps the offered instance after both requests exist but before either runs. Had they looked
    // up the id while running, the bodies below would carry "star-2".
    manager->available["star-tournament"].clear();
    manager->Offer("star-2", "star-tournament", Table("{}"), 1);
    Run(join);
    Run(submit);
    EXPECT_EQ(Bodies(GameWebServicePeer::kGenericTournamentJoinPath).at(0)->getString("featureId"), kInstance);
    EXPECT_EQ(Bodies(GameWebServicePeer::kGenericTournamentSubmitPath).at(0)->getString("featureId"), kInstance);
    EXPECT_EQ(submit->GetResponse()->FeatureId, std::optional<std::string>(kInstance));
}

TEST_F(StarTournamentCloudTest, ASubmitHoldsOnlyItsIdOnSuccessAndOnlyTheCodeOnFailure) {
    Join();
    // Set after the join, so the 9 expected in the body shows that a submit sends the current
    // farthest level and not the one the group was joined with.
    progression->farthestUnlocked = 9;
    auto submit = Requests().CreateSubmitStarsRequest(3, RequestPriority::Interactive);
    Run(submit);
    ASSERT_TRUE(submit->IsSuccessful());
    EXPECT_EQ(submit->GetResponse()->FeatureId, std::optional<std::string>(kInstance));
    EXPECT_TRUE(submit->GetResponse()->Entries.empty());
    EXPECT_FALSE(submit->GetResponse()->OwnEntry);
    const auto sent = Bodies(GameWebServicePeer::kGenericTournamentSubmitPath).at(0)->getHashtable("score");
    EXPECT_EQ(sent->getInt("stars"), 3);
    EXPECT_EQ(sent->getInt("maxLevel"), 9);
    EXPECT_EQ(ServiceStars(), 3);

    peer->Script(GameWebServicePeer::kGenericTournamentSubmitPath, HttpStatus(500));
    auto failed = Requests().CreateSubmitStarsRequest(1, RequestPriority::Default);
    Run(failed);
    EXPECT_FALSE(failed->IsSuccessful());
    // A failed request still has a response object; only its return code is set, and the feature
    // id stays empty.
    ASSERT_NE(failed->GetResponse(), nullptr);
    EXPECT_NE(failed->GetResponse()->ReturnCode, VantrelModules::VantrelCloud::RequestManagement::ReturnCode::NoError);
    EXPECT_FALSE(failed->GetResponse()->FeatureId);
    // The failed submit carried one star. The total of 3 shows that the service did not add it.
    EXPECT_EQ(ServiceStars(), 3);
}

// The order of the calls is the point here: the same request gets a different result depending on
// the join, the end of the instance and whether it was presented before.
TEST_F(StarTournamentCloudTest, PresentTellsOutsideRunningFirstAndLaterAndAFailureIsUnknown) {
    using ST::PresentResult;
    EXPECT_EQ(Present()->PresentResult, PresentResult::NoValidEntry) << "before the join";
    Join();
    const auto running = Present();
    EXPECT_EQ(running->PresentResult, PresentResult::TournamentActive);
    EXPECT_EQ(running->Entries.size(), 5u);
    EXPECT_EQ(running->Users.size(), 2u);
    EXPECT_EQ(running->FeatureId, std::optional<std::string>(kInstance));
    peer->EndGenericTournament(kInstance);
    // The first present after the end uses up the prize on the service, so the identical call on
    // the next line gets PreviouslyPresented. An extra Present() placed before this line would
    // break both checks.
    EXPECT_EQ(Present()->PresentResult, PresentResult::Presented);
    EXPECT_EQ(Present()->PresentResult, PresentResult::PreviouslyPresented);

    // A body that cannot be parsed must not look like any real outcome, so the result is Unknown
    // and not NoValidEntry, which would mean that the player has no entry.
    peer->Script(GameWebServicePeer::kGenericTournamentPresentPath, RawBody("not json"));
    const auto failed = Present();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->PresentResult, PresentResult::Unknown);
    EXPECT_FALSE(failed->FeatureId);
}

TEST_F(StarTournamentCloudTest, APresentAnswerWithoutEntriesOrUsersGivesEmptyListsUnderTheRequestsId) {
    peer->SetHandler(GameWebServicePeer::kGenericTournamentPresentPath, [](const JSON::Hashtable&, JSON::Hashtable& answer) {
        // A foreign id on purpose: the response has to carry the id the request was made with, not
        // the one in the answer.
        answer.set("featureId", "someone-else");
        answer.set("presentResult", 1);
        // The competitors table is there but holds neither entries nor users, so the parser meets
        // missing lists rather than empty ones.
        answer.set("competitors", JSON::Hashtable::Make());
    });
    const auto response = Present();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->ReturnCode, VantrelModules::VantrelCloud::RequestManagement::ReturnCode::NoError);
    EXPECT_TRUE(response->Entries.empty());
    EXPECT_TRUE(response->Users.empty());
    EXPECT_EQ(response->PresentResult, ST::PresentResult::Presented);
    EXPECT_EQ(response->FeatureId, std::optional<std::string>(kInstance));
}

TEST_F(StarTournamentCloudTest, AnAnswerAlreadyAtTheLatestVersionIsASuccessWithCode0) {
    peer->SetHandler(GameWebServicePeer::kGenericTournamentStatusPath, [](const JSON::Hashtable&, JSON::Hashtable& answer) {
        // Return code 1 is a success here, and the response shows it as NoError, so callers need
        // to compare with one code only.
        answer.set("returnCode", 1);
        answer.set("featureId", kInstance);
        // Only the entries are sent. The four rivals must be read even though the users and the
        // player's own entry are absent.
        answer.set("competitors", JSON::Hashtable::Make({{"entries", List(kFourRivals)}}));
    });
    auto status = Requests().CreateUpdateResultsRequest(kInstance);
    Run(status);
    ASSERT_TRUE(status->IsSuccessful());
    EXPECT_EQ(status->GetResponse()->ReturnCode, VantrelModules::VantrelCloud::RequestManagement::ReturnCode::NoError);
    EXPECT_EQ(status->GetResponse()->Entries.size(), 4u);
    EXPECT_TRUE(status->GetResponse()->Users.empty()) << "no users sent";
    EXPECT_FALSE(status->GetResponse()->OwnEntry) << "no own entry sent";
}

TEST_F(StarTournamentCloudTest, GetPastUnclaimedCarriesOnlyTheEndedInstancesId) {
    auto none = Requests().CreateGetUnclaimedInstancesRequest(RequestPriority::Default);
    Run(none);
    // Having nothing to claim is a successful answer, not a failure.
    ASSERT_TRUE(none->IsSuccessful());
    EXPECT_EQ(none->GetResponse()->FeatureId, std::optional<std::string>("")) << "nothing ended yet";
    // The request asks by kind because the caller does not know which instance has ended; finding
    // that out is its purpose.
    EXPECT_EQ(Bodies(GameWebServicePeer::kGenericTournamentGetPastUnclaimedPath).at(0)->getString("kind"), "star-tournament");

    Join();
    peer->EndGenericTournament(kInstance);
    // The service may send the group too; it is never read.
    const auto serve = [](const JSON::Hashtable&, JSON::Hashtable& answer) {
        answer.set("featureId", kInstance);
        answer.set("entry", Table(R"({"_id":"me","device":"x","score":{"stars":3}})"));
        answer.set("competitors", JSON::Hashtable::Make({{"entries", List(kFourRivals)}, {"users", List(kRivalUsers)}}));
    };
    auto past = Requests().CreateGetUnclaimedInstancesRequest(RequestPriority::Interactive);
    Run(past);
    EXPECT_EQ(past->GetResponse()->FeatureId, std::optional<std::string>(kInstance));
    // Replaces the service's own answer with one that also holds an own entry, competitors and
    // users. The next request may pass on only the id.
    peer->SetHandler(GameWebServicePeer::kGenericTournamentGetPastUnclaimedPath, serve);
    auto withGroup = Requests().CreateGetUnclaimedInstancesRequest(RequestPriority::Interactive);
    Run(withGroup);
    ASSERT_TRUE(withGroup->IsSuccessful());
    EXPECT_EQ(withGroup->GetResponse()->FeatureId, std::optional<std::string>(kInstance));
    EXPECT_TRUE(withGroup->GetResponse()->Entries.empty());
    EXPECT_TRUE(withGroup->GetResponse()->Users.empty());
    EXPECT_FALSE(withGroup->GetResponse()->OwnEntry);
}

TEST_F(StarTournamentCloudTest, AnUnknownInstanceIsReportedByEveryRequestButGetPastUnclaimed) {
    // Join and submit take their id from the offered instance, so "ghost" has to be the only one
    // on offer. Status and present are given the id directly.
    manager->available["star-tournament"].clear();
    manager->Offer("ghost", "star-tournament", Table("{}"), 1);
    struct Case {
        const char* what;
        // Called inside the loop, so each request is created and run after the count before it was
        // taken.
        std::function<std::shared_ptr<ST::IStarTournamentCloudRequest>()> make;
        std::size_t reported;
    };
    const Case cases[] = {
        {"join", [&] { return Requests().CreateJoinRequest(); }, 1},
        {"submit", [&] { return Requests().CreateSubmitStarsRequest(1, RequestPriority::Default); }, 1},
        {"status", [&] { return Requests().CreateUpdateResultsRequest("ghost"); }, 1},
        {"present", [&] { return Requests().CreatePresentRequest("ghost", RequestPriority::Default); }, 1},
    };
    for (const Case& c : cases) {
        const std::size_t before = UnknownInstanceErrors();
        auto request = c.make();
        Run(request);
        EXPECT_FALSE(request->IsSuccessful()) << c.what;
        EXPECT_EQ(request->GetResponse()->ReturnCode, VantrelModules::VantrelCloud::RequestManagement::ReturnCode::NotFound) << c.what;
        // Compares the difference and not the total, because the events of earlier cases stay in
        // the shared list.
        EXPECT_EQ(UnknownInstanceErrors() - before, c.reported) << c.what;
    }
    ASSERT_FALSE(analytics->events.empty());
    // The last event comes from the present case, the last row of the table; it must carry a stack
    // trace.
    EXPECT_FALSE(analytics->events.back().Param("stackTrace").value_or("").empty());
    EXPECT_FALSE(analytics->events.back().Param("data0")) << "a failed answer carries no id";

    // Forces a failure on the one request that does not report. The count is taken afresh, as the
    // four cases above have already raised it.
    peer->Script(GameWebServicePeer::kGenericTournamentGetPastUnclaimedPath, ForcedReturnCode(-404));
    const std::size_t before = UnknownInstanceErrors();
    auto past = Requests().CreateGetUnclaimedInstancesRequest(RequestPriority::Default);
    Run(past);
    EXPECT_FALSE(past->IsSuccessful());
    EXPECT_EQ(UnknownInstanceErrors(), before);
}

}  // namespace
}  // namespace startour_test

namespace startour_test {
namespace {

TEST_F(StarTournamentCloudTest, TheServiceKeepsItsGroupsInItsFolder) {
    Join();
    auto submit = Requests().CreateSubmitStarsRequest(4, RequestPriority::Default);
    Run(submit);
    // Ends the instance before stopping, so the second peer has to find the stars of a finished
    // group as well.
    peer->EndGenericTournament(kInstance);
    peer->Stop();
    // A second service on the same folder. Nothing is handed over in memory, so the 4 stars can
    // only come from what the first one wrote.
    peers::GameWebServicePeer again(webrequest_test::kSharedSecret, folder.string());
    again.ServeGenericTournaments();
    EXPECT_EQ(again.GenericTournamentStars(kInstance, kPlayerDevice), 4);
    // A device that is not in the group gives no value at all, which is different from a member
    // with 0 stars.
    EXPECT_EQ(again.GenericTournamentStars(kInstance, "device-someone-else"), std::nullopt);
}

}  // namespace
}  // namespace startour_test

namespace startour_test {
namespace {

TEST_F(StarTournamentCloudTest, AnInstanceEndsAtTheEndTimeOfTheServicesSchedule) {
    Join();
    // EndGenericTournament is not called in this test; the clock alone has to end the instance.
    // One second before the end time it still runs, and at exactly 1800000000 it counts as ended.
    peer->SetTime(1800000000 - 1);
    EXPECT_EQ(Present()->PresentResult, ST::PresentResult::TournamentActive);
    peer->SetTime(1800000000);
    // Asked before presenting, because a present takes the instance off the unclaimed list.
    auto past = Requests().CreateGetUnclaimedInstancesRequest(RequestPriority::Default);
    Run(past);
    EXPECT_EQ(past->GetResponse()->FeatureId, std::optional<std::string>(kInstance));
    EXPECT_EQ(Present()->PresentResult, ST::PresentResult::Presented);
    auto presented = Requests().CreateGetUnclaimedInstancesRequest(RequestPriority::Default);
    Run(presented);
    EXPECT_EQ(presented->GetResponse()->FeatureId, std::optional<std::string>("")) << "presented, so no longer unclaimed";
}

}  // namespace
}  // namespace startour_test
