// The per-level leaderboards' costs on a long map: a new best stored (both maps encoded and
// signed, beside signing the same texts alone) and their start-up decoding, at 1,000 and 5,000
// levels; and 1,000 unsent bests drained against the loopback game web service over real HTTP.
// Goal: a save well under a frame (16 ms) at 1,000 levels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/leaderboards/scores/Leaderboards.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/leaderboards/LeaderboardsFakes.h"
#include "tests/peers/CoreOverPeer.h"

namespace {

using namespace leaderboards_test;
using VantrelModules::PuzzleCloud::Leaderboards;
namespace Api = VantrelModules::VantrelCloud::Api;

// An engine with signed preferences and the web records, and a player whose answers never come
// (the submission loop started by a new best waits, so only the store is timed).
struct Fixture {
    Fixture() {
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string(webrequest_test::kSharedSecret); });
        JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(registry.Get());
        runner->hold = true;
    }
    ~Fixture() {
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
        JsonSerializer::Reset();
    }
    // `levels` local bests, each level's cached list of the player and three rivals.
    void Fill(int levels) {
        std::map<int, Vantrel::LocalScore> local;
        std::map<int, Leaderboards::CloudScores> cached;
        for (int level = 0; level < levels; ++level) {
            Vantrel::LocalScore score;
            score.Leaderboard = level;
            score.Score = 10000 + level;
            score.SubmittedToCloud = true;
            local[level] = score;
            for (const char* user : {"rival-a", "me", "rival-b", "rival-c"}) cached[level].push_back(Score(user, 9000 + level, level));
        }
        localText = Leaderboards::EncodeLocalScores(local);
        cachedText = Leaderboards::EncodeCloudScores(cached);
        VantrelPrefStore::SetSecuredString(Leaderboards::kLocalScoresKey, localText);
        VantrelPrefStore::SetSecuredString(Leaderboards::kCachedCloudScoresKey, cachedText);
    }
    std::shared_ptr<Leaderboards> Make() { return std::make_shared<Leaderboards>(account, std::make_shared<Api::RequestFactory>(runner)); }

    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>("me");
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
    std::string localText;
    std::string cachedText;
};

void BM_SubmitScore(benchmark::State& state) {
    Fixture fixture;
    const int levels = static_cast<int>(state.range(0));
    fixture.Fill(levels);
    auto boards = fixture.Make();
    int next = 100000;
    for (auto _ : state) {
        boards->SubmitScore(++next, levels / 2);
        state.PauseTiming();
        fixture.engine.Step();  // the loops that ended at once leave the pool
        state.ResumeTiming();
    }
    state.counters["kB stored"] = static_cast<double>(fixture.localText.size() + fixture.cachedText.size()) / 1000.0;
}
BENCHMARK(BM_SubmitScore)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The floor: signing and storing the two texts of the same size, without encoding them.
void BM_FloorSignBothTexts(benchmark::State& state) {
    Fixture fixture;
    fixture.Fill(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        VantrelPrefStore::SetSecuredString(Leaderboards::kLocalScoresKey, fixture.localText);
        VantrelPrefStore::SetSecuredString(Leaderboards::kCachedCloudScoresKey, fixture.cachedText);
    }
}
BENCHMARK(BM_FloorSignBothTexts)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_StartUpDecoding(benchmark::State& state) {
    Fixture fixture;
    fixture.Fill(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fixture.Make());
}
BENCHMARK(BM_StartUpDecoding)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// 1,000 bests made signed out, sent one request at a time once the player signs in.
void BM_Drain1000UnsentBestsAgainstThePeer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fixture fixture;
        fixture.engine.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        peers::GameWebServicePeer peer(webrequest_test::kSharedSecret);
        peer.ServeLeaderboards();
        peer.IssueAuthSecret("me", "secret-me");
        peer.Start(0);
        webrequest_test::CoreOverPeerFakes fakes;
        auto user = std::make_shared<SignedInUser>();
        fakes.repository->Register(user);
        fakes.contextDecorator->Register(user);
        fixture.account->cloudId.clear();
        auto boards = std::make_shared<Leaderboards>(fixture.account,
                                                     std::make_shared<Api::RequestFactory>(webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes)));
        for (int level = 0; level < 1000; ++level) boards->SubmitScore(100 + level, level);
        state.ResumeTiming();
        fixture.account->SwitchTo("me");
        const auto allSent = [&] {
            for (const auto& [level, score] : boards->LocalScores())
                if (!score.SubmittedToCloud) return false;
            return true;
        };
        while (!allSent()) {
            fixture.engine.Step();
            std::this_thread::yield();
        }
        state.PauseTiming();
        peer.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Drain1000UnsentBestsAgainstThePeer)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
