// The settings chooser: the choose flow's two views and the pick their buttons give, the quit
// notice, the incompatibility notice at its placement (once per run, the store opened without
// closing it), the summaries of a settings state and the account's name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/sync/IncompatibleVersionPlacement.h"
#include "game/sync/UserSettingsProvider.h"
#include "game/sync/UserSettingsProviderClient.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "tests/game/screens/placements/KeepingRunnableRegistry.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/game/sync/SyncScreenFakes.h"
#include "tests/services/web/request/RequestFakes.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"

namespace {

namespace USP = VantrelModules::UserSettingsProvider;
namespace JSON = VantrelModules::JSON;
using USP::LoginPickResult;
using namespace sync_test;

using placements_test::KeepingRunnableRegistry;

// Answers with a fixed text, so the flow's use of the two summaries shows.
class NamedSummary final : public USP::IUserSettingsProviderSettingsStateStringBuilder {
public:
    // A null table, a table without "name" and a name that is no string all give "?", so a summary
    // built from the wrong table shows in the diff view's line.
    std::string Build(const JSON::HashtablePtr& settings) override {
        const JSON::JsonValue* name = settings ? settings->find("name") : nullptr;
        return name && name->isString() ? name->asString() : "?";
    }
};

class FixedName final : public USP::IUserSettingsProviderLoggedAccountNameGetter {
public:
    // Independent of any login, so "login shows Apple" can be expected without setting up
    // platforms.
    std::string GetCurrentLoggedAccountName() override { return "Apple"; }
};

JSON::HashtablePtr Table(const std::string& json) { return JSON::MiniJsonExtensions::hashtableFromJson(json); }

// The real provider system is built over recording neighbours, and the test plays both player and
// scheduler: it starts a coroutine on the single manual fiber, steps it to its next wait, raises
// an event on the latest recorded view and steps again. What the views were told gathers in one
// shared journal, what was presented in `presentation->calls`.
class ChooserTest : public ::testing::Test {
protected:
    ChooserTest() {
        // Set before the system is built, so the notice reads this version however early the
        // system asks for it.
        systemInfo->versionName = "5.1.3";
        // The last argument replaces the shipped views with recording ones, so no scene or
        // template is needed.
        system = USP::UserSettingsProviderSystemBuilder(registry, store, systemInfo, presentation, std::make_shared<FixedName>(),
                                                        std::make_shared<NamedSummary>(), views)
                     .BuildSystem();
    }

    // Reuses the one fiber, so the tests start new code only after the previous code has ended.
    void Start(Fibers::Coroutine code) { fiber.Start(std::move(code)); }
    bool Running() const { return !fiber.IsTerminated(); }
    void Steps(int n) {
        // The count is an upper limit: stepping stops once the code has ended. A flow that waits
        // for a button uses up all steps and is still running afterwards, which is what `Running`
        // tells apart.
        for (int i = 0; i < n && Running(); ++i) fiber.Step();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> lines;
        for (const auto& call : presentation->calls) lines.push_back(call.what);
        return lines;
    }
    // Relies on the system having registered exactly one runnable while it was built.
    placements::IPlacementRunnableCanBreak& Placement() {
        EXPECT_EQ(registry->runnables.size(), 1u);
        // The registry keeps plain runnables; the cast reaches the form whose `Run` also takes the
        // flag for breaking the flow. `at` throws on an empty list, because the expectation above
        // does not stop the test.
        auto* placement = dynamic_cast<placements::IPlacementRunnableCanBreak*>(registry->runnables.at(0).get());
        EXPECT_NE(placement, nullptr);
        return *placement;
    }
    // Returns the journal's own list, so clearing it here empties it for every view of the test.
    std::vector<std::string>& ViewLines() { return views->journal->lines; }

