// The treasure hunt's test world: the real feature manager with the hunt registered, a hunt level
// database of sets built in memory (each set's last level the chest), and recording stand-ins of
// the reward flow and the views.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/levels/LevelGroupAsset.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/mapevents/treasurehunt/TreasureHuntLevelDatabase.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"
#include "tests/support/BracketLocalization.h"

namespace th_test {

namespace TH = VantrelModules::PuzzleGames::TreasureHunt;
namespace FM = VantrelModules::FeatureManager;
using game::ItemAmount;

// Supplies the two things the hunt asks of the game. The notification text is constant, so a test
// can recognise it whatever time is left.
class Provider final : public TH::ITreasureHuntProvider {
public:
    std::shared_ptr<levels::ILevelAccomplishment> NewLevelAccomplishment() override { return std::make_shared<levels::LevelAccomplishment>(); }
    std::string GetNotificationText(const runtime::util::TimeSpan&, const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {
        return "note";
    }
};

// Records each grant at once, then shows until the test lets it close.
class RecordingRewardFlow final : public TH::IRewardFlow {
public:
    // Hands over to a static coroutine that takes the rewards by value, so they live in the
    // coroutine's own frame. The flow itself is passed as a plain pointer and must outlive the
    // run.
    Fibers::Coroutine Run(std::vector<ItemAmount> rewards) override { return Show(this, std::move(rewards)); }
    static Fibers::Coroutine Show(RecordingRewardFlow* self, std::vector<ItemAmount> rewards) {
        self->granted.push_back(std::move(rewards));
        while (!self->closes) co_yield nullptr;
    }
    // One inner list per run, so a test can tell two payouts from one payout of two items.
    std::vector<std::vector<ItemAmount>> granted;
    // True by default, so a payout ends without waiting. A test sets it to false to look at the
    // hunt while the reward is still showing.
    bool closes = true;
};

// Each view shown is noted and closes at once unless `held`.
class RecordingViews final : public TH::ITreasureHuntViews {
public:
    Fibers::Coroutine ShowRewardInfoView() override { return Show(this, "info"); }
    Fibers::Coroutine ShowEndedView() override { return Show(this, "ended"); }
    void ShowMapButtonView(std::function<void()> exitClicked) override {
        shown.push_back("buttons");
        // Kept so that a test can press exit by calling it. It is emptied on close, so a filled
        // callback means that the buttons are up.
        exit = std::move(exitClicked);
    }
    void CloseMapButtonView() override {
        shown.push_back("buttons closed");
        exit = nullptr;
    }
    // The name is taken by value because the coroutine may be resumed long after the caller's
    // temporary string is gone.
    static Fibers::Coroutine Show(RecordingViews* self, std::string name) {
        self->shown.push_back(std::move(name));
        while (self->held) co_yield nullptr;
    }
    // The button view also logs its closing. The info and ended views log only that they were
    // shown.
    std::vector<std::string> shown;
    std::function<void()> exit;
    bool held = false;
};

class Config final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<TH::TreasureHuntConfig> {
public:
    std::shared_ptr<TH::TreasureHuntConfig> Get() override { return value; }
    // Get hands out this same object, so a setting changed after the handler was built is still
    // seen through the getter.
    std::shared_ptr<TH::TreasureHuntConfig> value = std::make_shared<TH::TreasureHuntConfig>();
};

// `sets` sets of `levels` levels, the last of each the chest; set k's first set carries a gate
// with levelCount `levels`.
inline std::shared_ptr<TH::TreasureHuntLevelDatabase> MakeHuntDatabase(int sets, int levelCount) {
    auto database = std::make_shared<TH::TreasureHuntLevelDatabase>();
    auto source = std::make_shared<levels::testing::FakeEntrySource>("hunt");
    for (int k = 0; k < sets; ++k) {
        const std::string setPath = "TH/set-" + std::to_string(k) + ".asset";
        // The gate's metadata travels in the set's stub, so the number of levels is written there
        // as well as being the length of the set. The two must agree.
        levels::LevelStub setStub = levels::testing::Stub(std::string(levels::GateMetaData::ClassName), setPath, -1,
                                                          "{\"gateIndex\":" + std::to_string(k) + ",\"levelCount\":" + std::to_string(levelCount) + "}");
        setStub.index = k;
        database->levelStubs.push_back(setStub);
        auto set = std::make_shared<levels::LevelSequenceAsset>();
        // The sets and the database share one source, which therefore holds both the sets and
        // their levels.
        set->SetAssetBundle(source);
        for (int i = 0; i < levelCount; ++i) {
            const std::string path = "TH/s" + std::to_string(k) + "-" + std::to_string(i) + ".asset";
            levels::LevelStub stub = levels::testing::LevelEntryStub(path, i + 1);
            stub.index = i;
            set->levelStubs.push_back(stub);
            // Entries are keyed by the stub path's file name without folder and extension: the
            // path "TH/s0-3.asset" belongs to the key "s0-3". With four levels per set, i = 3 gets
            // the chest and 0 to 2 get dummies; a set of one level is just the chest.
            if (i == levelCount - 1) source->entries["s" + std::to_string(k) + "-" + std::to_string(i)] = std::make_shared<levels::RewardLevelAsset>();
            else source->entries["s" + std::to_string(k) + "-" + std::to_string(i)] = std::make_shared<levels::DummyLevelAsset>();
        }
        source->entries["set-" + std::to_string(k)] = set;
    }
    database->SetAssetBundle(source);
    return database;
}

class TreasureHuntTest : public features_test::ManagerTest {
public:
    // `build` false: the subclass calls Build once its own services exist.
    explicit TreasureHuntTest(int sets = 2, int levelCount = 4, bool build = true) {
        // The localisation runtime is global, so the destructor takes it away again for the tests
        // that follow.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        game::ItemAmount::Describe(types.registry.Get());
        // The types are registered before any hunt is offered, so that the manager's registry
        // already knows them by then.
        TH::RegisterTreasureHuntTypes(types.registry.Get());
        database = MakeHuntDatabase(sets, levelCount);
        huntSource = std::dynamic_pointer_cast<levels::testing::FakeEntrySource>(database->AssetBundle());
        levelData.collection->databases[levels::MapIdentifier("TreasureHunt")] = database;
        config->value->FeatureEnabled = true;
        config->value->LevelRequired = 30;
        config->value->Rewards = {ItemAmount{"Coin", 500}};
        // A virtual call made from this constructor reaches this class's Services, not a
        // subclass's override. A subclass that overrides it therefore passes false and calls Build
        // from its own constructor.
        if (build) Build();
    }
    void Build() {
        handler = std::make_shared<TH::TreasureHuntManager>(Services());
        // The clock is set before the handler is registered. Offers take their end from it: with
        // the time at 1000, a hunt ends at 8200.
        manager->ServerTimeUpdated(1000);
        manager->RegisterFeatureHandlers({handler});
    }
    ~TreasureHuntTest() override {
        // Gives up the fixture's hold on the handler first, while the services and recorders it
        // uses still exist.
        handler.reset();
        // The fake source keeps the sets it hands out, and a loaded set keeps its source: the ring a
        // real bundle, which keeps no entries, never makes.
        if (huntSource) huntSource->entries.clear();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    // The recorders are shared with the handler, so a test can change or read them after the hunt
    // has started. A subclass can override this to swap single services.
    virtual TH::TreasureHuntServices Services() {
        TH::TreasureHuntServices services;
        services.featureManager = manager;
        services.config = config;
        services.provider = std::make_shared<Provider>();
        services.levelDatabases = levelData.collection;
        services.userSettings = settings;
        services.rewardFlow = rewardFlow;
        services.views = views;
        // Client errors are collected as "name: detail", so a test can check that none was
        // reported or which one was.
        services.reportClientError = [this](const std::string& name, const std::string& detail) { clientErrors.push_back(name + ": " + detail); };
        return services;
    }
    // Offers a hunt of two hours from now with the metadata given.
    std::shared_ptr<FM::FeatureData> OfferHunt(const std::string& id = "hunt-1", const std::string& meta = R"({"levelSetOverrideIndex":1})") {
        auto feature = Feature(id, "treasure-hunt", 100, manager->ServerTime() + 7200);
        feature->MetaData = VantrelModules::JSON::MiniJSON::jsonDecode(meta).asHashtable();
        feature->MetaVersion = 3;
        Offer({feature});
        return feature;
    }
    std::shared_ptr<FM::ActivatedFeatureInstanceData> Activate(const std::string& meta = R"({"levelSetOverrideIndex":1})") {
        // A feature already on offer is reused, and the metadata passed in then has no effect. To
        // choose the set, call this before OfferHunt or give OfferHunt the metadata.
        return handler->TryActivate(manager->GetFeature(*handler) ? manager->GetFeature(*handler) : OfferHunt("hunt-1", meta));
    }
    // Stops quietly after the given number of steps, so a test that needs the fiber to have ended
    // must check that itself.
    static void RunToEnd(Fibers::Fiber& fiber, int frames = 50) {
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) fiber.Step();
    }

    levels::testing::LevelDataRun levelData;
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<RecordingRewardFlow> rewardFlow = std::make_shared<RecordingRewardFlow>();
    std::shared_ptr<RecordingViews> views = std::make_shared<RecordingViews>();
    std::shared_ptr<TH::TreasureHuntLevelDatabase> database;
    // Held apart from the database because a test may put another one in its place, and the
    // destructor still has to empty this source.
    std::shared_ptr<levels::testing::FakeEntrySource> huntSource;
    std::shared_ptr<TH::TreasureHuntManager> handler;
    std::vector<std::string> clientErrors;
};

}  // namespace th_test
