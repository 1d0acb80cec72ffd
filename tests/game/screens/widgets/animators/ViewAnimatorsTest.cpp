// The view animators (slide-in, scale-in, toggle) and the texture-coordinate rectangle.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/device/Time.h"
#include "engine/scene/Messages.h"
#include "game/screens/widgets/animators/UITextureCoordRectangle.h"
#include "game/screens/widgets/animators/ViewAnimatorScaleIn.h"
#include "game/screens/widgets/animators/ViewAnimatorSlideIn.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "ui/toolkit/elements/MeshData.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/views/UIViewLayer.h"

namespace widgets_test {
namespace {

using widgets::AnimatedButton;
using widgets::ViewAnimatorSlideIn;
using Mode = ViewAnimatorSlideIn::Mode;

// A hundredth of a second per frame. The timing tolerances below are multiples of it, because a
// wait can end just on a frame boundary.
constexpr float kFrame = 0.01f;

class SlideInTest : public WidgetsTest {
protected:
    // The panel's place differs from zero on each axis, so it cannot be mistaken for the zero
    // position that serves as the out-of-view place when there is no camera.
    SlideInTest() {
        panel = MakeWith<ViewAnimatorSlideIn>("Panel");
        panel->transform()->SetLocalPosition({10.0f, 20.0f, 5.0f});
    }
    // Three buttons whose world x - y order is C, B, A.
    void AddButtons() {
        // The sort key x - y is 0 for A, -50 for B and -100 for C. The buttons are created in the
        // opposite order, so the order of creation cannot pass for the sorted one.
        const std::pair<const char*, engine::Vector3> places[] = {{"A", {0.0f, 0.0f, 0.0f}}, {"B", {-50.0f, 0.0f, 0.0f}},
                                                                  {"C", {0.0f, 100.0f, 0.0f}}};
        for (const auto& [name, at] : places) {
            // The UIButton is added before the AnimatedButton, as the helper adds its later type
            // arguments first.
            auto* button = MakeWith<AnimatedButton, OmbrelUI::UIButton>(name, panel->gameObject());
            button->transform()->SetLocalPosition(at);
            button->constantWobble = false;
            buttons.push_back(button);
        }
    }
    // Has to be called before ViewWillAppear is broadcast, since the animator fetches its curve by
    // name at that moment. The destructor of the fixture's state clears the table again.
    void UseCurveSet(const std::string& name) {
        auto table = std::make_shared<CurveSetTable>();
        widgets::ViewAnimatorCurveSet set;
        set.name = name;
        set.In = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f);
        set.Out = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.1f, 1.0f);
        set.InScale = engine::AnimationCurve::Linear(0.0f, 1.0f, 0.2f, 0.0f);  // squashed at first, settled at the end
        // On the scale curves 1 means squashed and 0 means settled, so sliding out ends squashed,
        // the reverse of sliding in.
        set.OutScale = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.1f, 1.0f);
        table->sets.push_back(set);
        widgets::IViewAnimatorCurveSets::SetCurrent(table);
    }
    // Runs the coroutine frame by frame; `each` sees every frame.
    void Run(Fibers::Coroutine coroutine, const std::function<void()>& each = {}, int maxFrames = 500) {
        Driven driven(std::move(coroutine));
        // The first step comes before any engine frame, so the coroutine gets to its first wait
        // with no time gone by.
        driven.Step();
        for (int i = 0; i < maxFrames && driven.Running(); ++i) {
            engine.Step(kFrame);
            driven.Step();
            if (each) each();
        }
        // A fatal check in a helper leaves just the helper: the calling test goes on with its own
        // checks after a coroutine that did not finish in time.
        ASSERT_FALSE(driven.Running());
    }

    ViewAnimatorSlideIn* panel = nullptr;
    std::vector<AnimatedButton*> buttons;
};

TEST_F(SlideInTest, WithoutAUICameraTheViewSlidesFromTheZeroPosition) {
    for (Mode mode : {Mode::Up, Mode::Down, Mode::Left, Mode::Right}) ExpectVector(panel->DestinationFor(mode), {0.0f, 0.0f, 0.0f});
}

