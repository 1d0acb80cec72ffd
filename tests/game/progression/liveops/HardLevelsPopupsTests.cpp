// The hard levels' map popups as the popup manager runs them: started once on reaching the range,
// the reminder afterwards, completed at the range's last level, expired at the end of time, and
// the silent end when the information views are off.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "game/progression/liveops/hardlevels/HardLevelsPopups.h"
#include "tests/game/progression/liveops/LiveopsFakes.h"

using namespace liveops_test;
using namespace VantrelModules::HardLevels;

namespace {

using Log = std::vector<std::string>;

// Plays the hard levels' popups from offer to end against the fake feature manager. The fixture
// wires the handler, the activation and the popups, which register themselves with the recording
// popup manager as they are built. A test then places the player, offers a range, sets the clock
// and calls RunPoint, whose result lists the views shown. The view controllers and the popup
// manager write to one shared log, cleared before each point, so a result covers that point alone
// and keeps the order of views and silent endings.
JSON::HashtablePtr Range(int from, int to, bool showInfoViews = true) {
    return JSON::Hashtable::Make({{"LevelDatabaseContext", "main"},
                                  {"ShowInfoViews", showInfoViews},
                                  {"LevelRange", JSON::Hashtable::Make({{"FromHumanNumber", from}, {"ToHumanNumber", to}})}});
}

// A view controller that logs its view and is dismissed a frame later.
class LoggingController : public IHardLevelsViewController {
public:
    LoggingController(std::shared_ptr<Log> log, std::string view) : log(std::move(log)), view(std::move(view)) {}
    Fibers::Coroutine Run() override { return Shown(log, view); }

private:
    // Static, with its arguments by value: the coroutine frame holds its own copies, so a view can
    // run on after its controller is gone.
    static Fibers::Coroutine Shown(std::shared_ptr<Log> log, std::string view) {
        log->push_back(view);
        co_yield nullptr;
    }
    std::shared_ptr<Log> log;
    std::string view;
};

class LoggingControllers : public IControllersFactory {
public:
    explicit LoggingControllers(std::shared_ptr<Log> log) : log(std::move(log)) {}
    std::shared_ptr<IHardLevelsViewController> CreateHardLevelsCompletedViewController() override { return Make("completed"); }
    std::shared_ptr<IHardLevelsViewController> CreateHardLevelsExpiredViewController() override { return Make("expired"); }
    std::shared_ptr<IHardLevelsViewController> CreateHardLevelsReminderViewController() override { return Make("reminder"); }
    std::shared_ptr<IHardLevelsViewController> CreateHardLevelsStartedViewController() override { return Make("started"); }

private:
    // A new controller for each request, all writing to the same log.
    std::shared_ptr<IHardLevelsViewController> Make(const char* view) { return std::make_shared<LoggingController>(log, view); }
    std::shared_ptr<Log> log;
};

// Keeps the popups in registration order and runs them as one popup point would.
class RecordingPopupManager : public placements::IMapPopupManager {
public:
    bool IsPopupFlowRunning() const override { return false; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const placements::PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup> popup) override { popups.push_back(std::move(popup)); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider>, bool, int) override { co_return; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        co_return;
    }

    // As the manager runs a popup point: every popup is asked first, then each flow's silent
    // actions run and its popups to their end.
    void RunPoint(Log& log) {
        // Two passes with one flow for each popup: no popup's answer can depend on what another's
        // actions or views do at the same point.
        std::vector<std::shared_ptr<placements::PopupFlow>> flows;
        for (const auto& popup : popups) {
            flows.push_back(std::make_shared<placements::PopupFlow>(popup));
            popup->TryShowPopup(-1, *flows.back());
        }
        for (const auto& flow : flows) {
            // One entry for each flow with silent actions, however many it has, written before
            // they run.
            if (!flow->GetSilentActions().empty()) log.push_back("silent");
            for (const auto& action : flow->GetSilentActions()) action();
            for (Fibers::Coroutine& coroutine : flow->GetPopups()) {
                // The coroutine is moved out of the flow, so a flow can be played only once.
                Fibers::Fiber fiber(std::move(coroutine), Fibers::FiberBucket::Manual);
                // The limit turns a view that never closes into a failed expectation instead of an
                // endless loop.
                for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) fiber.Step();
                EXPECT_TRUE(fiber.IsTerminated());
            }
        }
    }

