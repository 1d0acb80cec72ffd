// Touch and mouse input through two UI cameras: message order, camera depth and blocking, clicks, drags, the hover and the input lock.
#include "../../ToolkitTestSupport.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"

#include <functional>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;
using Log = std::vector<std::string>;

// Screen 1000 x 1000 pixels; both cameras show one world unit per pixel around the origin.
class UICameraTest : public ToolkitTest {
protected:
    UICameraTest() {
        engine.screen().SetResolution(1000, 1000);
        top = MakeCamera("top", 5, 21);
        bottom = MakeCamera("bottom", 3, 22);
    }

    UICamera* MakeCamera(const std::string& name, float depth, int layer) {
        engine::GameObject* go = Make(name);
        go->transform()->SetPosition({0, 0, -100});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 500;
        cam->nearClipPlane = -300;
        cam->farClipPlane = 300;
        cam->depth = depth;
        cam->cullingMask = engine::LayerMask::Of(layer);
        auto* ui = go->AddComponent<UICamera>();
        ui->useTouch = false;  // as the view layers make them: fingers arrive as mouse button 0
        return ui;
    }

    engine::GameObject* MakeTarget(const std::string& name, int layer, Vector2 center, Vector2 size) {
        engine::GameObject* go = Make(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({center.x, center.y, 0});
        go->AddComponent<engine::BoxCollider>()->size = {size.x, size.y, 1};
        go->AddComponent<MessageRecorder>()->log = &log;
        return go;
    }

    // Screen pixels of a world point.
    static Vector2 Px(Vector2 world) { return {world.x + 500, world.y + 500}; }
    void Press(Vector2 world) {
        engine.input().SetMousePosition({Px(world).x, Px(world).y, 0});
        engine.input().PressMouseButton(0);
        engine.Step();
    }
    void Move(Vector2 world) {
        engine.input().SetMousePosition({Px(world).x, Px(world).y, 0});
        engine.Step();
    }
    void Release() {
        engine.input().ReleaseMouseButton(0);
        engine.Step();
    }
    void Tap(Vector2 world) {
        engine.input().SetMousePosition({Px(world).x, Px(world).y, 0});
        engine.input().PressMouseButton(0);
        engine.input().ReleaseMouseButton(0);
        engine.Step();
    }

    UICamera* top = nullptr;
    UICamera* bottom = nullptr;
    Log log;
};

TEST_F(UICameraTest, CamerasAreSortedByDepthAndTakeTheirCullingMask) {
    ASSERT_EQ(UICamera::AllCameras().size(), 2u);
    EXPECT_EQ(UICamera::AllCameras()[0], top);
    EXPECT_EQ(UICamera::eventHandler(), top);
    EXPECT_EQ(top->eventReceiverMask, engine::LayerMask::Of(21));
    EXPECT_EQ(UICamera::FindCameraForLayer(22), bottom);
    EXPECT_EQ(UICamera::FindCameraForLayer(5), nullptr);
    // On a device there is no keyboard or controller navigation.
    EXPECT_FALSE(top->useKeyboard);
    EXPECT_FALSE(top->useController);
}

TEST_F(UICameraTest, TapGoesToTheHighestCameraWithAHit) {
    MakeTarget("upper", 21, {0, 0}, {100, 100});
    MakeTarget("lower", 22, {0, 0}, {300, 300});
    Tap({0, 0});
    EXPECT_EQ(log, (Log{"upper:OnPress(true)", "upper:OnPress(false)", "upper:OnReleaseAtPos(500,500)", "upper:OnSelect(true)",
                        "upper:OnClick", "upper:OnHover(true)"}));
    log.clear();
    engine.Step(1.0f);  // the click time is per pointer: no double click across objects
    // Outside the upper target the lower camera's collider takes it; the old hover and selection end.
    Tap({120, 0});
    EXPECT_EQ(log, (Log{"upper:OnHover(false)", "lower:OnPress(true)", "upper:OnSelect(false)", "lower:OnPress(false)",
                        "lower:OnReleaseAtPos(620,500)", "lower:OnSelect(true)", "lower:OnClick", "lower:OnHover(true)"}));
    EXPECT_EQ(UICamera::CurrentCamera(), bottom->cachedCamera());
}

TEST_F(UICameraTest, BlockingCameraSwallowsTouchesEvenOutsideItsViewport) {
    MakeTarget("lower", 22, {0, 0}, {1000, 1000});
    top->BlockOtherCameras = true;
    Tap({0, 0});
    EXPECT_TRUE(log.empty());
    // Its viewport covers only the left half now; the right half is still swallowed.
    top->cachedCamera()->SetRect(engine::Rect(0, 0, 0.5f, 1));
    Tap({250, 0});
    EXPECT_TRUE(log.empty());
    top->BlockOtherCameras = false;
    Tap({250, 0});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "lower:OnPress(true)");
}

