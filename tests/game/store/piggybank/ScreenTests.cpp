// The piggy bank's screens, frame by frame over the shipped templates: the free-open popup's run
// from the view to the offer, the coins flying out, the open button after a cancelled purchase, the
// tutorial inside the view, the capacity badge at the maximum, and a view closed mid-purchase.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "game/store/piggybank/views/PiggyBankScreens.h"
#include "game/store/piggybank/views/PiggyBankViewExtensions.h"
#include "tests/game/store/piggybank/PiggyFakes.h"
#include "tests/game/store/purchasing/iap/BillingRun.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace piggy_test::screens {

// Records the pans asked of the map; each ends at once.
class RecordingMapMoves final : public PB::IPiggyBankMapMoves {
public:
    // This is a plain function returning an empty coroutine, so the level is recorded at the call
    // itself, before anything is stepped. It receives a level number, not a dot index.
    Fibers::Coroutine PanCameraAndDropLevelDotIndicator(int levelHumanNumber) override {
        pans.push_back(levelHumanNumber);
        return {};
    }
    std::vector<int> pans;
};

class ScreenTest : public toolkit_test::ViewsTest {
protected:
    // The component types are registered before any template is instantiated, because the views
    // are built from the shipped templates and looked up by those types.
    ScreenTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        PB::RegisterPiggyBankViewComponents(engine.registry());
        PB::RegisterPiggyBankViewExtensionComponents(engine.registry());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<billing_test::PlainTexts>());
    }
    ~ScreenTest() override {
        // The text runtime and the input switch are both static, so they are put back here for the
        // tests that follow.
        VantrelModules::Localization::L::SetRuntime(nullptr);
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }

    // The manager of `world` with its screens and map moves.
    void Screens(int start, int farthest) {
        // `Active` creates the manager, so it has to run before the screens are built over
        // `world.manager`.
        world.Active(start, farthest);
        screens = std::make_shared<PB::PiggyBankScreens>(world.manager, nullptr);
        world.manager->SetScreens(screens);
        world.manager->SetMapMoves(moves);
    }
    void Run(Fibers::Coroutine routine) { fiber.Start(std::move(routine)); }
    // The piggy bank view as the side button opens it, once it shows.
    PB::PiggyBankView* OpenView() {
        Run(world.manager->RunPiggyBankViewController());
        Frames(3);
        return Shown<PB::PiggyBankView>();
    }
    // The engine keeps stepping after the fiber has ended. Work that runs apart from the fiber,
    // such as a purchase whose view was closed, still moves on.
    void Frames(int frames, float step = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(step);
            if (!fiber.IsTerminated()) fiber.Step();
        }
    }
    // Looks through the layers of the fixture's view manager, not the piggy bank's
    // `world.manager`, and returns the first view of the asked type or null.
    template <class View>
    View* Shown() const {
        for (OmbrelUI::UIViewLayer* layer : manager->Layers())
            if (auto* view = dynamic_cast<View*>(layer->View.Get())) return view;
        return nullptr;
    }
    // Reads the object's own active flag, whatever its parents' state; an unset reference counts
    // as not visible.
    static bool Visible(const engine::Ref<OmbrelUI::UIButton>& button) { return button && button->gameObject()->activeSelf(); }
    static bool Visible(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

    PiggyWorld world;
    std::shared_ptr<RecordingMapMoves> moves = std::make_shared<RecordingMapMoves>();
    std::shared_ptr<PB::PiggyBankScreens> screens;
    // Stepped by hand in `Frames`. Being the last member it is destroyed first, while the screens
    // and the world its routine may use still exist.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(ScreenTest, TheFreeOpenPopupEmptiesThePiggyThenPansToTheNextFreeOpenLevelAndOpensTheOffer) {
    // Started at level 12 with an initial interval of 5, the first free opening is at 17, which
    // the player has just reached.
    Screens(12, 17);
    // 40 coins are below the 100 a paid opening needs, so the opening can only be the free one.
    world.manager->SetCollectedCoins(40);
    auto popup = std::make_shared<PB::PiggyBankFreeOpenPopup>(world.manager);
    placements::PopupFlow flow(popup);
    popup->TryShowPopup(-1, flow);
    ASSERT_EQ(flow.NumberOfPopups(), 1);
    Run(std::move(flow.GetPopups()[0]));
    Frames(3);
    auto* view = Shown<PB::PiggyBankView>();
    ASSERT_NE(view, nullptr);
    // No way out is offered in this popup: neither closing nor the tutorial, just the opening.
    EXPECT_FALSE(Visible(view->closeButton));
    EXPECT_FALSE(Visible(view->tutorialButton));
    ASSERT_TRUE(Visible(view->openButton));
    EXPECT_EQ(view->openButton->gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true)->Text(), "Open for Free");

    view->openButton->OnClick();
    Frames(2);
    // The coins are handed over at the tap, before the animation ends, so the payout does not hang
    // on the emptying being played to its end.
    EXPECT_EQ(world.inventory->Coins(), 40);
    EXPECT_EQ(world.State().FreeOpenLevel, 17);
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_NE(Shown<PB::PiggyBankView>(), nullptr);  // the emptying plays on
    EXPECT_TRUE(moves->pans.empty());

    // Three seconds let the emptying finish. The view then closes, the map pans to 27 (17 plus the
    // interval of 10), and the offer opens.
    Frames(30);
    EXPECT_EQ(Shown<PB::PiggyBankView>(), nullptr);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(moves->pans, (std::vector<int>{27}));
    EXPECT_NE(Shown<PB::PiggyBankOfferView>(), nullptr);
}

