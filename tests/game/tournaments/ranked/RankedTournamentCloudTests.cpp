// The ranked tournament's cloud, and the model over it, against the loopback game web service
// over real HTTP: the five requests, the sorted rows, the stored state, the ended event, and what a
// failing service leaves unchanged.
#include <chrono>
#include <filesystem>
#include <source_location>
#include <thread>

#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "game/tournaments/ranked/cloud/TournamentCloud.h"
#include "peers/GameWebServicePeer.h"
#include "peers/gameweb/RankedTournaments.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/api/RequestFactory.h"
#include "tests/game/tournaments/ranked/RankedFakes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/support/UniqueTestFolder.h"

namespace ranked_tournament_test {
namespace {

namespace JSON = VantrelModules::JSON;
namespace Api = VantrelModules::VantrelCloud::Api;
using peers::RankedTournamentsService;

// Turns JSON text into the array form that SetTournamentRivals takes, so the rivals and their
// users can be written above as the service would send them.
JSON::ArrayListPtr List(const std::string& json) { return JSON::MiniJSON::jsonDecode(json).asArrayList(); }

// Silver's rivals: two tied on dot 1 ("a" and "b", neither the player), one with a key that is
// no number, and one at 500 on dot 0 as the player will be.
const char* kSilverRivals = R"([
    {"userId":"u-a","deviceId":"a","scores":{"1":300}},
    {"userId":"","deviceId":"b","scores":{"1":300,"x":9}},
    {"userId":"u-c","deviceId":"c","scores":{"0":500}}])";
// Has no entry for device "b", whose userId is empty, and no externalId for "u-c". The row tests
// read the names "Cy" and "Ana" and the facebookId "ext-a" from here.
const char* kSilverUsers = R"([{"_id":"u-a","externalId":"ext-a","displayName":"Ana Long"},{"_id":"u-c","displayName":"Cy"}])";
// The service's scores and the cloud's own rows are both checked against this id, so it has to
// stay in step with the "install-1" that Compose sets.
const char* kPlayer = "device-install-1";

