// The store's side buttons in a real side buttons area: offer buttons made by their provider when
// an area starts, their visibility, countdown and flow, and the piggy-bank button's label, badge
// and visibility.
#include "tests/game/map/features/MapFeaturesFakes.h"
#include "tests/game/map/features/SideButtonsTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

namespace map_features_test {
namespace {

using side_buttons_test::SideButtonsTest;
using VantrelModules::Foundation::ManagerRepository;
using VantrelModules::SideMapButtons::PiggyBankSideMapButton;
using VantrelModules::SideMapButtons::SideMapButtonsSystemBuilder;
using VantrelModules::SideMapButtons::SideMapButtonSystem;

// Exercises offer buttons and the piggy-bank button inside the real side buttons area, with the
// managers behind them faked. Offer buttons are not registered by the tests: a provider placed in
// the system's registry makes them once the area starts, so offers have to be added before the
// first engine step. The piggy-bank button finds its bank through the static manager repository,
// which has to be filled before the button is made. Tests change the fakes, step frames or raise
// an event, and read the result from the buttons.
class OfferButtonsTest : public SideButtonsTest {
protected:
    OfferButtonsTest() {
        // The members below are already built when this body runs, so the registry exists and the
        // builder can add the offers' provider to it.
        SpecialOffersForSideMapButtonsSystemBuilder(offers, flows, system->Registry, nullptr, templates).Build();
    }
    // Returns the shared offer so that a test can change it later; the list and the test then see
    // the same object.
    std::shared_ptr<FakeOffer> AddOffer(bool activated) {
        auto offer = std::make_shared<FakeOffer>();
        offer->activated = activated;
        offers->offers.push_back(offer);
        return offer;
    }

    // The builder returns a more general type, and the cast is needed to reach Registry.
    std::shared_ptr<SideMapButtonSystem> system = std::static_pointer_cast<SideMapButtonSystem>(SideMapButtonsSystemBuilder().Build());
    std::shared_ptr<FakeOffers> offers = std::make_shared<FakeOffers>();
    std::shared_ptr<FakeOfferFlows> flows = std::make_shared<FakeOfferFlows>();
    std::shared_ptr<FakeOfferTemplates> templates = std::make_shared<FakeOfferTemplates>();
};

TEST_F(OfferButtonsTest, AValidOfferThatIsNotActivatedKeepsAHiddenButtonWithoutRefreshingItsCountdown) {
    auto waiting = AddOffer(false);
    auto running = AddOffer(true);
    area->Init();
    engine.Step(kFrame);  // the area starts and takes the offers' buttons
    // Buttons come in the order of the offers list, so made[0] belongs to the waiting offer and
    // made[1] to the running one.
    ASSERT_EQ(templates->made.size(), 2u);
    EXPECT_EQ(waiting->textureLoads, 1);
    SpecialOfferSideMapButton* hidden = templates->made[0];
    SpecialOfferSideMapButton* shown = templates->made[1];
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_EQ(shown->timer->Text(), "1h 02m");
    // The area's right edge is at 400 / 2 = 200 and its top at 600 / 2 = 300, so this button sits
    // 45 below the top. A slot kept for the hidden button would push it lower.
    EXPECT_EQ(At(shown), (engine::Vector3{200.0f, 255.0f, 0.0f}));  // the hidden one takes no room

    running->timeLeft = "1h 01m";
    Seconds(3.0f);
    // Three seconds span several checks, so a count of zero shows that the hidden button's
    // countdown is skipped each time, not merely late.
    EXPECT_EQ(waiting->timeReads, 0);
    EXPECT_EQ(shown->timer->Text(), "1h 01m");  // the once-per-second check ticks the countdown

    waiting->activated = true;
    // One second is enough for the next check to notice the activation, with no event raised by
    // the offer.
    Seconds(1.0f);
    EXPECT_TRUE(hidden->gameObject()->activeSelf());
    EXPECT_GT(waiting->timeReads, 0);
}

TEST_F(OfferButtonsTest, TwoQuickTapsStartOneFlowAndTapsOfAnInactiveOfferNone) {
    auto offer = AddOffer(true);
    auto idle = AddOffer(false);
    engine.Step(kFrame);
    // No frame passes between the taps, so the second one arrives while the first flow is still
    // running and has to be dropped.
    templates->made[0]->RaiseClicked();
    templates->made[0]->RaiseClicked();
    templates->made[1]->RaiseClicked();
    ASSERT_EQ(flows->runs.size(), 1u);
    EXPECT_EQ(flows->runs[0].offer, offer.get());
    EXPECT_EQ(flows->runs[0].reason, FlowStartedReason::UserClick);
    // Pins the number behind the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(FlowStartedReason::UserClick), 1);

    // The fake flow ends during the step. The flag is cleared again so that the next flow stays
    // open like the first.
    flows->finish = true;
    engine.Step(kFrame);
    flows->finish = false;
    templates->made[0]->RaiseClicked();
    EXPECT_EQ(flows->runs.size(), 2u);  // the first flow has ended
}

// The game's piggy button records the states it was asked to draw.
class TestPiggyButton : public PiggyBankSideMapButton {
public:
    std::vector<PiggyBankState> drawn;

protected:
    void ShowState(PiggyBankState state) override { drawn.push_back(state); }
};

class PiggyButtonTest : public SideButtonsTest {
protected:
    // The repository is static and may hold managers of an earlier test, so it is emptied before
    // the fake bank is registered under its interface type. The destructor empties it again before
    // the base fixture takes the engine down.
    PiggyButtonTest() {
        ManagerRepository::Reset();
        ManagerRepository::Register(std::static_pointer_cast<IPiggyBankManager>(bank), core::reflection::TypeOf<IPiggyBankManager>());
    }
    ~PiggyButtonTest() override { ManagerRepository::Reset(); }

