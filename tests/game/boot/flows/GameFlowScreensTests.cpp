// A returning player's start on the game's own screens: the boot flow switches to the menus' title
// screen, holds requests while it shows, and either of its play buttons hands the screen to the
// main map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/boot/Boot.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/screens/menus/IntroView.h"
#include "tests/game/boot/BootGameRun.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace {

using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;

// Null while no view manager exists, and null too when the manager finds no title, since a
// dynamic_cast of null stays null. The frame loop below can therefore call it on each pass without
// a check of its own.
menus::IntroView* ShownTitle() {
    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    return views ? dynamic_cast<menus::IntroView*>(views->FindView(typeid(menus::IntroView))) : nullptr;
}

TEST(GameFlowScreensTest, AReturningPlayersTitleScreenHoldsRequestsAndEitherPlayButtonOpensTheMap) {
    struct Case {
        const char* button;
        const char* told;
    };
    // Each case is a whole start with its own folder and run, because pressing one button leaves
    // the title. A failed ASSERT returns from the test, so the second button is not tried after a
    // fatal failure on the first.
    const Case cases[] = {
        {"PlayButton", "the intro view, Play"},
        {"DeveloperButton", "the intro view, developer Play"},
    };
    for (const Case& c : cases) {
        TempFolder prefs{"title-screen"};
        GameRun run(prefs.path);
        // Nothing lent: the boot's own screens, map and level sessions.
        run.lent = {};
        Fablewick::Boot* boot = run.Open();
        ASSERT_NE(boot, nullptr);
        std::vector<std::string> asked;
        // The callback writes into `asked` by reference. `asked` is declared first and so
        // destroyed last, after the subscription.
        engine::Subscription telling = boot->screens->Asked().Subscribe([&asked](const std::string& what) { asked.push_back(what); });
        // The main progression is composed from the boot just below, so the loop waits, at most
        // ten frames, until something has been built.
        for (int frame = 0; frame < 10 && boot->BuildOrder().empty(); ++frame) run.Frames(1);
        ASSERT_FALSE(boot->BuildOrder().empty()) << run.FirstException();
        // The story level was played on an earlier start.
        Composed<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(*boot)->Developer_CompleteLevels(1, 3, false);

        // The band drops in before the title shows its Play button.
        menus::IntroView* title = nullptr;
        // The title is looked up again after each frame, and finding it is not enough: its Play
        // button must also be active. The cap of 900 frames turns a title that never comes into a
        // failure instead of a hang.
        for (int frame = 0; frame < 900 && !(title && title->PlayButton() && title->PlayButton()->activeSelf()); ++frame) {
            run.Frames(1);
            title = ShownTitle();
        }
        ASSERT_NE(title, nullptr) << c.button << ": no title screen; asked first: " << (asked.empty() ? "nothing" : asked.front());
        ASSERT_TRUE(title->PlayButton() && title->PlayButton()->activeSelf()) << c.button << ": the title never showed its Play button";
        EXPECT_TRUE(Fablewick::Boot::AreRequestsBlocked()) << c.button << ": requests pass while the title screen waits";

        engine::Transform* found = title->transform()->Find(c.button);
        auto* button = found ? found->gameObject()->GetComponent<OmbrelUI::UIButton>() : nullptr;
        ASSERT_NE(button, nullptr) << c.button;
        button->OnClick();
        const auto fullScreen = Composed<screens::IFullScreenManager>(*boot);
        // The wait ends on the first frame with the map's flow on top. Reaching the cap ends it
        // too, so the same cast is checked again afterwards.
        for (int frame = 0; frame < 900 && !std::dynamic_pointer_cast<map::IMainMapFlow>(fullScreen->Top()); ++frame) run.Frames(1);
        EXPECT_NE(std::dynamic_pointer_cast<map::IMainMapFlow>(fullScreen->Top()), nullptr) << c.button << ": the map never took the screen";
        EXPECT_FALSE(Fablewick::Boot::AreRequestsBlocked()) << c.button;
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), "fade and switch to the intro view") << c.button;
        // The switch to the intro view must be the first request told, while the button's own text
        // may stand anywhere in the list.
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.told), asked.end()) << c.button;
        EXPECT_EQ(run.FirstException(), "") << c.button;
    }
}

}  // namespace
