// The map popup manager: the clamp of session-start popups, runs around the progress animation
// with what each popup type blocks, the default order, the configuration look-up and its errors.
#include "tests/game/screens/placements/MapPopupFakes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace map_popups_test {
namespace {

// One popup of a case: its class (by letter), its entry and what it adds to its flow.
struct PopupCase {
    // The defaults keep the cases short: {'A', PopupLocation::PostProgress} is a normal, enabled
    // popup of priority 0 that is not urgent and adds one popup to its flow. The trailing script
    // gives the popups first, then the silent actions, so {2, 0} is two popups and {0, 1} is a
    // lone silent action.
    PopupCase(char popup, PopupLocation location = PopupLocation::PostProgress, PopupType type = PopupType::Normal,
              bool urgent = false, bool enabled = true, int priority = 0, PopupScript script = PopupScript{})
        : popup(popup), location(location), type(type), urgent(urgent), enabled(enabled), priority(priority), script(script) {}
    char popup;
    PopupLocation location;
    PopupType type;
    bool urgent;
    bool enabled;
    int priority;
    PopupScript script;
};

class MapPopupManagerTest : public ::testing::Test {
protected:
    // CreateInstance throws while an instance exists, so any old one is dropped first. The
    // fixture's own pointer keeps the manager alive even after a later reset.
    void SetUp() override {
        MapPopupManager::ResetInstance();
        manager = MapPopupManager::CreateInstance(sessions, nullptr, analytics);
    }
    void TearDown() override { MapPopupManager::ResetInstance(); }

    std::shared_ptr<IMapPopup> Make(char popup, PopupScript script) {
        // Each letter needs its own class because the manager keeps one popup per class. The map
        // is static and outlives a single test, so the makers take the script and the log as
        // arguments instead of capturing a fixture's.
        static const std::map<char, std::function<std::shared_ptr<IMapPopup>(PopupScript, std::shared_ptr<Log>)>> makers = {
            {'A', [](PopupScript s, std::shared_ptr<Log> l) { return std::make_shared<PopupA>(s, l); }},
            {'B', [](PopupScript s, std::shared_ptr<Log> l) { return std::make_shared<PopupB>(s, l); }},
            {'C', [](PopupScript s, std::shared_ptr<Log> l) { return std::make_shared<PopupC>(s, l); }},
            {'D', [](PopupScript s, std::shared_ptr<Log> l) { return std::make_shared<PopupD>(s, l); }},
            {'E', [](PopupScript s, std::shared_ptr<Log> l) { return std::make_shared<PopupE>(s, l); }},
            {'F', [](PopupScript s, std::shared_ptr<Log> l) { return std::make_shared<PopupF>(s, l); }},
        };
        return makers.at(popup)(script, log);
    }

    // Registers the popups in the given order with their entries in a new configuration.
    void Register(const std::vector<PopupCase>& popups, int maxPopupSequence = 10) {
        // The cap is set by the latest call, while entries are added behind those of earlier
        // calls. A test that wants a fresh table clears PopupConfigDatas first.
        config->MaxPopupSequence = maxPopupSequence;
        for (const PopupCase& p : popups) {
            PopupConfigData data;
            data.PopupClassName = std::string("Popup") + p.popup;
            data.Enabled = p.enabled;
            data.IsUrgent = p.urgent;
            data.Priority = p.priority;
            data.PopupLocation = p.location;
            data.PopupType = p.type;
            config->PopupConfigDatas.push_back(data);
            manager->RegisterPopupObject(Make(p.popup, p.script));
        }
    }

    void RunOnce(bool willShowLevelStartView, int levelUnlockedIndex) {
        RunToEnd(manager->Run(provider, willShowLevelStartView, levelUnlockedIndex));
    }