TEST_F(UICameraTest, DragOffAndReleaseDropsInsteadOfClicking) {
    MakeTarget("button", 21, {0, 0}, {100, 100});
    MakeTarget("other", 21, {300, 0}, {100, 100});
    Press({0, 0});
    Move({300, 0});
    Release();
    EXPECT_EQ(log, (Log{"button:OnPress(true)", "button:OnDrag(300,0)", "button:OnHeld(false)", "button:OnPress(false)",
                        "button:OnReleaseAtPos(800,500)", "other:OnDrop(button)", "other:OnHover(true)"}));
}

TEST_F(UICameraTest, TwoQuickClicksMakeADoubleClick) {
    MakeTarget("button", 21, {0, 0}, {100, 100});
    engine.Step(1.0f);
    Tap({0, 0});
    engine.Step(0.1f);
    Tap({0, 0});
    Log clicks;
    for (auto& line : log)
        if (line == "button:OnClick" || line == "button:OnDoubleClick") clicks.push_back(line);
    EXPECT_EQ(clicks, (Log{"button:OnClick", "button:OnClick", "button:OnDoubleClick"}));
    engine.Step(1.0f);
    log.clear();
    Tap({0, 0});
    EXPECT_EQ(std::count(log.begin(), log.end(), "button:OnDoubleClick"), 0);
}

TEST_F(UICameraTest, EveryMouseButtonPressesWhatThePointerRestsOn) {
    // The right and middle buttons take the object under the pointer from the first button's
    // record, through pointer moves, an object that goes away and frames with nothing pressed.
    engine::GameObject* left = MakeTarget("left", 21, {0, 0}, {100, 100});
    MakeTarget("right", 21, {300, 0}, {100, 100});
    auto click = [&](int button) {
        log.clear();
        engine.input().PressMouseButton(button);
        engine.Step();
        engine.Step();
        engine.input().ReleaseMouseButton(button);
        engine.Step();
        Log presses;
        for (auto& line : log)
            if (line.find(":OnPress(") != std::string::npos || line.find(":OnClick") != std::string::npos) presses.push_back(line);
        return presses;
    };
    for (int button : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        Move({0, 0});
        EXPECT_EQ(click(button), (Log{"left:OnPress(true)", "left:OnPress(false)", "left:OnClick"}));
        Move({300, 0});
        EXPECT_EQ(click(button), (Log{"right:OnPress(true)", "right:OnPress(false)", "right:OnClick"}));
        Move({600, 0});
        EXPECT_EQ(click(button), Log{});
    }
    // While a button is held the pointer is cast every frame, with or without a physics step, and
    // the other buttons take that object too.
    Press({0, 0});
    engine.input().SetMousePosition({Px({300, 0}).x, Px({300, 0}).y, 0});
    engine.Step(0.001f);
    log.clear();
    engine.input().PressMouseButton(1);
    engine.Step(0.001f);
    EXPECT_EQ(log, (Log{"right:OnPress(true)"}));
    engine.input().ReleaseMouseButton(1);
    Release();
    Move({0, 0});
    engine.Step();
    engine::Object::Destroy(left);
    engine.Step();
    EXPECT_EQ(click(1), Log{});
}

TEST_F(UICameraTest, InputLockCounterGatesInput) {
    MakeTarget("button", 21, {0, 0}, {100, 100});
    UICamera::DisableInput();
    UICamera::DisableInput();
    UICamera::EnableInput();
    EXPECT_TRUE(UICamera::InputDisabled());
    Tap({0, 0});
    EXPECT_TRUE(log.empty());
    UICamera::EnableInput();
    UICamera::EnableInput();
    EXPECT_FALSE(UICamera::InputDisabled());
    UICamera::DisableInput();
    EXPECT_TRUE(UICamera::InputDisabled());
    UICamera::EnableInput();
    Tap({0, 0});
    EXPECT_FALSE(log.empty());
    // Disabling clears the selection.
    ASSERT_NE(UICamera::selectedObject(), nullptr);
    UICamera::DisableInput();
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
    EXPECT_EQ(log.back(), "button:OnSelect(false)");
    UICamera::EnableInput();
}

