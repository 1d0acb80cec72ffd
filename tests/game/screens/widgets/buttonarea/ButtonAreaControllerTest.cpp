// The button-area controller over a real view manager and UI controller, the areas' sizing and
// preview, the handles GetButton gives, the animator and the builder.
#include "tests/game/screens/widgets/buttonarea/ButtonAreaTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Transform.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/flows/UIController.h"
#include "game/screens/flows/ViewAnimationAtStackChange.h"
#include "game/screens/widgets/buttonarea/ButtonAreaAnimator.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/UIViewLayer.h"

#include <gmock/gmock.h>

namespace buttonarea_test {
namespace {

using Category = ba::ButtonAreaCategory;

// Both coroutines return at once and FullyOut does nothing, so no fade between screens adds frames
// to a test.
class QuietTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { co_return; }
    Fibers::Coroutine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

// The base supplies the view manager, the engine and the configuration repository. It is built
// before these members, so the constructor can pass `manager` and `repository` on.
class ButtonAreaControllerTest : public ButtonAreaFixture<toolkit_test::ViewsTest> {
protected:
    ButtonAreaControllerTest() {
        ui = std::make_shared<screens::UIController>(*manager, std::make_shared<screens::FullScreenManager>(std::make_shared<QuietTransition>()));
        // The model comes before the controller, which is given it. Both exist before a test shows
        // a view, so registrations can be made first and the buttons then appear with the view's
        // area.
        model = std::make_shared<ba::ButtonAreaModel>(repository);
        controller = std::make_shared<ba::ButtonAreaController>(model, ui, std::make_shared<ba::ButtonAreaAssetModel>());
    }
    // Shows ViewA from a template whose children are `children`.
    OmbrelUI::UIView* Show(const std::string& children) {
        // The template has to be registered under its name before the load below can find it as
        // "Views/ViewA". `children` is a JSON array and becomes the view's child objects.
        AddTemplate("ViewA", "{}", children);
        auto* viewTemplate = engine::LoadTemplateAsset("Views/ViewA")->GetComponent<OmbrelUI::UIView>();
        return ui->ShowViewFromTemplate(*viewTemplate);
    }
    // Searches the view's children and returns a single area, which is enough because each view
    // here holds just one.
    ba::ButtonArea* AreaIn(OmbrelUI::UIView* view) { return view->gameObject()->GetComponentInChildren<ba::ButtonArea>(); }

