// The events panel: the tournament's and the daily quest's lines, buttons and badges, and taps.
#include "tests/game/screens/menus/MenuFakes.h"

#include "game/screens/menus/EventsView.h"

namespace menus_test {
namespace {

using menus::EventsView;
using menus::TournamentRank;

// One object plays the tournament, its cloud and its controller factory, so a test sets the state
// and reads the resulting calls in one place.
class FakeTournament : public menus::ITournament, public menus::ITournamentCloud, public menus::ITournamentControllerFactory {
public:
    // The defaults describe an unlocked, joined tournament that is still running; a test changes
    // only the flags it is about.
    bool unlocked = true, joined = true, ended = false, resultReady = false;
    int requiredLevel = 15;
    std::string remaining = "2h 10m";
    std::vector<std::string> log;
    // Any rank other than Bronze is reported as locked, so a panel that asked for another one
    // would never show its play button.
    bool IsRankUnlocked(TournamentRank rank) const override { return rank == TournamentRank::Bronze && unlocked; }
    int LevelRequiredForRank(TournamentRank) const override { return requiredLevel; }
    bool HasJoinedCurrentTournament() const override { return joined; }
    bool HasEnded() const override { return ended; }
    bool IsResultReady() const override { return resultReady; }
    std::string RemainingTimeText() const override { return remaining; }
    engine::EventView<> TournamentEndedEvent() override { return endedEvent; }
    void CreateAndPushMapFlow() override { log.push_back("map flow"); }
    // The log entry also checks the arguments: "locked view bronze" appears only when the panel
    // passes this very tournament and the Bronze rank. Another tournament would add " of another".
    void ShowTournamentLockedView(menus::ITournament& tournament, TournamentRank rank) override {
        log.push_back(std::string("locked view") + (&tournament == this ? "" : " of another") + (rank == TournamentRank::Bronze ? " bronze" : ""));
    }
    // Tests fire this themselves; the panel gets only the view of it that TournamentEndedEvent()
    // returns.
    engine::Event<> endedEvent;
};

// Serves as both the quest and its factory. By default the quest is available, not cooling down
// and not asking for attention.
class FakeQuest : public menus::IDailyQuest, public menus::IDailyQuestFactory {
public:
    bool available = true, cooldown = false, attention = false;
    int flowsMade = 0;
    std::vector<std::string> log;
    bool IsChallengeAvailable() const override { return available; }
    bool IsCooldownRunning() const override { return cooldown; }
    std::string CooldownTimeLeftText() const override { return "03:00"; }
    std::string TimeLeftText() const override { return "11:59"; }
    bool WantsAttention() const override { return attention; }
    std::shared_ptr<screens::IFlow> CreateMapFlow() override {
        // Counted apart from the flow stack, so a test can tell a flow that was made but not
        // pushed from one that was never made.
        ++flowsMade;
        return std::make_shared<QuestFlow>();
    }
    void ShowDailyQuestLockedView() override { log.push_back("locked view"); }

    // A type of its own, so a test can recognise the pushed flow by a dynamic cast; running it
    // ends at once.
    class QuestFlow : public screens::IFlow {
    public:
        Fibers::Coroutine Run() override { co_return; }
        void OnExit() override {}
    };
};

class EventsViewTest : public MenusTest {
protected:
    // The members declared at the end of the class are already built here, because their
    // initialisers run before the constructor's body. The tournament and the quest are each handed
    // out under several roles, so the panel sees one shared state.
    EventsViewTest() {
        services.tournament = tournament;
        services.tournamentCloud = tournament;
        services.tournamentControllers = tournament;
        services.dailyQuest = quest;
        services.dailyQuestFactory = quest;
        services.flowStack = stack;
        // Differs from the fake tournament's level 15, so a locked line that took its level from
        // the wrong event would show.
        services.dailyQuestConfig.LevelRequiredForDailyQuests = 22;
    }
    // Runs one frame before returning, so whatever a test wants the panel to see from the start
    // must be set before this call.
    EventsView* Panel() {
        auto* view = MakeWith<EventsView>("Events");
        engine::GameObject* root = view->gameObject();
        view->tournamentTimer = Label("TournamentTimer", "", root);
        view->dailyQuestTimer = Label("DailyQuestTimer", "", root);
        view->tournamentPlayButton = Make("TournamentPlay", root);
        view->tournamentLockedButton = Make("TournamentLocked", root);
        view->dailyQuestPlayButton = Make("QuestPlay", root);
        view->dailyQuestLockedButton = Make("QuestLocked", root);
        view->tournamentNotificationBadge = Make("TournamentBadge", root);
        view->dailyQuestNotificationBadge = Make("QuestBadge", root);
        // Comes after the widgets are assigned: this frame writes both timer labels, the two
        // writes that the counting tests start from.
        Frames(1);
        return view;
    }