TEST_F(SlideInTest, AnimateParentMovesTheParentOnlyWhenThereIsOne) {
    panel->animateParent = true;
    // With the flag set but no parent, the animator falls back to its own transform instead of
    // null.
    EXPECT_EQ(panel->MovedObject(), panel->transform());
    engine::GameObject* root = Make("Root");
    panel->transform()->SetParent(root->transform(), false);
    EXPECT_EQ(panel->MovedObject(), root->transform());
    panel->animateParent = false;
    EXPECT_EQ(panel->MovedObject(), panel->transform());
}

TEST_F(SlideInTest, ButtonsPopInByWorldXMinusYOneTwentiethOfASecondApart) {
    AddButtons();
    panel->delay = 0.3f;
    // The message stands in for the view manager, which this fixture does not use. It has to come
    // before AnimateIn, because it prepares the animator and its buttons.
    engine::BroadcastMessage(panel->gameObject(), "ViewWillAppear");
    const float start = engine::Time::time();
    std::map<std::string, float> poppedAt;
    // Notes for each button the first time its y scale is above zero and ignores later frames. The
    // same function watches both loops, as the buttons go on popping after the coroutine has
    // ended.
    auto watch = [&] {
        for (AnimatedButton* b : buttons)
            if (b->transform()->localScale().y > 0.0f && !poppedAt.count(b->name())) poppedAt[b->name()] = engine::Time::time() - start;
    };
    // Without a curve set the animation ends once the buttons are started; they go on popping.
    Run(panel->AnimateIn(), watch);
    for (int i = 0; i < 80; ++i) {
        engine.Step(kFrame);
        watch();
    }
    for (AnimatedButton* b : buttons) ExpectVector(b->transform()->localScale(), AnimatedButton::kRestingScale, 0.0f);
    // The i-th sorted button starts 0.1 + 0.05 i s after the wait. Each wait ends on a frame
    // boundary and a wobble shows from its second frame, so the first shows a few frames late;
    // the spacing between them is exact to a frame.
    ASSERT_EQ(poppedAt.size(), 3u);
    // C comes first, at 0.3 s of delay plus 0.1 s, so near 0.4 s. B follows at 0.45 s and A at 0.5
    // s, and those two are measured against C so that the late start cancels out.
    EXPECT_NEAR(poppedAt["C"], 0.3f + 0.1f, 5.0f * kFrame);
    EXPECT_NEAR(poppedAt["B"] - poppedAt["C"], 0.05f, 1.5f * kFrame);
    EXPECT_NEAR(poppedAt["A"] - poppedAt["C"], 0.1f, 1.5f * kFrame);
}

TEST_F(SlideInTest, WithoutANamedCurveTheViewStaysOutOfViewWhileItsButtonsPopIn) {
    AddButtons();
    // The table holds "Slide" alone, so the lookup gives null and the curve stays empty. This
    // differs from having no table at all.
    panel->curveId = "NoSuchCurve";
    UseCurveSet("Slide");
    engine::BroadcastMessage(panel->gameObject(), "ViewWillAppear");
    EXPECT_FALSE(panel->curve.has_value());
    // Give it an out-of-view place to go.
    panel->transform()->SetLocalPosition({10.0f, 20.0f, 5.0f});
    Run(panel->AnimateIn());
    // Without a curve there is no slide back: the panel is put at the out-of-view place, zero
    // without a camera, and stays there.
    ExpectVector(panel->transform()->localPosition(), {0.0f, 0.0f, 0.0f});
    Frames(80, kFrame);
    for (AnimatedButton* b : buttons) ExpectVector(b->transform()->localScale(), AnimatedButton::kRestingScale, 0.0f);
    // Out leaves it where it is.
    Run(panel->AnimateOut());
    ExpectVector(panel->transform()->localPosition(), {0.0f, 0.0f, 0.0f});
    // Once the view has disappeared it is back at its own place.
    engine::BroadcastMessage(panel->gameObject(), "ViewDidDisappear");
    ExpectVector(panel->transform()->localPosition(), {10.0f, 20.0f, 5.0f});
}

