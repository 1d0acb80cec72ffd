// The leaderboards against the loopback game web service over real HTTP: rivals seeded on a level,
// a best submitted and the level's list fetched; a service that fails for a while, after which the
// kept best arrives once; and the service's bests kept in its folder for a second run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <thread>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "game/leaderboards/scores/Leaderboards.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/leaderboards/LeaderboardsFakes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/support/UniqueTestFolder.h"

namespace {

using namespace leaderboards_test;
using peers::GameWebServicePeer;
using VantrelModules::PuzzleCloud::Leaderboards;
namespace Api = VantrelModules::VantrelCloud::Api;

JSON::ArrayListPtr ThreeRivalsOnLevelIndex1() {
    return JSON::MiniJsonExtensions::arrayListFromJson(R"([{"userId":"ana","leaderboard":1,"score":900},
        {"userId":"bo","leaderboard":1,"score":600},{"userId":"cy","leaderboard":1,"score":600},{"userId":"di","leaderboard":2,"score":50}])");
}

class LeaderboardsOverPeerTest : public ::testing::Test {
protected:
    LeaderboardsOverPeerTest() {
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string(webrequest_test::kSharedSecret); });
        JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(registry.Get());
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~LeaderboardsOverPeerTest() override {
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
        JsonSerializer::Reset();
        std::filesystem::remove_all(folder);
    }

    std::unique_ptr<GameWebServicePeer> StartPeer() {
        auto peer = std::make_unique<GameWebServicePeer>(webrequest_test::kSharedSecret, folder.string());
        peer->ServeLeaderboards();
        peer->IssueAuthSecret("me", "secret-me");
        EXPECT_GT(peer->Start(0), 0);
        return peer;
    }
    // The time-out counts the engine's frames, which run ahead of the service's thread on a loaded
    // machine; a submission timed out is not sent again before the next trigger, so the default
    // leaves the thread a minute of frames.
    std::shared_ptr<Leaderboards> Connect(const GameWebServicePeer& peer, int timeoutSeconds = 60) {
        fakes = webrequest_test::CoreOverPeerFakes{};
        fakes.defaultTimeoutSeconds = timeoutSeconds;
        fakes.repository->Register(user);
        fakes.contextDecorator->Register(user);
        return std::make_shared<Leaderboards>(account, std::make_shared<Api::RequestFactory>(webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes)));
    }
    // Frames, each giving the service's thread a moment, until `done` or about ten seconds.
    void FramesUntil(const std::function<bool()>& done, std::source_location at = std::source_location::current()) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(done()) << "waited from line " << at.line();
    }
    void Run(Fibers::Coroutine code) {
        auto fiber = std::make_shared<Fibers::Fiber>(std::move(code), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 20000 && !fiber->IsTerminated(); ++i) {
            // The frames step the submissions that may hold the request queue.
            engine.Step();
            fiber->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(fiber->IsTerminated());
    }
    static std::size_t Received(const GameWebServicePeer& peer, const std::string& path, int leaderboard) {
        std::size_t count = 0;
        for (const auto& request : peer.Requests()) {
            if (request.path != path) continue;
            const auto body = JSON::MiniJsonExtensions::hashtableFromJson(request.body);
            const auto score = body ? body->getHashtable("score") : nullptr;
            if (score && score->getInt("leaderboard") == leaderboard) ++count;
        }
        return count;
    }
    bool Submitted(const std::shared_ptr<Leaderboards>& boards, int leaderboard) {
        const auto& local = boards->LocalScores();
        const auto found = local.find(leaderboard);
        return found != local.end() && found->second.SubmittedToCloud;
    }

    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    const std::filesystem::path folder = test_support::UniqueTestFolder("leaderboards-peer");
    std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>("me");
    std::shared_ptr<SignedInUser> user = std::make_shared<SignedInUser>();
    webrequest_test::CoreOverPeerFakes fakes;
};