    // The badge and label are assigned after the component is added but before any frame runs.
    // Setup draws on the first step and needs both by then.
    TestPiggyButton* MakePiggy() {
        engine::GameObject* go = engine.CreateGameObject("Piggy");
        go->AddComponent<OmbrelUI::UIElement>()->SetSize({90.0f, 120.0f});
        auto* piggy = go->AddComponent<TestPiggyButton>();
        engine::GameObject* badge = engine.CreateGameObject("Badge");
        badge->transform()->SetParent(go->transform(), false);
        piggy->piggyBankBadge = badge;
        engine::GameObject* label = engine.CreateGameObject("Label");
        label->transform()->SetParent(go->transform(), false);
        piggy->contentLabel = label->AddComponent<OmbrelUI::UILabel>();
        return piggy;
    }

    std::shared_ptr<FakePiggyBank> bank = std::make_shared<FakePiggyBank>();
};

TEST_F(PiggyButtonTest, LabelAndBadgeFollowTheBanksContentAndState) {
    TestPiggyButton* piggy = MakePiggy();
    engine.Step(kFrame);  // Setup draws the button
    EXPECT_EQ(piggy->contentLabel->Text(), "0 / 3000");
    struct Case {
        PiggyBankState state;
        long long coins;
        const char* label;
        bool badge;
    };
    const std::vector<Case> cases = {
        {PiggyBankState::Inactive, 0, "0 / 3000", false},     {PiggyBankState::Tutorial, 0, "0 / 3000", false},
        {PiggyBankState::Locked, 1200, "1200 / 3000", false}, {PiggyBankState::FreeOpening, 3000, "3000 / 3000", true},
        {PiggyBankState::PaidOpening, 1200, "1200 / 3000", true},
    };
    // No frame is stepped inside the loop, so the redraw has to happen within the event call
    // itself. The badge follows the state and not the coins: 1200 of 3000 shows none when locked
    // but shows one for a paid opening.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        bank->state = c.state;
        bank->coins = c.coins;
        bank->contentUpdated.Invoke();
        EXPECT_EQ(piggy->contentLabel->Text(), c.label);
        EXPECT_EQ(piggy->piggyBankBadge->activeSelf(), c.badge);
        EXPECT_EQ(piggy->drawn.back(), c.state);
        EXPECT_EQ(piggy->currentPiggyBankButtonState(), c.state);
    }
}

TEST_F(PiggyButtonTest, AnInactiveBankHidesItsButtonAtTheNextCheck) {
    TestPiggyButton* piggy = MakePiggy();
    area->Init();
    area->InitButton(*piggy);
    // The element is 120 tall, so the button sits at 300 - 60 = 240, with x on the right edge at
    // 400 / 2 = 200.
    EXPECT_EQ(At(piggy), (engine::Vector3{200.0f, 240.0f, 0.0f}));  // right side, its element's size
    bank->active = false;
    // Longer than one second, so at least one visibility check falls inside whatever the phase of
    // the timer.
    Seconds(1.4f);
    EXPECT_FALSE(piggy->gameObject()->activeSelf());
}

TEST_F(PiggyButtonTest, ATapOpensTheBanksViewAndDisablingEndsIt) {
    TestPiggyButton* piggy = MakePiggy();
    engine.Step(kFrame);
    piggy->ShowPiggyBankView();
    EXPECT_TRUE(piggy->IsViewRunning());
    piggy->ShowPiggyBankView();  // a running one is replaced
    EXPECT_EQ(bank->viewRuns, 2);
    piggy->gameObject()->SetActive(false);
    // Read without another step: the view has to end in the deactivation itself, as a disabled
    // object may get no later frame to do it.
    EXPECT_FALSE(piggy->IsViewRunning());
}

}  // namespace
}  // namespace map_features_test