TEST_F(SlideInTest, WithItsCurveItSlidesBackToItsPlaceAndOutAgain) {
    panel->curveId = "Slide";
    UseCurveSet("Slide");
    engine::BroadcastMessage(panel->gameObject(), "ViewWillAppear");
    ASSERT_TRUE(panel->curve.has_value());
    bool squashed = false;
    // The squash shows just during the slide, as the in curve falls from 1 to 0 within 0.2 s, so
    // it has to be caught frame by frame.
    Run(panel->AnimateIn(), [&] { squashed = squashed || panel->transform()->localScale().x > 1.1f; });
    EXPECT_TRUE(squashed);
    ExpectVector(panel->transform()->localPosition(), {10.0f, 20.0f, 5.0f});
    ExpectVector(panel->transform()->localScale(), {1.0f, 1.0f, 1.0f});
    Run(panel->AnimateOut());
    // Out of view (no camera: the zero place), stretched by the out curve's end.
    ExpectVector(panel->transform()->localPosition(), {0.0f, 0.0f, 0.0f});
    ExpectVector(panel->transform()->localScale(), ViewAnimatorSlideIn::kSquashedScale);
}

// With the view manager: the camera of the view's layer gives the size of the slide.
class SlideInCameraTest : public toolkit_test::ViewsTest {
protected:
    ScopedWidgetState state{engine};
};

TEST_F(SlideInCameraTest, TheDestinationIsTheViewportSizePlusAHundredTowardsTheModesEdge) {
    AddTemplate("ViewA");
    UseViewTable({"ViewA"});
    auto shown = manager->ShowView<toolkit_test::ViewA>();
    OmbrelUI::UIViewLayer* layer = LayerOf(shown->View());
    ASSERT_NE(layer, nullptr);
    engine::GameObject* go = Make("Panel");
    // The panel is no child of the view. The layer alone links it to the camera, so it has to
    // match before a destination is asked for.
    go->SetLayer(layer->CameraLayer);
    go->transform()->SetLocalPosition({10.0f, 20.0f, 5.0f});
    auto* panel = go->AddComponent<ViewAnimatorSlideIn>();
    const engine::Camera* camera = layer->ViewCamera.Get();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 low = camera->ViewportToWorldPoint({0, 0, 0});
    const engine::Vector3 high = camera->ViewportToWorldPoint({1, 1, 0});
    // The distance is the visible size in world units plus a margin of 100, added to the panel's
    // own place on one axis. Left gives x = 10 - w and leaves y and z as they were.
    const float w = high.x - low.x + 100.0f, h = high.y - low.y + 100.0f;
    EXPECT_GT(w, 100.0f);
    struct Case {
        Mode mode;
        engine::Vector3 expected;
    };
    for (const Case& c : {Case{Mode::Up, {10.0f, 20.0f + h, 5.0f}}, Case{Mode::Down, {10.0f, 20.0f - h, 5.0f}},
                          Case{Mode::Left, {10.0f - w, 20.0f, 5.0f}}, Case{Mode::Right, {10.0f + w, 20.0f, 5.0f}}})
        ExpectVector(panel->DestinationFor(c.mode), c.expected, 1e-3f);
}

TEST_F(SlideInTest, ScaleInEndsAtFullSizeAndGivesTheViewItsScaleBackOnlyAfterItDisappeared) {
    auto* view = MakeWith<widgets::ViewAnimatorScaleIn>("Popup");
    // The view's own scale of 2 differs from the full size of 1 that the animation ends at, so the
    // two can be told apart in the checks.
    view->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    view->delay = 0.1f;
    view->startScale = {0.5f, 0.5f, 0.5f};
    view->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f);
    engine::BroadcastMessage(view->gameObject(), "ViewWillAppear");
    Driven in(view->AnimateIn());
    in.Step();
    // During the delay the view is hidden with scale zero and not yet at startScale, which would
    // already show it at half size.
    ExpectVector(view->transform()->localScale(), {0.0f, 0.0f, 0.0f}, 0.0f);
    // This starts a second, fresh run. The first coroutine is not stepped again and so does not
    // write to the scale any more.
    Run(view->AnimateIn());
    ExpectVector(view->transform()->localScale(), {1.0f, 1.0f, 1.0f});
    Run(view->AnimateOut());
    ExpectVector(view->transform()->localScale(), {1.0f, 1.0f, 1.0f});
    engine::BroadcastMessage(view->gameObject(), "ViewDidDisappear");
    ExpectVector(view->transform()->localScale(), {2.0f, 2.0f, 2.0f});
}

