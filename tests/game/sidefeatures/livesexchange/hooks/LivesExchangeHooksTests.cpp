// The lives exchange's hooks in other screens: the lives overlay's tap and badge, the main map's
// inbox button and its badge, and the no-more-lives view closed by a claimed life.
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeHooks.h"
#include "tests/game/sidefeatures/livesexchange/LivesExchangeScreens.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace livesexchange_test {
namespace {

const std::string kLife = "Life";

// The out-of-lives view as far as the hook reads it: a view that may be closed from outside.
class OutOfLivesView final : public OmbrelUI::UIView {
public:
    // The result has to hold an int: any_cast throws std::bad_any_cast for any other type, so a
    // hook that closed the view with a bool or an empty result would fail the test. The value is
    // read before the result is moved on to the base class.
    void Close(std::any result) override {
        closedWith = std::any_cast<int>(result);
        OmbrelUI::UIView::Close(std::move(result));
    }
    // Stays at -1 until Close runs, so -1 in an expectation means the view was never closed.
    int closedWith = -1;
};

class LivesExchangeHooksTest : public LivesExchangeScreensTest {
protected:
    // Gathers the fixture's own flows, manager and inventory, so a change a test makes through
    // `world` is what the handler under test sees.
    LE::LivesExchangeHookServices Hooks() { return {flows, world.manager, world.inventory}; }
    LE::LivesExchangeNotificationBadge* BadgeUnder(engine::GameObject* parent) {
        return MakeWith<LE::LivesExchangeNotificationBadge>("LivesExchangeBadge", parent);
    }
    // Frames of 1/60 s with the device clock moving along, `seconds` long.
    void RealSeconds(float seconds) {
        // The product is cut to a whole number of frames: 1.1f seconds gives 66. Each pass moves
        // the device clock and the engine by the same step, because cooldowns are measured on the
        // first and frame updates run on the second.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.Advance(1.0 / 60.0);
            engine.Step(1.0f / 60.0f);
        }
    }
};

TEST_F(LivesExchangeHooksTest, LivesOverlayOpensTheExchangeOnlyWithALifeAndShowsTheSendBadge) {
    // The handler exists before the hook is switched on, so it is already there when the
    // broadcaster starts up, and it lives until the test ends.
    LE::LivesOverlayLifecycleHandler handler(Hooks());
    engine::GameObject* root = Make("LivesOverlay");
    auto* overlay = root->AddComponent<widgets::LivesOverlay>();
    engine::GameObject* bar = Make("LifeBar", root);
    overlay->lifeBar = bar->AddComponent<widgets::LifeBar>();
    auto* button = bar->AddComponent<OmbrelUI::UIButton>();
    overlay->ViewDidAppear();
    engine::GameObject* hook = Make("Hook", root);
    // The hook is kept inactive while it is put together. The broadcaster's `livesOverlay` is set
    // after the component is added, so activating the object earlier would start it without its
    // overlay.
    hook->SetActive(false);
    LE::LivesExchangeNotificationBadge* badge = BadgeUnder(hook);
    auto* broadcaster = hook->AddComponent<LE::LivesOverlayLifecycleBroadcaster>();
    broadcaster->livesOverlay = overlay;
    hook->SetActive(true);

    world.manager->ActivateSendLivesCooldown();
    RealSeconds(1.1f);
    EXPECT_FALSE(badge->Shown()) << "no badge while the send cooldown runs";
    // Moves the device clock alone, with no engine frame. The badge gets its chance to notice the
    // ended cooldown in the 1.1 seconds that follow.
    world.Advance(3600);
    RealSeconds(1.1f);
    EXPECT_EQ(badge->Text(), "!") << "about a second after the cooldown ended";

    button->OnClick();
    Run(2);
    EXPECT_TRUE(assets->main.empty()) << "no life: the tap does nothing here";
    world.inventory->SetAmount(economy::kLife, 1);
    button->OnClick();
    Run(2);
    // Exactly one main screen after two taps: the first tap, made without a life, was dropped and
    // not kept for later.
    EXPECT_EQ(assets->main.size(), 1u);

    hook->SetActive(false);
    // A running cooldown would hide the badge, as it did at the start of the test. That it still
    // reads "!" shows that nothing refreshes it once the hook is inactive.
    world.manager->ActivateSendLivesCooldown();
    RealSeconds(1.1f);
    EXPECT_EQ(badge->Text(), "!") << "torn down: the badge loop stopped";
}