TEST_F(UICameraTest, FingersAsTouchesAndHighlightCounting) {
    top->useMouse = false;
    top->useTouch = true;
    engine.input().simulateMouseWithTouches = false;
    MakeTarget("button", 21, {0, 0}, {100, 100});
    engine.input().AddTouch({3, Px({0, 0}), {}, 0.0f, 1, engine::TouchPhase::Began});
    engine.Step();
    engine.input().AddTouch({3, Px({10, 0}), {}, 0.0f, 1, engine::TouchPhase::Ended});
    engine.Step();
    EXPECT_EQ(log, (Log{"button:OnPress(true)", "button:OnDrag(10,0)", "button:OnHeld(true)", "button:OnPress(false)",
                        "button:OnReleaseAtPos(510,500)", "button:OnSelect(true)", "button:OnClick"}));

    log.clear();
    engine::GameObject* go = UICamera::selectedObject();
    UICamera::Highlight(go, true);
    UICamera::Highlight(go, true);
    UICamera::Highlight(go, false);
    EXPECT_TRUE(UICamera::IsHighlighted(go));
    UICamera::Highlight(go, false);
    EXPECT_FALSE(UICamera::IsHighlighted(go));
    EXPECT_EQ(log, (Log{"button:OnHover(true)", "button:OnHover(false)"}));
}

// The pointer rests; the hover must follow whatever moves or changes under it.
TEST_F(UICameraTest, TheHoverFollowsWhatChangesUnderARestingPointer) {
    engine::GameObject* left = MakeTarget("left", 21, {-200, 0}, {100, 100});
    engine::GameObject* right = MakeTarget("right", 21, {200, 0}, {100, 100});
    // The hover cast runs in the fixed steps, which not every frame has.
    const auto frames = [&] { engine.StepFrames(3); };
    Move({-200, 0});
    frames();
    ASSERT_EQ(UICamera::hoveredObject(), left);
    struct Step {
        const char* what;
        std::function<void()> change;
        engine::GameObject* hovered;
    };
    const Step steps[] = {
        {"the camera moved", [&] { top->transform()->SetPosition({400, 0, -100}); }, right},
        {"the target moved away", [&] { right->transform()->SetPosition({0, 300, 0}); }, nullptr},
        {"the other target grew under the pointer", [&] { left->GetComponent<engine::BoxCollider>()->size = {1000, 100, 1}; },
         left},
        {"the camera's view narrowed", [&] { top->cachedCamera()->orthographicSize = 200; }, nullptr},
        {"the screen widened", [&] { engine.screen().SetResolution(2000, 1000); }, left},
    };
    for (const Step& step : steps) {
        step.change();
        frames();
        EXPECT_EQ(UICamera::hoveredObject(), step.hovered) << step.what;
    }
}

// A camera below the event handler has nothing to do; whatever makes it the handler must get
// it handling input at once, and the camera above takes over again when it comes back.
TEST_F(UICameraTest, TheNextCameraTakesOverWhenTheHandlerStepsAside) {
    struct Case {
        const char* what;
        std::function<void()> aside;
        std::function<void()> back;  // none: the handler is gone for good
    };
    const Case cases[] = {
        {"disabled", [&] { top->SetEnabled(false); }, [&] { top->SetEnabled(true); }},
        {"its object deactivated", [&] { top->gameObject()->SetActive(false); }, [&] { top->gameObject()->SetActive(true); }},
        {"sorted below",
         [&] {
             top->cachedCamera()->depth = 1;
             UICamera::SortCamerasByDepth();
         },
         [&] {
             top->cachedCamera()->depth = 5;
             UICamera::SortCamerasByDepth();
         }},
        {"destroyed", [&] { engine::Object::Destroy(top->gameObject()); }, nullptr},
    };
    MakeTarget("lower", 22, {0, 0}, {100, 100});
    const Log press{"lower:OnPress(true)"};
    const auto pressed = [&] {
        log.clear();
        Press({0, 0});
        Log presses = log;
        Release();
        engine.StepFrames(3);
        return presses;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.StepFrames(3);
        ASSERT_EQ(UICamera::eventHandler(), top);
        c.aside();
        engine.Step();
        EXPECT_EQ(UICamera::eventHandler(), bottom);
        EXPECT_EQ(pressed(), press);
        if (!c.back) continue;
        c.back();
        EXPECT_EQ(pressed(), press);
        EXPECT_EQ(UICamera::eventHandler(), top);
    }
}

TEST_F(UICameraTest, RaycastPastObjectFindsWhatLiesBehind) {
    engine::GameObject* front = MakeTarget("front", 21, {0, 0}, {100, 100});
    front->transform()->SetPosition({0, 0, -5});
    engine::GameObject* back = MakeTarget("back", 21, {0, 0}, {100, 100});
    engine.Step();
    engine::Ray ray = top->cachedCamera()->ScreenPointToRay({500, 500, 0});
    engine::RaycastHit hit;
    ASSERT_TRUE(top->RaycastPastObject(ray, front, hit));
    EXPECT_EQ(hit.gameObject(), back);
    EXPECT_FALSE(top->RaycastPastObject(ray, back, hit));
}

}  // namespace
}  // namespace toolkit_test