    std::vector<std::shared_ptr<placements::IMapPopup>> popups;
    placements::PopupResult result;
};

// Hands out whatever `config` points to at the time of the call. Tests change its fields between
// points, or set it to null to stand for an absent configuration.
class FixedDifficultyConfig : public DifficultyConfigGetter {
public:
    std::shared_ptr<leveldialogs::DifficultyConfig> Get() override { return config; }
    std::shared_ptr<leveldialogs::DifficultyConfig> config = std::make_shared<leveldialogs::DifficultyConfig>();
};

class HardLevelsPopupsTest : public ::testing::Test {
protected:
    HardLevelsPopupsTest() {
        // With 80 levels the player can stand beyond the range of 50 to 60 that the tests offer.
        world.BootWith(progression_test::PlainLevels(80));
        handler = std::make_shared<HardLevelsFeatureHandler>(
            std::make_shared<levels::LevelDatabaseGetter>(world.levelData.collection, levels::MapIdentifier("Main")));
        manager->RegisterFeatureHandler(handler);
        activation = std::make_shared<HardLevelsActivation>(manager, handler, world.device.store, world.progression);
        // On by default, because with the flag off neither the started nor the expired view is
        // shown.
        difficulty->config->ShowLevelDifficulty = true;
        // Built last, as it takes the activation and the popup manager set up before it.
        popups = std::make_shared<HardLevelsPopups>(popupManager, world.progression, activation, difficulty,
                                                    std::make_shared<LoggingControllers>(views));
    }
    // The player stands on human number `humanNumber`.
    void PlayerAt(int humanNumber) { world.CompleteFirst(humanNumber - 1); }
    // Returns a copy, so that a later point, which clears the shared log, leaves an earlier result
    // intact.
    Log RunPoint() {
        views->clear();
        popupManager->RunPoint(*views);
        return *views;
    }

    LiveopsWorld world;
    std::shared_ptr<FakeFeatureManager> manager = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<HardLevelsFeatureHandler> handler;
    std::shared_ptr<HardLevelsActivation> activation;
    std::shared_ptr<RecordingPopupManager> popupManager = std::make_shared<RecordingPopupManager>();
    std::shared_ptr<FixedDifficultyConfig> difficulty = std::make_shared<FixedDifficultyConfig>();
    std::shared_ptr<Log> views = std::make_shared<Log>();
    std::shared_ptr<HardLevelsPopups> popups;
};

// The order matters beyond the names: a point asks the popups and plays their flows in this order,
// so endings come before greetings.
TEST_F(HardLevelsPopupsTest, TheFourPopupsRegisterInOrderUnderTheirClassNames) {
    std::vector<std::string> names;
    for (const auto& popup : popupManager->popups) names.push_back(placements::MapPopupManager::PopupClassNameOf(*popup));
    EXPECT_EQ(names, (std::vector<std::string>{"MainMapHardLevelsCompletedPopup", "MainMapHardLevelsExpiredPopup",
                                               "MainMapHardLevelsReachedPopup", "MainMapHardLevelsReminderPopup"}));
}

