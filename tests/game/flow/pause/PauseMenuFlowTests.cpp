// The pause menu and the quit dialog over a board session: what the menu shows, when going to the
// map asks first, and what each answer leaves of the session.
#include "tests/game/flow/pause/PauseFakes.h"

#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pause_test {
namespace {

using board::LevelSessionState;
using Choice = PauseMenuViewController::ClosingResult;

// Taps the menu and the dialog at fixed frames of a pause run, then reads the flow's choice, the
// session's state and the shared log. Each run has to return true first, since the results mean
// nothing while the flow is still going. The gaps between the frame numbers give the menu, and
// after it the dialog, time to appear before they are tapped.
TEST(PauseMenu, ShowsTheLevelNameAndObjectiveAndTheDeveloperButtonsChooseNothing) {
    PauseWorld w;
    // The index counts from zero and the shown number from one, so 11 reads "Level 12".
    w.board.proxy->index = 11;
    ASSERT_TRUE(w.RunPause([&](int frame) {
        if (frame == 1) w.Menu()->TapCheats();
        // Comes four frames after the developer buttons, which leaves time for either of them to
        // end the menu by mistake; the final choice would then not be Dismiss.
        if (frame == 5) w.Menu()->TapDismiss();
    }));
    RecordingMenu& menu = *w.Menu();
    EXPECT_EQ(menu.displayName, "Level 12");
    EXPECT_EQ(menu.internalName, "");
    EXPECT_EQ(menu.objective, "Save the Kittens!");
    EXPECT_EQ(w.choice, Choice::Dismiss);
    EXPECT_EQ(w.Session().SessionState, LevelSessionState::Playing);
    EXPECT_EQ(w.log, (Log{"Menu made", "Menu closed 0"}));
    EXPECT_EQ(w.presentation->calls.size(), 1u);
}

// The dialog needs both a used move and a consequence that will show. With 0 moves and a
// consequence, or 1 move and none, the session is abandoned without a question; with 2 moves and a
// consequence, the answer decides.
TEST(PauseMenu, GoingToTheMapAsksFirstOnlyAfterAShotWhenLeavingCostsSomething) {
    struct Case {
        const char* what;
        int movesUsed;
        bool consequence;
        bool confirm;
        bool dialogShown;
        LevelSessionState end;
    };
    const Case cases[] = {
        {"before the first shot, even with a consequence", 0, true, true, false, LevelSessionState::Abandoned},
        {"after a shot, nothing to lose", 1, false, true, false, LevelSessionState::Abandoned},
        {"after a shot, confirmed", 2, true, true, true, LevelSessionState::Abandoned},
        {"after a shot, dismissed", 2, true, false, true, LevelSessionState::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PauseWorld w;
        w.consequence.willShow = c.consequence;
        w.Session().MovesUsed = c.movesUsed;
        ASSERT_TRUE(w.RunPause([&](int frame) {
            if (frame == 1) w.Menu()->TapGoToMap();
            // Skipped when no dialog came up, so the confirm column has no effect in the first two
            // rows.
            if (frame == 5 && w.Dialog()) c.confirm ? w.Dialog()->TapContinue() : w.Dialog()->TapDismiss();
        }));
        // This is the menu's choice and stays GoToMap even when the dialog is dismissed. Whether
        // the level was really left shows only in the session's state, Playing in the last row.
        EXPECT_EQ(w.choice, Choice::GoToMap);
        EXPECT_EQ(w.quitControllers, c.dialogShown ? 1 : 0);
        EXPECT_EQ(w.Dialog() != nullptr, c.dialogShown);
        EXPECT_EQ(w.Session().SessionState, c.end);
        const bool consequenceShown = std::find(w.log.begin(), w.log.end(), "Consequence shown") != w.log.end();
        EXPECT_EQ(consequenceShown, c.dialogShown);
        if (c.dialogShown) {
            // The hiding is logged with a different text for quitting and for playing on, so these
            // two entries also prove that the dialog's answer reached the consequence.
            const Log tail(w.log.end() - 2, w.log.end());
            EXPECT_EQ(tail, (Log{c.confirm ? "Consequence hidden, quitting" : "Consequence hidden, keep playing", "Dialog closed 0"})) << "the consequence hides before the dialog closes";
        }
    }
}

TEST(PauseMenu, TheQuitDialogShowsTheBallsLeftWhenItOpened) {
    PauseWorld w;
    w.Session().MovesUsed = 1;
    board::GameBallQueue& queue = *w.Session().BallQueue();
    // The call takes a change and not a total, so 7 minus the present count brings the queue to 7
    // whatever the level began with.
    queue.ModifyBallsLeft(7 - queue.BallsLeft(), false);
    std::string shownAtOpening;
    ASSERT_TRUE(w.RunPause([&](int frame) {
        if (frame == 1) w.Menu()->TapGoToMap();
        if (frame == 3 && w.Dialog()) {
            shownAtOpening = w.Dialog()->goalsLeft;
            // Raises the queue from 7 to 10 while the dialog is open. The text must still say 7 at
            // the end, as it is filled in once at opening.
            queue.ModifyBallsLeft(3, false);
        }
        if (frame == 5 && w.Dialog()) w.Dialog()->TapDismiss();
    }));
    EXPECT_EQ(shownAtOpening, "You have 7 bubbles left!");
    EXPECT_EQ(w.Dialog()->goalsLeft, "You have 7 bubbles left!");
}

TEST(PauseMenu, EachPressMakesItsOwnControllerAndView) {
    PauseWorld w;
    // Both presses share one world, so the counts add up over them. Menu() returns the latest
    // view, which makes the second press tap its own menu.
    for (int press = 0; press < 2; ++press)
        ASSERT_TRUE(w.RunPause([&](int frame) {
            if (frame == 1) w.Menu()->TapDismiss();
        }));
    EXPECT_EQ(w.menuControllers, 2);
    EXPECT_EQ(w.assets->menus.size(), 2u);
    EXPECT_EQ(w.Session().SessionState, LevelSessionState::Playing);
}

// The level goes on beside the menu: one that ended while the menu was open keeps its own end
// instead of being turned into a quit.
TEST(PauseMenu, ALevelThatEndedWhileTheMenuWasOpenIsNotAbandoned) {
    PauseWorld w;
    // With nothing to lose, no dialog comes between the tap and the point where the level would be
    // abandoned.
    w.consequence.willShow = false;
    ASSERT_TRUE(w.RunPause([&](int frame) {
        // The level fails one frame before the tap, so the session has already ended when the
        // choice to leave arrives.
        if (frame == 1) w.Session().SetState(LevelSessionState::Failed);
        if (frame == 2) w.Menu()->TapGoToMap();
    }));
    EXPECT_EQ(w.Session().SessionState, LevelSessionState::Failed);
}

}  // namespace
}  // namespace pause_test