class RankedCloudOverPeerTest : public ::testing::Test {
public:
    // The order matters: the folder is emptied before the peer is given it, the service is
    // registered and filled before the peer starts, and Compose comes last because it reads the
    // peer's BaseUrl. Starting on port 0 lets the system pick a free port. Period 4 has 3600
    // seconds to run.
    RankedCloudOverPeerTest() {
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret, folder.string());
        service = std::make_shared<RankedTournamentsService>([this] { return serverNow.load(); });
        service->ServeOn(*peer);
        service->SetTournamentPeriod(4, kServerStart + 3600, kServerStart + 1800);
        service->SetTournamentRivals(2, List(kSilverRivals), List(kSilverUsers));
        EXPECT_GT(peer->Start(0), 0);
        Compose();
    }
    ~RankedCloudOverPeerTest() override {
        // Stopped before the folder is removed and before the members go, because the service's
        // clock callback reaches serverNow through this fixture.
        peer->Stop();
        std::filesystem::remove_all(folder);
    }
    // The time-out is counted in frames: a short one for the stalled service.
    void Compose(int timeoutSeconds = 30) {
        // Fresh fakes and a fresh factory are built over the peer that is already running. A cloud
        // gets its factory when it is made, so a test that changes the time-out calls MakeCloud or
        // Start afterwards.
        fakes = webrequest_test::CoreOverPeerFakes{};
        fakes.installId->Set("install-1");
        fakes.defaultTimeoutSeconds = timeoutSeconds;
        requestFactory = std::make_shared<Api::RequestFactory>(webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), fakes));
    }
    // The cloud shares the fixture's account, which lets a test change the device id after the
    // cloud exists. Any state left in the device's store by an earlier cloud is picked up here.
    std::shared_ptr<T::TournamentCloud> MakeCloud() { return T::TournamentCloud::Create(account, requestFactory); }

    // Frames, each giving the service's thread a moment, until `done` or about ten seconds. The
    // device's clock, which the requests' time-outs read, moves a frame's time each frame.
    void FramesUntil(const std::function<bool()>& done, std::source_location at = std::source_location::current()) {
        // `done` is asked before the first frame, so work that finishes at once costs no frame.
        // The sleeps add up to 20000 times 500 microseconds, ten real seconds, while the device's
        // clock may move 20000/60, about 333 seconds. A 30 second time-out is thus 1800 frames, at
        // least 0.9 real seconds; a 1 second one is 60 frames, at least 30 milliseconds.
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine.Step();
            world.AdvanceSeconds(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // `done` is called once more here after it has already said true, so a predicate with
        // effects, like the one in Run, must bear being repeated and still say true. A failure
        // returns from this function alone; the calling test goes on.
        ASSERT_TRUE(done()) << "waited from line " << at.line();
    }
    // The fiber is stepped by hand from the predicate, once per check, between engine frames. The
    // capture by reference holds because FramesUntil does not return before its last call of the
    // predicate.
    void Run(Fibers::Coroutine code) {
        auto fiber = std::make_shared<Fibers::Fiber>(std::move(code), Fibers::FiberBucket::Manual);
        FramesUntil([&] {
            fiber->Step();
            return fiber->IsTerminated();
        });
    }
    // Runs a request and hands back what its callback got.
    std::optional<T::TournamentCloudError> Call(const std::function<Fibers::Coroutine(T::TournamentCloudCallback)>& request) {
        // Kept apart from `error`, since an empty error means success and would look the same as a
        // callback that was never called.
        bool called = false;
        std::optional<T::TournamentCloudError> error;
        Run(request([&](const std::optional<T::TournamentCloudError>& given) {
            called = true;
            error = given;
        }));
        EXPECT_TRUE(called);
        return error;
    }
    void JoinSilver(T::TournamentCloud& cloud) {
        // An empty optional converts to false, so EXPECT_FALSE around Call reads as "no error"
        // throughout these tests.
        EXPECT_FALSE(Call([&](auto callback) { return cloud.Join(T::TournamentType::Silver, callback); }));
    }
    // Both clocks, the service's and the device's.
    void Advance(int seconds) {
        // Moved together so that the service and the device agree on whether the period is over.
        // FramesUntil moves the device's clock alone, by fractions of a second per frame.
        serverNow += seconds;
        world.AdvanceSeconds(seconds);
    }
    // Counts over the peer's whole life, not since the last call. A test that needs the requests
    // of one step takes the count before it and compares the difference.
    std::size_t Received(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : peer->Requests()) count += request.path == path;
        return count;
    }

    RankedWorld world;
    engine::Engine engine;
    // Atomic because the service reads it while answering on its own thread and the test moves it
    // in Advance.
    std::atomic<std::int64_t> serverNow{kServerStart};
    const std::filesystem::path folder = test_support::UniqueTestFolder("ranked-tournament-peer");
    std::unique_ptr<peers::GameWebServicePeer> peer;
    std::shared_ptr<RankedTournamentsService> service;
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<Api::RequestFactory> requestFactory;
    std::shared_ptr<FixedAccount> account = std::make_shared<FixedAccount>();
};

// The cases below set one of the four parts and leave the others at nullopt or false, so that one
// kind of failure is tried at a time.
peers::PeerScript Script(std::optional<int> httpStatus, std::optional<std::string> rawBody, bool stall, std::optional<int> forcedReturnCode) {
    peers::PeerScript script;
    script.httpStatus = httpStatus;
    script.rawBody = std::move(rawBody);
    script.stall = stall;
    script.forcedReturnCode = forcedReturnCode;
    return script;
}