TEST_F(HardLevelsPopupsTest, ReachingTheRangeShowsTheStartOnceThenTheReminder) {
    // Five levels short of the range. The popup point itself activates the offer, since the test
    // never refreshes the features.
    PlayerAt(45);
    manager->Offer("hard", "hard-levels", Range(50, 60), 3, 0, 100000, 3600);
    EXPECT_EQ(RunPoint(), Log{}) << "activated, but not reached yet";
    ASSERT_EQ(manager->RunningIds("hard-levels"), Log{"hard"});

    PlayerAt(50);
    // Moved on from the activation at 1000, so that the stamp checked below can only come from the
    // start view.
    manager->serverTime = 2000;
    EXPECT_EQ(RunPoint(), Log{"started"});
    EXPECT_EQ(manager->GetActivatedFeature(*handler, "hard")->FeatureInstanceActivationData->ActivationServerTimeStamp, 2000)
        << "the duration counts from the start view";
    // The reminder moves the stamp once more: with a maximum duration of 3600 the instance now
    // lasts until 6600 instead of 5600.
    manager->serverTime = 3000;
    EXPECT_EQ(RunPoint(), Log{"reminder"});
    EXPECT_EQ(manager->GetActivatedFeature(*handler, "hard")->FeatureInstanceActivationData->ActivationServerTimeStamp, 3000);
}

TEST_F(HardLevelsPopupsTest, CompletingTheLastLevelOfTheRangeShowsTheCompletedViewOnceAndEnds) {
    PlayerAt(50);
    manager->Offer("hard", "hard-levels", Range(50, 60), 3);
    EXPECT_EQ(RunPoint(), Log{"started"});
    PlayerAt(56);
    EXPECT_EQ(RunPoint(), Log{"reminder"}) << "a level inside the range completes nothing";
    // Standing on 61 means that the first 60 levels are complete, the range's last among them. At
    // 56 only 55 were.
    PlayerAt(61);
    EXPECT_EQ(RunPoint(), Log{"completed"});
    EXPECT_TRUE(manager->RunningIds("hard-levels").empty());
    // The offer's window is still open, but its id has ended and is not activated again.
    EXPECT_EQ(RunPoint(), Log{});
}

TEST_F(HardLevelsPopupsTest, AnExpiredInstanceEndsWithItsViewOrSilently) {
    struct Case {
        bool showLevelDifficulty, showInfoViews;
        Log shown;
    };
    // The expired view needs both flags. With either one off the instance still ends, through a
    // silent action.
    for (const Case& c : {Case{true, true, {"expired"}}, Case{false, true, {"silent"}}, Case{true, false, {"silent"}}}) {
        SCOPED_TRACE(testing::Message() << c.showLevelDifficulty << c.showInfoViews);
        difficulty->config->ShowLevelDifficulty = c.showLevelDifficulty;
        // Each case needs an id of its own, such as "hard-11" or "hard-01", because the fake does
        // not offer an ended id again.
        const std::string id = "hard-" + std::to_string(c.showLevelDifficulty) + std::to_string(c.showInfoViews);
        PlayerAt(50);
        manager->Offer(id, "hard-levels", Range(50, 60, c.showInfoViews), 3);
        activation->RefreshFeatures();
        // Marks the instance as activated at human number 50, index 49, without a start view,
        // which would not appear in the case with the difficulty display off.
        activation->MarkHardlLevelAsActivated(world.Dot(49));
        // Ends the instance by decree: its window runs to 100000 and the clock stands at 1000, so
        // time alone would not. The assignment also drops the previous case's id.
        manager->due = {id};
        EXPECT_EQ(RunPoint(), c.shown);
        EXPECT_TRUE(manager->RunningIds("hard-levels").empty());
    }
}

TEST_F(HardLevelsPopupsTest, WithTheInformationViewsOffNothingGreetsThePlayer) {
    difficulty->config->ShowLevelDifficulty = false;
    PlayerAt(50);
    // The range itself asks for its information views, so the difficulty flag alone keeps them
    // away.
    manager->Offer("hard", "hard-levels", Range(50, 60), 3);
    activation->RefreshFeatures();
    EXPECT_EQ(RunPoint(), Log{}) << "no started view, and so no reminder";
    // Any is passed so that the refusal comes from the configuration and not from a particular
    // match with the range.
    difficulty->config = nullptr;
    EXPECT_FALSE(popups->CanShowPopups(world.Dot(49), RangeMatchFilter::Any)) << "no configuration";
}

}  // namespace