    std::shared_ptr<KeepingRunnableRegistry> registry = std::make_shared<KeepingRunnableRegistry>();
    std::shared_ptr<RecordingStoreLauncher> store = std::make_shared<RecordingStoreLauncher>();
    std::shared_ptr<webrequest_test::FakeSystemInfo> systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
    std::shared_ptr<viewframework_test::RecordingViewPresentation> presentation = std::make_shared<viewframework_test::RecordingViewPresentation>();
    std::shared_ptr<RecordingAssetModel> views = std::make_shared<RecordingAssetModel>();
    std::shared_ptr<USP::UserSettingsProviderSystem> system;
    // Declared last and so destroyed first: a coroutine still waiting goes before the system and
    // the fakes it uses.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(ChooserTest, TheChooseFlowShowsTheLoginViewThenTheDiffViewWhoseButtonsGiveThePick) {
    struct Case {
        const char* button;
        LoginPickResult pick;
    };
    // Both rounds use the same system, so the second also shows that the flow can run again.
    for (const Case& c : {Case{"close", LoginPickResult::Cancel}, Case{"confirm", LoginPickResult::Continue}}) {
        SCOPED_TRACE(c.button);
        // Lines and calls start empty in each round so that whole lists can be compared. The views
        // themselves pile up, which is why the latest is taken with `back()`.
        ViewLines().clear();
        presentation->calls.clear();
        // The selector's holder starts at Cancel; a confirm must change it, a close must keep it.
        Fibers::EnumeratorResult<LoginPickResult> pick(c.pick == LoginPickResult::Cancel ? LoginPickResult::Continue : LoginPickResult::Cancel);
        Start(system->userSettingsProvider->ChooseUserSettingsForUserSwitch(Table(R"({"name": "here"})"), Table(R"({"name": "there"})"), pick));
        Steps(5);
        EXPECT_EQ(ViewLines(), std::vector<std::string>{"login shows Apple"});
        ASSERT_FALSE(views->loginViews.empty());
        ASSERT_TRUE(views->diffViews.size() < views->loginViews.size() + 1);
        // Stands for the player's press; the flow moves on in the steps that follow.
        views->loginViews.back()->showDiff.Invoke();
        Steps(5);
        // The order matters: the login view is closed before the diff view is told its texts.
        // "here" comes from the first table and "there" from the second, so swapped sides would
        // fail.
        EXPECT_EQ(ViewLines(), (std::vector<std::string>{"login shows Apple", "login closed", "diff shows local [here] remote [there]"}));
        EXPECT_TRUE(Running()) << "the diff view waits for the player";
        DiffView& diff = *views->diffViews.back();
        (std::string(c.button) == "close" ? diff.close : diff.confirm).Invoke();
        Steps(5);
        EXPECT_FALSE(Running());
        // The holder began at the opposite value: Continue in the close round, Cancel in the
        // confirm round. Both results must therefore have been written by the flow.
        EXPECT_EQ(pick.value(), c.pick);
        EXPECT_EQ(ViewLines().back(), "diff closed");
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Show", "Show"}));
    }
}

TEST_F(ChooserTest, TheQuitNoticeEndsOnlyWhenAccepted) {
    Start(system->userSettingsProvider->ShowApplicationQuitView());
    // Many more steps than the flow needs to show its view, so a notice that went away by itself
    // would be caught.
    Steps(20);
    EXPECT_TRUE(Running());
    views->quitViews.back()->accept.Invoke();
    Steps(2);
    EXPECT_FALSE(Running());
    // The quit view has no `Initialize`, so closing is the one thing it records.
    EXPECT_EQ(ViewLines(), std::vector<std::string>{"quit closed"});
}

TEST_F(ChooserTest, TheIncompatibilityNoticeShowsOncePerRunAndItsUpdateButtonLeavesItOpen) {
    // The same placement object serves all three runs below; a new one could not show that the
    // notice remembers having been shown.
    placements::IPlacementRunnableCanBreak& placement = Placement();
    EXPECT_EQ(placement.ID(), "IncompatibleVersionPlacement");
    Fibers::EnumeratorResult<bool> breakFlow(false);
    Start(placement.Run(nullptr, breakFlow));
    Steps(3);
    // Not being due is no error: the run simply ends without making a view.
    EXPECT_FALSE(Running()) << "nothing is due before the service refused the settings";
    EXPECT_TRUE(views->incompatibilityViews.empty());

    // Hands over just the required version; the running one, 5.1.3, comes from the system
    // information.
    system->userSettingsProvider->ShowIncompatibilityInfo("5.2.0");
    EXPECT_TRUE(presentation->calls.empty()) << "the provider only makes the notice due";
    Start(placement.Run(nullptr, breakFlow));
    Steps(3);
    ASSERT_EQ(views->incompatibilityViews.size(), 1u);
    EXPECT_EQ(ViewLines(), std::vector<std::string>{"incompatibility shows app 5.1.3 needs 5.2.0"});
    // Pressed twice to show that the first press neither closes the notice nor uses up its button.
    views->incompatibilityViews.back()->update.Invoke();
    views->incompatibilityViews.back()->update.Invoke();
    Steps(3);
    EXPECT_EQ(store->opened, 2);
    EXPECT_TRUE(Running()) << "the store opens over the notice";
    views->incompatibilityViews.back()->close.Invoke();
    Steps(2);
    EXPECT_FALSE(Running());
    // Still false after the whole run, so the notice does not ask the surrounding flow to stop.
    EXPECT_FALSE(breakFlow.value());

    // Due again (a later refusal in the same run), but shown at most once per run of the app.
    system->userSettingsProvider->ShowIncompatibilityInfo("5.3.0");
    Start(placement.Run(nullptr, breakFlow));
    Steps(3);
    EXPECT_FALSE(Running());
    // The count stays at 1: the request for 5.3.0 made no second view.
    EXPECT_EQ(views->incompatibilityViews.size(), 1u);
}

class SummaryTest : public ::testing::Test {
protected:
    SummaryTest() {
        // Just two words are translated. The others come back as they are, so one expected text
        // covers both a found translation and a missing one.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(
            std::map<std::string, std::string>{{"Level", "Niveau"}, {"Unknown", "Inconnu"}}));
    }
    // The runtime is static, so this table would otherwise stay in place for later tests.
    ~SummaryTest() override { VantrelModules::Localization::L::SetRuntime(nullptr); }
};

