// The star tournament as the boot composes it: built right after the ranked tournament, its
// runnable listed at the shipped placement, and its side map button's provider registered.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/boot/Boot.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/screens/placements/PlacementIdentifier.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/tournaments/star/sidebutton/StarTournamentSideMapButton.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;

// Boots a game for the test and reads the traces the star tournament leaves in it: its line in the
// boot report, its runnable in the placement registry and its provider among the side buttons. The
// report is turned into positions, so the order of the build can be compared as plain numbers. The
// fatal checks in the set-up keep the test body from running without a boot.
class StarTournamentBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        boot = run.Open();
        run.Frames(3);
        ASSERT_EQ(run.FirstException(), "");
        ASSERT_NE(boot, nullptr);
    }
    // Gives the position of the first line equal to the text. A missing line is no error but gives
    // the size of the report, one past the last position.
    std::size_t NoteAt(const std::string& text) const {
        const auto& report = boot->Report();
        return static_cast<std::size_t>(std::find(report.begin(), report.end(), text) - report.begin());
    }
    TempFolder prefs{"star-tournament"};
    GameRun run{prefs.path};
    Fablewick::Boot* boot = nullptr;
};

TEST_F(StarTournamentBootTest, TheModuleIsBuiltAfterTheRankedTournamentWithItsPlacementAndItsSideButton) {
    const std::size_t ranked = NoteAt("registration step 2: the tournament, its cloud and its controller factory");
    const std::size_t star = NoteAt("registration step 2: the star tournament, with its placement, side map button and play-flow listener");
    // Proves that the star tournament's line exists, and the next check then covers both lines. In
    // a report of 10 lines a missing ranked line would be at 10, which is never below a star line
    // found at 9 or less.
    ASSERT_LT(star, boot->Report().size());
    EXPECT_LT(ranked, star);

    auto placements = Composed<placements::IPlacementRunnableRegistry>(*boot);
    ASSERT_NE(placements, nullptr);
    int listed = 0;
    // Counts over one placement and one behavior only, so a runnable listed elsewhere or as
    // skippable gives 0 and one listed twice gives 2.
    for (const auto& runnable :
         placements->GetRunnables(placements::PlacementIdentifier::PreAnimateAvatar, placements::PlacementBehavior::Unskippable))
        listed += runnable->ID() == "StarTournament";
    EXPECT_EQ(listed, 1) << "the shipped configuration lists it before the avatar's walk";

    auto buttons = Composed<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>(*boot);
    ASSERT_NE(buttons, nullptr);
    int providers = 0;
    // Looks for the provider by class among those of all features, so other side buttons do not
    // disturb the count.
    for (const auto& provider : buttons->Providers())
        providers += std::dynamic_pointer_cast<VantrelModules::StarTournament::SideMapButtonControllerProvider>(provider) != nullptr;
    EXPECT_EQ(providers, 1);
}

}  // namespace
