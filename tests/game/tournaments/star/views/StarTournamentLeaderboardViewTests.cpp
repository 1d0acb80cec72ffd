// The star tournament's leaderboard from the shipped templates: the spinner until the results
// come, one row per participant in rank order, the player's row with the local level, pinned while
// its cell is out of sight and the only one that takes a tap, the leader icons and prizes of the
// rewarded ranks, and the portraits of players without a picture of their own.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "tests/game/tournaments/star/views/StarTournamentViewsFakes.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace startour_screens_test {
namespace {

using ST::StarTournamentLeaderboardItem;
using ST::StarTournamentLeaderboardView;

class StarTournamentLeaderboardViewTest : public ::testing::Test, public StarTournamentScreens {
public:
    // The view comes back without results, so a test can look at the waiting state first and hand
    // the results over itself with SetResults.
    StarTournamentLeaderboardView& Plain() {
        auto* view = dynamic_cast<StarTournamentLeaderboardView*>(viewFactory->CreateLeaderboardView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The rows in list order; the player's row stands in its holder's place.
    static std::vector<StarTournamentLeaderboardItem*> Rows(const StarTournamentLeaderboardView& view) {
        // The children of the scroll root are read in order, so index i is rank i + 1. A missing
        // root gives an empty list.
        std::vector<StarTournamentLeaderboardItem*> rows;
        engine::Transform* root = view.itemList->ScrollRoot();
        for (int i = 0; root && i < root->childCount(); ++i) {
            engine::GameObject* cell = root->GetChild(i)->gameObject();
            // The player's row is a child of its holder cell, or of the pinned anchor while that
            // cell is out of sight, so the lookup on the cell itself finds no item there.
            // PlayerItem then fills the place, which keeps the indexes right even while the row is
            // pinned.
            if (auto* item = cell->GetComponent<StarTournamentLeaderboardItem>())
                rows.push_back(item);
            else if (view.PlayerItem())
                rows.push_back(view.PlayerItem());
        }
        return rows;
    }
    // A label that is not bound turns into a text that matches no expectation, so the test reports
    // a mismatch instead of dereferencing null.
    static std::string Text(const engine::Ref<OmbrelUI::UILabel>& label) { return label ? label->Text() : "<no label>"; }
    // Five rows, the player third with 6 stars and a service level of 30.
    void FiveRows() {
        // Stars fall from row to row, so list order is also rank order. The own entry repeats the
        // third row exactly, and its 30 differs from the local level so that a test can tell which
        // of the two is displayed.
        SetRows({Row("ana", "d-ana", 9, 20), Row("bo", "d-bo", 8, 8), Row("me", "d-me", 6, 30), Row("cy", "d-cy", 2, 6), Row("di", "d-di", 1, 3)},
                Row("me", "d-me", 6, 30));
    }
};

TEST_F(StarTournamentLeaderboardViewTest, BeforeTheResultsOnlyTheSpinnerAndTheCountdownShowAndLaterResultsBuildTheTable) {
    StarTournamentLeaderboardView& view = Plain();
    view.SetTimerText("1:02:03");
    // Frames pass with no results, which shows that the spinner stays on by itself and that no
    // rows appear while waiting.
    Frames(2);
    EXPECT_TRUE(view.loadingSpinner->activeSelf());
    EXPECT_EQ(view.itemList->ScrollRoot()->childCount(), 0);
    EXPECT_EQ(Text(view.timerLabel), "1:02:03");

    FiveRows();
    view.SetResults(results);
    // No frame runs between SetResults and these checks, so the spinner must go off and the rows
    // must stand within that call.
    EXPECT_FALSE(view.loadingSpinner->activeSelf());
    ASSERT_EQ(view.itemList->ScrollRoot()->childCount(), 5);
    std::vector<std::string> shown;
    // Each text joins position and stars: the player, third with 6 stars, gives "3 6". That row is
    // read through its holder, so a wrong place for the holder would show up here as well.
    for (StarTournamentLeaderboardItem* row : Rows(view)) shown.push_back(Text(row->positionLabel) + " " + Text(row->scoreLabel));
    EXPECT_EQ(shown, (std::vector<std::string>{"1 9", "2 8", "3 6", "4 2", "5 1"}));

    // The same results arrive again. The count must stay at 5 and not grow to 10, and it is read
    // after one more frame.
    view.SetResults(results);
    Frames(1);
    EXPECT_EQ(view.itemList->ScrollRoot()->childCount(), 5) << "a second delivery rebuilds the table";
}

TEST_F(StarTournamentLeaderboardViewTest, ThePlayersRowShowsTheLocalLevelAndIsTheOnlyOneThatTakesATap) {
    StarTournamentLeaderboardView& view = Plain();
    FiveRows();
    view.SetResults(results);
    const std::vector<StarTournamentLeaderboardItem*> rows = Rows(view);
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(view.PlayerItem(), rows[2]);
    // The fixture sets the farthest unlocked level to 8, which makes 7 completed. The other rows
    // have no local progress to use and show the level from their entry, as Ana's 20 does.
    EXPECT_EQ(Text(rows[2]->levelLabel), "[Level 7]") << "the farthest completed level here, not the service's 30";
    EXPECT_EQ(Text(rows[0]->levelLabel), "[Level 20]");
    // The expected colours come from the row's own colour set, so a new colour in the template
    // does not break the test, while swapping the two roles does.
    EXPECT_EQ(rows[2]->backgroundSprite->Color(), rows[2]->textLabelColors.myBackgroundColor);
    EXPECT_EQ(rows[1]->backgroundSprite->Color(), rows[1]->textLabelColors.backgroundColor);

    int taps = 0;
    std::vector<engine::Subscription> subscriptions;
    for (StarTournamentLeaderboardItem* row : rows) subscriptions.push_back(row->Clicked().Subscribe([&taps] { ++taps; }));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // OnClick is called directly, even on a disabled button, so a row has to refuse the tap as
        // well as have its button off. The player's row is left out here so that the count can be
        // checked at zero first.
        if (i != 2) rows[i]->itemButton->OnClick();
        EXPECT_EQ(rows[i]->itemButton->enabled(), i == 2) << "row " << i;
    }
    EXPECT_EQ(taps, 0) << "other rows take no tap";
    // The list must be at rest before the tap, or the animation seen after it would prove nothing.
    EXPECT_FALSE(view.itemList->IsAnimating());
    rows[2]->itemButton->OnClick();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(view.itemList->IsAnimating()) << "the tap scrolls to the player's row";
    // The third row has index 2, so two whole rows lie above it and the focus starts at twice the
    // row height.
    EXPECT_EQ(view.FocusPosition().y, 2 * view.FocusSize().y);
    EXPECT_EQ(view.PlayerItem()->transform()->parent()->gameObject()->name(), "PlayerCell");
}

TEST_F(StarTournamentLeaderboardViewTest, WithThePlayerAbsentEveryRowIsOrdinaryAndNoneIsPinned) {
    StarTournamentLeaderboardView& view = Plain();
    SetRows({Row("ana", "d-ana", 9), Row("bo", "d-bo", 8)}, std::nullopt);
    // Ranks start at 1, so 0 stands for a player who is not in the table. The check makes sure the
    // setup really produces that case before the view is asked about it.
    ASSERT_EQ(results->GetRankForCurrentPlayer(), 0);
    view.SetResults(results);
    EXPECT_EQ(view.PlayerItem(), nullptr);
    EXPECT_EQ(view.pinnedItemAnchor->transform()->childCount(), 0);
    for (StarTournamentLeaderboardItem* row : Rows(view)) EXPECT_FALSE(row->itemButton->enabled());
    EXPECT_EQ(Rows(view).size(), 2u);
}

TEST_F(StarTournamentLeaderboardViewTest, ThePlayersRowIsPinnedWhileItsCellIsOutOfSightAndComesBackWithIt) {
    StarTournamentLeaderboardView& view = Plain();
    FiveRows();
    view.SetResults(results);
    // The holder is taken while the row still hangs in it. Pinning changes the row's parent, so a
    // later lookup would find the anchor instead, and the last check needs the original cell.
    engine::GameObject* holder = view.PlayerItem()->transform()->parent()->gameObject();
    auto* cell = holder->GetComponent<OmbrelUI::UIElement>();
    // Visibility is set directly on the list, so the test depends on neither scrolling nor the
    // size of the visible area.
    view.itemList->SetElementVisibility(cell, false);
    EXPECT_TRUE(view.PlayerRowPinned());
    // A zero local position means that the row lies exactly on its new parent and has kept no
    // offset from its place in the list.
    EXPECT_EQ(view.PlayerItem()->transform()->localPosition(), engine::Vector3(0, 0, 0));
    view.itemList->SetElementVisibility(view.itemList->ScrollRoot()->GetChild(0)->gameObject()->GetComponent<OmbrelUI::UIElement>(), false);
    EXPECT_TRUE(view.PlayerRowPinned()) << "another cell moves nothing";
    view.itemList->SetElementVisibility(cell, true);
    EXPECT_FALSE(view.PlayerRowPinned());
    EXPECT_EQ(view.PlayerItem()->transform()->parent(), holder->transform());
}

TEST_F(StarTournamentLeaderboardViewTest, RewardedRanksShowALeaderIconAndThePrizeOfTheirRewardAndLaterRanksNeither) {
    StarTournamentLeaderboardView& view = Plain();
    FiveRows();
    view.SetResults(results);
    struct Case {
        int rank;
        bool leader;
        std::string prize;
    };
    const std::vector<StarTournamentLeaderboardItem*> rows = Rows(view);
    // The prizes mirror the fixture's rewards of 500, 300 and 100 coins for ranks 1 to 3; ranks 4
    // and 5 have no reward. Rank 3 is the player, so the row in the holder is checked along with
    // the ordinary ones.
    for (const Case& c : {Case{1, true, "500\ncoins"}, Case{2, true, "300\ncoins"}, Case{3, true, "100\ncoins"}, Case{4, false, ""}, Case{5, false, ""}}) {
        const auto* extension = rows[static_cast<std::size_t>(c.rank - 1)]->gameObject()->GetComponent<ST::StarTournamentLeaderboardItemExtension>();
        ASSERT_NE(extension, nullptr);
        EXPECT_EQ(extension->leaderIconSprite->gameObject()->activeSelf(), c.leader) << "rank " << c.rank;
        EXPECT_EQ(extension->prizeSprite->gameObject()->activeSelf(), c.leader) << "rank " << c.rank;
        EXPECT_EQ(extension->prizeLabel->gameObject()->activeSelf(), c.leader) << "rank " << c.rank;
        if (c.leader) {
            EXPECT_EQ(extension->prizeLabel->Text(), c.prize) << "rank " << c.rank;
        }
    }
}

TEST_F(StarTournamentLeaderboardViewTest, PlayersWithoutACloudUserGetThePortraitOfTheirDeviceAndOthersTheirOwnPicture) {
    // Id and ExternalId differ on purpose: the recorded call must end in "ana", so a view that
    // passed the external id would fail.
    Api::CloudUserDTO ana;
    ana.Id = "ana";
    ana.ExternalId = "ext-ana";
    ana.AccountType = "facebook";
    ana.DisplayName = "Ana";
    SetRows({Row("ana", "d-ana", 9), Row("me", "d-me", 6), Row("cy", "d-cy", 2), Row("di", "d-di", 1)}, Row("me", "d-me", 6), {ana});
    // The second round builds a new view over the same results. Getting the same seeds again shows
    // that a portrait depends on the device id and not on chance or on how many were asked for
    // before.
    for (int build = 0; build < 2; ++build) {
        StarTournamentLeaderboardView& view = Plain();
        // The recorders are emptied after the view is created, so what they hold afterwards comes
        // from SetResults alone.
        portraits->seeds.clear();
        userImages->calls.clear();
        view.SetResults(results);
        EXPECT_EQ(portraits->seeds, (std::vector<std::int32_t>{VantrelModules::PuzzleCloud::StableTextHash("d-cy"),
                                                                VantrelModules::PuzzleCloud::StableTextHash("d-di")}))
            << "build " << build;
        // The player has no cloud user in the answer either, yet goes through the current user's
        // picture, which is why no seed for "d-me" appears above.
        EXPECT_EQ(userImages->calls, (std::vector<std::string>{"user d-ana facebook ana", "me"})) << "build " << build;
    }
}

}  // namespace
}  // namespace startour_screens_test
