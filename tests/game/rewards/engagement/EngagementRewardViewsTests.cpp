// Tests of the claim flow as the game composes it: the shipped views, shown until their button is
// clicked, and the client builder's runnable claiming a reward over the loopback service.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/engagement/EngagementRewardsFlowSystemBuilder.h"
#include "game/rewards/engagement/EngagementRewardsGame.h"
#include "game/screens/rewards/RewardArea.h"
#include "game/screens/rewards/VisualInventory.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/rewards/engagement/EngagementOverPeer.h"
#include "tests/game/screens/placements/KeepingRunnableRegistry.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace engagement_views_test {

namespace EF = VantrelModules::EngagementRewardsFlow;
using Fablewick::EngagementRewards::EngagementRewardView;
using engagement_test::EngagementOverPeerTest;

// Records what the game's spinner is asked for. Closings are only counted, since the test that
// uses it expects a single one.
class RecordingSpinner : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override {
        messages.push_back(message.value_or(""));
        // The address of a member serves as a handle that is not null. It points to no real view,
        // so nothing may be called through it.
        return reinterpret_cast<OmbrelUI::IUIView*>(&token);
    }
    void CloseSpinnerView(OmbrelUI::IUIView*) override { ++closed; }
    std::vector<std::string> messages;
    int closed = 0;
    int token = 0;
};

// The shipped templates over the loopback service, presented through a recording presentation.
class ShippedViewsTest : public EngagementOverPeerTest {
public:
    // The base constructor has run and the engine exists. The data path and the component types
    // have to be in place before a test shows a view, because the shipped templates are built from
    // them.
    ShippedViewsTest() {
        eng.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(eng.registry());
        widgets::RegisterGameWidgetsComponents(eng.registry());
        Fablewick::EngagementRewards::RegisterEngagementRewardViewComponents(eng.registry());
    }

    // The cast to a reference throws if the view is of another type, so a wrong template ends the
    // test instead of being used.
    static EngagementRewardView& ViewOf(VantrelModules::ViewFramework::IView* view) { return dynamic_cast<EngagementRewardView&>(*view); }
    static void ClickButton(EngagementRewardView& view) {
        engine::Transform* button = view.transform()->Find("Button");
        // Returns from this helper and not from the calling test, but the test is marked as
        // failed.
        ASSERT_NE(button, nullptr);
        // Calls the button's handler directly, so no input event or hit test stands between the
        // test and the view.
        button->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    }
    // The views shown and not yet closed.
    std::vector<VantrelModules::ViewFramework::IView*> OpenViews() const {
        // Replays the recorded calls: a "Show" adds its view and any other call takes it away.
        // After Show A, Show B, Close A the result is B alone.
        std::vector<VantrelModules::ViewFramework::IView*> open;
        for (const auto& call : presentation->calls) {
            if (call.what == "Show") open.push_back(call.view);
            else std::erase(open, call.view);
        }
        return open;
    }
    // The name is read from the view now and not when it was shown, so the views must still exist
    // when this is called.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const auto& call : presentation->calls)
            if (call.what == "Show") names.push_back(call.view->gameObject()->name());
        return names;
    }

    std::shared_ptr<viewframework_test::RecordingViewPresentation> presentation = std::make_shared<viewframework_test::RecordingViewPresentation>();
};

TEST_F(ShippedViewsTest, EachViewStaysUntilItsButtonIsClickedAndIsThenClosedWithItsAnimation) {
    EF::ViewControllerFactory factory(std::make_shared<EF::AssetModelResources>(), presentation);
    using Create = std::shared_ptr<EF::IViewController> (EF::ViewControllerFactory::*)();
    // The three views share one behaviour, so the same steps run for each through a pointer to the
    // method that creates its controller.
    for (Create create : {&EF::ViewControllerFactory::CreateClaimViewController, &EF::ViewControllerFactory::CreateAlreadyClaimedViewController,
                          &EF::ViewControllerFactory::CreateFailedViewController}) {
        // Without this the indexes below would point at the calls of the view before.
        presentation->calls.clear();
        // The controller is held by a temporary that ends with this statement, so the wait has to
        // go on without the test keeping the controller.
        Fibers::Fiber fiber((factory.*create)()->ShowView(), Fibers::FiberBucket::Manual);
        fiber.Step();
        // A second step without a click must change nothing: the view is neither shown twice nor
        // closed, and one call stays recorded.
        fiber.Step();
        ASSERT_EQ(presentation->calls.size(), 1u);
        EXPECT_EQ(presentation->calls[0].what, "Show");
        ClickButton(ViewOf(presentation->calls[0].view));
        // The click only marks the view; the waiting coroutine notices it at its next step, closes
        // the view and ends.
        fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated());
        ASSERT_EQ(presentation->calls.size(), 2u);
        EXPECT_EQ(presentation->calls[1].what, "Close");
        EXPECT_TRUE(presentation->calls[1].animate);
    }
}