TEST_F(RankedCloudOverPeerTest, TheStatusOfAPeriodWithoutThePlayerIsValidOpenAndNotJoined) {
    auto cloud = MakeCloud();
    EXPECT_FALSE(cloud->TournamentValid());
    // -1 stands for no state at all. After a status without the player the id is 0 instead, which
    // is how a known period that was not joined differs from knowing nothing.
    EXPECT_EQ(cloud->TournamentId(), -1);
    EXPECT_FALSE(Call([&](auto callback) { return cloud->UpdateStatus(callback); }));
    EXPECT_TRUE(cloud->TournamentValid());
    EXPECT_EQ(cloud->PeriodId(), 4);
    EXPECT_EQ(cloud->TournamentId(), 0);
    EXPECT_FALSE(cloud->TournamentJoined());
    EXPECT_TRUE(cloud->TournamentOpen());
    EXPECT_FALSE(cloud->TournamentEnded());
    EXPECT_EQ(cloud->GetJoinedRank(), T::TournamentRank::None);
    EXPECT_EQ(cloud->GetTournamentType(), T::TournamentType::Unknown);
    // Exact although frames ran: in FramesUntil the clock moves before the predicate, so no time
    // passes between the fiber's last step and this line, and the whole 3600 seconds are still
    // left.
    EXPECT_EQ((cloud->TournamentUtcEndTime() - DateTime::UtcNow()).TotalSeconds(), 3600);
    // Dot 3 has no rows, neither the player's nor a rival's, so the player is given a score of 0
    // and position 1.
    const T::TournamentScore unplayed = cloud->GetMyLeaderboardScore(3);
    EXPECT_EQ(unplayed.score, 0);
    EXPECT_EQ(unplayed.position, 1);
    EXPECT_EQ(unplayed.deviceId, kPlayer);
}

TEST_F(RankedCloudOverPeerTest, AJoinedTournamentsRowsAreSortedWithThePlayerFirstAmongEqualsAndOtherTiesByDeviceFromLastToFirst) {
    auto cloud = MakeCloud();
    JoinSilver(*cloud);
    // The id is 2 times 10,000,000 plus the period 4 of the constructor; 2 is also the number
    // under which the Silver rivals were set.
    EXPECT_EQ(cloud->TournamentId(), 20'000'004);
    EXPECT_EQ(cloud->GetJoinedRank(), T::TournamentRank::Silver);
    EXPECT_EQ(cloud->GetTournamentType(), T::TournamentType::Silver);
    EXPECT_EQ(service->TournamentOf(kPlayer), 20'000'004);

    // Subscribed after the join, so the count covers the submitted score alone.
    int updates = 0;
    auto updated = cloud->TournamentStateUpdatedEvent().Subscribe([&] { ++updates; });
    EXPECT_FALSE(Call([&](auto callback) { return cloud->SubmitScore(0, 500, callback); }));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(service->ScoreOf(kPlayer, 0), 500);

    const auto dot0 = cloud->GetSortedLeaderboardScores(0);
    // The rows are the player's new 500 and c's 500. Rivals a and b have no score on dot 0 and get
    // no row, and the tie is settled for the player.
    ASSERT_EQ(dot0.size(), 2u);
    EXPECT_EQ(dot0[0].deviceId, kPlayer) << "the player first among equal scores";
    EXPECT_EQ(dot0[1].deviceId, "c");
    EXPECT_EQ(dot0[1].displayName, "Cy");
    EXPECT_EQ(cloud->GetMyLeaderboardScore(0).position, 1);
    const auto dot1 = cloud->GetSortedLeaderboardScores(1);
    // The player has not played dot 1 and is not listed, leaving a and b at 300 each. The tie goes
    // by device id from last to first, so b comes before a, and the player's position is two rows
    // plus one.
    ASSERT_EQ(dot1.size(), 2u);
    EXPECT_EQ(dot1[0].deviceId, "b");
    EXPECT_EQ(dot1[1].deviceId, "a");
    EXPECT_EQ(dot1[1].facebookId, "ext-a");
    EXPECT_EQ(dot1[1].FirstName(), "Ana");
    EXPECT_EQ(cloud->GetMyLeaderboardScore(1).position, 3) << "behind the two rows";

    // "x" is no dot and adds nothing to b's overall 300.
    const auto overall = cloud->SortedOverallScores();
    // The three rivals and the player: 500 for the player and for c, 300 for a and for b. The
    // player leads the tie at 500 and so has position 1.
    ASSERT_EQ(overall.size(), 4u);
    for (const auto& row : overall) {
        if (row.deviceId == "b") {
            EXPECT_EQ(row.score, 300);
        }
    }
    EXPECT_EQ(cloud->GetMyOverallScore().score, 500);
    EXPECT_EQ(cloud->GetMyOverallScore().position, 1);

    // A device that is in none of the rows is placed after them.
    account->deviceId = "someone-else";
    // The row of the former id now counts as another's, so all four rows stand ahead and the
    // position is 4 + 1.
    EXPECT_EQ(cloud->GetMyOverallScore().position, 5);
}

