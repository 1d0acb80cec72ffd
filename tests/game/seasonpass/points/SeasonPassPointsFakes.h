// The season points' test world: levels whose facts a test sets (human number = the proxy's
// index), a game that only reports shots, attempts played through stand-in play flows, and the
// level attempts over a plain "ma" object.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"

namespace seasonpoints_test {

namespace SP = VantrelModules::SeasonPass;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// The braces matter: they make a vector holding the one index, while parentheses would make a
// vector of that many zeros.
inline levels::LevelProxy Level(int humanNumber, const std::string& map = "Main") {
    return levels::LevelProxy(levels::MapIdentifier(map), std::vector<int>{humanNumber});
}

// The facts are put together anew at each Read, so a test can change the public sets in the middle
// of a run and the next read sees it.
class FakeLevels final : public SP::ILevelReader {
public:
    SP::LevelFacts Read(const levels::LevelProxy& level) override {
        SP::LevelFacts facts;
        facts.mapType = level.MapId().ToString();
        facts.humanNumber = level.Index();
        facts.completed = completed.contains(Key(level));
        facts.endless = endless.contains(Key(level));
        // A level without an entry keeps the default difficulty of LevelFacts, so tests list only
        // the exceptions.
        if (const auto found = difficulty.find(Key(level)); found != difficulty.end()) facts.difficulty = found->second;
        return facts;
    }
    // Number and map identify a level together: level 3 of Main and level 3 of Tournament are
    // separate entries.
    static std::pair<std::string, int> Key(const levels::LevelProxy& level) { return {level.MapId().ToString(), level.Index()}; }
    std::set<std::pair<std::string, int>> completed, endless;
    std::map<std::pair<std::string, int>, levels::LevelDifficulty> difficulty;
};

// Only MovesUsed is real: a test fires it for each shot.
class ShotsOnlyGame final : public lp::IPlayLevel {
public:
    engine::EventView<std::int32_t> MovesUsed() override { return movesUsed; }
    lp::LevelInformation GetLevelInformation() override { return {}; }
    void Initialize(const levels::LevelProxy&, std::shared_ptr<lp::IPlayFlowContext>) override {}
    void CreateViews(std::shared_ptr<lp::ILevelStartInfo>) override {}
    void DestroyViews() override {}
    lp::LevelAttemptInfo StartAttempt() override { return {}; }
    Fibers::Coroutine PlayUntilImmediateEndState(Fibers::EnumeratorResult<lp::LevelEndResult>) override { return {}; }
    std::shared_ptr<lp::ILevelSessionStats> ConcludeAttemptAndGetStats() override { return nullptr; }
    std::shared_ptr<lp::ILevelSessionStats> GetStats() override { return nullptr; }
    Fibers::Coroutine RunContinueFlow(Fibers::EnumeratorResult<lp::KeepPlayingResult>) override { return {}; }
    Fibers::Coroutine ShowOutOfLivesView(Fibers::EnumeratorResult<bool>) override { return {}; }
    std::shared_ptr<lp::ILevelStartInfo> CreateLevelStartInfo() override { return nullptr; }
    std::vector<lp::BoosterInfo> GetBoosterInfo() override { return {}; }
    // The event is public so that a test can raise it directly: movesUsed(2) reports the second
    // shot to whoever subscribed through MovesUsed().
    engine::Event<std::int32_t> movesUsed;
};

// One flag decides the outcome: completed drives the end state, Completed() and DidPlayAndFail(),
// so these cannot contradict each other. Until it is set, the attempt reads as failed.
class PlainAttempt final : public lp::ILevelAttempt {
public:
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    std::shared_ptr<lp::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return game; }
    bool WasCompletedBefore() const override { return false; }
    lp::LevelEndState FinalEndState() const override { return completed ? lp::LevelEndState::Completed : lp::LevelEndState::Failed; }
    double SecondsPlayed() const override { return 0; }
    std::shared_ptr<lp::ILevelSessionStats> Stats() const override { return nullptr; }
    bool Completed() const override { return completed; }
    // This holds for replays too, and WasCompletedBefore() is always false. A test of a replay
    // must therefore mark the level as completed in FakeLevels; the attempt will not tell.
    bool WasCompletedForTheFirstTime() const override { return completed; }
    bool DidPlayAndFail() const override { return !completed; }
    std::int32_t LevelSeed() const override { return 0; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }

    levels::LevelProxy proxy;
    std::shared_ptr<ShotsOnlyGame> game = std::make_shared<ShotsOnlyGame>();
    bool completed = false;
};

// Callers name the argument type, as in RunHooks<lp::AttemptPtr>, so that a pointer to
// PlainAttempt converts to the type the list expects. Deduction alone would find two different
// types and fail.
template <class... Args>
void RunHooks(screens::HookList<Args...>& hooks, Args... args) {
    // Hooks run in list order, and whatever they return is dropped.
    for (const auto& entry : hooks) (void)(*entry.function)(args...);
}

