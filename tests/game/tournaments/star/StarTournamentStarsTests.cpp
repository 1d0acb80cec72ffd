// The road of the stars against the loopback service: which stars a won attempt counts, how the
// signed record keeps them until the service has them, and what a synchronisation sends.
#include "game/tournaments/star/feature/FiberRunner.h"
#include "runtime/prefs/SignedPrefString.h"
#include "tests/game/tournaments/star/StarTournamentFakes.h"

namespace startour_test {
namespace {

using peers::GameWebServicePeer;

// The tests follow a star through three places: the stored record, read by Stored; the queue in
// unsubmittedStars; and the loopback service, seen through its star total and the requests it
// received. Checking more than one of them shows whether a star was lost or counted twice on the
// way.
class StarTournamentStarsTest : public StarTournamentOverPeerTest {
public:
    // The stored record's text; empty when there is none.
    static std::string Stored() {
        // Opens the record anew from its domain and key on each call, so the text comes from
        // storage and not from the object that holds the queue.
        VantrelModules::VantrelPrefs::SignedPrefString text(ST::UnsubmittedStarsData::kDomain, ST::UnsubmittedStarsData::kKey);
        return text.Exists() ? text.Load() : std::string();
    }
    // Subscribes before starting, so an end raised during the call itself is not missed. Use it
    // where the synchronisation will end: a disabled module or a replaced run raises no event to
    // wait for.
    void Synchronize(bool interactive) {
        int done = 0;
        auto subscription = system->synchronizer->SynchronizationDone().Subscribe([&] { ++done; });
        system->synchronizer->Synchronize(interactive);
        FramesUntil([&] { return done > 0; });
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        // Keeps the requests in order of arrival and cuts each path to what follows its last
        // slash, such as "join". Requests to other services are left out, so they cannot disturb a
        // comparison.
        for (const auto& request : peer->Requests())
            if (request.path.find("generic-tournament") != std::string::npos) paths.push_back(request.path.substr(request.path.rfind('/') + 1));
        return paths;
    }
};

TEST_F(StarTournamentStarsTest, OnlyStarsAboveTheLevelsBestAreQueuedAndSent) {
    ChangeToMainMap();
    ASSERT_TRUE(system->activation->HasActiveFeature()) << "joined at the change to the main map";
    // This value is expected back as maxLevel in the submitted score, although the levels won
    // below have the indexes 4 and 5.
    progression->farthestUnlocked = 8;
    struct Step {
        const char* what;
        int levelIndex, stars;
        int earned, serviceStars;
        std::size_t submits;
    };
    // The last two columns are running totals. Level 4 gives 2 stars, then 3 - 2 = 1 more, making
    // 3; the two replays gain nothing and send nothing; level 5 adds 1, making 4 stars in three
    // submissions.
    const Step steps[] = {
        {"a first win with 2 stars", 4, 2, 2, 2, 1},
        {"the same level raised to 3 stars", 4, 3, 1, 3, 2},
        {"a replay at the best", 4, 3, 0, 3, 2},
        {"a replay below the best", 4, 1, 0, 3, 2},
        {"another level's first win", 5, 1, 1, 4, 3},
    };
    for (const Step& step : steps) {
        Win(step.levelIndex, step.stars);
        EXPECT_EQ(ServiceStars(), step.serviceStars) << step.what;
        EXPECT_EQ(Received(GameWebServicePeer::kGenericTournamentSubmitPath), step.submits) << step.what;
        EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 0) << step.what;
        // Plays the level again with the same stars. This must not send anything either, or the
        // running count of submissions checked in the next step would be too high.
        auto collector = system->starCollectorFactory->CreateStarCollector(step.levelIndex);
        collector->SetStarsAtLevelEnded(step.stars, levels::LevelDifficulty::Hard);
        EXPECT_EQ(collector->GetStarsEarned(), 0) << step.what << ": the best is now stored";
        EXPECT_EQ(collector->LevelDifficulty(), levels::LevelDifficulty::Hard);
    }
    // The score in a request is the gain being sent, here the 2 stars of the first step, and not
    // the player's total.
    const auto first = Bodies(GameWebServicePeer::kGenericTournamentSubmitPath).at(0);
    EXPECT_EQ(first->getString("featureId"), kInstance);
    EXPECT_EQ(first->getHashtable("score")->getInt("stars"), 2);
    EXPECT_EQ(first->getHashtable("score")->getInt("maxLevel"), 8);
}

TEST_F(StarTournamentStarsTest, AGainIsStoredSignedUntilTheServiceHasIt) {
    ChangeToMainMap();
    // The service answers with an error, so a submission is made but never confirmed, and its
    // stars have to stay in the record.
    peer->Script(GameWebServicePeer::kGenericTournamentSubmitPath, HttpStatus(500));
    Win(3, 2);
    EXPECT_EQ(Stored(), R"({"FeatureId":"star-1","UnsubmittedStars":2})");
    Win(6, 3);
    EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 5) << "both gains kept";
    EXPECT_EQ(ServiceStars(), 0);