    std::shared_ptr<FakeSessionManager> sessions = std::make_shared<FakeSessionManager>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<PopupConfig> config = std::make_shared<PopupConfig>();
    // Built from the log and the config, so it has to be declared after both. It shares the config
    // object, which is how entries that Register adds later reach the manager.
    std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>(log, config);
    std::shared_ptr<MapPopupManager> manager;
};

// Drops only the lines that start with "ask:"; shows, silent actions and "progress" stay, in their
// order.
Log Shows(const Log& log) {
    Log shows;
    for (const std::string& line : log)
        if (line.rfind("ask:", 0) != 0) shows.push_back(line);
    return shows;
}

// M = 3, nothing waiting around progress, session-start flows of 2, 2 and 1 popups: the first
// stays whole (S = 2), the second drops its first popup (S = 4) and the third is passed over.
TEST_F(MapPopupManagerTest, TheClampCutsSessionStartPopupsToTheCap) {
    // The priorities 3, 2 and 1 set the order A, B, C. Against the cap of 3, A is let in at a
    // count of 0 and B at 2. With B the count is 4, one too many, so PopupB#0 goes and PopupB#1
    // stays. C meets a count of 4 and is not let in. Two from A and one from B make the result 3.
    Register({{'A', PopupLocation::SessionStart, PopupType::Normal, false, true, 3, {2, 0}},
              {'B', PopupLocation::SessionStart, PopupType::Normal, false, true, 2, {2, 0}},
              {'C', PopupLocation::SessionStart, PopupType::Normal, false, true, 1, {1, 0}}},
             3);
    sessions->StartNewSession();
    RunOnce(false, -1);
    EXPECT_EQ(Shows(*log), (Log{"show:PopupA#0", "show:PopupA#1", "show:PopupB#1"}));
    EXPECT_EQ(manager->popupResult().numPopupsShowed, 3);
    // The run uses the new session up, so another run would not ask the session-start popups
    // again.
    EXPECT_FALSE(manager->IsNewSession());
}

TEST_F(MapPopupManagerTest, TheClampNeverCutsUrgentFlowsAndCountsWaitingPopupsForAdmissionOnly) {
    struct Case {
        const char* name;
        std::vector<PopupCase> popups;
        int max;
        Log shows;
    };
    // In the first case A's urgency puts it ahead of B's priority of 9. Its four popups are not
    // cut to 3, and B then finds 4 >= 3. In the third, B's three popups waiting after progress
    // make 3 + 0 >= 3, so A is not let in at all. In the last, the cap of 5 leaves room for both;
    // A is held back because its type would block the urgent B.
    const Case cases[] = {
        {"an urgent flow above the cap runs whole, and fills the cap",
         {{'A', PopupLocation::SessionStart, PopupType::Normal, true, true, 0, {4, 0}},
          {'B', PopupLocation::SessionStart, PopupType::Normal, false, true, 9, {1, 0}}},
         3,
         {"show:PopupA#0", "show:PopupA#1", "show:PopupA#2", "show:PopupA#3"}},
        // P = 2: A is admitted (2 + 0 < 3) and kept whole (S = 2 is not above 3); B is not (2 + 2 >= 3).
        {"popups waiting before progress count for admission, not for the trim",
         {{'A', PopupLocation::SessionStart, PopupType::Normal, false, true, 2, {2, 0}},
          {'B', PopupLocation::SessionStart, PopupType::Normal, false, true, 1, {1, 0}},
          {'C', PopupLocation::PreProgress, PopupType::Normal, false, true, 0, {2, 0}}},
         3,
         {"show:PopupA#0", "show:PopupA#1", "show:PopupC#0", "show:PopupC#1"}},
        {"popups waiting after progress fill the cap on their own",
         {{'A', PopupLocation::SessionStart, PopupType::Normal, false, true, 0, {1, 0}},
          {'B', PopupLocation::PostProgress, PopupType::Normal, false, true, 0, {3, 0}}},
         3,
         {"show:PopupB#0", "show:PopupB#1", "show:PopupB#2"}},
        {"a blocking session-start flow waits while an urgent popup waits around progress",
         {{'A', PopupLocation::SessionStart, PopupType::BlockOtherPopups, false, true, 0, {1, 0}},
          {'B', PopupLocation::PostProgress, PopupType::Normal, true, true, 0, {1, 0}}},
         5,
         {"show:PopupB#0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new manager, since registering a second popup of one class throws and
        // the cases reuse the letters. The entries are cleared too because Register adds to them.
        // The log is emptied in place: the provider holds the same object.
        MapPopupManager::ResetInstance();
        manager = MapPopupManager::CreateInstance(sessions, nullptr, analytics);
        log->clear();
        config->PopupConfigDatas.clear();
        Register(c.popups, c.max);
        sessions->StartNewSession();
        RunOnce(false, -1);
        EXPECT_EQ(Shows(*log), c.shows);
    }
}

struct RunCase {
    const char* name;
    std::vector<PopupCase> popups;
    bool newSession;
    bool willShowLevelStartView;
    int levelUnlockedIndex;
    Log log;  // asks, silent actions, shows and the progress animation, in order
    PopupResult result;
};

class MapPopupRunTest : public MapPopupManagerTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(MapPopupRunTest, RunsTheLocationsAroundTheProgressAnimation) {
    const RunCase& c = GetParam();
    Register(c.popups, 10);
    if (c.newSession) sessions->StartNewSession();
    RunOnce(c.willShowLevelStartView, c.levelUnlockedIndex);
    // The whole log is compared, asks included. The asks come before the first show and follow
    // registration order, while the shows follow the manager's own order.
    EXPECT_EQ(*log, c.log);
    const PopupResult& result = manager->popupResult();
    EXPECT_EQ(result.numPopupsShowed, c.result.numPopupsShowed);
    EXPECT_EQ(result.startViewBlocked, c.result.startViewBlocked);
    EXPECT_EQ(result.popupsBlocked, c.result.popupsBlocked);
    EXPECT_EQ(result.flowBroken, c.result.flowBroken);
    EXPECT_EQ(result.shouldShowLevelStartView(), c.result.shouldShowLevelStartView());
    EXPECT_FALSE(manager->IsPopupFlowRunning());
    EXPECT_EQ(manager->popupManagerProvider(), nullptr);
}

// Builds an expected result; the flags come in the order start view, other popups, whole flow.
// Result(1, false, true) is one popup shown that stopped the others, with startViewBlocked left
// false.
PopupResult Result(int shown, bool startView = false, bool popups = false, bool flow = false) {
    PopupResult result;
    result.numPopupsShowed = shown;
    result.startViewBlocked = startView;
    result.popupsBlocked = popups;
    result.flowBroken = flow;
    return result;
}

// The last case, traced: F is urgent, D and E have priority 5 and C has 1, so they run as F, D, E,
// C. B comes next by type and A last. Five popups are shown, as B only has its silent action. D
// sets startViewBlocked and A sets flowBroken, while popupsBlocked stays false because B showed
// nothing. That gives Result(5, true, false, true). Tests are named by index because the case
// names hold spaces, which the test framework does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Runs, MapPopupRunTest,
    ::testing::Values(
        RunCase{"outside a new session a session-start popup is not even asked",
                {{'A', PopupLocation::SessionStart}, {'B', PopupLocation::PostProgress}},
                false, false, 4,
                {"ask:PopupB", "progress", "show:PopupB#0"},
                Result(1)},
        // D, a BlockFlow popup, is ordered after A at the same location.
        RunCase{"a shown BlockOtherPopups popup at session start stops the rest but not the progress",
                {{'A', PopupLocation::SessionStart, PopupType::BlockOtherPopups},
                 {'B', PopupLocation::PreProgress},
                 {'C', PopupLocation::PostProgress},
                 {'D', PopupLocation::SessionStart, PopupType::BlockFlow}},
                true, false, 4,
                {"ask:PopupA", "ask:PopupB", "ask:PopupC", "ask:PopupD", "show:PopupA#0", "progress"},
                Result(1, false, true)},
        RunCase{"a shown BlockFlow popup before progress stops the animation",
                {{'A', PopupLocation::PreProgress, PopupType::BlockFlow}, {'B', PopupLocation::PostProgress}},
                false, false, 4,
                {"ask:PopupA", "ask:PopupB", "show:PopupA#0"},
                Result(1, false, false, true)},
        RunCase{"a BlockStartView popup that only ran silent actions blocks nothing",
                {{'A', PopupLocation::PostProgress, PopupType::BlockStartView, false, true, 0, {0, 1}}},
                false, false, 4,
                {"ask:PopupA", "progress", "silent:PopupA"},
                Result(0)},
        RunCase{"a shown BlockStartView popup blocks the start view only",
                {{'A', PopupLocation::PreProgress, PopupType::BlockStartView}, {'B', PopupLocation::PostProgress}},
                false, false, 4,
                {"ask:PopupA", "ask:PopupB", "show:PopupA#0", "progress", "show:PopupB#0"},
                Result(2, true)},
        // M = 10: A's nine popups count (S = 9), so B (2) is admitted and trimmed to one.
        RunCase{"a disabled popup runs nothing but its popups count towards the cap",
                {{'A', PopupLocation::SessionStart, PopupType::Normal, false, false, 5, {9, 1}},
                 {'B', PopupLocation::SessionStart, PopupType::Normal, false, true, 1, {2, 0}}},
                true, false, -1,
                {"ask:PopupA", "ask:PopupB", "show:PopupB#1"},
                Result(1)},
        RunCase{"when the start view will show only urgent popups run, at every location",
                {{'A', PopupLocation::SessionStart, PopupType::Normal, true},
                 {'B', PopupLocation::SessionStart},
                 {'C', PopupLocation::PreProgress, PopupType::Normal, true},
                 {'D', PopupLocation::PreProgress},
                 {'E', PopupLocation::PostProgress, PopupType::Normal, true},
                 {'F', PopupLocation::PostProgress}},
                true, true, 2,
                {"ask:PopupA", "ask:PopupB", "ask:PopupC", "ask:PopupD", "ask:PopupE", "ask:PopupF", "show:PopupA#0",
                 "show:PopupC#0", "progress", "show:PopupE#0"},
                Result(3)},
        RunCase{"a level unlocked index of -1 runs no progress animation",
                {{'A', PopupLocation::PreProgress}, {'B', PopupLocation::PostProgress}},
                false, false, -1,
                {"ask:PopupA", "ask:PopupB", "show:PopupA#0", "show:PopupB#0"},
                Result(2)},
        // BlockFlow last, then BlockOtherPopups, urgent first, higher priority first; D and E tie
        // and keep registration order. B shows nothing (silent only), so it blocks nothing.
        RunCase{"the default order",
                {{'A', PopupLocation::PostProgress, PopupType::BlockFlow, true, true, 9},
                 {'B', PopupLocation::PostProgress, PopupType::BlockOtherPopups, true, true, 9, {0, 1}},
                 {'C', PopupLocation::PostProgress, PopupType::Normal, false, true, 1},
                 {'D', PopupLocation::PostProgress, PopupType::BlockStartView, false, true, 5},
                 {'E', PopupLocation::PostProgress, PopupType::Normal, false, true, 5},
                 {'F', PopupLocation::PostProgress, PopupType::Normal, true, true, 0}},
                false, false, -1,
                {"ask:PopupA", "ask:PopupB", "ask:PopupC", "ask:PopupD", "ask:PopupE", "ask:PopupF", "show:PopupF#0",
                 "show:PopupD#0", "show:PopupE#0", "show:PopupC#0", "silent:PopupB", "show:PopupA#0"},
                Result(5, true, false, true)}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(MapPopupManagerTest, ARunCutShortStillWritesItsResultAndResetsItsState) {
    Register({{'A', PopupLocation::PreProgress, PopupType::BlockStartView, false, true, 0, {2, 0}}});
    {
        Fibers::Fiber fiber(manager->Run(provider, false, 3), Fibers::FiberBucket::Manual);
        // Until the first popup has run and the second is up.
        while (log->size() < 2) ASSERT_TRUE(fiber.Step());
        EXPECT_TRUE(manager->IsPopupFlowRunning());
        EXPECT_EQ(manager->popupManagerProvider(), provider);
        // Ends the fiber while the second popup is still up, so "show:PopupA#1" is never logged.
        fiber.Terminate();
    }
    EXPECT_EQ(*log, (Log{"ask:PopupA", "show:PopupA#0"}));
    EXPECT_EQ(manager->popupResult().numPopupsShowed, 1);
    EXPECT_FALSE(manager->popupResult().startViewBlocked) << "a flow blocks once it has run to its end";
    EXPECT_FALSE(manager->IsPopupFlowRunning());
    EXPECT_EQ(manager->popupManagerProvider(), nullptr);

    // The next run starts clean.
    log->clear();
    // The change comes after the manager has already found A's entry in the first run. The second
    // run still treats A as BlockStartView, so changing an entry has no effect on a manager that
    // has looked it up.
    config->PopupConfigDatas[0].PopupType = PopupType::Normal;
    RunOnce(false, -1);
    EXPECT_TRUE(manager->popupResult().startViewBlocked) << "the entry found first is kept for the game's run";
    EXPECT_EQ(manager->popupResult().numPopupsShowed, 2);
}

TEST_F(MapPopupManagerTest, ARunOutlivesAResetOfTheInstanceAndAFiberThatOutlivesTheRunIsSafe) {
    Register({{'A', PopupLocation::PreProgress, PopupType::Normal, false, true, 0, {2, 0}}});
    std::weak_ptr<MapPopupManager> old = manager;
    Fibers::Fiber fiber(manager->Run(provider, false, -1), Fibers::FiberBucket::Manual);
    ASSERT_TRUE(fiber.Step());
    // With the global instance and the fixture's pointer both gone, only the running coroutine can
    // still hold the manager.
    MapPopupManager::ResetInstance();
    manager.reset();
    ASSERT_FALSE(old.expired()) << "the run keeps its manager";
    fiber.StepUntilTerminated();
    EXPECT_EQ(*log, (Log{"ask:PopupA", "show:PopupA#0", "show:PopupA#1"}));
    // The fiber object is still in scope here, so it is the end of the run, not the end of the
    // fiber, that frees the manager.
    EXPECT_TRUE(old.expired()) << "and lets it go when it ends";
    manager = MapPopupManager::CreateInstance(sessions, nullptr, analytics);
}

TEST_F(MapPopupManagerTest, RunCustomLocationShowsNothingAndWritesNoResult) {
    // The ordinary run first leaves a result of 1: B is shown, while A sits at the Custom
    // location, which Run passes by.
    Register({{'A', PopupLocation::Custom}, {'B', PopupLocation::PostProgress}});
    RunOnce(false, -1);
    ASSERT_EQ(manager->popupResult().numPopupsShowed, 1);
    log->clear();
    // Both calls must leave the log empty, without so much as an ask, even for PostProgress, where
    // an ordinary run shows B. The 1 from the earlier run then shows that the result was not
    // written over.
    RunToEnd(manager->RunCustomLocation(provider, false, 2, PopupLocation::Custom));
    RunToEnd(manager->RunCustomLocation(provider, false, 2, PopupLocation::PostProgress));
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(manager->popupResult().numPopupsShowed, 1);
}

TEST_F(MapPopupManagerTest, APopupWithoutEntryIsPassedOverWithAClientError) {
    Register({{'A', PopupLocation::PreProgress}});
    // B is registered between A and C but gets no entry, so the run has to report it and carry on
    // with C. The second Register call adds C's entry behind A's.
    manager->RegisterPopupObject(std::make_shared<PopupB>(PopupScript{}, log));
    Register({{'C', PopupLocation::PostProgress}});
    RunOnce(false, 1);
    EXPECT_EQ(*log, (Log{"ask:PopupA", "ask:PopupC", "show:PopupA#0", "progress", "show:PopupC#0"}));
    ASSERT_EQ(analytics->events.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& [name, value] : analytics->events[0].Params) texts.push_back(value);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No popup config object found for popup data with object type name: PopupB"),
              texts.end());
    // D has no entry and was never registered; a direct look-up throws where a run only reports.
    EXPECT_THROW((void)manager->GetConfigData(*std::make_shared<PopupD>(PopupScript{}, log)), std::runtime_error);
}

class IdentifiedPopup : public ScriptedPopup {
public:
    explicit IdentifiedPopup(std::shared_ptr<Log> log) : ScriptedPopup("IdentifiedPopup", PopupScript{}, std::move(log)) {}
};
class TwiceIdentifiedPopup : public ScriptedPopup {
public:
    explicit TwiceIdentifiedPopup(std::shared_ptr<Log> log) : ScriptedPopup("TwiceIdentifiedPopup", PopupScript{}, std::move(log)) {}
};

TEST_F(MapPopupManagerTest, LooksUpTheClassNameFirstThenItsSingleIdentifier) {
    core::reflection::Registry registry;
    // The registry is a local of this test, so the previous one has to be put back before it goes
    // out of scope. The checks in between are all EXPECT, since a failed ASSERT would return early
    // and leave the current registry pointing at a destroyed object.
    core::reflection::Registry* previous = core::reflection::Registry::SetCurrent(&registry);
    registry.Class<IdentifiedPopup>("Tests.Popups.IdentifiedPopup").Attribute(MapPopupIdentifierAttribute{"gift"});
    registry.Class<TwiceIdentifiedPopup>("Tests.Popups.TwiceIdentifiedPopup")
        .Attribute(MapPopupIdentifierAttribute{"one"})
        .Attribute(MapPopupIdentifierAttribute{"two"});
    // From "Tests.Popups.IdentifiedPopup" only the part after the last dot is used. PopupA is not
    // in this registry, and its C++ namespace is dropped in the same way.
    EXPECT_EQ(MapPopupManager::PopupClassNameOf(IdentifiedPopup(log)), "IdentifiedPopup");
    EXPECT_EQ(MapPopupManager::PopupClassNameOf(PopupA({}, log)), "PopupA") << "the namespace goes";

    // The priority serves as a mark: it differs between the entries of a case, so the priority
    // read back later tells which entry was found.
    auto entry = [](const std::string& name, int priority) {
        PopupConfigData data;
        data.PopupClassName = name;
        data.Enabled = true;
        data.Priority = priority;
        data.PopupLocation = PopupLocation::PostProgress;
        return data;
    };
    struct Case {
        const char* name;
        std::vector<PopupConfigData> entries;
        int identifiedPriority;  // -1: not found
        bool twiceFound;
    };
    // In the first case "gift" leads to priority 1, while "one" does nothing for the class that
    // carries both "one" and "two". In the second, the class name is found at priority 2 although
    // "gift" stands earlier in the list. In the third, IdentifiedPopup has no entry at all, hence
    // -1.
    const Case cases[] = {
        {"the identifier stands in for the class name", {entry("gift", 1), entry("one", 3)}, 1, false},
        {"the class name wins over the identifier", {entry("gift", 1), entry("IdentifiedPopup", 2)}, 2, false},
        {"a class with two identifiers is found by its name only", {entry("TwiceIdentifiedPopup", 4)}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapPopupManager::ResetInstance();
        manager = MapPopupManager::CreateInstance(sessions, nullptr, analytics);
        log->clear();
        config->PopupConfigDatas = c.entries;
        auto identified = std::make_shared<IdentifiedPopup>(log);
        manager->RegisterPopupObject(identified);
        manager->RegisterPopupObject(std::make_shared<TwiceIdentifiedPopup>(log));
        RunOnce(false, -1);
        // A popup without an entry is not asked, so the ask line shows whether the look-up
        // succeeded.
        const bool identifiedAsked = std::find(log->begin(), log->end(), "ask:IdentifiedPopup") != log->end();
        EXPECT_EQ(identifiedAsked, c.identifiedPriority >= 0);
        EXPECT_EQ(std::find(log->begin(), log->end(), "ask:TwiceIdentifiedPopup") != log->end(), c.twiceFound);
        // Found entries stay after the run, without a provider.
        if (identifiedAsked) {
            EXPECT_EQ(manager->GetConfigData(*identified).Priority, c.identifiedPriority);
        }
    }
    core::reflection::Registry::SetCurrent(previous);
}

TEST_F(MapPopupManagerTest, ProgrammingErrorsNameTheirFault) {
    // SetUp has already made an instance, so this call must throw. ADD_FAILURE is reached only if
    // it does not, and an exception of an unrelated type passes the handler by and fails the test
    // too.
    try {
        (void)MapPopupManager::CreateInstance(sessions, nullptr);
        ADD_FAILURE() << "a second instance";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Instance of PopupManager already created!");
    }
    MapPopupManager::ResetInstance();
    try {
        (void)MapPopupManager::Instance();
        ADD_FAILURE() << "no instance";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "PopupManager not intialized yet! Please call CreateInstance before accessing");
    }
    // The fixture's pointer still owns the manager after the reset above, so it can go on being
    // used here.
    manager->RegisterPopupObject(std::make_shared<PopupA>(PopupScript{}, log));
    try {
        manager->RegisterPopupObject(std::make_shared<PopupA>(PopupScript{}, log));
        ADD_FAILURE() << "a second popup of one class";
    } catch (const std::logic_error& e) {
        // The message carries the full class name with its namespace, unlike PopupClassNameOf,
        // which drops it.
        EXPECT_EQ(std::string(e.what()), "Popup is already registered: map_popups_test::PopupA");
    }
}

}  // namespace
}  // namespace map_popups_test