    std::shared_ptr<screens::UIController> ui;
    std::shared_ptr<ba::ButtonAreaModel> model;
    std::shared_ptr<ba::ButtonAreaController> controller;
};

// Starts with a comma because Template() splices it in straight after the name. Both values differ
// from the defaults, so a test can tell a reset transform from one left alone.
constexpr const char* kPlacedTransform = R"(, "position": [5, 6, 0], "scale": [2, 2, 2])";

TEST_F(ButtonAreaControllerTest, AViewsAreaGetsTheRegisteredButtonAsItsLastChildAtItsOriginOnItsLayer) {
    // Registered before the view is shown, so the button is made when the view's area arrives.
    model->RegisterButton(Category::Coins, Template("Coins", {}, {}, kPlacedTransform), {}, {}, {});
    // The "Label" child gives "last child" a meaning: without it the button would be the area's
    // first and last child at once.
    OmbrelUI::UIView* view = Show(R"([{"name": "Area", "components": [{"class": "ButtonArea", "fields": {"Category": "Coins"}}],
        "children": [{"name": "Label"}]}])");
    ASSERT_NE(view, nullptr);
    ba::ButtonArea* area = AreaIn(view);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(controller->Buttons().size(), 1u);
    engine::Transform* button = controller->Buttons().front()->transform();
    EXPECT_EQ(button->parent(), area->transform());
    EXPECT_EQ(area->transform()->children().back(), button);
    // The template says position (5, 6, 0) and scale 2, so these values show that the controller
    // reset both after parenting.
    EXPECT_EQ(button->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(button->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(button->gameObject()->layer(), area->gameObject()->layer());
    // With the check above this makes a chain: the button has the area's layer, and the area has
    // the camera layer of the view's layer.
    EXPECT_EQ(area->gameObject()->layer(), LayerOf(view)->CameraLayer);

    view->Close(std::any(0));
    // Closing takes frames to finish. The button list is read after the view object has gone,
    // since it is that destruction which takes the area out.
    Frames(60);
    EXPECT_TRUE(controller->Buttons().empty()) << "the view's destruction pops its area";
}

TEST_F(ButtonAreaControllerTest, AnAreaThatStaysAtPositionKeepsTheButtonsOwn) {
    model->RegisterButton(Category::Coins, Template("Coins", {}, {}, kPlacedTransform), {}, {}, {});
    // The same template as in the test before, but `stayAtPosition` leaves its (5, 6, 0) as it is.
    Show(R"([{"name": "Area", "components": [{"class": "ButtonArea", "fields": {"Category": "Coins", "stayAtPosition": true}}]}])");
    ASSERT_EQ(controller->Buttons().size(), 1u);
    EXPECT_EQ(controller->Buttons().front()->transform()->localPosition(), engine::Vector3(5.0f, 6.0f, 0.0f));
}

TEST_F(ButtonAreaControllerTest, AnAreaWithoutAValidSizeTakesTheFirstFittedButtonsSize) {
    // The two sizes differ in both width and height, and registration order decides which button
    // is fitted first.
    model->RegisterButton(Category::Coins, Template("Wide", {}, R"(, {"class": "UIElement", "fields": {"mSize": [100, 40]}})"), {}, {}, {});
    model->RegisterButton(Category::Coins, Template("Square", {}, R"(, {"class": "UIElement", "fields": {"mSize": [50, 50]}})"), {}, {},
                          {});
    // The area has no size of its own. The first button gives it 100 x 40, and the second, 50 x 50
    // in its template, is then stretched to that.
    OmbrelUI::UIView* view =
        Show(R"([{"name": "Area", "components": [{"class": "ButtonArea", "fields": {"Category": "Coins", "fitButtonSizeToArea": true}}]}])");
    ba::ButtonArea* area = AreaIn(view);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Size(), engine::Vector2(100.0f, 40.0f));
    ASSERT_EQ(controller->Buttons().size(), 2u);
    // Index 1 is the second button registered, the one whose size had to change.
    auto* square = controller->Buttons()[1]->gameObject()->GetComponent<OmbrelUI::UIElement>();
    EXPECT_EQ(square->Size(), engine::Vector2(100.0f, 40.0f)) << "later buttons take the area's size";
}

TEST_F(ButtonAreaControllerTest, GetButtonFindsByComponentAndItsHandleLooksTheComponentUpOnEachRead) {
    // "Plain" carries no priority component. The predicates below dereference their argument, so
    // the search must pass such a button by without calling them.
    model->RegisterButton(Category::Coins, Template("Plain"), {}, {}, {});
    model->RegisterButton(Category::Coins, Template("Tagged", "offer"), {}, {}, {});
    Show(R"([{"name": "Area", "components": [{"class": "ButtonArea", "fields": {"Category": "Coins"}}]}])");
    using Priority = ba::ButtonAreaExternallyConfiguredPriority;
    // When no button satisfies the predicate the result is a null handle, not a handle with an
    // empty component.
    EXPECT_EQ(controller->GetButton<Priority>([](Priority* p) { return p->id == "none such"; }), nullptr);
    auto handle = controller->GetButton<Priority>([](Priority* p) { return p->id == "offer"; });
    ASSERT_NE(handle, nullptr);
    Priority* component = handle->Component();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->gameObject()->name(), "Tagged");
    // Removes the component but leaves its button in place. The handle itself stays usable and
    // reads null from then on, so callers must check Component() on each use and not keep the
    // pointer.
    engine::Object::DestroyImmediate(component);
    EXPECT_EQ(handle->Component(), nullptr);
}

TEST_F(ButtonAreaControllerTest, AnAreaMakesItsTemplateInstanceOnlyOutsideARunningGame) {
    Template("Coins");
    // In a running game the template name alone makes no instance.
    EXPECT_EQ(Area("Running", Category::None, "Buttons/Coins")->GetInstance(), nullptr);
    engine.application().isPlaying = false;
    ba::ButtonArea* preview = Area("Preview", Category::None, "Buttons/Coins");
    preview->CreateInstance();
    EXPECT_NE(preview->GetInstance(), nullptr);
    // The expectation above does not leave the test when it fails, so the flag is put back either
    // way before the fixture is torn down.
    engine.application().isPlaying = true;
}

