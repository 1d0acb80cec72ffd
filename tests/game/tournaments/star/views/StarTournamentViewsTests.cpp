// The star tournament's small screens from the shipped templates: the start view's countdown and
// close, the ended view's one description, the reward view's text and the gift of each rank, and
// the star of a hard level.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/game/tournaments/star/views/StarTournamentViewsFakes.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace startour_screens_test {
namespace {

class StarTournamentViewsTest : public ::testing::Test, public StarTournamentScreens {
public:
    // The path is relative to the view's root and the button must sit on the object found there. A
    // wrong path gives null, so a renamed template object shows up here.
    static OmbrelUI::UIButton* ButtonOf(ST::IStarTournamentView& view, const char* path) {
        engine::Transform* found = view.View().transform()->Find(path);
        return found ? found->gameObject()->GetComponent<OmbrelUI::UIButton>() : nullptr;
    }
};

TEST_F(StarTournamentViewsTest, TheStartViewShowsItsCountdownAndItsCloseButtonRaisesCloseClicked) {
    ST::IStarTournamentStartView* view = viewFactory->CreateStartView();
    ASSERT_NE(view, nullptr);
    int closes = 0;
    // The subscription is kept in a variable for the rest of the test, so the handler is still
    // attached when the button is pressed.
    auto subscription = view->CloseClicked().Subscribe([&closes] { ++closes; });
    view->SetTimerText("0:42");
    // The interface sets the text but does not expose the label, hence the cast to the concrete
    // view to read what is displayed.
    EXPECT_EQ(dynamic_cast<ST::StarTournamentStartView&>(*view).timerLabel->Text(), "0:42");
    ButtonOf(*view, "CloseButton")->OnClick();
    EXPECT_EQ(closes, 1);
}

TEST_F(StarTournamentViewsTest, AnEndedViewShowsExactlyTheDescriptionOfItsInstance) {
    // Both values are tried because a template that left one description on permanently would
    // still pass one of them.
    for (const bool current : {true, false}) {
        auto* view = dynamic_cast<ST::StarTournamentEndedView*>(viewFactory->CreateEndedView(current));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->endedDescription->activeSelf(), current) << "current " << current;
        EXPECT_EQ(view->previousEndedDescription->activeSelf(), !current) << "current " << current;
        // The counters are new for each view, so after one press of each button both events must
        // have been raised exactly once.
        int ok = 0, close = 0;
        auto okSubscription = view->OkClicked().Subscribe([&ok] { ++ok; });
        auto closeSubscription = view->CloseClicked().Subscribe([&close] { ++close; });
        ButtonOf(*view, "OkButton")->OnClick();
        ButtonOf(*view, "CloseButton")->OnClick();
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(close, 1);
    }
}

TEST_F(StarTournamentViewsTest, TheRewardViewNamesTheRankAndPresentsTheGiftOfItsTierWithoutGrantingAgain) {
    struct Case {
        int rank;
        rewards::GiftRewardTier tier;
        std::string trophy;
    };
    // Rank 7 lies past the listed trophies and shows that the two choices fall back differently:
    // the gift's tier stays bronze, as for rank 3, while the trophy icon returns to the first one,
    // gold.
    for (const Case& c : {Case{1, rewards::GiftRewardTier::GOLD, "StarTournament/TrophyGold"}, Case{2, rewards::GiftRewardTier::SILVER, "StarTournament/TrophySilver"},
                          Case{3, rewards::GiftRewardTier::BRONZE, "StarTournament/TrophyBronze"},
                          Case{7, rewards::GiftRewardTier::BRONZE, "StarTournament/TrophyGold"}}) {
        // The recorder is shared by all four rounds, so it is emptied to let the size check below
        // count this round's present alone.
        presents->shown.clear();
        auto* view = dynamic_cast<ST::StarTournamentRewardView*>(viewFactory->CreateRewardView(c.rank));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->descriptionLabel->Text(), "[Fantastic! You achieved rank " + std::to_string(c.rank) + " in the Star Tournament!]");
        const auto* extension = view->gameObject()->GetComponent<ST::StarTournamentRewardViewExtension>();
        EXPECT_EQ(extension->trophyIcon->TextureResource(), c.trophy) << "rank " << c.rank << ": past the list, the first trophy";

        // In the manual bucket the test steps the fiber itself and the engine's frames play no
        // part. The recorder's presents last 0 frames here, so stepping to the end comes quickly.
        Fibers::Fiber fiber(view->AnimateRewards({ItemAmount{"Coin", 300}}), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
        // This is an assertion and not an expectation because the next line reads the first
        // element.
        ASSERT_EQ(presents->shown.size(), 1u) << "rank " << c.rank;
        const auto& present = presents->shown[0].present;
        EXPECT_EQ(present.tier, c.tier) << "rank " << c.rank;
        EXPECT_EQ(present.title, "[Star Tournament]");
        EXPECT_EQ(present.text, "[You achieved rank " + std::to_string(c.rank) + " in the Star Tournament!]");
        EXPECT_FALSE(present.tapToOpen);
        EXPECT_EQ(present.container, rewards::RewardContainerType::GIFT);
        EXPECT_EQ(present.items.size(), 1u);
        // The present carries 300 coins, yet the inventory stays empty. If the view granted them
        // as well, a player would be paid twice.
        EXPECT_EQ(Coins(), 0) << "the reward flow grants; the view only presents";
    }
}

TEST_F(StarTournamentViewsTest, TheStarOfAHardLevelIsTheHardOne) {
    // Both kinds are checked for both stars, so showing the two together or neither fails.
    for (const bool hard : {true, false}) {
        auto* star = dynamic_cast<ST::StarTournamentStar*>(viewFactory->CreateStar(hard));
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->hardStar->gameObject()->activeSelf(), hard);
        EXPECT_EQ(star->normalStar->gameObject()->activeSelf(), !hard);
    }
}

}  // namespace
}  // namespace startour_screens_test
