// The purchase screens' controllers: how the buy pass view's routine ends and what it reports, the
// extra-stages offer, prices from the catalogue, and what the thank-you view is told.
#include <gtest/gtest.h>

#include "tests/game/seasonpass/views/controllers/SeasonPassControllersFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace seasoncontrollers_test {
namespace {

// Drives the controllers of the purchase screens frame by frame and checks what they show, which
// purchase they ask for and when their routines end. Show starts a buy pass routine and returns
// the view presented last; a test then presses a button by its path and runs a frame so that the
// routine can notice. The thank-you controller is run with a recording view to see what it passes
// on, and through the factory to see its routine end with the view.
class SeasonPassBuyPassTest : public SeasonControllersTest {
protected:
    std::shared_ptr<SP::SeasonPassViewControllersFactory> factory = Factory();
    // Starts as true, so the Continue case, which runs first and expects false, passes only if the
    // routine writes the result itself.
    Fibers::EnumeratorResult<bool> initiated{true};
    SP::SeasonPassBuyPassView* Show() {
        // The routine is kept in the member because tests go on asking whether it has ended. A
        // second Show replaces the earlier fiber.
        routine = Run(factory->CreateBuyPassViewController()->ShowView(initiated));
        return presenter->Last<SP::SeasonPassBuyPassView>();
    }
    std::unique_ptr<Fibers::Fiber> routine;
};

TEST_F(SeasonPassBuyPassTest, HowTheRoutineEndsAndWhatItReports) {
    struct Case {
        const char* button;
        bool extraStages;
        bool initiated;
        std::vector<std::string> purchases;
    };
    // The result tells whether a purchase was asked for, not whether it succeeded: both buying
    // buttons give true and Continue gives false with an empty log.
    const std::vector<Case> cases = {
        {"ContinueButton", false, false, {}},
        {"BuyButton", false, true, {"BuySeasonPass"}},
        {"ExtraStagesButton/Button", true, true, {"BuySeasonPassWithExtraStages"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The fakes live through all cases, so the log is emptied to hold one case's purchases.
        // The offer is set before Show because the view is set up from it.
        gameItems->log.clear();
        gameItems->extraStages = c.extraStages;
        SP::SeasonPassBuyPassView* view = Show();
        ASSERT_NE(view, nullptr);
        // Idle frames must not end the routine; it waits for a button.
        Frame(3);
        EXPECT_FALSE(routine->IsTerminated());
        Press(*view, c.button);
        // Ends at its next check, before the store says anything.
        Frame();
        EXPECT_TRUE(routine->IsTerminated());
        EXPECT_EQ(initiated.value(), c.initiated);
        EXPECT_EQ(gameItems->log, c.purchases);
        EXPECT_TRUE(view->IsClosing());
    }
}

TEST_F(SeasonPassBuyPassTest, TheViewShowsTheSeasonPricesAndOffer) {
    gameItems->extraStages = true;
    SP::SeasonPassBuyPassView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->priceText->Text(), "4.99");
    EXPECT_EQ(view->seasonName->Text(), "[Golden]");
    EXPECT_TRUE(view->extraStagesPurchaseButton->gameObject()->activeSelf());
    EXPECT_EQ(view->extraStagesPurchaseButton->priceLabel->Text(), "9.99");
    EXPECT_EQ(specialRewardViews->shown, std::vector<std::string>{"frame"});
    ASSERT_NE(view->SeasonPassPreviewRewardsWidget(), nullptr);
    EXPECT_EQ(widgets->filled[view->SeasonPassPreviewRewardsWidget()], std::vector<std::size_t>{1});
    // Ends the first routine, so the second half starts with a new view.
    Press(*view, "ContinueButton");
    Frame();

    // Without the offer the button hides and nothing listens to it; an unknown product keeps the
    // view's own price text.
    gameItems->extraStages = false;
    products->products.clear();
    view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->priceText->Text(), "4.99");
    EXPECT_FALSE(view->extraStagesPurchaseButton->gameObject()->activeSelf());
    // Raised on the button object itself, as the button is hidden. The empty log below also shows
    // that the earlier Continue press bought nothing.
    view->extraStagesPurchaseButton->ButtonPressed();
    Frame();
    EXPECT_TRUE(gameItems->log.empty());
    EXPECT_FALSE(routine->IsTerminated());
}

TEST_F(SeasonPassBuyPassTest, TheInfoButtonOpensTheInfoViewAndTheRoutineGoesOn) {
    SP::SeasonPassBuyPassView* view = Show();
    ASSERT_NE(view, nullptr);
    Press(*view, "InfoButton");
    Frame();
    EXPECT_EQ(presenter->Count<SP::SeasonPassInfoView>(), 1);
    // Unlike the other buttons, Info leaves the buy view's routine waiting, so the player can
    // still buy or continue afterwards.
    EXPECT_FALSE(routine->IsTerminated());
}

// The thank-you view as a record of what it was told; it shows nowhere.
class RecordingPurchaseRewardView final : public SP::ISeasonPassPurchaseRewardView {
public:
    engine::EventView<> OnContinue() override { return onContinue; }
    // Joins the arguments with bars so that one comparison covers them all, for example
    // "[Golden]|Ada|7|8|effects".
    void Initialize(const std::string& seasonName, const std::string& playerName, int current, int next, bool effects) override {
        told = seasonName + "|" + playerName + "|" + std::to_string(current) + "|" + std::to_string(next) + "|" + (effects ? "effects" : "plain");
    }
    engine::Event<> onContinue;
    std::string told;
};

// Get returns the same object each time, so values written through the member are what the
// controller reads.
template <class T>
class FixedConfig final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<T> {
public:
    std::shared_ptr<T> Get() override { return value; }
    std::shared_ptr<T> value = std::make_shared<T>();
};

TEST_F(SeasonPassBuyPassTest, TheThankYouViewIsToldLivesAndNameByAccount) {
    auto lives = std::make_shared<FixedConfig<game::LivesConfig>>();
    lives->value->LoggedInMaxlives = 7;
    lives->value->NotLoggedInMaxlives = 5;
    auto config = std::make_shared<FixedConfig<SP::SeasonPassConfig>>();
    config->value->NumberOfLivesAfterSeasonPassPurchase = 8;
    struct Case {
        bool loggedIn;
        std::optional<std::string> profile;
        Tiers::Tier::TierType tier;
        std::string told;
    };
    // The current lives follow the login: 7 when logged in, 5 when not. The next amount is 8 in
    // each case. The name is the profile's if there is one, otherwise the account's display name,
    // whatever the login. The High tier gets effects and the Low tier does not.
    const std::vector<Case> cases = {
        {true, "Ada", Tiers::Tier::TierType::High, "[Golden]|Ada|7|8|effects"},
        {false, "Ada", Tiers::Tier::TierType::High, "[Golden]|Ada|5|8|effects"},
        {true, std::nullopt, Tiers::Tier::TierType::High, "[Golden]|Cloud Ada|7|8|effects"},
        {false, std::nullopt, Tiers::Tier::TierType::Low, "[Golden]|Cloud Ada|5|8|plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        account->loggedIn = c.loggedIn;
        account->profileName = c.profile;
        account->displayName = "Cloud Ada";
        tier->type = c.tier;
        // A new view for each case, so a text left from the case before cannot satisfy the check.
        auto view = std::make_shared<RecordingPurchaseRewardView>();
        auto controller = std::make_shared<SP::SeasonPassPurchaseRewardViewController>(view, presenter, account, tier, data, config, lives);
        auto routine = Run(controller->ShowView());
        EXPECT_EQ(view->told, c.told);
        // No frame is run here: with a view that is not on show, the routine is over as soon as
        // Run returns. The next test uses a real view, which keeps it waiting.
        EXPECT_TRUE(routine->IsTerminated());
    }
}

TEST_F(SeasonPassBuyPassTest, TheThankYouRoutineEndsWhenItsViewCloses) {
    auto routine = Run(factory->CreatePurchaseRewardViewController()->ShowView());
    auto* view = presenter->Last<SP::SeasonPassPurchaseRewardView>();
    ASSERT_NE(view, nullptr);
    Frame(2);
    EXPECT_FALSE(routine->IsTerminated());
    Press(*view, "ContinueButton");
    Frame();
    EXPECT_TRUE(routine->IsTerminated());
}

}  // namespace
}  // namespace seasoncontrollers_test
