// The toggle as a component of the scheduled-booster dialog and the information view, over the
// system in the manager repository: what the template's parts show after a tap, and the view's
// closing results.
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/inventory/scheduled/ScheduledBoosterViews.h"
#include "tests/game/inventory/scheduled/ScheduledFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewState.h"

namespace scheduled_views_test {
namespace {

using namespace scheduled_test;

class ViewsTest : public ScheduledTest {
protected:
    // The reset clears whatever an earlier test registered. The pointer is cast to the interface
    // so that it matches the interface type it is registered under, which is how a component can
    // ask for it without knowing the class.
    ViewsTest() {
        VantrelModules::Foundation::ManagerRepository::Reset();
        VantrelModules::Foundation::ManagerRepository::Register(std::static_pointer_cast<SB::IScheduledBoosterSystem>(system),
                                                                core::reflection::TypeOf<SB::IScheduledBoosterSystem>());
    }
    // Runs before the base destructor, so the repository has let go of the system by the time
    // ScheduledTest resets its own pointer.
    ~ViewsTest() override { VantrelModules::Foundation::ManagerRepository::Reset(); }

    engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject* child = engine.CreateGameObject(name);
        child->transform()->SetParent(parent.transform(), false);
        return child;
    }
    // The toggle with the parts the shipped dialog gives it.
    SB::ScheduledBoosterTogglePurchase& Toggle() {
        // No field of the component is assigned here. It gets only its root, so the names and
        // nesting of the children are all it has to find its parts by.
        engine::GameObject* root = engine.CreateGameObject("ScheduledBoosterToggle");
        Child(*root, "Button");
        checkMark = Child(*root, "CheckMark");
        price = Child(*root, "Price");
        // The label sits below Price, so hiding Price hides the text with it.
        priceLabel = Child(*price, "Label")->AddComponent<OmbrelUI::UILabel>();
        free = Child(*root, "Free");
        // Starts hidden, so a test can tell whether the toggle touched it.
        free->SetActive(false);
        timeLabel = Child(*root, "Time")->AddComponent<OmbrelUI::UILabel>();
        // Added after the children, so they are in place when the component starts. The engine
        // step that follows lets it start before a test uses it.
        auto* toggle = root->AddComponent<SB::ScheduledBoosterTogglePurchase>();
        engine.Step(1.0f / 60.0f);
        return *toggle;
    }

    engine::Engine engine;
    // These pointers are null until Toggle has run, and they refer to objects made by the engine
    // above.
    engine::GameObject* checkMark = nullptr;
    engine::GameObject* price = nullptr;
    engine::GameObject* free = nullptr;
    OmbrelUI::UILabel* priceLabel = nullptr;
    OmbrelUI::UILabel* timeLabel = nullptr;
};

TEST_F(ViewsTest, TheTogglesPartsFollowAPaidBoosterSwitchedOnAndOff) {
    Schedule({Instance("brush-1", "Paintbrush", 300)});
    // Set before Toggle builds the component, which then comes up with a paid booster and shows
    // its price from the start.
    Boosters().GetBooster("Paintbrush")->GetInstanceCustomData()->NumberOfBoostersUsed = 1;
    SB::ScheduledBoosterTogglePurchase& toggle = Toggle();
    ASSERT_NE(toggle.Toggle(), nullptr);
    EXPECT_TRUE(price->activeSelf());
    EXPECT_FALSE(checkMark->activeSelf());
    EXPECT_EQ(priceLabel->Text(), "300 [C]");
    EXPECT_FALSE(timeLabel->Text().empty());

    toggle.ButtonClicked();
    // Here the engine's frames drive the routine, unlike the controls' tests, which step a manual
    // fiber. Ten frames are more than the one step the recorded coin animation waits.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(coins->reserved, 300);
    EXPECT_TRUE(checkMark->activeSelf());
    EXPECT_FALSE(price->activeSelf());
    EXPECT_FALSE(free->activeSelf()) << "a paid booster leaves the free label as it was";
}

TEST_F(ViewsTest, WithoutTheSystemTheToggleDoesNothing) {
    // Takes back the registration made in the constructor, before the component starts and looks
    // for the system.
    VantrelModules::Foundation::ManagerRepository::Reset();
    SB::ScheduledBoosterTogglePurchase& toggle = Toggle();
    EXPECT_EQ(toggle.Toggle(), nullptr);
    // The click has no toggle to pass on to. It must neither crash nor reserve coins.
    toggle.ButtonClicked();
    EXPECT_EQ(coins->reserved, 0);
}

TEST_F(ViewsTest, TheInstantPurchaseButtonHidesWhereNoBoosterBeforeALevelIsOffered) {
    Schedule({Instance("brush-1", "Paintbrush", 300), Instance("rainbow-1", "Rainbow", 300)});
    struct Case {
        int location;
        bool shown;
    };
    // Location 0 is before a level, where Paintbrush is on offer. Location 1 is during a level:
    // Rainbow is on offer there, yet the button must hide its whole object.
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        engine::GameObject* root = engine.CreateGameObject("InstantPurchase");
        Child(*root, "Button");
        auto* button = root->AddComponent<SB::ScheduledBoosterButtonInstantPurchase>();
        // Has to be set before the engine step, in which the button sets itself up for its
        // location.
        button->location = c.location;
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(root->activeSelf(), c.shown) << c.location;
    }
}

TEST_F(ViewsTest, TheInformationViewClosesWithOneForOkAndZeroOtherwise) {
    Schedule({Instance("brush-1", "Paintbrush", 300)});
    struct Case {
        void (SB::ScheduledBoosterInfoView::*answer)();
        int result;
    };
    for (const Case& c : {Case{&SB::ScheduledBoosterInfoView::OkButtonClicked, 1}, Case{&SB::ScheduledBoosterInfoView::CancelClicked, 0},
                          Case{&SB::ScheduledBoosterInfoView::DismissClicked, 0}}) {
        // Each case gets a new view, because one that has closed already carries a result.
        engine::GameObject* object = engine.CreateGameObject(SB::ScheduledBoosterInfoView::ClassName);
        auto* view = object->AddComponent<SB::ScheduledBoosterInfoView>();
        // The booster type is the only parameter, and the view gives it back through Type.
        view->LoadedFromPool(OmbrelUI::ViewParameters{std::string("Paintbrush")});
        EXPECT_EQ(view->Type(), "Paintbrush");
        (view->*c.answer)();
        // The fallback of -1 differs from both results, so a view that closed without one cannot
        // pass for a cancelled one.
        EXPECT_EQ(OmbrelUI::ViewResultOr<int>(view->ClosingResult(), -1), c.result);
    }
}

}  // namespace
}  // namespace scheduled_views_test