TEST_F(RankedCloudOverPeerTest, WhileJoinedNoStatusOrJoinIsSentAndALowerScoreIsNotSubmitted) {
    auto cloud = MakeCloud();
    JoinSilver(*cloud);
    EXPECT_FALSE(Call([&](auto callback) { return cloud->SubmitScore(2, 900, callback); }));
    // Taken after the 900 has gone out, so that the final comparison covers the refused status,
    // the refused join and the lower score.
    const std::size_t before = peer->Requests().size();
    // Both calls run, in this order, before the loop body starts. The join asks for another type
    // than the one joined and still gets the same answer as the status.
    for (const auto& error : {Call([&](auto callback) { return cloud->UpdateStatus(callback); }),
                              Call([&](auto callback) { return cloud->Join(T::TournamentType::Gold, callback); })}) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->info, "User already in a tournament - unable to join another tournament until current one is cleared");
    }
    // 800 does not beat the 900 already held, so the cloud ends the call itself and hands the
    // callback no error.
    EXPECT_FALSE(Call([&](auto callback) { return cloud->SubmitScore(2, 800, callback); })) << "reported as a success";
    EXPECT_EQ(peer->Requests().size(), before) << "nothing sent";
}

TEST_F(RankedCloudOverPeerTest, AFailingServiceReachesTheCallbackAndLeavesTheState) {
    auto cloud = MakeCloud();
    JoinSilver(*cloud);
    EXPECT_FALSE(Call([&](auto callback) { return cloud->SubmitScore(0, 100, callback); }));
    // A snapshot with the join and the score of 100 in it. Every case below must leave exactly
    // this text.
    const std::string stored = ::VantrelPrefStore::GetSecuredString(std::string(T::kCloudStateKey), "");
    struct Case {
        const char* what;
        peers::PeerScript script;
        bool refusedForGood;
    };
    // The flag tells a refusal by the service itself, here a negative return code, from failures
    // after which the same score may be sent again.
    const Case cases[] = {
        {"HTTP 500", Script(500, std::nullopt, false, std::nullopt), false},
        {"a body that is not JSON", Script(std::nullopt, "not json", false, std::nullopt), false},
        {"a stall past the time-out", Script(std::nullopt, std::nullopt, true, std::nullopt), false},
        {"the service refuses", Script(std::nullopt, std::nullopt, false, -31), true},
    };
    for (const Case& c : cases) {
        // Only the stall gets a short time-out: on a loaded machine a short one can run out before
        // a prompt answer arrives, and that would read as no answer.
        Compose(c.script.stall ? 1 : 30);
        // Made again so that it uses the factory Compose has just built. It reads the join and the
        // score of 100 back from the device.
        cloud = MakeCloud();
        peer->Script(RankedTournamentsService::kSubmitPath, c.script);
        // 200 beats the stored 100, so the request really goes out; a lower score would be
        // reported as a success without asking the service.
        const auto error = Call([&](auto callback) { return cloud->SubmitScore(0, 200, callback); });
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->refusedForGood, c.refusedForGood) << c.what;
        // The new score counts once the service has taken it: after a failure neither the rows nor
        // the stored text show the 200.
        EXPECT_EQ(cloud->GetMyLeaderboardScore(0).score, 100) << c.what;
        EXPECT_EQ(::VantrelPrefStore::GetSecuredString(std::string(T::kCloudStateKey), ""), stored) << c.what;
        peer->ClearScript(RankedTournamentsService::kSubmitPath);
        peer->ReleaseStalled();
    }
}