TEST_F(LivesExchangeHooksTest, InboxButtonBadgeFollowsTheInboxAtOnce) {
    LE::MainMapInboxButtonLifecycleHandler handler(Hooks());
    engine::GameObject* hook = Make("InboxButton");
    hook->SetActive(false);
    LE::LivesExchangeNotificationBadge* badge = BadgeUnder(hook);
    auto* broadcaster = hook->AddComponent<LE::MainMapInboxButtonLifecycleBroadcaster>();
    hook->SetActive(true);
    EXPECT_FALSE(badge->Shown());
    world.manager->AddItemToInbox(kLife, 5, LE::ObtainType::SomeoneSent);
    // No frame runs between the inbox change and this check, so the badge has to follow the
    // inbox's change event. A polling loop like the one for the lives overlay would be too late
    // here.
    EXPECT_EQ(badge->Text(), "5");
    world.manager->UseInboxItem(kLife, 1, LE::ObtainType::SomeoneSent);
    EXPECT_EQ(badge->Text(), "4");
    broadcaster->ButtonClicked();
    Run(2);
    EXPECT_EQ(LastShown(), "inbox");
    assets->inbox.back()->RaiseCloseClicked();
    Run(2);
    EXPECT_EQ(LastShown(), "inbox") << "the inbox from the map does not return to the main screen";
}

TEST_F(LivesExchangeHooksTest, NoMoreLivesViewClosesWithOneOnlyAfterALifeWasClaimed) {
    LE::NoMoreLivesViewLifecycleHandler handler(Hooks());
    engine::GameObject* root = Make("NoMoreLivesView");
    auto* view = root->AddComponent<OutOfLivesView>();
    engine::GameObject* hook = Make("Hook", root);
    hook->SetActive(false);
    auto* broadcaster = hook->AddComponent<LE::NoMoreLivesViewLifecycleBroadcaster>();
    hook->SetActive(true);
    // The test never assigns this field: the broadcaster finds the view on its parent object,
    // which is why the view is added to the root before the hook is activated.
    ASSERT_EQ(broadcaster->noMoreLivesView.Get(), view);

    // An empty inbox: the request screen, then the result and the inbox, a claim, and the view closes.
    world.Advance(1);
    broadcaster->LivesExchangeButtonClicked();
    Run(2);
    ASSERT_EQ(LastShown(), "request");
    assets->request.back()->RaiseRequestLivesClicked();
    Run(2);
    assets->result.back()->RaiseCloseClicked();
    Run(2);
    ASSERT_EQ(LastShown(), "inbox");
    // Claims the first entry. The test puts nothing in the inbox itself, so the entry comes from
    // the request made just before.
    assets->inbox.back()->RaiseClaimItemClicked(0);
    Run(2);
    assets->inbox.back()->RaiseCloseClicked();
    Run(2);
    // The view is closed when the inbox is left after a claim, with the int 1 as its result.
    EXPECT_EQ(view->closedWith, 1);

    // Lives waiting: the inbox opens; leaving it without a claim leaves the view open.
    engine::GameObject* secondRoot = Make("NoMoreLivesView2");
    auto* second = secondRoot->AddComponent<OutOfLivesView>();
    engine::GameObject* secondHook = Make("Hook", secondRoot);
    auto* secondBroadcaster = secondHook->AddComponent<LE::NoMoreLivesViewLifecycleBroadcaster>();
    // Goes back to no lives after the claim above. The inbox is not refilled: what the first
    // request left in it is what sends this click straight to the inbox instead of the request
    // screen.
    world.inventory->SetAmount(economy::kLife, 0);
    secondBroadcaster->LivesExchangeButtonClicked();
    Run(2);
    ASSERT_EQ(LastShown(), "inbox");
    assets->inbox.back()->RaiseCloseClicked();
    Run(2);
    EXPECT_EQ(second->closedWith, -1);
}

}  // namespace
}  // namespace livesexchange_test
