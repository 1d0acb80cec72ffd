// The hot streak's test world: the real feature manager on fake time with the handler registered,
// a section the test edits, the play flows announced by a stand-in factory, and attempts on main
// and feature levels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "game/mapevents/hotstreak/HotStreakManager.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace hotstreak_test {

namespace HS = VantrelModules::PuzzleGame::HotStreak;
namespace FM = VantrelModules::FeatureManager;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
namespace JSON = VantrelModules::JSON;

// Stands in for the game's provider with a config the test owns. The handler gets a copy from each
// Config call, so a test that edits the config has to go through this object, as the kill switch
// test does while a run is active.
class ScriptedProvider final : public HS::IHotStreakProvider {
public:
    HS::HotStreakConfig Config() override { return config; }
    std::string GetTextForNotification(const runtime::util::TimeSpan&, const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {
        return "notice";
    }
    Fibers::Coroutine ShowProgressViewAndWait() override { return Show(this); }
    // Counts the showing and then yields once, so a caller that waits for the view has to be
    // stepped past it. The coroutine keeps a bare pointer, so the provider must outlive it.
    static Fibers::Coroutine Show(ScriptedProvider* self) {
        ++self->shown;
        co_yield nullptr;
    }
    HS::HotStreakConfig config;
    int shown = 0;
};

// Collects the popups that get registered and runs none of them. Tests ask a kept popup for its
// steps themselves and know it by its place in the list, so the order of registration matters.
class KeepingPopups final : public placements::IMapPopupManager {
public:
    bool IsPopupFlowRunning() const override { return false; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const placements::PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup> popup) override { popups.push_back(std::move(popup)); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider>, bool, int) override { return {}; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        return {};
    }
    std::vector<std::shared_ptr<placements::IMapPopup>> popups;
    placements::PopupResult result;
};

// Texts as written: the tests read the source texts.
class SourceTexts final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    std::string Get(const std::string& sourceText, const std::string&) override { return sourceText; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}
    VantrelModules::Localization::StringFormatter formatter;
};

// How an attempt ended, as the hook sees it.
enum class Outcome { FirstWin, Replay, Lost, LeftBeforeMove, LeftAfterMove };

// Answers the hook's questions about an attempt from a single Outcome, so the answers cannot
// contradict one another. There is no session, game or statistics behind it; those getters return
// null.
class Attempt final : public lp::ILevelAttempt {
public:
    Attempt(levels::LevelProxy level, Outcome outcome) : proxy(std::move(level)), outcome(outcome) {}
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    std::shared_ptr<lp::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    // Earlier completion is what sets a replay apart from a first win; both count as completed.
    bool WasCompletedBefore() const override { return outcome == Outcome::Replay; }
    lp::LevelEndState FinalEndState() const override {
        // The end state is Failed for the three outcomes that are not wins, including a level left
        // before the first move. It cannot tell a real loss from an attempt that was hardly begun;
        // DidPlayAndFail does that.
        return Completed() ? lp::LevelEndState::Completed : lp::LevelEndState::Failed;
    }
    double SecondsPlayed() const override { return 0; }
    std::shared_ptr<lp::ILevelSessionStats> Stats() const override { return nullptr; }
    bool Completed() const override { return outcome == Outcome::FirstWin || outcome == Outcome::Replay; }
    bool WasCompletedForTheFirstTime() const override { return outcome == Outcome::FirstWin; }
    // LeftBeforeMove is false here and in Completed, so it is neither a win nor a loss. This is
    // the one answer in which it differs from LeftAfterMove.
    bool DidPlayAndFail() const override { return outcome == Outcome::Lost || outcome == Outcome::LeftAfterMove; }
    std::int32_t LevelSeed() const override { return 0; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }
    levels::LevelProxy proxy;
    Outcome outcome;
};

inline game::ItemAmount Item(const std::string& id) { return {id, 1}; }

inline HS::HotStreakTier Tier(int wins, const std::string& bonus) {
    HS::HotStreakTier tier;
    tier.RequiredWins = wins;
    // An empty bonus string makes a tier that can be reached but holds no items.
    if (!bonus.empty()) tier.Bonuses.push_back(Item(bonus));
    return tier;
}

// A player at level 10 with the feature on, both level requirements met and no run started. Tests
// start a run with StartLocal, or list one with Schedule, and then move the streak with Play.
class HotStreakTest : public features_test::ManagerTest {
public:
    // The fake server time at the start, in seconds. Ends of runs and the id of a local run are
    // worked out from it.
    static constexpr std::int32_t T = 100000;

    HotStreakTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
        HS::RegisterHotStreakTypes(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        auto main = std::make_shared<VantrelModules::PuzzleGame::MainLevels::MainLevelDatabase>();
        std::vector<levels::LevelStub> stubs;
        // Twenty main levels. Human numbers start at 1 and indices at 0, so level 14 is at index
        // 13; Main makes the same step when it builds a proxy.
        for (int human = 1; human <= 20; ++human) {
            levels::LevelStub stub = levels::testing::LevelEntryStub("Assets/Bundle/level-" + std::to_string(human) + ".asset", human);
            stub.index = human - 1;
            stubs.push_back(std::move(stub));
        }
        main->levelStubs = std::move(stubs);
        mainDatabase = main;
        // The database in the map and the one behind mainDatabase are the same object, so a proxy
        // made from either leads to the same levels.
        levelData.collection->databases[levels::MapIdentifier("Main")] = main;
        // One level for each feature map, which is the index 0 that Feature(map) asks for.
        for (const char* map : {"EndlessChallenge", "Daily", "SlidesAndLadders"})
            levelData.Add(levels::testing::MakeDatabase({levels::testing::LevelEntryStub("Assets/Bundle/feature.asset", 10)}, map));
        provider->config.FeatureEnabled = true;
        // The two requirements differ so that a test can stand between them: at level 7 the local
        // run is allowed and a scheduled one is not yet.
        provider->config.LevelRequiredLocal = 5;
        provider->config.LevelRequiredGlobal = 8;
        provider->config.MaxPlayTimeDurationLocal = 3600;
        // Tiers in rising order of wins with a gap between them, so a streak of 2 or 4 falls
        // between two tiers.
        provider->config.Tiers = {Tier(1, "A"), Tier(3, "B"), Tier(5, "C")};
        // Comes last, so the handler is created with the levels and the config already in place.
        StartHotStreak();
    }
    // A handler over the fixture's feature manager, registered with it as start-up does.
    void StartHotStreak() {
        // The manager gets its server time before the handler joins it, so handlers are registered
        // with a known time.
        manager->ServerTimeUpdated(T);
        HS::HotStreakServices services;
        services.featureManager = manager;
        services.provider = provider;
        services.playFlowEvents = flowEvents;
        services.analytics = analytics;
        services.userSettings = settings;
        // Reads the field at the time of the call, so a test can change farthest after the handler
        // has been created.
        services.farthestUnlockedLevelHumanNumber = [this] { return farthest; };
        // Creating the handler also registers its popups with the list, so a second start needs
        // the list emptied first or the old popups would keep the first places.
        hotStreak = HS::HotStreakManager::Create(services, popups);
        manager->RegisterFeatureHandlers({hotStreak});
    }
    ~HotStreakTest() override {
        // The fixture lets go of the popups and the handler here, while its own members and the
        // base's manager are still alive, and takes the text runtime away last.
        popups.popups.clear();
        hotStreak.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // A main level by its human number.
    levels::LevelProxy Main(int human) const { return levels::LevelProxy(*mainDatabase, std::vector<int>{human - 1}); }
    // The map alone names the level, as each feature map has just one.
    levels::LevelProxy Feature(const std::string& map) const { return levels::LevelProxy(levels::MapIdentifier(map), std::vector<int>{0}); }

    // Plays one attempt through a new core play flow's level-ended hook.
    void Play(const levels::LevelProxy& level, Outcome outcome) {
        auto flow = flowEvents->NewFlow(level);
        // The Manual bucket leaves the fiber to this function, so the hook moves on only when it
        // is stepped here.
        Fibers::Fiber fiber(flow->levelEnded.InvokeAll(std::make_shared<Attempt>(level, outcome)), Fibers::FiberBucket::Manual);
        // The limit of 20 steps turns a hook that does not finish into a failed assertion instead
        // of a test that hangs.
        for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }
    void Play(int human, Outcome outcome) { Play(Main(human), outcome); }

    void StartLocal() {
        // Activates the run directly, without asking ShouldActiveLocalHotStreak, so it works
        // whatever farthest is.
        hotStreak->ActivateHotStreak(true);
        ASSERT_TRUE(hotStreak->IsHotStreakActive());
    }
    // Lists a scheduled run with these tiers: {"RequiredWins":n,"Bonuses":[...]}, comma-separated.
    std::shared_ptr<FM::FeatureData> Schedule(const std::string& id, const std::string& tiers, int metaVersion = 1) {
        // The window runs from 100 to T + 7200, so it is open at the start and for an hour after a
        // local run of 3600 s has ended.
        auto data = Feature(id, "hot-streak", 100, T + 7200);
        // The tiers are pasted between the brackets as they come; an empty string gives an empty
        // list, not a missing one.
        data->MetaData = JSON::MiniJSON::jsonDecode(R"({"Tiers":[)" + tiers + "]}").asHashtable();
        data->MetaVersion = metaVersion;
        Offer({data});
        return data;
    }
    // Declaring Feature(map) in this class hides the base's functions of that name, so the one
    // with four arguments is passed on here.
    std::shared_ptr<FM::FeatureData> Feature(std::string id, std::string type, std::int64_t start, std::int64_t end) {
        return ManagerTest::Feature(std::move(id), std::move(type), start, end);
    }
    using ManagerTest::Feature;

    // Returns pointers into the recorded events, not copies. Call it again after another Play to
    // see what was added.
    std::vector<const VantrelModules::Analytics::RecordingAnalytics::Record*> Events(const std::string& name) const {
        std::vector<const VantrelModules::Analytics::RecordingAnalytics::Record*> found;
        for (const auto& record : analytics->events)
            if (record.EventName == name) found.push_back(&record);
        return found;
    }
    std::vector<std::string> BonusIds() const {
        std::vector<std::string> ids;
        for (const auto& item : hotStreak->CurrentTierBonus()) ids.push_back(item.ItemId);
        return ids;
    }
    // The popups that add a step now, by their place of registration.
    std::vector<int> PopupsWithSteps() {
        std::vector<int> found;
        for (std::size_t i = 0; i < popups.popups.size(); ++i) {
            // Each popup gets a fresh flow that is thrown away. The steps are collected but not
            // run, so asking which popups would show does not start a run or open a view.
            placements::PopupFlow flow(popups.popups[i]);
            popups.popups[i]->TryShowPopup(3, flow);
            if (flow.AnythingToShow()) found.push_back(static_cast<int>(i));
        }
        return found;
    }

    levels::testing::LevelDataRun levelData;
    std::shared_ptr<levels::LevelDatabase> mainDatabase;
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    std::shared_ptr<flow_fakes::FlowEvents> flowEvents = std::make_shared<flow_fakes::FlowEvents>();
    KeepingPopups popups;
    // The farthest unlocked level by its human number; 10 meets both requirements of the fixture's
    // config.
    int farthest = 10;
    std::shared_ptr<HS::HotStreakManager> hotStreak;
};

}  // namespace hotstreak_test