TEST_F(ButtonAreaControllerTest, TheAnimatorMovesLinearlyBetweenItsPlacesInAFractionOfASecond) {
    engine::GameObject* marker = Make("Hidden");
    // The hidden place is at x = 100 and the visible one at x = 30, so every position on the way
    // tells how much of the move is done.
    marker->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    engine::GameObject* part = Make("Part");
    auto* animator = part->AddComponent<ba::ButtonAreaAnimator>();
    animator->InvisiblePosition = marker;
    part->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(animator->PositionSet());

    // Never remembered: the place it has now is the visible one.
    // Stepped by the engine's frames; a step adds the time step of the frame it runs in, so the
    // frames before the start are as long as those after it.
    engine.Step(0.075f);
    // Starting the fiber runs the coroutine up to its first wait. With no engine step in between,
    // the checks below already see the visible place remembered and the part moved to the hidden
    // one.
    Fibers::Fiber in(animator->AnimateIn());
    EXPECT_TRUE(animator->PositionSet());
    EXPECT_EQ(animator->StartPosition(), engine::Vector3(30.0f, 0.0f, 0.0f));
    EXPECT_NEAR(part->transform()->position().x, 100.0f, 1e-3f);
    engine.Step(0.075f);
    // Half of the way from 100 to 30 is 100 - 0.5 * 70 = 65.
    EXPECT_NEAR(part->transform()->position().x, 65.0f, 1.0f) << "half way at half the 0.15 s, linearly";
    // Two more steps bring the time to 0.175 s, past the 0.15 s of the move, and the part must
    // still stop at its place. The bound of four makes a move that never ends fail the test
    // instead of hanging it.
    for (int i = 0; i < 4 && !in.IsTerminated(); ++i) {
        engine.Step(0.05f);
    }
    EXPECT_TRUE(in.IsTerminated());
    EXPECT_EQ(part->transform()->position(), engine::Vector3(30.0f, 0.0f, 0.0f));

    Fibers::Fiber out(animator->AnimateOut());
    // Five steps give 0.25 s, again more than the move needs.
    for (int i = 0; i < 5 && !out.IsTerminated(); ++i) {
        engine.Step(0.05f);
    }
    EXPECT_TRUE(out.IsTerminated());
    EXPECT_EQ(part->transform()->position(), engine::Vector3(100.0f, 0.0f, 0.0f));
}

TEST_F(ButtonAreaControllerTest, TheBuilderComposesTheModelAndTheController) {
    ba::ButtonAreaSystemBuilder builder(ui, repository);
    // Build() returns a more general type, so the cast is needed to reach the model and
    // controller.
    auto system = std::dynamic_pointer_cast<ba::ButtonAreaSystem>(builder.Build());
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->model && system->controller);
    // Registered with the built system's own model. The fixture's model stays empty, so the button
    // counted below can't have come from there.
    system->model->RegisterButton(Category::Coins, Template("Coins"), {}, {}, {});
    Show(R"([{"name": "Area", "components": [{"class": "ButtonArea", "fields": {"Category": "Coins"}}]}])");
    EXPECT_EQ(system->controller->Buttons().size(), 1u);
    // A missing UI controller is refused with an exception.
    EXPECT_THROW(ba::ButtonAreaSystemBuilder(nullptr, repository).Build(), std::invalid_argument);
    EXPECT_TRUE(ba::ButtonAreaAssetModel().GetSetup()) << "the shipped \"ButtonArea/Setup\"";
}

}  // namespace
}  // namespace buttonarea_test

namespace buttonarea_test {
namespace {

// The two modules together over the view manager's own stack: a dialog that carries a trigger
// slides the button area of the view below out to its hidden place, and back when it is popped.
TEST_F(ButtonAreaControllerTest, ATriggeringDialogSlidesTheButtonAreaBelowOutAndBackIn) {
    using VantrelModules::GameCore::ViewStackAnimation::ViewAnimationAtStackChange;
    // Made before either view is shown, so it is in place for both stack changes.
    ViewAnimationAtStackChange stackAnimation(*manager);
    AddTemplate("ViewA");
    // Written out in full because the dialog needs a ViewStackAnimationTrigger, the component that
    // makes the view below animate.
    auto dialogTemplate = engine::AssetValue::Parse(R"({"name": "ViewB", "components": [
        {"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "ViewB"}, {"class": "ViewStackAnimationTrigger"}]})");
    ASSERT_TRUE(dialogTemplate);
    engine.RegisterTemplate("Views/ViewB", *dialogTemplate);
    UseViewTable({"ViewA", "ViewB"});
    auto below = manager->ShowView<toolkit_test::ViewA>();
    Frames(30);
    engine::GameObject* marker = Make("Hidden");
    marker->transform()->SetPosition({0.0f, -500.0f, 0.0f});
    // The bar is a child of ViewA's object, which ties its animator to the view that gets covered.
    // It is added after that view was shown, so the slide must pick it up when the dialog arrives.
    engine::GameObject* part = Make("Bar", below->View()->gameObject());
    auto* animator = part->AddComponent<ba::ButtonAreaAnimator>();
    animator->InvisiblePosition = marker;
    // Read before the dialog is shown, as the place the bar has to return to.
    const engine::Vector3 shown = part->transform()->position();

    auto covering = manager->ShowView<toolkit_test::ViewB>();
    Frames(30);
    EXPECT_EQ(stackAnimation.StateOf(below->View()), ViewAnimationAtStackChange::ViewState::Hidden);
    EXPECT_EQ(part->transform()->position(), marker->transform()->position());

    // Closing the dialog pops it, which brings ViewA back to the top and starts the slide in.
    dynamic_cast<OmbrelUI::UIView*>(covering->View())->Close(std::any(0));
    Frames(60);
    EXPECT_EQ(stackAnimation.StateOf(below->View()), ViewAnimationAtStackChange::ViewState::Visible);
    EXPECT_EQ(part->transform()->position(), shown);
}

}  // namespace
}  // namespace buttonarea_test