TEST_F(ScreenTest, TheTutorialPopupMarksTheTutorialShownOnceClosedThenPansToTheFirstFreeOpenLevel) {
    Screens(12, 12);
    // `Active` has already closed the tutorial, so the flag is taken back to make the popup due.
    world.State().TutorialShown = false;
    auto popup = std::make_shared<PB::PiggyBankTutorialPopup>(world.manager);
    placements::PopupFlow flow(popup);
    popup->TryShowPopup(-1, flow);
    ASSERT_EQ(flow.NumberOfPopups(), 1);
    Run(std::move(flow.GetPopups()[0]));
    Frames(3);
    auto* tutorial = Shown<PB::PiggyBankTutorialView>();
    ASSERT_NE(tutorial, nullptr);
    // Showing the tutorial is not enough to set the flag; that happens when it is closed. The pan
    // waits for the close as well.
    EXPECT_FALSE(world.State().TutorialShown);
    EXPECT_TRUE(moves->pans.empty());
    tutorial->okButton->OnClick();
    Frames(10);
    EXPECT_TRUE(world.State().TutorialShown);
    EXPECT_EQ(moves->pans, (std::vector<int>{17}));
    EXPECT_TRUE(fiber.IsTerminated());

    // With the flag set, a second attempt adds nothing to the flow.
    placements::PopupFlow again(popup);
    popup->TryShowPopup(-1, again);
    EXPECT_FALSE(again.NeedsToRun());
}

TEST_F(ScreenTest, AnEmptyingFliesOneCoinSpritePerCoinUpToTen) {
    // 7 coins stay under the limit and fly one by one; 250 are cut to 10 sprites.
    const std::pair<int, int> cases[] = {{7, 7}, {250, 10}};
    for (const auto& [coins, sprites] : cases) {
        SCOPED_TRACE(coins);
        engine::GameObject* object = engine.Instantiate(PB::PiggyBankView::kTemplate);
        ASSERT_NE(object, nullptr);
        auto* extension = object->GetComponent<PB::PiggyBankViewExtension>();
        ASSERT_NE(extension, nullptr);
        std::vector<int> flown;
        auto seen = extension->CoinsFlown().Subscribe([&](int count) { flown.push_back(count); });
        Run(extension->AnimateEmptying(coins));
        Frames(30);
        // One entry means that the flight was announced once, with the number of sprites and not
        // of coins.
        EXPECT_EQ(flown, (std::vector<int>{sprites}));
        engine.DestroyImmediate(object);
    }
}