TEST_F(ShippedViewsTest, AViewDestroyedByAnotherEndsTheWaitWithoutBeingClosedAgain) {
    EF::ViewControllerFactory factory(std::make_shared<EF::AssetModelResources>(), presentation);
    Fibers::Fiber fiber(factory.CreateFailedViewController()->ShowView(), Fibers::FiberBucket::Manual);
    fiber.Step();
    // Takes the object away from under the waiting coroutine, as happens when something else
    // clears the screen. No button is clicked, so the wait has to end for this reason alone.
    eng.DestroyImmediate(presentation->calls.at(0).view->gameObject());
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    // Just the "Show": a "Close" would be given a view that is already destroyed.
    EXPECT_EQ(presentation->calls.size(), 1u);
}

TEST_F(ShippedViewsTest, TheComposedRunnableClaimsTheRewardThroughTheShippedViewsAndGrantsIt) {
    rewards->Add(engagement_test::CoinsAndShields("spring"));
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    // The last two parts are left null; granting the prizes in this test does without them.
    auto visual = std::make_shared<rewards::VisualInventory>(std::make_shared<rewards::RewardAreaModel>(), inventory, nullptr, nullptr);
    auto spinner = std::make_shared<RecordingSpinner>();
    auto runnables = std::make_shared<placements_test::KeepingRunnableRegistry>();
    // The builder is a temporary, and what remains of its work is the runnable put into the
    // registry. The test reaches the flow through that, as the game does.
    Fablewick::EngagementRewards::EngagementRewardsFlowClientSystemBuilder(system->engagementRewards, analytics, presentation, spinner, runnables,
                                                                          inventory, visual)
        .Build();
    ASSERT_EQ(runnables->runnables.size(), 1u);
    // Gives null if the runnable lacks this interface, which the next check reports before it is
    // used.
    auto runnable = std::dynamic_pointer_cast<placements::IPlacementRunnableNoBreak>(runnables->runnables[0]);
    ASSERT_NE(runnable, nullptr);
    EXPECT_EQ(runnable->ID(), "EngagementRewards");

    // Opened after the flow system was built, so the pending id has to be looked up when the
    // runnable runs and not when it is composed.
    Open("scheme://engagement-reward/spring");
    Fibers::Fiber fiber(runnable->Run(nullptr), Fibers::FiberBucket::Manual);
    // The same bounded wait as for real answers elsewhere: at least 200 microseconds a round, four
    // seconds or more in all. The inner check clicks a view just once, since a clicked view
    // reports that it is ready to close.
    for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
        // The player closes each view a step after it shows.
        for (auto* view : OpenViews())
            if (!ViewOf(view).IsReadyToClose()) ClickButton(ViewOf(view));
        fiber.Step();
        if (!fiber.IsTerminated()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(fiber.IsTerminated());
    // A claim that succeeds shows neither of the other two views.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"EngagementRewardsClaimView"}));
    EXPECT_TRUE(OpenViews().empty());
    EXPECT_EQ(spinner->messages, (std::vector<std::string>{"Claiming Reward"}));
    // Shown once and closed once, so the spinner does not stay over the game after the claim.
    EXPECT_EQ(spinner->closed, 1);
    // The inventory started empty, so the amount is exactly the prize; a prize granted twice would
    // give 200.
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 100);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("BoosterShield")), 2);
    EXPECT_TRUE(Pending().empty());
}

}  // namespace engagement_views_test
