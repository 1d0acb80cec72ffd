// The one-life challenge's test world: the real feature manager with the challenge registered, a
// level database of chains built in memory, a recording provider, and the map's side: a core play
// flow driven through given attempts and a flow stack that records pushes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/levels/LevelGroupAsset.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/core/MapFacade.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/sidefeatures/onelifechallenge/flows/OneLifeChallengeFlows.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeLevelDatabase.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeManager.h"
#include "services/localisation/L.h"
#include "tests/game/mapevents/base/EventMapFlowFakes.h"
#include "tests/game/flow/analytics/AttemptFakes.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"
#include "tests/support/BracketLocalization.h"

namespace olc_test {

namespace FM = VantrelModules::FeatureManager;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
namespace SagaCore = VantrelModules::SagaCore;
using event_map_test::DrivenFlow;
using event_map_test::NoTransition;
using event_map_test::RecordingStack;
namespace OLC = Shared::OneLifeChallenge;
using Fablewick::OneLifeChallengeManager;
using game::ItemAmount;

// Each coroutine notes its name; the claim holds until `claimCloses`.
class RecordingProvider final : public Fablewick::IOneLifeChallengeProvider {
public:
    // Passes the address of the flag and not its value, so a test can hold the claim open and let
    // it close later while the coroutine is waiting.
    Fibers::Coroutine ClaimReward() override { return Note(this, "claim", &claimCloses); }
    Fibers::Coroutine ShowEventStartView() override { return Note(this, "start", nullptr); }
    Fibers::Coroutine ShowEventStartSessionView() override { return Note(this, "session start", nullptr); }
    Fibers::Coroutine ShowEventEndedView() override { return Note(this, "ended", nullptr); }
    Fibers::Coroutine ShowLevelResultView() override { return Note(this, "result", nullptr); }
    std::string GetNotificationText(const runtime::util::TimeSpan&, const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {
        return "note";
    }
    // The text is taken by value because the coroutine keeps its own copy across suspensions,
    // where a reference to the caller's temporary would dangle. `self` is a plain pointer, so the
    // provider has to outlive the running coroutine.
    static Fibers::Coroutine Note(RecordingProvider* self, std::string what, const bool* closes) {
        // Noted before the wait, so a claim appears in `shown` as soon as it has started, even
        // while it is still open. With a null `closes` the coroutine ends without waiting.
        self->shown.push_back(std::move(what));
        while (closes && !*closes) co_yield nullptr;
    }
    std::vector<std::string> shown;
    // True by default, so a claim ends at once; a test that wants the claim view to stay open sets
    // this to false first.
    bool claimCloses = true;
};

class Config final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<Fablewick::OneLifeChallengeConfig> {
public:
    // Hands out the same object each time, so a test can change the configuration after the
    // manager has been built.
    std::shared_ptr<Fablewick::OneLifeChallengeConfig> Get() override { return value; }
    std::shared_ptr<Fablewick::OneLifeChallengeConfig> value = std::make_shared<Fablewick::OneLifeChallengeConfig>();
};

// `chains` chains of `levelCount` levels; root entry 0 carries the gate with the chain's length.
inline std::shared_ptr<Fablewick::OneLifeChallengeLevelDatabase> MakeChainDatabase(int chains, int levelCount) {
    auto database = std::make_shared<Fablewick::OneLifeChallengeLevelDatabase>();
    // One source serves the database and all its chains, so a single map of entries holds both the
    // chains and their levels.
    auto source = std::make_shared<levels::testing::FakeEntrySource>("olc");
    for (int k = 0; k < chains; ++k) {
        // For the first of the default chains the metadata reads {"gateIndex":0,"levelCount":5}.
        // The count is stated here apart from the chain itself, so it has to agree with the number
        // of stubs added below.
        levels::LevelStub chainStub = levels::testing::Stub(std::string(levels::GateMetaData::ClassName), "OLC/chain-" + std::to_string(k) + ".asset", -1,
                                                            "{\"gateIndex\":" + std::to_string(k) + ",\"levelCount\":" + std::to_string(levelCount) + "}");
        chainStub.index = k;
        database->levelStubs.push_back(chainStub);
        auto chain = std::make_shared<levels::LevelSequenceAsset>();
        chain->SetAssetBundle(source);
        for (int i = 0; i < levelCount; ++i) {
            const std::string name = "c" + std::to_string(k) + "-" + std::to_string(i);
            // The number passed here starts at 1 while the index set on the next line starts at 0:
            // the first level of a chain has number 1 and index 0.
            levels::LevelStub stub = levels::testing::LevelEntryStub("OLC/" + name + ".asset", i + 1);
            stub.index = i;
            chain->levelStubs.push_back(stub);
            // Entries are stored under the bare name, such as "c0-0", without the folder and the
            // extension that the stub's path has. A name that differs between the two would leave
            // the level without an asset.
            source->entries[name] = std::make_shared<levels::DummyLevelAsset>();
        }
        // Closes a ring of shared pointers: the source holds the chain and the chain holds the
        // source. Neither is freed until the entries are cleared, which the fixture's destructor
        // does.
        source->entries["chain-" + std::to_string(k)] = chain;
    }
    database->SetAssetBundle(source);
    return database;
}

// An attempt that is already over: it reports the given end state at the given level, so a flow
// can go through wins and losses without a level being played.
inline lp::AttemptPtr Attempt(lp::LevelEndState end, levels::LevelProxy level) {
    auto attempt = std::make_shared<flow_analytics_test::SetAttempt>();
    attempt->endState = end;
    attempt->proxy = std::move(level);
    return attempt;
}

// The next flow plays the end states in `next`, each an attempt at the flow's level.
class DrivenFactory final : public lp::IPlayFlowFactory {
public:
    std::shared_ptr<lp::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy& proxy, std::shared_ptr<lp::IPlayFlowContext> context) override {
        auto flow = std::make_shared<DrivenFlow>();
        flow->proxy = proxy;
        // The end states are copied when the flow is created, so `next` has to be set before the
        // play starts. It is not emptied afterwards, and a second flow repeats the same results
        // unless the test changes it.
        for (const lp::LevelEndState end : next) flow->attempts.push_back(Attempt(end, proxy));
        created.push_back(flow);
        // The parameter hides the member of the same name, so `this->` is needed. The member is a
        // weak pointer and the factory does not keep the map's play context alive.
        this->context = context;
        return flow;
    }
    std::vector<lp::LevelEndState> next;
    std::vector<std::shared_ptr<DrivenFlow>> created;
    std::weak_ptr<lp::IPlayFlowContext> context;
};

// Gifts that grant nothing and close at once.
class NoGifts final : public SagaCore::IGiftPresenter {
public:
    Fibers::Coroutine GivePresent(std::vector<ItemAmount> items, std::string, std::string, bool, std::string, std::string tag) override {
        // An ordinary function, not a coroutine: the tag is noted at the call itself, even if the
        // caller never runs the coroutine it gets back.
        given.push_back(tag);
        (void)items;
        return {};
    }
    std::vector<std::string> given;
};

class RecordingOverlay final : public OLC::IOneLifeChallengeMapOverlay {
public:
    // Keeps the callback so that a test can call `exit` in place of the player's tap on the
    // button.
    void ShowMapButtonView(std::function<void()> exitClicked) override { exit = std::move(exitClicked); }
    // Emptying the callback makes `exit` tell whether the button is up. Calling it after this
    // throws std::bad_function_call.
    void CloseMapButtonView() override { exit = nullptr; }
    std::function<void()> exit;
};

// Builds the challenge on the real feature manager of its base class. A test usually offers a run,
// activates it, opens the map and then steps the return sequence, and reads the outcome from the
// recording members. The constructor prepares types, levels and configuration before the handler
// is created and registered.
class OneLifeChallengeTest : public features_test::ManagerTest {
public:
    // The defaults let the test framework create the fixture without arguments; a derived fixture
    // can ask for other numbers of chains and levels.
    explicit OneLifeChallengeTest(int chains = 2, int levelCount = 5) {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        game::ItemAmount::Describe(types.registry.Get());
        Fablewick::RegisterOneLifeChallengeTypes(types.registry.Get());
        database = MakeChainDatabase(chains, levelCount);
        // Gets the fake source back out of the database, because the destructor needs it to break
        // the ring of shared pointers.
        source = std::dynamic_pointer_cast<levels::testing::FakeEntrySource>(database->AssetBundle());
        levelData.collection->databases[levels::MapIdentifier("OneLifeChallenge")] = database;
        config->value->FeatureEnabled = true;
        // Below the 25 that `farthestUnlocked` starts with, so the player qualifies unless a test
        // lowers that member under 20.
        config->value->LevelRequired = 20;
        config->value->Rewards = {ItemAmount{"Coin", 500}};
        handler = std::make_shared<OneLifeChallengeManager>(Services());
        // The server time is set before the handler is registered, so the manager has a clock from
        // the start. Run lengths count from here: the default offer ends at 1000 + 7200 = 8200.
        manager->ServerTimeUpdated(1000);
        manager->RegisterFeatureHandlers({handler});
    }
    ~OneLifeChallengeTest() override {
        handler.reset();
        // The fake source keeps the chains it hands out, and a loaded chain keeps its source.
        if (source) source->entries.clear();
        // The localisation runtime is shared by the whole program, so it is taken down again and
        // later tests do not inherit the bracketed texts.
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    Fablewick::OneLifeChallengeServices Services() {
        Fablewick::OneLifeChallengeServices services;
        services.featureManager = manager;
        services.provider = provider;
        services.config = config;
        services.levelDatabases = levelData.collection;
        services.userSettings = settings;
        // Passed as a function, so a change to `farthestUnlocked` in the middle of a test is seen
        // at the next query. It captures the fixture, as does the error callback, so the services
        // must not be used after the fixture is gone.
        services.farthestUnlockedLevelHumanNumber = [this] { return farthestUnlocked; };
        services.reportClientError = [this](const std::string& name, const std::string& detail) { clientErrors.push_back(name + ": " + detail); };
        return services;
    }
    // Offers a run of two hours from now.
    std::shared_ptr<FM::FeatureData> OfferRun(const std::string& id = "olc-1", long long seconds = 7200) {
        // The end is counted from the manager's present server time, so an offer made after the
        // clock has moved still lasts the full `seconds`.
        auto feature = Feature(id, "one-life-challenge", 100, manager->ServerTime() + seconds);
        Offer({feature});
        return feature;
    }
    std::shared_ptr<FM::ActivatedFeatureInstanceData> Activate(const std::string& id = "olc-1") {
        const auto offer = manager->GetFeature(*handler);
        // An offer already present is taken as it is, and `id` is then ignored; a run is made with
        // that identifier just when there is none.
        return handler->TryActivate(offer ? offer : OfferRun(id));
    }
    // Steps the fiber for a limited number of frames, so a sequence that waits for something that
    // never comes, such as a claim held open, cannot hang the test. It does not report giving up:
    // the caller has to check IsTerminated.
    static void RunToEnd(Fibers::Fiber& fiber, int frames = 50) {
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) fiber.Step();
    }
    // The map flow over a driven play and a recording stack, as the side button opens it.
    std::shared_ptr<OLC::OneLifeChallengeMapFlow> OpenMap() {
        // Builds a new system on each call, but over the fixture's own facade, factory, stack and
        // overlay, so what the map does can be read from those members afterwards.
        auto system = OLC::OneLifeChallengeSystemBuilder::Build(handler, facade, factory, screens, stack, overlay);
        return system->GetControllerFactory().CreateMapFlow();
    }
    void AfterReturn(OLC::OneLifeChallengeMapFlow& map, int nextDot) {
        // In the manual bucket the sequence advances just when RunToEnd steps it, so the test
        // decides when its frames pass.
        Fibers::Fiber sequence(map.PostPlayFlowSequence(nextDot), Fibers::FiberBucket::Manual);
        RunToEnd(sequence);
        // A fatal check leaves this helper but not the test that called it, which goes on after
        // the failure is recorded.
        ASSERT_TRUE(sequence.IsTerminated());
    }

    levels::testing::LevelDataRun levelData;
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
    std::shared_ptr<Fablewick::OneLifeChallengeLevelDatabase> database;
    std::shared_ptr<levels::testing::FakeEntrySource> source;
    std::shared_ptr<OneLifeChallengeManager> handler;
    std::vector<std::string> clientErrors;
    // Read through the services' callback on each query, so a test can change the player's
    // progress after the manager has been built.
    int farthestUnlocked = 25;

    std::shared_ptr<DrivenFactory> factory = std::make_shared<DrivenFactory>();
    std::shared_ptr<SagaCore::MapFacade> facade =
        std::make_shared<SagaCore::MapFacade>(nullptr, std::make_shared<SagaCore::AssetModel>(), SagaCore::MapContentServices{});
    screens::FullScreenManager screens{std::make_shared<NoTransition>()};
    RecordingStack stack;
    std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
};

}  // namespace olc_test