TEST_F(RankedCloudOverPeerTest, TheStoredStateOutlivesTheCloudAndAnEndWhileClosedIsAnnouncedAtOnceThenOncePerEnd) {
    {
        // The inner scope destroys this cloud before time moves on, so what the next one knows
        // comes from the device's store.
        auto first = MakeCloud();
        JoinSilver(*first);
    }
    // One second past the 3600 that period 4 had left.
    Advance(3601);
    auto cloud = MakeCloud();
    int ended = 0;
    // Subscribed before any engine step, because the event for an end that has already passed
    // comes in the first one.
    auto subscription = cloud->TournamentEndedEvent().Subscribe([&] { ++ended; });
    EXPECT_TRUE(cloud->TournamentJoined()) << "read back from the device";
    EXPECT_TRUE(cloud->TournamentEnded());
    EXPECT_FALSE(cloud->TournamentActive());
    engine.Step();
    EXPECT_EQ(ended, 1) << "in the checker's first step";
    engine.StepFrames(180);
    EXPECT_EQ(ended, 1);

    // The result: presented once, then the end of the next period.
    int updates = 0;
    auto updated = cloud->TournamentStateUpdatedEvent().Subscribe([&] { ++updates; });
    // Once the tournament has ended, Update fetches its result. The second Update below finds the
    // result ready and sends nothing.
    Run(cloud->Update());
    EXPECT_TRUE(cloud->IsTournamentResultReady());
    EXPECT_FALSE(cloud->TournamentResultPreviouslyPresented());
    EXPECT_EQ(updates, 1);
    Run(cloud->Update());
    EXPECT_EQ(Received(RankedTournamentsService::kPresentPath), 1u) << "a ready result is not fetched again";

    cloud->Reset();
    EXPECT_FALSE(cloud->TournamentValid());
    EXPECT_EQ(::VantrelPrefStore::GetSecuredString(std::string(T::kCloudStateKey), "x"), "");
    // Period 5 has 60 seconds to run. The join right after is possible because Reset dropped the
    // old state; with it still held, the cloud would answer that the user is already in a
    // tournament.
    service->SetTournamentPeriod(5, serverNow + 60, serverNow + 30);
    EXPECT_FALSE(Call([&](auto callback) { return cloud->Join(T::TournamentType::Silver, callback); }));
    // Frames while period 5 still runs: the count stays at 1, so joining again does not repeat the
    // old end.
    engine.StepFrames(120);
    EXPECT_EQ(ended, 1);
    // 61 seconds take both clocks past the 60 second end, and this time the cloud is alive to see
    // the change.
    Advance(61);
    engine.StepFrames(120);
    EXPECT_EQ(ended, 2) << "once on the change from running to ended";
}

TEST_F(RankedCloudOverPeerTest, APresentWithNoValidEntryDropsTheStateWithoutAnEvent) {
    auto cloud = MakeCloud();
    JoinSilver(*cloud);
    Advance(3601);
    // Replaces the service's own answer on this path with a presentResult of -1 and no entry for
    // the player.
    peer->SetHandler(RankedTournamentsService::kPresentPath, [](const JSON::Hashtable&, JSON::Hashtable& answer) { answer.set("presentResult", -1); });
    int updates = 0;
    auto updated = cloud->TournamentStateUpdatedEvent().Subscribe([&] { ++updates; });
    Run(cloud->Update());
    EXPECT_FALSE(cloud->TournamentValid());
    // A result that can be used raises this event once, as the test before shows; here the state
    // goes silently.
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(::VantrelPrefStore::GetSecuredString(std::string(T::kCloudStateKey), "x"), "");
}

TEST_F(RankedCloudOverPeerTest, TheJoinedRankFollowsTheTypesIdRangesWhateverTheIdsLength) {
    struct Case {
        std::int64_t id;
        T::TournamentRank rank;
    };
    // The ids lie at and between the bounds on purpose. 5,000,000 has seven digits and is still
    // Bronze, and 100,000,000 begins with a 1 like a Bronze id but is Gold, so the rank cannot be
    // read off the first digit.
    for (const Case& c : {Case{5'000'000, T::TournamentRank::Bronze}, Case{19'999'999, T::TournamentRank::Bronze},
                          Case{21'000'042, T::TournamentRank::Silver}, Case{100'000'000, T::TournamentRank::Gold}}) {
        T::TournamentState state;
        state.PeriodId = 3;
        state.TournamentId = c.id;
        state.EndsInSeconds = 100;
        state.UtcReceived = DateTime::UtcNow().Ticks();
        // Written straight to the device's store; the cloud made next reads it, and no request is
        // needed.
        T::TournamentCloud::SetPersistedState(state);
        auto cloud = MakeCloud();
        EXPECT_EQ(cloud->GetJoinedRank(), c.rank) << c.id;
        // Compared as numbers, which holds as long as the two enums give the same value to the
        // same name.
        EXPECT_EQ(static_cast<int>(cloud->GetTournamentType()), static_cast<int>(c.rank)) << c.id;
    }
    T::TournamentState notValid;
    // The id alone would be in the Gold range. PeriodId is left at its default, and that makes the
    // whole state count as none.
    notValid.TournamentId = 30'000'001;
    T::TournamentCloud::SetPersistedState(notValid);
    EXPECT_EQ(MakeCloud()->GetTournamentType(), T::TournamentType::Unknown) << "period 0 is no state";
}