    std::shared_ptr<FakeTournament> tournament = std::make_shared<FakeTournament>();
    std::shared_ptr<FakeQuest> quest = std::make_shared<FakeQuest>();
    std::shared_ptr<FakeFlowStack> stack = std::make_shared<FakeFlowStack>();
};

TEST_F(EventsViewTest, TheTournamentLineFollowsItsState) {
    struct Case {
        const char* name;
        bool unlocked, joined, ended, resultReady;
        const char* line;
        bool playShown;
    };
    // The rows fix which state wins. Locked comes first, even for a joined tournament; then a
    // ready result, even when not joined; then the remaining time, shown only while joined and not
    // ended. Otherwise the line is empty, but the play button stays.
    const std::vector<Case> cases = {
        {"running", true, true, false, false, "Ends in: 2h 10m", true},
        {"ended, result not ready", true, true, true, false, "", true},
        {"ended, result ready", true, true, true, true, "Claim Reward!", true},
        {"not joined", true, false, false, false, "", true},
        {"not joined, a result ready", true, false, false, true, "Claim Reward!", true},
        {"locked", false, true, false, false, "Unlocks at level 15", false},
    };
    // One panel goes through all the rows, so each row also checks that the line and buttons of
    // the row before are replaced.
    EventsView* view = Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tournament->unlocked = c.unlocked;
        tournament->joined = c.joined;
        tournament->ended = c.ended;
        tournament->resultReady = c.resultReady;
        // The panel reads the fakes during a frame, so the new state shows only after this.
        Frames(1);
        EXPECT_EQ(view->tournamentTimer->Text(), c.line);
        EXPECT_EQ(view->tournamentPlayButton->activeSelf(), c.playShown);
        EXPECT_EQ(view->tournamentLockedButton->activeSelf(), !c.playShown);
    }
}

TEST_F(EventsViewTest, TheDailyQuestLineFollowsItsState) {
    struct Case {
        const char* name;
        bool available, cooldown;
        const char* line;
    };
    // A running cooldown changes only the line: the quest is still available, so its play button
    // stays.
    const std::vector<Case> cases = {
        {"running", true, false, "Ends in: 11:59"},
        {"cooling down", true, true, "Cooldown: 03:00"},
        {"below its level", false, false, "Unlocks at level 22"},
    };
    EventsView* view = Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quest->available = c.available;
        quest->cooldown = c.cooldown;
        Frames(1);
        EXPECT_EQ(view->dailyQuestTimer->Text(), c.line);
        EXPECT_EQ(view->dailyQuestPlayButton->activeSelf(), c.available);
        EXPECT_EQ(view->dailyQuestLockedButton->activeSelf(), !c.available);
    }
}