TEST_F(ScreenTest, ACancelledPaidOpeningGivesTheOpenButtonBackAndASecondTapBuysAgain) {
    // At level 14 the free opening at 17 is still ahead, while 150 coins pass the 100 needed to
    // pay for one.
    Screens(12, 14);
    world.manager->SetCollectedCoins(150);
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Visible(view->openButton));
    EXPECT_EQ(view->disabledOpenLabel->Text(), "Open now $2.99");

    view->openButton->OnClick();
    Frames(2);
    EXPECT_FALSE(Visible(view->openButton));
    EXPECT_TRUE(Visible(view->disabledOpenSprite));
    // The click is raised directly, so it arrives although the button is hidden; the view itself
    // has to ignore it while the first purchase is pending.
    view->openButton->OnClick();  // taken once
    Frames(2);
    ASSERT_EQ(world.shop->bought.size(), 1u);

    world.shop->Answer(false);
    Frames(3);
    EXPECT_TRUE(Visible(view->openButton));
    EXPECT_FALSE(Visible(view->disabledOpenSprite));
    view->openButton->OnClick();
    Frames(2);
    EXPECT_EQ(world.shop->bought.size(), 2u);
    // Answers are matched to purchases by position: the earlier false belongs to the first, this
    // one to the second.
    world.shop->Answer(true);
    Frames(3);
    EXPECT_EQ(world.State().CollectedCoins, 0);
    EXPECT_EQ(world.inventory->Coins(), 150);
}

TEST_F(ScreenTest, TheTutorialOpenedInsideTheViewLeavesTheTutorialFlagAlone) {
    Screens(12, 14);
    world.State().TutorialShown = false;
    world.manager->TutorialShown();
    world.State().TutorialShown = true;
    // Taken after the setup, so that any save made by the view or its tutorial would show as a
    // difference.
    const int saves = world.settings->saves;
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Visible(view->tutorialButton));
    world.State().TutorialShown = false;  // as if never shown, to see that nothing sets it
    view->tutorialButton->OnClick();
    Frames(3);
    auto* tutorial = Shown<PB::PiggyBankTutorialView>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->okButton->OnClick();
    Frames(10);
    EXPECT_EQ(Shown<PB::PiggyBankTutorialView>(), nullptr);
    EXPECT_FALSE(world.State().TutorialShown);
    EXPECT_EQ(world.settings->saves, saves);
}

TEST_F(ScreenTest, APaidOpeningAtTheMaximumCapacityHidesTheBadgeWhoseLabelReadsPlusZero) {
    Screens(12, 14);
    // 400 is the maximum, so the usual increase of 200 shrinks to 0. From the initial 300 it would
    // be 100.
    world.manager->SetCapacity(400);
    world.manager->SetCollectedCoins(150);
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Visible(view->openButton));
    EXPECT_FALSE(Visible(view->capacityBadge));
    EXPECT_EQ(view->capacityIncreaseLabel->Text(), "+0");
    EXPECT_EQ(view->amountLabel->Text(), "150 / 400");
}

// Leaving the view between the payment and the delivery no longer cuts the purchase off.
TEST_F(ScreenTest, AViewClosedMidPurchaseStillHasItsOpeningDelivered) {
    Screens(12, 14);
    world.manager->SetCollectedCoins(150);
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    view->openButton->OnClick();
    Frames(2);
    view->closeButton->OnClick();
    Frames(10);
    EXPECT_EQ(Shown<PB::PiggyBankView>(), nullptr);
    EXPECT_TRUE(fiber.IsTerminated());
    // Closing ended the view's routine, but the purchase belongs to the screens' purchaser and is
    // still waiting for its answer.
    EXPECT_EQ(screens->Purchaser()->Running(), 1);

    world.shop->Answer(true);
    Frames(3);
    EXPECT_EQ(screens->Purchaser()->Running(), 0);
    EXPECT_EQ(world.State().CollectedCoins, 0);
    // 300 plus 200 would be 500, capped at the maximum of 400. The full effect of the opening
    // arrives without a view.
    EXPECT_EQ(world.State().Capacity, 400);
    EXPECT_EQ(world.inventory->Coins(), 150);
}

}  // namespace piggy_test::screens