// Get() hands out the same object every time. What the code under test writes is therefore visible
// to the test at once, without a save and a load.
class StateGetter final : public Vantrel::IUserSettingsGetter<SP::LevelAttemptsState> {
public:
    std::shared_ptr<SP::LevelAttemptsState> Get() override { return state; }
    std::shared_ptr<SP::LevelAttemptsState> GetFriend(const VantrelModules::VantrelCloud::Api::CloudUser&) override { return nullptr; }
    std::shared_ptr<SP::LevelAttemptsState> state = std::make_shared<SP::LevelAttemptsState>();
};

// The guid is public and may be changed between plays, which is how a test starts a new instance
// of the map.
class FixedGuid final : public SP::IMapEntityDataProvider {
public:
    // The parameters carry the members' names. In the initialiser list the name inside the
    // parentheses is the parameter, so it is the parameter that gets moved from.
    FixedGuid(std::string type, bool storeCompleted, std::optional<std::string> guid)
        : type(std::move(type)), storeCompleted(storeCompleted), guid(std::move(guid)) {}
    std::string MapType() override { return type; }
    bool ShouldStoreAlreadyCompletedLevels() override { return storeCompleted; }
    std::optional<std::string> GetCurrentGUID() override { return guid; }
    std::string type;
    bool storeCompleted;
    std::optional<std::string> guid;
};

// The level attempts as the game builds them, with one-life challenge and tournament providers
// and the endless challenge excluded. Play() goes through a flow: the level starts, the shots
// are fired, the attempt ends, and a won level is then saved as completed.
class AttemptsWorld {
public:
    // No provider is registered for Main, so its records are found under the guid "no_instances".
    // The registrations run after all members, attempts included, have been built.
    AttemptsWorld() {
        providers->RegisterDataProvider(oneLife);
        providers->RegisterDataProvider(tournament);
        excluded->RegisterMapTypeAsExcluded("EndlessChallenge");
    }

    std::shared_ptr<flow_fakes::HookOnlyFlow> Open(const levels::LevelProxy& level) { return flows.NewFlow(level); }

    std::shared_ptr<PlainAttempt> Start(const std::shared_ptr<flow_fakes::HookOnlyFlow>& flow) {
        auto attempt = std::make_shared<PlainAttempt>();
        // The proxy must be set before the hooks run, because a hook may ask the attempt for its
        // level.
        attempt->proxy = flow->proxy;
        RunHooks<lp::AttemptPtr>(flow->levelStarted, attempt);
        return attempt;
    }

    // The order matters. The result is set first so that the hooks see it, and the level is marked
    // completed last. Marked earlier, a first win would look like a replay to the hooks and earn
    // nothing.
    void End(const std::shared_ptr<flow_fakes::HookOnlyFlow>& flow, const std::shared_ptr<PlainAttempt>& attempt, bool won) {
        attempt->completed = won;
        RunHooks<lp::AttemptPtr>(flow->levelEnded, attempt);
        if (won) levels->completed.insert(FakeLevels::Key(attempt->proxy));
    }

    // Every play opens its own flow and makes one attempt, however many shots it has. With 0 shots
    // the level is opened and left without a shot being reported.
    void Play(const levels::LevelProxy& level, int shots, bool won = false) {
        auto flow = Open(level);
        auto attempt = Start(flow);
        for (int shot = 1; shot <= shots; ++shot) attempt->game->movesUsed(shot);
        End(flow, attempt, won);
    }

    // The pointer leads into the state's map and is null when there is no record. Look it up again
    // after a play or a Clear(), since either may remove the entry.
    const SP::MapEntityAttempts* Record(const std::string& type, const std::optional<std::string>& guid) {
        const auto& data = getter->state->Data;
        const auto found = data.find(SP::EncodeMapEntityKey({type, guid}));
        return found == data.end() ? nullptr : &found->second;
    }

    // Members are built in the order they are declared: the listener needs flows, and attempts
    // needs everything above it, so these lines must not be reordered.
    flow_fakes::FlowEvents flows;
    std::shared_ptr<FakeLevels> levels = std::make_shared<FakeLevels>();
    std::shared_ptr<features_test::FakeUserSettings> settings = std::make_shared<features_test::FakeUserSettings>();
    std::shared_ptr<StateGetter> getter = std::make_shared<StateGetter>();
    std::shared_ptr<FixedGuid> oneLife = std::make_shared<FixedGuid>("OneLifeChallenge", true, "olc-1");
    std::shared_ptr<FixedGuid> tournament = std::make_shared<FixedGuid>("Tournament", false, "41");
    std::shared_ptr<SP::MapEntityDataProviderRegistry> providers = std::make_shared<SP::MapEntityDataProviderRegistry>();
    std::shared_ptr<SP::MapEntityExcludedMapTypesRegistry> excluded = std::make_shared<SP::MapEntityExcludedMapTypesRegistry>();
    SP::FirstMoveUsedOnLevelListener listener{flows};
    std::shared_ptr<SP::SeasonPassLevelAttempts> attempts =
        std::make_shared<SP::SeasonPassLevelAttempts>(settings, getter, providers, excluded, levels, listener);
};

}  // namespace seasonpoints_test