// ---- The model over the cloud over the service -----------------------------------------------------

class TournamentOverPeerTest : public RankedCloudOverPeerTest {
public:
    // The base constructor has already started the peer and run Compose. The config is filled
    // before Start builds the model over it. The first prize band pays 400 coins for first place,
    // which the period test expects.
    TournamentOverPeerTest() {
        config->section->LevelNrRequiredForTournament = 3;
        config->section->LifeRegenerationMaxCount = 5;
        T::TournamentRankConfig silver;
        silver.Identifier = "Silver";
        silver.Prizes = {Band(1, 1, {Items("Coin", 400)}), Band(2, 0, {Items("Coin", 50)})};
        config->section->Ranks = {silver};
        Start();
    }
    // A start of the game: the cloud and the model made again over what the device stored.
    void Start() {
        // The old model goes before the cloud it works on. Both `cloud` and `parts.cloud` are then
        // replaced, so that Services() hands the new model the same cloud the tests look at.
        tournament.reset();
        cloud = MakeCloud();
        parts.cloud = cloud;
        tournament = std::make_unique<T::Tournament>(parts.Services());
    }
    std::optional<bool> StartFlow() {
        // Stays empty if the flow never reports, so a comparison with true or false fails in that
        // case too.
        std::optional<bool> result;
        Run(tournament->StartFlow(flows, [&](bool ok) { result = ok; }));
        return result;
    }
    // Stores the score on the device without sending it. The next StartFlow or
    // UpdateStatusOrShowDialog tries to submit it.
    void WinDot(int dot, int score) {
        Vantrel::LocalScore won;
        won.Leaderboard = dot;
        won.Score = score;
        tournament->SetPersistedUnsubmittedScore(won);
    }

    TournamentParts parts;
    // These refer into `parts`, which has to be declared before them; assigning through one
    // changes what the next Start gives the model.
    std::shared_ptr<SettableTournamentConfig>& config = parts.config;
    std::shared_ptr<economy::InMemoryInventory>& inventory = parts.inventory;
    std::shared_ptr<ScriptedDialogs>& dialogs = parts.dialogs;
    std::shared_ptr<board::GameEventBus>& events = parts.events;
    std::shared_ptr<RecordingFlowProvider> flows = std::make_shared<RecordingFlowProvider>();
    std::shared_ptr<T::TournamentCloud> cloud;
    // Declared last and so destroyed first, while the cloud and the parts it was built over still
    // exist.
    std::unique_ptr<T::Tournament> tournament;
};