// A panel without its labels (the map's own) still switches each event's buttons every frame.
TEST_F(EventsViewTest, WithoutItsLabelsThePanelStillSwitchesTheButtons) {
    EventsView* view = Panel();
    // Cleared after Panel() has run its first frame, which is why the count at the end is 2 and
    // not 0.
    view->tournamentTimer = nullptr;
    view->dailyQuestTimer = nullptr;
    // The fakes start open, so closed, open, closed makes every round a real switch, in both
    // directions.
    for (const bool open : {false, true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        tournament->unlocked = open;
        quest->available = open;
        Frames(1);
        EXPECT_EQ(view->tournamentPlayButton->activeSelf(), open);
        EXPECT_EQ(view->tournamentLockedButton->activeSelf(), !open);
        EXPECT_EQ(view->dailyQuestPlayButton->activeSelf(), open);
        EXPECT_EQ(view->dailyQuestLockedButton->activeSelf(), !open);
    }
    EXPECT_EQ(view->LabelWrites(), 2) << "only the first frame's, with its labels";
}

TEST_F(EventsViewTest, ALabelIsWrittenOnlyWhenItsTextChanges) {
    EventsView* view = Panel();
    const int first = view->LabelWrites();
    EXPECT_EQ(first, 2);
    // Five frames with the same texts must add no writes.
    Frames(5);
    EXPECT_EQ(view->LabelWrites(), first);
    // Only the tournament's text changes. The first of the next three frames writes it and the
    // other two find it unchanged, so the count rises by exactly one.
    tournament->remaining = "2h 09m";
    Frames(3);
    EXPECT_EQ(view->tournamentTimer->Text(), "Ends in: 2h 09m");
    EXPECT_EQ(view->LabelWrites(), first + 1);
}

TEST_F(EventsViewTest, TheBadgesShowAnEndedJoinedTournamentAndAQuestThatWantsAttention) {
    // Set before the panel is made, so its first look finds a tournament that has ended but was
    // not joined; that alone must not light the badge.
    tournament->ended = true;
    tournament->joined = false;
    EventsView* view = Panel();
    EXPECT_FALSE(view->tournamentNotificationBadge->activeSelf());
    EXPECT_FALSE(view->dailyQuestNotificationBadge->activeSelf());

    tournament->joined = true;
    // No frame runs here: the event itself must make the panel refresh the badge.
    tournament->endedEvent.Invoke();
    EXPECT_TRUE(view->tournamentNotificationBadge->activeSelf());
    quest->attention = true;
    view->UpdateBadgeStatus();
    EXPECT_TRUE(view->dailyQuestNotificationBadge->activeSelf());

    view->SetEnabled(false);
    // The state now contradicts the lit badge, so a panel that still heard the event would switch
    // it off.
    tournament->ended = false;
    tournament->endedEvent.Invoke();
    EXPECT_TRUE(view->tournamentNotificationBadge->activeSelf()) << "a disabled panel does not listen";

    // Shown again, the panel refreshes its badges and hears the next end.
    view->SetEnabled(true);
    // Checked before any event is fired, so enabling the panel must itself refresh the badge.
    EXPECT_FALSE(view->tournamentNotificationBadge->activeSelf());
    tournament->ended = true;
    tournament->endedEvent.Invoke();
    EXPECT_TRUE(view->tournamentNotificationBadge->activeSelf());
}

TEST_F(EventsViewTest, TheButtonsOpenTheEventsOrTheirLockedPopups) {
    EventsView* view = Panel();
    Send(view, "TournamentButtonClicked");
    tournament->unlocked = false;
    Send(view, "TournamentButtonClicked");
    // Input is switched off for the whole UI camera class, not for this panel alone, so it has to
    // be switched on again before the taps that follow.
    OmbrelUI::UICamera::DisableInput();
    Send(view, "TournamentButtonClicked");
    OmbrelUI::UICamera::EnableInput();
    // Three taps leave two entries: the first opens the map flow, the second the locked popup, and
    // the third adds nothing.
    EXPECT_EQ(tournament->log, (std::vector<std::string>{"map flow", "locked view bronze"})) << "ignored while UI input is off";

    Send(view, "DailyQuestButtonClicked");
    // Stops the test if nothing was pushed, since the next line indexes the stack.
    ASSERT_EQ(stack->pushed.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<FakeQuest::QuestFlow>(stack->pushed[0]), nullptr);
    quest->available = false;
    Send(view, "DailyQuestButtonClicked");
    EXPECT_EQ(quest->log, (std::vector<std::string>{"locked view"}));
    // A tap on the locked quest shows only the popup: the stack keeps its one flow and the factory
    // is not asked for a second.
    EXPECT_EQ(stack->pushed.size(), 1u);
    EXPECT_EQ(quest->flowsMade, 1);
}

}  // namespace
}  // namespace menus_test