TEST_F(LeaderboardsOverPeerTest, ABestIsSubmittedOnceAndTheFetchedListPlacesThePlayerAmongTheRivals) {
    auto peer = StartPeer();
    peer->SetLeaderboardRivals(ThreeRivalsOnLevelIndex1());
    auto boards = Connect(*peer);
    boards->SubmitScore(700, 1);
    FramesUntil([&] { return Submitted(boards, 1); });
    EXPECT_EQ(Received(*peer, GameWebServicePeer::kLeaderboardsSubmitPath, 1), 1u);
    EXPECT_EQ(peer->LeaderboardBest("me", 1), 700);

    Run(boards->UpdateCachedCloudScoresCr(1));
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& score : boards->GetCachedCloudScores(1)) rows.emplace_back(score.UserId.value_or("?"), score.Score);
    // Highest first, equal scores by user id; the rival of another level is not there.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{"ana", 900}, {"me", 700}, {"bo", 600}, {"cy", 600}}));
    EXPECT_EQ(boards->GetPlacement(1), 2);
    EXPECT_TRUE(boards->FetchedThisRun(1));
    EXPECT_FALSE(boards->FetchedThisRun(0)) << "only the leaderboard asked for";
    std::size_t fetches = 0;
    for (const auto& request : peer->Requests()) fetches += request.path == GameWebServicePeer::kLeaderboardsGetPath;
    EXPECT_EQ(fetches, 1u);
    EXPECT_EQ(Received(*peer, GameWebServicePeer::kLeaderboardsSubmitPath, 1), 1u);
}

TEST_F(LeaderboardsOverPeerTest, TheServiceKeepsTheBestAndAnswersItForALowerScore) {
    auto peer = StartPeer();
    auto boards = Connect(*peer);
    boards->SubmitScore(700, 3);
    FramesUntil([&] { return Submitted(boards, 3); });
    // Another device of the player sends a lower score: the service answers the kept best.
    VantrelPrefStore::ResetForNewRun();
    engine.prefs().DeleteAll();
    auto other = Connect(*peer);
    other->SubmitScore(200, 3);
    FramesUntil([&] { return Submitted(other, 3); });
    EXPECT_EQ(peer->LeaderboardBest("me", 3), 700);
}

TEST_F(LeaderboardsOverPeerTest, AFailingServiceEndsTheLevelWithTheBestKeptAndItArrivesOnceTheServiceAnswers) {
    auto peer = StartPeer();
    auto boards = Connect(*peer);
    peers::PeerScript serverError;
    serverError.httpStatus = 500;
    peers::PeerScript notJson;
    notJson.rawBody = "<html>busy</html>";
    for (const peers::PeerScript& script : {serverError, notJson}) {
        peer->Script(GameWebServicePeer::kLeaderboardsSubmitPath, script);
        peer->Script(GameWebServicePeer::kLeaderboardsGetPath, script);
        const std::size_t before = peer->Requests().size();
        boards->SubmitScore(800 + static_cast<int>(before), 6);
        FramesUntil([&] { return peer->Requests().size() == before + 1; });
        Run(boards->UpdateCachedCloudScoresCr(6));
        for (int i = 0; i < 50; ++i) engine.Step();
        EXPECT_FALSE(Submitted(boards, 6));
        // The cache shows the player's own best as it will stand, and is told apart from a fetched list.
        ASSERT_EQ(boards->GetCachedCloudScores(6).size(), 1u);
        EXPECT_FALSE(boards->FetchedThisRun(6));
    }
    EXPECT_EQ(peer->LeaderboardBest("me", 6), std::nullopt);
    const int kept = boards->LocalScores().at(6).Score;

    peer->ClearScript(GameWebServicePeer::kLeaderboardsSubmitPath);
    peer->ClearScript(GameWebServicePeer::kLeaderboardsGetPath);
    boards->SubmitScore(100, 9);  // the next trigger
    FramesUntil([&] { return Submitted(boards, 6) && Submitted(boards, 9); });
    EXPECT_EQ(peer->LeaderboardBest("me", 6), kept);
    EXPECT_EQ(Received(*peer, GameWebServicePeer::kLeaderboardsSubmitPath, 6), 3u);  // two refused, one taken
    for (int i = 0; i < 50; ++i) engine.Step();
    EXPECT_EQ(Received(*peer, GameWebServicePeer::kLeaderboardsSubmitPath, 6), 3u);
}