TEST_F(TournamentOverPeerTest, APeriodFromTheJoinThroughTheSubmittedScoresToThePrize) {
    inventory->Add(economy::InventoryItem("TicketSilver"), 1);
    std::optional<bool> joined;
    // Plays the player's choice on the join step of the flow. It spends the one Silver ticket
    // added above, hence the 0 tickets below.
    flows->join = [&]() -> Fibers::Coroutine {
        co_yield tournament->TryJoin(T::TournamentRank::Silver, {}, [&](bool ok) { joined = ok; });
    };
    EXPECT_EQ(StartFlow(), true);
    EXPECT_EQ(Received(RankedTournamentsService::kStatusPath), 1u) << "the status said not joined";
    EXPECT_EQ(joined, true);
    EXPECT_EQ(tournament->SilverTickets(), 0);
    EXPECT_EQ(tournament->GetCurrentRank(), T::TournamentRank::Silver);

    // A won dot's score goes at the next start of the flow; one that does not beat it stays home.
    WinDot(0, 700);
    EXPECT_EQ(StartFlow(), true);
    EXPECT_EQ(service->ScoreOf(kPlayer, 0), 700);
    EXPECT_FALSE(tournament->PersistedUnsubmittedScore());
    WinDot(0, 650);
    EXPECT_EQ(StartFlow(), true);
    // The 700 went out and the 650 did not, yet both flows succeeded: a score that cannot improve
    // the result does not hold the flow up.
    EXPECT_EQ(Received(RankedTournamentsService::kSubmitPath), 1u);
    EXPECT_EQ(service->ScoreOf(kPlayer, 0), 700);
    EXPECT_EQ(tournament->GetHighestUnlockedLevel(), 1);

    // Past the end, with the service on to the next period, a new start of the game: the ended
    // event once, the prize of first place, and the next period's status.
    Advance(3601);
    // Set before Start, so that the restarted game finds its own tournament over and the service
    // already on period 5, which has 7200 seconds left.
    service->SetTournamentPeriod(5, serverNow + 7200, serverNow + 3600);
    Start();
    int ended = 0;
    auto subscription = cloud->TournamentEndedEvent().Subscribe([&] { ++ended; });
    std::vector<int> claimed;
    auto emitted = events->Subscribe([&](const board::GameEvent& event) {
        if (event.type == board::GameEventType::TournamentEnded) claimed.push_back(event.value);
    });
    engine.StepFrames(3);
    EXPECT_EQ(ended, 1);
    // Without a choice here the flow still shows the join step but nobody joins, so it reports
    // false. The list is cleared of what the earlier flows showed.
    flows->join = nullptr;
    flows->shown.clear();
    EXPECT_EQ(StartFlow(), false) << "not joined again";
    EXPECT_EQ(flows->shown, (std::vector<std::string>{"ended", "reward of 1", "join"}));
    // The player's 700 beats c's 500 and the 300 of a and b, so the place is 1 and the prize is
    // that of the first band.
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 400);
    EXPECT_EQ(claimed, std::vector<int>{2});
    EXPECT_FALSE(cloud->TournamentJoined());
    EXPECT_EQ(cloud->PeriodId(), 5);
    EXPECT_EQ(Received(RankedTournamentsService::kPresentPath), 1u);
    engine.StepFrames(120);
    EXPECT_EQ(ended, 1);
}

TEST_F(TournamentOverPeerTest, AFailingServiceKeepsTheStateTheTicketsAndTheStoredScore) {
    inventory->Add(economy::InventoryItem("TicketSilver"), 2);
    std::optional<bool> joined;
    Run(tournament->TryJoin(T::TournamentRank::Silver, {}, [&](bool ok) { joined = ok; }));
    ASSERT_EQ(joined, true);
    // Stored before the model is made again below, so the score has to come back from the device
    // along with the joined state.
    WinDot(1, 300);
    const std::string stored = ::VantrelPrefStore::GetSecuredString(std::string(T::kCloudStateKey), "");
    // Long enough for a loaded machine to answer, short enough for the stalled answer to time out.
    Compose(10);
    Start();
    for (const peers::PeerScript& script : {Script(500, std::nullopt, false, std::nullopt), Script(std::nullopt, "not json", false, std::nullopt),
                                            Script(std::nullopt, std::nullopt, true, std::nullopt)}) {
        peer->Script(RankedTournamentsService::kSubmitPath, script);
        // One answer per round, and the second button ends the refresh, so one failed submit gives
        // a refresh of false. The single ticket left is what remains of two after the join.
        dialogs->buttons = {1};
        std::optional<bool> refreshed;
        Run(tournament->UpdateStatusOrShowDialog([&](bool ok) { refreshed = ok; }));
        EXPECT_EQ(refreshed, false);
        EXPECT_EQ(tournament->SilverTickets(), 1);
        // Asserted before the next line reads through it. The 300 must survive all three failures
        // so that a later refresh can send it.
        ASSERT_TRUE(tournament->PersistedUnsubmittedScore());
        EXPECT_EQ(tournament->PersistedUnsubmittedScore()->Score, 300);
        EXPECT_EQ(::VantrelPrefStore::GetSecuredString(std::string(T::kCloudStateKey), ""), stored);
        peer->ClearScript(RankedTournamentsService::kSubmitPath);
        peer->ReleaseStalled();
    }
    // Refused for good: dropped, and the refresh goes through.
    peer->Script(RankedTournamentsService::kSubmitPath, Script(std::nullopt, std::nullopt, false, -31));
    // Drops the boxes of the failed rounds, so that an empty list below speaks for this flow
    // alone.
    dialogs->boxes.clear();
    EXPECT_EQ(StartFlow(), true);
    EXPECT_TRUE(dialogs->boxes.empty());
    // Keeping a score the service will not take would block every later refresh, so it is removed
    // although it was not submitted.
    EXPECT_FALSE(tournament->PersistedUnsubmittedScore());
}