TEST_F(SlideInTest, ToggleVisibilitySwitchesItsObjectAtOnce) {
    auto* toggle = MakeWith<widgets::ViewAnimatorToggleVisibility>("Badge");
    EXPECT_NE(dynamic_cast<widgets::IViewAnimateAtStackChange*>(toggle), nullptr);
    Driven out(toggle->AnimateOut());
    out.Step();
    EXPECT_FALSE(out.Running());
    EXPECT_FALSE(toggle->gameObject()->activeSelf());
    Driven in(toggle->AnimateIn());
    // The object is inactive at this point, yet the coroutine runs, because its fiber belongs to
    // the test and not to the object it switches on.
    in.Step();
    EXPECT_TRUE(toggle->gameObject()->activeSelf());
}

// A widget that fills one quad: 20 x 10 around its centre over the texture box (0.2, 0.4)-(0.6, 0.8).
class QuadWidget : public OmbrelUI::UIWidget {
public:
    // No material is needed, as the tests read the mesh and draw nothing.
    std::shared_ptr<engine::Material> GetMaterial() override { return nullptr; }

protected:
    void OnFill(OmbrelUI::MeshData& data) override {
        // Corners go round from the lower left, so index 0 holds the low texture corner and index
        // 2 the high one. The checks below rely on this order.
        data.verts = {{-10, -5, 0}, {10, -5, 0}, {10, 5, 0}, {-10, 5, 0}};
        data.uvs = {{0.2f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.8f}, {0.2f, 0.8f}};
        data.colors.assign(4, engine::Color::white());
    }
};

TEST_F(SlideInTest, TheTextureRectangleMapsTheChosenPartOfTheTextureBoxOverTheWidget) {
    auto* rectangle = MakeWith<widgets::UITextureCoordRectangle, QuadWidget>("Picture");
    auto* widget = rectangle->GetComponent<QuadWidget>();
    // Rebuilds the mesh before reading it, since a changed rectangle just marks the widget and the
    // old coordinates would otherwise be read.
    auto uvs = [&] {
        widget->UpdateGeometry();
        return widget->mesh()->uv();
    };
    Frames(1);  // started: subscribed and refilled
    const std::vector<engine::Vector2> own = uvs();
    ASSERT_EQ(own.size(), 4u);
    EXPECT_FLOAT_EQ(own[0].x, 0.2f);
    EXPECT_FLOAT_EQ(own[2].y, 0.8f);

    // Start and end are fractions of the widget's own texture box. The box runs from u = 0.2 to
    // 0.6, so a start of 0.5 gives 0.2 + 0.5 * 0.4 = 0.4 on the left edge, while the right edge
    // and v stay.
    rectangle->SetStartCoord({0.5f, 0.0f});
    EXPECT_TRUE(widget->IsMarkedForChange());
    const std::vector<engine::Vector2> right = uvs();
    EXPECT_FLOAT_EQ(right[0].x, 0.4f);
    EXPECT_FLOAT_EQ(right[1].x, 0.6f);
    EXPECT_FLOAT_EQ(right[0].y, 0.4f);
    EXPECT_FLOAT_EQ(right[2].y, 0.8f);

    // A move below the threshold is no change.
    widget->UpdateGeometry();
    // One millionth is about eight float steps above 1, more than the four EXPECT_FLOAT_EQ allows,
    // so the last check would notice if the tiny change had been stored.
    rectangle->SetEndCoord({1.0f + 1e-6f, 1.0f});
    EXPECT_FALSE(widget->IsMarkedForChange());
    EXPECT_FLOAT_EQ(rectangle->EndCoord().x, 1.0f);
}

TEST(TextureRectangleTest, AnEmptyMeshStaysEmpty) {
    widgets::UITextureCoordRectangle rectangle;
    OmbrelUI::MeshData empty;
    // The remapping is called directly on a component without object or widget. It has to cope
    // with a mesh that has no corners to take a texture box from.
    rectangle.Remap(empty);
    EXPECT_TRUE(empty.uvs.empty());
}

}  // namespace
}  // namespace widgets_test
