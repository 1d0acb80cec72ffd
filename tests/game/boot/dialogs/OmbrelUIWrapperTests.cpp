// The view framework's wrapper over the toolkit's view manager: showing and closing toolkit views,
// ignoring other views, the top view, the four view events and the wait for animations.
#include "game/boot/dialogs/OmbrelUIWrapper.h"

#include "core/reflection/Registry.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using VantrelModules::ViewFramework::IView;
using VantrelModules::ViewFrameworkForOmbrelUI::OmbrelUIWrapper;

// A framework view that is no toolkit view.
class ForeignView final : public IView {
public:
    engine::GameObject* gameObject() const override { return nullptr; }
};

// Gives each test two known views and a wrapper over the manager. Nothing is recorded until
// Listen() is called, so a test can also run the wrapper without handlers.
class OmbrelUIWrapperTest : public ViewsTest {
protected:
    OmbrelUIWrapperTest() {
        UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
        // The manager is the toolkit's one instance: the wrapper shares it without owning it.
        viewManager = std::shared_ptr<OmbrelUI::IUIViewManager>(manager, [](OmbrelUI::IUIViewManager*) {});
        wrapper = std::make_shared<OmbrelUIWrapper>(viewManager);
    }
    // The wrapper's raises, as "<event>:<view name>".
    void Listen() {
        // Builds one handler per event. Keeping the bare pointer to the event name is fine because
        // the callers pass string literals, which live as long as the program.
        const auto record = [this](const char* event) {
            return [this, event](IView* view) {
                // A cross-cast from the framework's interface to the toolkit's; a view that is not
                // a toolkit view would be recorded as "?".
                auto* uiView = dynamic_cast<OmbrelUI::IUIView*>(view);
                events.push_back(std::string(event) + ":" + (uiView ? uiView->name() : "?"));
            };
        };
        subscriptions += wrapper->ViewWillShow().Subscribe(record("WillShow"));
        subscriptions += wrapper->ViewDidShow().Subscribe(record("DidShow"));
        subscriptions += wrapper->ViewWillHide().Subscribe(record("WillHide"));
        subscriptions += wrapper->ViewDidHide().Subscribe(record("DidHide"));
    }
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<OmbrelUIWrapper> wrapper;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the handlers capture this fixture and write to events,
    // which must still exist while they are subscribed.
    engine::Subscriptions subscriptions;
};

TEST_F(OmbrelUIWrapperTest, ShowsAndClosesAToolkitViewAndRaisesTheFourEvents) {
    Listen();
    auto* view = manager->GetView<ViewB>();
    ASSERT_TRUE(view);
    // Getting a view does not show it, so there is no top view yet.
    EXPECT_EQ(wrapper->TopView(), nullptr);

    wrapper->ShowView(*view);
    // Both show events have been raised by the time ShowView returns, with no frame in between.
    // The hide events are checked only after frames have run.
    EXPECT_THAT(events, ElementsAre("WillShow:ViewB", "DidShow:ViewB"));
    EXPECT_EQ(manager->StackCount(), 1);
    EXPECT_EQ(wrapper->TopView(), static_cast<IView*>(view));
    // Shown without parameters: the one empty value.
    ASSERT_EQ(view->Parameters().size(), 1u);
    EXPECT_FALSE(view->Parameters()[0].has_value());
    Frames(2);
    // Drops the two show events so that the check after the close can match the hide events
    // exactly.
    events.clear();

    wrapper->CloseAndDestroyView(*view, true);
    // The fallback -1 tells a missing result from the real 0 that a close through the wrapper
    // gives.
    EXPECT_EQ(OmbrelUI::ViewResultOr(view->ClosingResult(), -1), 0);
    Frames(3);
    EXPECT_THAT(events, ElementsAre("WillHide:ViewB", "DidHide:ViewB"));
    EXPECT_EQ(manager->StackCount(), 0);
    EXPECT_EQ(wrapper->TopView(), nullptr);
}

TEST_F(OmbrelUIWrapperTest, IgnoresViewsThatAreNoToolkitViewsAndRaisesNothingWithoutHandlers) {
    // Shown through the manager and not the wrapper, yet the wrapper is expected to report it as
    // its top view.
    auto shown = manager->ShowView<ViewA>();
    Frames(2);
    ForeignView foreign;
    wrapper->ShowView(foreign);
    wrapper->CloseAndDestroyView(foreign, false);
    EXPECT_EQ(manager->StackCount(), 1);
    // The cast goes through UIView to reach its IView base. Both sides are then compared as the
    // same interface type.
    EXPECT_EQ(wrapper->TopView(), static_cast<IView*>(dynamic_cast<OmbrelUI::UIView*>(shown->View())));
    EXPECT_FALSE(shown->View()->IsClosing());
    // No handler listed: a close goes through without anyone to tell.
    wrapper->CloseAndDestroyView(*dynamic_cast<OmbrelUI::UIView*>(shown->View()), false);
    Frames(3);
    EXPECT_EQ(manager->StackCount(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(OmbrelUIWrapperTest, TheAnimationWaitEndsOnTheFirstStepWithoutAnimatingViews) {
    {
        Fibers::Coroutine idle = wrapper->WaitForAnimatingViews();
        EXPECT_FALSE(idle.MoveNext());
    }
    auto shown = manager->ShowView<ViewA>();
    Fibers::Coroutine wait = wrapper->WaitForAnimatingViews();
    int frames = 0;
    // Each step that keeps waiting must coincide with a manager that still reports an animation,
    // and the check after the loop covers the opposite case.
    while (wait.MoveNext()) {
        EXPECT_TRUE(manager->AnyViewsAnimating()) << "frame " << frames;
        Frames(1);
        // The counter advances inside the assertion, so a wait that never ends fails at 200 frames
        // instead of hanging the run.
        ASSERT_LT(++frames, 200) << "the wait never ended";
    }
    EXPECT_FALSE(manager->AnyViewsAnimating());
}

TEST_F(OmbrelUIWrapperTest, TheSystemOffersOneWrapperUnderAllThreeInterfaces) {
    using namespace VantrelModules::ViewFrameworkForOmbrelUI;
    auto system = std::dynamic_pointer_cast<ViewFrameworkForOmbrelUISystem>(ViewFrameworkForOmbrelUISystemBuilder(viewManager).Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->ViewPresentation, nullptr);
    // Casting to void pointer gives the address of the complete object. Pointers to different
    // interfaces of one object may hold different addresses, so comparing them in this form is
    // what proves there is a single wrapper.
    EXPECT_EQ(dynamic_cast<void*>(system->ViewPresentation.get()), dynamic_cast<void*>(system->ViewLayerQuery.get()));
    EXPECT_EQ(dynamic_cast<void*>(system->ViewPresentation.get()), dynamic_cast<void*>(system->ViewPresentationEvents.get()));
    EXPECT_THROW(ViewFrameworkForOmbrelUISystemBuilder(nullptr).Build(), std::invalid_argument);

    core::reflection::Registry registry;
    RegisterBootDialogsTypes(registry);
    const core::reflection::TypeInfo* builder =
        registry.FindByFullName("VantrelModules.ViewFrameworkForOmbrelUI.ViewFrameworkForOmbrelUISystemBuilder");
    ASSERT_NE(builder, nullptr);
    EXPECT_FALSE(builder->constructors.empty());
    EXPECT_NE(registry.FindByFullName("VantrelModules.ViewFrameworkForOmbrelUI.ViewFrameworkForOmbrelUISystem"), nullptr);
}

}  // namespace
}  // namespace toolkit_test