// A new player's refresh asks the service's status, and a join asks to join: a service answering
// 500 or something that is not JSON on either path shows the data-error box ("Try again" asks
// again, "Quit" ends the refresh) or the join's own box, and keeps the tickets and the stored state.
TEST_F(TournamentOverPeerTest, AStatusOrAJoinAnswered500OrNotJsonAsksAgainOrLeavesAndKeepsTheTicketsAndTheState) {
    inventory->Add(economy::InventoryItem("TicketSilver"), 2);
    // Taken before anything is joined; neither the failed statuses nor the failed joins may write
    // over it.
    const std::string stored = ::VantrelPrefStore::GetSecuredString(std::string(T::kCloudStateKey), "");
    const struct {
        const char* what;
        peers::PeerScript script;
    } cases[] = {
        {"500", Script(500, std::nullopt, false, std::nullopt)},
        {"not JSON", Script(std::nullopt, "<html>down</html>", false, std::nullopt)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer->Script(RankedTournamentsService::kStatusPath, c.script);
        dialogs->boxes.clear();
        dialogs->buttons = {0, 1};  // "Try again", then "Quit"
        // The count runs over both cases, so each round measures from its own start: the first
        // request and the one after "Try again" make 2.
        const std::size_t asked = Received(RankedTournamentsService::kStatusPath);
        std::optional<bool> refreshed;
        Run(tournament->UpdateStatusOrShowDialog([&](bool ok) { refreshed = ok; }));
        EXPECT_EQ(refreshed, false);
        ASSERT_EQ(dialogs->boxes.size(), 2u);
        EXPECT_EQ(dialogs->boxes[0].message.value_or(""), "Could not get tournament data. Try again or come back later");
        EXPECT_EQ(dialogs->boxes[0].button0.value_or(""), "Try again");
        EXPECT_EQ(dialogs->boxes[0].button1.value_or(""), "Quit");
        EXPECT_EQ(Received(RankedTournamentsService::kStatusPath), asked + 2) << "Try again asked once more";
        EXPECT_FALSE(cloud->TournamentValid());
        // The status path answers normally again before the join path is made to fail, so the
        // join's box can be told from the data-error box.
        peer->ClearScript(RankedTournamentsService::kStatusPath);

        peer->Script(RankedTournamentsService::kJoinPath, c.script);
        dialogs->boxes.clear();
        std::optional<bool> joined;
        Run(tournament->TryJoin(T::TournamentRank::Silver, {}, [&](bool ok) { joined = ok; }));
        EXPECT_EQ(joined, false);
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_EQ(dialogs->boxes[0].title.value_or(""), "[Unable to join]");
        EXPECT_FALSE(cloud->TournamentJoined());
        EXPECT_EQ(tournament->SilverTickets(), 2) << "no ticket spent on a join the service did not take";
        EXPECT_EQ(::VantrelPrefStore::GetSecuredString(std::string(T::kCloudStateKey), ""), stored);
        peer->ClearScript(RankedTournamentsService::kJoinPath);
    }
    // The service back: the same player joins with one ticket.
    std::optional<bool> joined;
    // Both scripts are cleared by now, so this join reaches the service's own answer, and the
    // tickets go from 2 to 1.
    Run(tournament->TryJoin(T::TournamentRank::Silver, {}, [&](bool ok) { joined = ok; }));
    EXPECT_EQ(joined, true);
    EXPECT_EQ(tournament->SilverTickets(), 1);
}

}  // namespace
}  // namespace ranked_tournament_test