    peer->ClearScript(GameWebServicePeer::kGenericTournamentSubmitPath);
    // The queue holds 2 + 3 = 5 from the failed attempts. This win adds 1, and a single request
    // carries all 6.
    Win(7, 1);
    EXPECT_EQ(Bodies(GameWebServicePeer::kGenericTournamentSubmitPath).back()->getHashtable("score")->getInt("stars"), 6) << "the sum at once";
    EXPECT_EQ(ServiceStars(), 6);
    // A confirmed submission leaves the record in place with zero stars. It is not deleted, unlike
    // the record of an instance that has been replaced.
    EXPECT_EQ(Stored(), R"({"FeatureId":"star-1","UnsubmittedStars":0})");
}

TEST_F(StarTournamentStarsTest, StarsWonWhileASubmissionRunsWaitForTheNextOne) {
    ChangeToMainMap();
    peer->Script(GameWebServicePeer::kGenericTournamentSubmitPath, Stall());
    auto first = system->starCollectorFactory->CreateStarCollector(1);
    first->SetStarsAtLevelEnded(2, levels::LevelDifficulty::Normal);
    // The first request must have reached the service before the second win. Its amount is then
    // fixed at 2, and the 3 stars that follow cannot slip into it.
    FramesUntil([&] { return Received(GameWebServicePeer::kGenericTournamentSubmitPath) == 1; });
    auto second = system->starCollectorFactory->CreateStarCollector(2);
    second->SetStarsAtLevelEnded(3, levels::LevelDifficulty::Normal);
    // The 2 stars under way stay in the queue until the service confirms them, so the queue shows
    // 2 + 3 = 5.
    EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 5);

    int done = 0;
    auto subscription = system->starSubmitter->SubmittingDone().Subscribe([&] { ++done; });
    // The script is cleared before the stalled request is released, so requests made from here on
    // get the normal answer.
    peer->ClearScript(GameWebServicePeer::kGenericTournamentSubmitPath);
    peer->ReleaseStalled();
    FramesUntil([&] { return done > 0; });
    EXPECT_EQ(ServiceStars(), 2);
    // Confirmation subtracts the amount sent, 5 - 2 = 3. Setting the queue to zero would lose the
    // stars won in the meantime.
    EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 3) << "exactly the stars sent left the queue";
    EXPECT_EQ(Received(GameWebServicePeer::kGenericTournamentSubmitPath), 1u) << "the call during the request did nothing";

    // The new star joins the 3 waiting, so 4 are sent and the service goes from 2 to 6.
    Win(8, 1);
    EXPECT_EQ(ServiceStars(), 6);
}

TEST_F(StarTournamentStarsTest, StarsOfAnInstanceThatIsNoLongerCurrentAreDroppedAtTheFirstRead) {
    peer->Script(GameWebServicePeer::kGenericTournamentSubmitPath, HttpStatus(500));
    Win(1, 3);
    EXPECT_EQ(Stored(), R"({"FeatureId":"star-1","UnsubmittedStars":3})");
    // The old offer is removed first, which makes star-2 the current instance while the record
    // still names star-1.
    manager->available["star-tournament"].clear();
    manager->Offer("star-2", "star-tournament", Table("{}"), 1);
    // The order of these checks matters: it is this read that notices the other instance and
    // deletes the record, so Stored has to be asked afterwards.
    EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 0);
    EXPECT_EQ(Stored(), "") << "deleted, and not saved until stars are added";
    // The new record starts from nothing: it holds 1 star, not 3 + 1 = 4.
    system->unsubmittedStars->AddStars(1);
    EXPECT_EQ(Stored(), R"({"FeatureId":"star-2","UnsubmittedStars":1})");
}

TEST_F(StarTournamentStarsTest, StoredStarsAreReadBackByTheNextStart) {
    peer->Script(GameWebServicePeer::kGenericTournamentSubmitPath, HttpStatus(500));
    Win(1, 2);
    // The old system is destroyed before the new one is composed, so the 2 stars can come from
    // storage alone. The service still fails, which keeps them from being sent.
    system.reset();
    Compose();
    EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 2);
}

TEST_F(StarTournamentStarsTest, ATerminatedSubmissionClearsItsFlagSoTheNextOneStarts) {
    // A runner and submitter of the test's own let it end this one submission. They share the
    // system's queue, so the outcome can be read there.
    auto runner = std::make_shared<ST::FiberRunner>();
    auto submitter = std::make_shared<ST::StarSubmitter>(system->cloudRequestFactory, runner, system->unsubmittedStars);
    ChangeToMainMap();
    system->unsubmittedStars->AddStars(2);
    peer->Script(GameWebServicePeer::kGenericTournamentSubmitPath, Stall());
    submitter->SubmitStars(true);
    FramesUntil([&] { return Received(GameWebServicePeer::kGenericTournamentSubmitPath) == 1; });
    EXPECT_TRUE(submitter->IsSubmitting());
    // Ends the submission while its request is still unanswered. The flag must be cleared on this
    // way out too, because a call made during a submission does nothing and a flag left set would
    // block later ones.
    runner->Terminate();
    EXPECT_FALSE(submitter->IsSubmitting());
    peer->ClearScript(GameWebServicePeer::kGenericTournamentSubmitPath);
    peer->ReleaseStalled();
    submitter->SubmitStars(true);
    FramesUntil([&] { return !submitter->IsSubmitting(); });
    // The 2 stars outlived the termination, since no answer had confirmed them. An empty queue
    // therefore shows that the second call really sent them.
    EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 0) << "the second submission ran";
}