TEST_F(LeaderboardsOverPeerTest, AStallPastTheTimeOutKeepsTheBestAndTheCachedListForTheNextTrigger) {
    auto peer = StartPeer();
    peer->SetLeaderboardRivals(ThreeRivalsOnLevelIndex1());
    auto boards = Connect(*peer, 1);
    boards->SubmitScore(500, 1);
    // The short time-out holds here too: on a loaded machine the first submission may run past it,
    // and the best then waits for another trigger.
    for (int trigger = 0; trigger < 5 && !Submitted(boards, 1); ++trigger) {
        for (int i = 0; i < 6000 && !Submitted(boards, 1); ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (!Submitted(boards, 1)) Run(boards->SubmitLocalScoresCr());
    }
    ASSERT_TRUE(Submitted(boards, 1));
    Run(boards->UpdateCachedCloudScoresCr(1));
    ASSERT_EQ(boards->GetCachedCloudScores(1).size(), 4u);
    const std::size_t submissions = Received(*peer, GameWebServicePeer::kLeaderboardsSubmitPath, 1);

    peers::PeerScript stall;
    stall.stall = true;
    peer->Script(GameWebServicePeer::kLeaderboardsSubmitPath, stall);
    peer->Script(GameWebServicePeer::kLeaderboardsGetPath, stall);
    boards->SubmitScore(950, 1);
    Run(boards->UpdateCachedCloudScoresCr(1));  // ends once the time-out gives up on it
    FramesUntil([&] { return Received(*peer, GameWebServicePeer::kLeaderboardsSubmitPath, 1) > submissions; });
    for (int i = 0; i < 2000 && peer->LeaderboardBest("me", 1) == 500 && !boards->LocalScores().at(1).SubmittedToCloud; ++i) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Submitted(boards, 1));
    EXPECT_EQ(boards->GetCachedCloudScores(1).size(), 4u);
    EXPECT_EQ(boards->GetPlacement(1), 1);  // the unsent best shown at the top

    peer->ClearScript(GameWebServicePeer::kLeaderboardsSubmitPath);
    peer->ClearScript(GameWebServicePeer::kLeaderboardsGetPath);
    peer->ReleaseStalled();
    boards->SubmitScore(100, 2);
    // The short time-out still holds: on a loaded machine (the peer syncs its state to disk under
    // its lock) a request may run past it, and the bests then wait for another trigger.
    const auto bothSent = [&] { return Submitted(boards, 1) && Submitted(boards, 2); };
    for (int trigger = 0; trigger < 5 && !bothSent(); ++trigger) {
        for (int i = 0; i < 6000 && !bothSent(); ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (!bothSent()) Run(boards->SubmitLocalScoresCr());
    }
    EXPECT_TRUE(bothSent());
    EXPECT_EQ(peer->LeaderboardBest("me", 1), 950);
}

TEST_F(LeaderboardsOverPeerTest, ASecondRunOverTheServicesFolderSeesTheFirstRunsBests) {
    {
        auto peer = StartPeer();
        peer->SetLeaderboardRivals(ThreeRivalsOnLevelIndex1());
        auto boards = Connect(*peer);
        boards->SubmitScore(650, 1);
        FramesUntil([&] { return Submitted(boards, 1); });
    }
    auto peer = StartPeer();
    EXPECT_EQ(peer->LeaderboardBest("me", 1), 650);
    VantrelPrefStore::ResetForNewRun();
    engine.prefs().DeleteAll();
    auto boards = Connect(*peer);
    Run(boards->UpdateCachedCloudScoresCr(1));
    EXPECT_EQ(boards->GetCachedCloudScores(1).size(), 4u);
    EXPECT_EQ(boards->GetBestScore(1), 650);
}

}  // namespace