TEST_F(SummaryTest, ASummaryIsEightTranslatedLinesInTheirOrder) {
    USP::SettingsStateStringBuilder builder;
    // An empty table still gives all eight lines with 0, and the last line ends in a line break
    // too.
    EXPECT_EQ(builder.Build(Table("{}")),
              "\xE2\x80\xA2 Niveau: 0\n\xE2\x80\xA2 Lives: 0\n\xE2\x80\xA2 Coins: 0\n\xE2\x80\xA2 Shield: 0\n\xE2\x80\xA2 Cat vision: 0\n"
              "\xE2\x80\xA2 Triple Swap: 0\n\xE2\x80\xA2 Rainbow Bubble: 0\n\xE2\x80\xA2 Shark Bait: 0\n");
    // The item names differ from the words shown: BoosterSuperAim 2 becomes "Cat vision: 2" and
    // BoosterFinalPower 6 "Shark Bait: 6". "Key" has no line, so its 9 appears nowhere. The
    // starred record 0_2 gives level 2 + 1 = 3.
    const std::string full = builder.Build(Table(R"({"in": {"it": {"Coin": 250, "Life": 4, "BoosterShield": 1, "BoosterSuperAim": 2,
        "BoosterSuperQueue": 3, "BoosterRainbow": 5, "BoosterFinalPower": 6, "Key": 9}},
        "le": {"levels": {"0_2": {"stars": 1, "points": 10}}, "map": 2}})"));
    EXPECT_EQ(full, "\xE2\x80\xA2 Niveau: 3\n\xE2\x80\xA2 Lives: 4\n\xE2\x80\xA2 Coins: 250\n\xE2\x80\xA2 Shield: 1\n\xE2\x80\xA2 Cat vision: 2\n"
                    "\xE2\x80\xA2 Triple Swap: 3\n\xE2\x80\xA2 Rainbow Bubble: 5\n\xE2\x80\xA2 Shark Bait: 6\n");
}

TEST_F(SummaryTest, TheLevelIsOneMoreThanTheFarthestStarredRecord) {
    struct Case {
        const char* why;
        const char* table;
        int level;
    };
    // Stars decide, not the mere presence of a record: 0_7 has stars and 0_9 has none, so the
    // level is 7 + 1 = 8. Without the prefix "12" gives 13, and 0_x is skipped, leaving 4 + 1 = 5.
    // An "le" object without stars gives 1, while no such object gives 0.
    const Case cases[] = {
        {"no progression at all", R"({"in": {"it": {}}})", 0},
        {"a progression without a starred record", R"({"le": {"levels": {"0_3": {"stars": 0, "points": 0}}, "map": -1}})", 1},
        {"stars on 0_0, 0_1 and 0_7, none on 0_9",
         R"({"le": {"levels": {"0_0": {"stars": 3, "points": 9}, "0_1": {"stars": 1, "points": 9}, "0_7": {"stars": 2, "points": 9},
             "0_9": {"stars": 0, "points": 0}}}})",
         8},
        {"a key without the map's prefix", R"({"le": {"levels": {"12": {"stars": 1, "points": 9}}}})", 13},
        {"a starred key that is no number is left out",
         R"({"le": {"levels": {"0_x": {"stars": 3, "points": 9}, "0_4": {"stars": 1, "points": 9}}}})", 5},
        {"an \"le\" that is no object counts as none", R"({"le": [1, 2]})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(USP::SettingsStateStringBuilder::Read(Table(c.table)).Progress, c.level);
    }
    // A null table is accepted and counts as no progression.
    EXPECT_EQ(USP::SettingsStateStringBuilder::Read(nullptr).Progress, 0);
}

TEST_F(SummaryTest, TheAccountIsNamedByItsPlatformAndOtherwiseUnknownTranslated) {
    struct Case {
        std::set<std::string> platforms;
        const char* name;
    };
    // With both platforms logged in Facebook wins, although "apple" sorts first in the set, so the
    // set's order does not decide. "google" is not among the named platforms and ends as unknown,
    // like no login.
    for (const Case& c : {Case{{"facebook"}, "Facebook"}, Case{{"apple"}, "Apple"}, Case{{"apple", "facebook"}, "Facebook"},
                          Case{{}, "Inconnu"}, Case{{"google"}, "Inconnu"}}) {
        USP::LoggedAccountNameGetter getter(std::make_shared<FixedPlatformLogins>(c.platforms));
        EXPECT_EQ(getter.GetCurrentLoggedAccountName(), c.name);
    }
}

TEST(PlaceholderFormat, ReplacesNumberedPlaceholdersAndKeepsEverythingElse) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Two arguments are given, so {2} is out of range and stays as written, as do the non-numeric
    // {x} and the brace that is never closed. Doubled braces become single ones and their content
    // is not replaced: {{0}} gives {0}, not a.
    for (const Case& c : {Case{"{1} after {0}", "b after a"}, Case{"{{0}} {0}", "{0} a"}, Case{"{2} {x} {", "{2} {x} {"},
                          Case{"", ""}}) {
        EXPECT_EQ(USP::FormatPlaceholders(c.pattern, {"a", "b"}), c.expected) << c.pattern;
    }
}

}  // namespace