TEST_F(StarTournamentStarsTest, AChangeToTheMainMapJoinsWhenDueAndThenAsksForPastResults) {
    screens->ChangeTo(std::make_shared<Owner>());
    EXPECT_TRUE(Paths().empty()) << "a change to another owner";
    ChangeToMainMap();
    // The join goes out before the question about past results, and joining is what makes the
    // instance active.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"join", "get-past-unclaimed"}));
    EXPECT_TRUE(system->activation->HasActiveFeature());
    EXPECT_FALSE(system->results->ResultsAvailable()) << "the past instance's id and no rows";

    ChangeToMainMap();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"join", "get-past-unclaimed", "get-past-unclaimed"})) << "joined already";
}

TEST_F(StarTournamentStarsTest, ANonInteractiveSynchronisationWithRowsSendsTheJoinButNoResultsRequest) {
    ST::StarTournamentResponse rows;
    rows.Entries = {ST::Entry{"x", "dx", {1, 1}}};
    // Rows for the current instance are already present, which is the case in which a
    // non-interactive run leaves out the results request.
    system->results->SetResults(rows, kInstance);
    ChangeToMainMap();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"join"}));
}

TEST_F(StarTournamentStarsTest, AnInteractiveSynchronisationAlwaysFetchesTheGroup) {
    // An interactive run adds the status request that brings the group's rows. The second run
    // below sends no join, because the player is already in, but repeats the other two requests.
    Synchronize(true);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"join", "get-past-unclaimed", "status"}));
    EXPECT_EQ(system->results->GetParticipants().size(), 5u);
    EXPECT_EQ(system->results->FeatureId(), kInstance);
    Synchronize(true);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"join", "get-past-unclaimed", "status", "get-past-unclaimed", "status"})) << "even with rows";

    // Only the status request fails here. The rows from the earlier fetch must survive it, so an
    // error does not empty a leaderboard.
    peer->Script(GameWebServicePeer::kGenericTournamentStatusPath, HttpStatus(500));
    Synchronize(true);
    EXPECT_EQ(system->results->GetParticipants().size(), 5u) << "a failed fetch leaves the rows";
}

TEST_F(StarTournamentStarsTest, AnInteractiveSynchronisationReplacesARunningOne) {
    // Gets the join out of the way, so the next run's first tournament request is the one scripted
    // to stall.
    Synchronize(false);
    // IsSynchronizing is asked of the concrete class, so the test needs the cast.
    auto* synchronizer = dynamic_cast<ST::Synchronizer*>(system->synchronizer.get());
    ASSERT_NE(synchronizer, nullptr);
    peer->Script(GameWebServicePeer::kGenericTournamentGetPastUnclaimedPath, Stall());
    int done = 0;
    auto subscription = system->synchronizer->SynchronizationDone().Subscribe([&] { ++done; });
    const std::size_t before = Paths().size();
    system->synchronizer->Synchronize(false);
    // The running synchronisation's request has reached the service and stalls there.
    FramesUntil([&] { return Paths().size() == before + 1; });
    EXPECT_TRUE(synchronizer->IsSynchronizing());
    system->synchronizer->Synchronize(false);
    // There is no event for a call that is ignored, so the test steps some frames and checks that
    // no further request arrived.
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_EQ(Paths().size(), before + 1) << "a second non-interactive call is ignored";

    // Cleared while the old request still hangs, so the interactive run gets its answers and can
    // finish ahead of the run it replaces.
    peer->ClearScript(GameWebServicePeer::kGenericTournamentGetPastUnclaimedPath);
    system->synchronizer->Synchronize(true);
    FramesUntil([&] { return done > 0; });
    peer->ReleaseStalled();
    // The subscription was made before both runs, so a count of 1 covers the replaced run as well
    // as the one that finished.
    EXPECT_EQ(done, 1) << "the replaced one raises nothing";
    EXPECT_FALSE(synchronizer->IsSynchronizing());
    EXPECT_EQ(system->results->GetParticipants().size(), 5u);
}

TEST_F(StarTournamentStarsTest, DisabledTheModuleSynchronisesNothingAndRaisesNothing) {
    config->section->FeatureEnabled = false;
    int done = 0;
    auto subscription = system->synchronizer->SynchronizationDone().Subscribe([&] { ++done; });
    system->synchronizer->Synchronize(true);
    screens->ChangeTo(std::make_shared<MainMapOwner>());
    // Nothing is expected to happen and so nothing can be waited for. The fixed number of frames
    // gives a wrongly started run time to show itself.
    for (int i = 0; i < 50; ++i) engine.Step();
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Paths().empty());
}

}  // namespace
}  // namespace startour_test
