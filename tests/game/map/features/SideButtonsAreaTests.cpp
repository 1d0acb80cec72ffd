/*
 * Exercises the area that holds the side buttons: stacking them from the top edge, sliding them in
 * and out, polling their visibility once per second and removing them. Most tests register buttons
 * with the fixture's area, advance simulated time, then read positions, active flags and the
 * counters kept by each button. Polling begins with Init, or when an engine step starts the area,
 * and only the second way brings in the controllers of registered providers. The last test boots
 * the module through the bootstrapper and picks up what a dependent builder was given from a
 * static pair.
 */
#include "tests/game/map/features/SideButtonsTestSupport.h"

#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"

#include <memory>
#include <utility>
#include <vector>

namespace side_buttons_test {

// Takes what a feature module takes of the side buttons, under their interfaces.
struct ButtonsTaker : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "SideButtonsTest.ButtonsTaker";
};
// Names the two interfaces as constructor parameters, so the bootstrapper must supply both before
// it can build this one.
class ButtonsTakerBuilder : public VantrelModules::Foundation::SystemBuilderFor<ButtonsTaker> {
public:
    static constexpr std::string_view QualifiedName = "SideButtonsTest.ButtonsTakerBuilder";
    ButtonsTakerBuilder(std::shared_ptr<ISideMapButtonControllerProviderRegistry> registry, std::shared_ptr<ISideButtonsAreaLifecycleHandler> handler)
        : registry(std::move(registry)), handler(std::move(handler)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override {
        taken = {registry, handler};
        return std::make_shared<ButtonsTaker>();
    }
    // Static because the bootstrapper creates the builder and the test never holds it. It outlives
    // a test and owns what it holds, so the test empties it before and after use.
    static inline std::pair<std::shared_ptr<ISideMapButtonControllerProviderRegistry>, std::shared_ptr<ISideButtonsAreaLifecycleHandler>> taken;

private:
    std::shared_ptr<ISideMapButtonControllerProviderRegistry> registry;
    std::shared_ptr<ISideButtonsAreaLifecycleHandler> handler;
};

namespace {

TEST_F(SideButtonsTest, ButtonsOfASideStackFromTheTopEdgeDown) {
    struct Case {
        const char* name;
        AreaSide side;
        float height;
        engine::Vector3 rest;
    };
    // Positions are centres below a top edge at 300. The first right button sits at 300 - 50 = 250
    // and the second at 300 - 100 - 40 = 160; the left side starts its own stack, so its button is
    // at 250 again.
    const std::vector<Case> cases = {
        {"right100", AreaSide::Right, 100.0f, {200.0f, 250.0f, 0.0f}},
        {"right80", AreaSide::Right, 80.0f, {200.0f, 160.0f, 0.0f}},
        {"left100", AreaSide::Left, 100.0f, {-200.0f, 250.0f, 0.0f}},
    };
    std::vector<TestSideButton*> buttons;
    for (const Case& c : cases) buttons.push_back(Register(c.name, c.side, c.height));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(At(buttons[i]), cases[i].rest);
        EXPECT_EQ(buttons[i]->transform()->parent(), area->transform());
        EXPECT_EQ(buttons[i]->gameObject()->layer(), 9);
    }
}

TEST_F(SideButtonsTest, AHiddenButtonSlidesOutAndTheOneBelowMovesUpOnceTheSlideEnded) {
    area->Init();
    TestSideButton* first = Register("first", AreaSide::Right, 100.0f);
    TestSideButton* second = Register("second", AreaSide::Right, 80.0f);
    first->wanted = false;
    Seconds(1.0f);  // the next check starts the slide out
    EXPECT_EQ(first->hidden, 1);
    // While it slides it is still active and keeps its place, which is why the button below has
    // not moved yet.
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(At(second).y, 160.0f);
    // Longer than the 0.3 s slide. The second button is then the top one, at 300 - 40 = 260.
    Seconds(0.35f);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(At(second), (engine::Vector3{200.0f, 260.0f, 0.0f}));
}

TEST_F(SideButtonsTest, AShownButtonSlidesInFromTwoWidthsBeyondItsRestOverAnimTime) {
    area->Init();
    TestSideButton* left = Register("left", AreaSide::Left, 100.0f, false);
    EXPECT_FALSE(left->gameObject()->activeSelf());
    left->wanted = true;
    Seconds(1.0f);
    EXPECT_EQ(left->shown, 1);
    EXPECT_LT(At(left).x, -200.0f);
    // The slide starts two widths out: with a width of 50 that is -200 - 2 * 50 = -300. The small
    // margin allows for float rounding.
    EXPECT_GT(At(left).x, -300.0f - 1e-3f);
    Seconds(0.2f);
    EXPECT_LT(At(left).x, -200.0f);  // still sliding within 0.3 s
    // Now 0.35 s since the slide began, past its 0.3 s, so the button must stand exactly at rest.
    Seconds(0.15f);
    EXPECT_EQ(At(left), (engine::Vector3{-200.0f, 250.0f, 0.0f}));
}

TEST_F(SideButtonsTest, ShowingAnActiveButtonDoesNothingAndHidingAnInactiveOneNeither) {
    TestSideButton* button = Register("b", AreaSide::Right, 100.0f);
    EXPECT_EQ(button->shown, 0);  // registration finds it active already
    area->Show(*button, true, true);
    area->Show(*button, false, true);
    EXPECT_EQ(button->shown, 0);
    // The first call leaves the button inactive, so the second finds nothing to hide and `hidden`
    // counts once.
    area->Hide(*button, false, true);
    area->Hide(*button, false, true);
    EXPECT_EQ(button->hidden, 1);
    area->Show(*button, false, true);
    area->Show(*button, false, true);
    EXPECT_EQ(button->shown, 1);
}

TEST_F(SideButtonsTest, ReRegisteringKeepsTheOldRecordButAppliesTheNewCheckerOnce) {
    TestSideButton* button = Register("b", AreaSide::Right, 100.0f);
    int newChecks = 0;
    // Everything differs from the first registration: the side, the size and a checker that
    // refuses. The record below keeps the right side and 50 x 100, yet the refusal is still
    // applied once and hides the button.
    area->InitButton(button->transform(), AreaSide::Left, {10.0f, 40.0f}, [&](const std::any&) {
        ++newChecks;
        return false;
    });
    EXPECT_EQ(newChecks, 1);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // Registering the same transform again adds no second record.
    ASSERT_EQ(area->Records().size(), 1u);
    const auto record = area->Records().front();
    EXPECT_EQ(record->Side, 1);
    EXPECT_EQ(record->Size, (engine::Vector2{50.0f, 100.0f}));
    // Init runs a check at once with the checker kept in the record. The button still wants to be
    // seen, so it comes back, and the newer checker is not asked again.
    area->Init();  // the kept checker, the button's own, answers from now on
    EXPECT_EQ(newChecks, 1);
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(SideButtonsTest, AButtonThatIsNotTickingKeepsItsVisibility) {
    area->Init();
    TestSideButton* button = Register("b", AreaSide::Right, 100.0f);
    // The last argument takes the button off the periodic check. It still wants to be visible, but
    // two checks pass without bringing it back.
    area->Hide(*button, false, false);
    Seconds(2.5f);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    area->Show(*button, false, false);
    // The same the other way round: shown, unwanted, and left alone because it is not ticking.
    button->wanted = false;
    Seconds(2.5f);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    area->SetTicking(button->transform(), true);
    // Enough for the next check, at most 1 s away, and the 0.3 s slide out after it.
    Seconds(1.5f);
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(SideButtonsTest, TheFirstCheckRunsInsideInitThenOncePerSecond) {
    TestSideButton* button = Register("b", AreaSide::Right, 100.0f);
    // Registration may ask the checker too, so the count is taken afterwards and only the
    // differences are compared.
    const int afterRegistration = button->checks;
    area->Init();
    EXPECT_EQ(button->checks, afterRegistration + 1);
    Seconds(0.5f);
    EXPECT_EQ(button->checks, afterRegistration + 1);
    // 0.5 + 0.6 = 1.1 s since Init, just past the first whole second, so exactly one more check is
    // due.
    Seconds(0.6f);
    EXPECT_EQ(button->checks, afterRegistration + 2);
}

TEST_F(SideButtonsTest, DestroyingRemovesTheButtonAtOnceWhenInactiveAndAfterTheSlideWhenShown) {
    TestSideButton* inactive = Register("inactive", AreaSide::Right, 100.0f, false);
    TestSideButton* shown = Register("shown", AreaSide::Right, 80.0f);
    // Turns false when the object is destroyed, which lets the test ask about it without touching
    // a dead pointer.
    engine::Ref<engine::GameObject> gone(shown->gameObject());
    int called = 0;
    // A slide is asked for, but there is nothing on screen to slide, so the record goes and the
    // callback runs within the call.
    area->Destroy(inactive->gameObject(), true, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(area->Records().size(), 1u);
    area->Destroy(shown->gameObject(), true, [&] { ++called; });
    EXPECT_EQ(called, 1);
    // Only the inactive button's record has gone; this one stays registered until its slide has
    // ended.
    EXPECT_EQ(area->Records().size(), 1u);
    Seconds(0.35f);
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(area->Records().empty());
    // One more frame lets the engine carry out the destruction before the reference is read.
    engine.Step(kFrame);
    EXPECT_FALSE(gone);
}

TEST_F(SideButtonsTest, AButtonRegisteredAfterARemovalTakesTheFreedPlace) {
    TestSideButton* a = Register("a", AreaSide::Right, 100.0f);
    TestSideButton* b = Register("b", AreaSide::Right, 80.0f);
    TestSideButton* c = Register("c", AreaSide::Right, 60.0f);
    // Removed without a slide, so its place is free before the next registration.
    area->Destroy(a->gameObject(), false);
    TestSideButton* d = Register("d", AreaSide::Right, 50.0f);
    std::vector<engine::Transform*> order;
    for (const auto& record : area->Records()) order.push_back(record->Transform.Get());
    // The new button takes the first place instead of joining the end, and the stack follows that
    // order: d at 300 - 25 = 275, then b at 300 - 50 - 40 = 210.
    EXPECT_EQ(order, (std::vector<engine::Transform*>{d->transform(), b->transform(), c->transform()}));
    EXPECT_EQ(At(d).y, 300.0f - 25.0f);
    EXPECT_EQ(At(b).y, 300.0f - 50.0f - 40.0f);
    EXPECT_EQ(area->FindButtons<TestSideButton>(), (std::vector<TestSideButton*>{d, b, c}));
}

TEST_F(SideButtonsTest, UnknownButtonsAreAProgrammingError) {
    // Made but not registered, so the area has no record of it. Calls that would change a button
    // throw, while the two questions about visibility simply answer false.
    TestSideButton* stranger = MakeButton("stranger", AreaSide::Right, 100.0f);
    EXPECT_THROW(area->Show(*stranger, false, true), std::invalid_argument);
    EXPECT_THROW(area->Hide(*stranger, false, true), std::invalid_argument);
    EXPECT_THROW(area->SetTicking(stranger->transform(), false), std::invalid_argument);
    EXPECT_THROW(area->Destroy(stranger->gameObject(), false), std::invalid_argument);
    EXPECT_FALSE(area->IsButtonVisible(*stranger));
    EXPECT_FALSE(area->IsButtonVisible<TestSideButton>());
}

TEST_F(SideButtonsTest, ClearForgetsEveryButtonAndStopsTheCheck) {
    area->Init();
    TestSideButton* button = Register("b", AreaSide::Right, 100.0f);
    area->Clear();
    // Two seconds would bring further checks if the polling were still running, so an unchanged
    // count shows that it stopped.
    const int checks = button->checks;
    Seconds(2.0f);
    EXPECT_EQ(button->checks, checks);
    EXPECT_TRUE(area->Records().empty());
    // Clearing drops the records only; the button's object is neither hidden nor destroyed.
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(SideButtonsTest, AStartedButtonForwardsClicksAndTicksOncePerSecond) {
    // Not registered with the area: the button's setup and ticking come from its own component
    // life, started by the first engine step.
    TestSideButton* button = MakeButton("b", AreaSide::Right, 100.0f);
    int clicks = 0;
    engine::Subscription clicked = button->Clicked().Subscribe([&] { ++clicks; });
    engine.Step(kFrame);
    EXPECT_EQ(button->setups, 1);
    // The first tick comes with the start and not a second later, so 1.05 s on the count is 2.
    EXPECT_EQ(button->ticks, 1);
    Seconds(1.05f);
    EXPECT_EQ(button->ticks, 2);
    button->RaiseClicked();
    EXPECT_EQ(clicks, 1);
}

// Providers' controllers join every area that starts, in order, and listeners hear of each.
class FixedController : public ISideMapButtonController {
public:
    FixedController(TestSideButton* button, bool visible) : button(button), visible(visible) {}
    bool VisibilityChecker(const std::any&) override { return visible; }
    ISideMapButton* GetSideMapButtonInstance() override { return button; }
    TestSideButton* button;
    bool visible;
};

// Gives out the same controllers at every call, so a test can compare them by identity, and counts
// how often it was asked.
class FixedProvider : public ISideMapButtonControllerProvider {
public:
    std::vector<std::shared_ptr<ISideMapButtonController>> CreateButtonControllers() override {
        ++calls;
        return controllers;
    }
    std::vector<std::shared_ptr<ISideMapButtonController>> controllers;
    int calls = 0;
};

TEST_F(SideButtonsTest, ControllersOfEveryProviderJoinAnAreaWhenItStarts) {
    // Build returns the general system interface; the cast gives access to the registry and the
    // lifecycle handler it carries.
    std::shared_ptr<SideMapButtonSystem> system = std::static_pointer_cast<SideMapButtonSystem>(SideMapButtonsSystemBuilder().Build());
    auto provider = std::make_shared<FixedProvider>();
    TestSideButton* shown = MakeButton("shown", AreaSide::Right, 100.0f);
    // The record takes its size from this element. The other button gets none, to show what
    // happens without one.
    shown->gameObject()->AddComponent<OmbrelUI::UIElement>()->SetSize({70.0f, 90.0f});
    TestSideButton* hidden = MakeButton("hidden", AreaSide::Left, 100.0f);
    provider->controllers = {std::make_shared<FixedController>(shown, true), std::make_shared<FixedController>(hidden, false)};
    // The provider and the listener are both in place before the step below, since the area asks
    // for controllers when it starts.
    system->Registry->Register(provider);
    std::vector<ISideMapButtonController*> heard;
    engine::Subscription listened = system->LifecycleHandler->SideMapButtonControllerCreated().Subscribe(
        [&](std::shared_ptr<ISideMapButtonController> c) { heard.push_back(c.get()); });

    engine.Step(kFrame);  // the area starts
    EXPECT_EQ(provider->calls, 1);
    EXPECT_EQ(heard, (std::vector<ISideMapButtonController*>{provider->controllers[0].get(), provider->controllers[1].get()}));
    ASSERT_EQ(area->Records().size(), 2u);
    EXPECT_EQ(area->Records()[0]->Size, (engine::Vector2{70.0f, 90.0f}));
    EXPECT_EQ(area->Records()[1]->Size, (engine::Vector2{0.0f, 0.0f}));  // no element: no room
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    EXPECT_EQ(system->LifecycleHandler->AreaCount(), 1u);

    // Destroyed at once, without a step, so the handler must let go of the area during the
    // destruction itself.
    engine.DestroyImmediate(area->gameObject());
    EXPECT_EQ(system->LifecycleHandler->AreaCount(), 0u);
}

// Composed, the module offers its registry and its handler under the interfaces features take,
// and a button registered through what a feature took joins the area when it starts.
TEST_F(SideButtonsTest, ComposedTheModuleOffersItsRegistryAndHandlerUnderTheirInterfaces) {
    // The types are registered in a scope of this test, so they do not mix with those of other
    // tests.
    core::reflection::ScopedRegistry scope;
    core::reflection::Registry& types = scope.Get();
    core::reflection::RegisterCoreReflectionTypes(types);
    VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(types);
    RegisterSideMapButtonsTypes(types);
    types.Class<ButtonsTaker>().Implements<VantrelModules::Foundation::ISystem>();
    VantrelModules::Foundation::RegisterSystemBuilder<ButtonsTakerBuilder>(types)
        .Constructor<std::shared_ptr<ISideMapButtonControllerProviderRegistry>, std::shared_ptr<ISideButtonsAreaLifecycleHandler>>();
    auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    // The taker is listed before the builder of the system it needs, so the boot cannot rely on
    // the order of this list.
    objects.composerRepository->AddComposerTypes(std::vector<const core::reflection::TypeInfo*>{
        core::reflection::TypeOf<ButtonsTakerBuilder>(), core::reflection::TypeOf<SideMapButtonsSystemBuilder>()});
    ButtonsTakerBuilder::taken = {};
    objects.automaticBootstrapper->Boot();
    // The pair is copied here, so emptying the static one below leaves the test with its own
    // handles.
    auto [registry, handler] = ButtonsTakerBuilder::taken;
    ButtonsTakerBuilder::taken = {};
    ASSERT_TRUE(registry);
    ASSERT_TRUE(handler);

    auto provider = std::make_shared<FixedProvider>();
    provider->controllers = {std::make_shared<FixedController>(MakeButton("joined", AreaSide::Right, 100.0f), true)};
    // Registered only through the interface the taker received. The button reaching the area's
    // records shows that this is the registry the area really reads.
    registry->Register(provider);
    int heard = 0;
    engine::Subscription listened = handler->SideMapButtonControllerCreated().Subscribe([&](std::shared_ptr<ISideMapButtonController>) { ++heard; });
    engine.Step(kFrame);  // the area starts
    EXPECT_EQ(provider->calls, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(area->Records().size(), 1u);
}

}  // namespace
}  // namespace side_buttons_test
