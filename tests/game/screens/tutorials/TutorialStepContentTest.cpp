/*
 * Plays single tutorial steps on real UI views and checks what a step changes and gives back, then
 * tries its completion conditions and element components one at a time. A frame here has a fixed
 * order: the engine steps, a closed view leaves the stack, and the step's fiber advances. The
 * step's view lies on layer 8 and each overlay gets a new layer from 20 up with its own camera, so
 * the layer tells which view an object belongs to. Contents come from JSON templates found by
 * name, or are built in code where a test needs its conditions at hand.
 */
#include "game/screens/tutorials/TutorialStepContent.h"

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/storage/AssetJson.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/screens/tutorials/TutorialElements.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace VantrelModules::ViewTutorials;
using OmbrelUI::IUIView;
using OmbrelUI::UIButton;
using OmbrelUI::UICamera;
using OmbrelUI::UIView;

// A view stack with one UI camera per view layer. Overlay views are shown on new layers; a closed
// view leaves the stack at the next Pump, as the view manager pops at the end of its frame.
class StackViewQuery : public ITutorialViewQuery {
public:
    // The last entry is the topmost view. The pointers are borrowed; the views belong to their
    // game objects.
    std::vector<IUIView*> stack;
    // Keyed by layer: GetCameraForView finds a view's camera through the layer of its game object.
    std::map<int, UICamera*> cameras;
    bool inputDown = false;
    int inputWaitsEnded = 0;  // by completion or termination
    // Counts up and is not lowered when an overlay closes, so no two overlays of a test share a
    // layer.
    int overlaysShown = 0;

    UICamera* AddCamera(int layer, float depth) {
        engine::GameObject* go = engine::GameObject::Create("Camera" + std::to_string(layer));
        auto* camera = go->AddComponent<UICamera>();
        camera->cachedCamera()->depth = depth;
        // The mask has the one bit of its layer, so the camera draws that layer and no other:
        // layer 8 gives 1 << 8, or 256.
        camera->cachedCamera()->cullingMask = 1u << layer;
        cameras[layer] = camera;
        return camera;
    }
    void Push(IUIView* view) {
        // On the stack before the event, so a listener already finds it on top.
        stack.push_back(view);
        created.Invoke(view);
    }
    // Removes at most one closed view per call, the lowest one first, and returns at once because
    // the erase has shifted the indices. Two views closed together need two frames.
    void Pump() {
        for (std::size_t i = 0; i < stack.size(); ++i) {
            if (!stack[i]->ClosingResult().has_value()) continue;
            IUIView* view = stack[i];
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
            // Told after the view left the stack and before its object is handed to Destroy, so a
            // listener sees the new top and still gets a view it can read.
            destroyed.Invoke(view);
            engine::Object::Destroy(view->gameObject());
            return;
        }
    }

    engine::EventView<IUIView*> OnViewCreated() override { return created; }
    engine::EventView<IUIView*> OnViewDestroyed() override { return destroyed; }
    Fibers::Coroutine WaitForStepViewToShowOnTop(std::string viewName, Fibers::EnumeratorResult<IUIView*> result) override {
        while (!IsViewNameOnTop(viewName)) co_yield nullptr;
        // The result is set just once the view is on top. If it is there already, the wait ends
        // without yielding.
        result.Set(stack.back());
    }
    bool IsViewNameOnTop(const std::string& viewName) const override {
        // A piece of the name is enough, which is how the steps' "Shop" finds ShopView. An empty
        // stack is tested first because back() needs an element.
        return !stack.empty() && stack.back()->name().find(viewName) != std::string::npos;
    }
    IUIView* CreateOverlayViewInstance(const UIView& viewOverlay) override {
        // The first overlay gets layer 20, the next 21, clear of the step view's layer 8.
        const int layer = 20 + overlaysShown++;
        engine::GameObject* go = engine::GameObject::Create(viewOverlay.name());
        go->SetLayer(layer);
        // Name, size and the blocking flag are taken from the template view. The new camera's
        // position and zoom are left alone here, so a test that finds them equal to the step
        // camera's knows the overlay code set them.
        go->AddComponent<OmbrelUI::UIElement>()->SetSize(viewOverlay.GetElementSize());
        auto* view = go->AddComponent<UIView>();
        view->SetBlockOtherViews(viewOverlay.BlockOtherViews());
        // Depth 50 puts the overlay's camera in front of the step camera, which has depth 3.
        AddCamera(layer, 50.0f);
        Push(view);
        return view;
    }
    UICamera* GetCameraForView(const IUIView& view) override {
        // A view whose object is gone, or whose layer has no camera, gives null.
        auto found = view.gameObject() ? cameras.find(view.gameObject()->layer()) : cameras.end();
        return found == cameras.end() ? nullptr : found->second;
    }
    Fibers::Coroutine WaitForAnyInput(bool) override {
        // Handed over before the first wait, so the handler also runs when the fiber is terminated
        // in the middle of the loop and not just when input arrives.
        Fibers::OnExitHandler ended = [this] { ++inputWaitsEnded; };
        co_yield Fibers::OnExit(std::move(ended));
        while (!inputDown) co_yield nullptr;
    }

private:
    engine::Event<IUIView*> created, destroyed;
};

// A condition the test ends by hand; it counts how its waits ended.
class ManualCondition : public engine::Behaviour, public ITutorialCompleteStep {
public:
    static constexpr std::string_view ClassName = "TestsManualCondition";
    bool done = false;
    // Compared by the tests: a wait that was started must also have exited once, whether it
    // completed or was stopped.
    int started = 0, exited = 0;
    Fibers::Coroutine WaitForCompleteStepCondition(ITutorialViewQuery&) override {
        ++started;
        // Registered ahead of the loop, so being stopped by another condition counts as an exit as
        // well.
        Fibers::OnExitHandler exit = [this] { ++exited; };
        co_yield Fibers::OnExit(std::move(exit));
        while (!done) co_yield nullptr;
    }
};

struct FlagExtension : engine::Behaviour, TutorialCompleteStepOnBooleanExtension {
    // The comma counts the question first and then returns the flag.
    bool GetBoolean() override { return ++asked, flag; }
    bool flag = false;
    int asked = 0;
};
struct TimeoutExtension : engine::Behaviour, TutorialCompleteStepOnTimeoutExtension {
    // A tenth of the 0.5 s that the timeout test sets on the component, so the measured time tells
    // which of the two was used.
    float GetWaitTime() override { return 0.05f; }
};
struct KeywordExtension : engine::Behaviour, TutorialElementKeywordReplacerExtension {
    static constexpr std::string_view ClassName = "TestsKeywordExtension";
    // The same id as on CountingProvider, which is how the registry brings the two together.
    std::string GetID() const override { return "keywords"; }
    std::optional<std::vector<std::pair<std::string, std::string>>> GetKeywordReplacements() override {
        return std::vector<std::pair<std::string, std::string>>{{"n", "3"}};
    }
};
// Fills the keyword extension from the registry, as a game's provider would.
struct CountingProvider : ITutorialDataProvider {
    static constexpr std::string_view QualifiedName = "TutorialsTest.CountingProvider";
    std::vector<std::string> filled;
    // Notes the id and leaves the element untouched, so the list tells how many elements were
    // handed over and which.
    void InitializeElement(TutorialDataProviderElement& element) override { filled.push_back(element.GetID()); }
};

class TutorialStepContentTest : public ::testing::Test {
protected:
    TutorialStepContentTest() {
        // Templates name their components by class, so the classes have to be known to the
        // registry before a step makes its content.
        RegisterScreenTutorialsComponents(engine.registry());
        engine.registry().Describe<ManualCondition>();
        types.Class<CountingProvider>().Attribute(TutorialDataProviderIdAttribute("keywords"));
        dataProviders.AddDataProvider(provider);

        stepCamera = query.AddCamera(kStepLayer, 3.0f);
        // Unusual values on purpose: an overlay camera with the same position and size 7 can only
        // have copied them.
        stepCamera->transform()->SetPosition({4.0f, 5.0f, -10.0f});
        stepCamera->cachedCamera()->orthographicSize = 7.0f;
        engine::GameObject* viewObject = engine::GameObject::Create("ShopView");
        viewObject->SetLayer(kStepLayer);
        viewObject->AddComponent<OmbrelUI::UIElement>()->SetSize({640.0f, 960.0f});
        stepView = viewObject->AddComponent<UIView>();
        // Three starting states: on, off, and on inside an inactive object. A step has to switch
        // all of them off and bring back just those that were on.
        buy = Button(viewObject, "Buy", true);
        closed = Button(viewObject, "Close", false);
        hidden = Button(viewObject, "Hidden", true);
        // Deactivates the object and leaves the button's own enabled flag true; that flag is what
        // has to come back after the step.
        hidden->gameObject()->SetActive(false);
    }
    // The input switch belongs to the UICamera class and not to one camera, so a test that ends
    // with it off would pass that on to the next. The loop repeats because one EnableInput may not
    // undo several disables.
    ~TutorialStepContentTest() override {
        while (UICamera::InputDisabled()) UICamera::EnableInput();
    }

    static UIButton* Button(engine::GameObject* parent, const std::string& name, bool enabled) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        // Takes the parent's layer, so the button is drawn by the step camera as the rest of its
        // view is.
        go->SetLayer(parent->layer());
        go->AddComponent<OmbrelUI::UIElement>()->SetSize({100.0f, 40.0f});
        auto* button = go->AddComponent<UIButton>();
        button->SetEnabled(enabled);
        return button;
    }
    void Template(const std::string& name, const std::string& json) {
        // The parse result is used unchecked, so the text must be valid JSON.
        engine.RegisterTemplate(name, *engine::AssetValue::Parse(json));
    }
    std::shared_ptr<TutorialStep> Step(std::string content, bool dark = true) {
        auto step = std::make_shared<TutorialStep>();
        // Matches ShopView as a piece of its name.
        step->viewName = "Shop";
        step->tutorialStepContentName = std::move(content);
        step->hasDarkOverlay = dark;
        return step;
    }
    // The view is pumped out before the fiber moves, so a step waiting for its overlay to close
    // sees the shorter stack in the same frame.
    void Frame() {
        engine.Step();
        query.Pump();
        fiber.Step();
    }
    // The limit keeps a step that hangs from hanging the test run. The loop can therefore end with
    // the step unfinished, and callers must check IsTerminated where that matters.
    void FramesUntilDone(int most = 200) {
        for (int i = 0; i < most && !fiber.IsTerminated(); ++i) Frame();
    }
    // Looked up by the template's root name each time, so null means that the content is not there
    // yet or already gone.
    engine::GameObject* Content() const { return engine.Find("Content"); }

    static constexpr int kStepLayer = 8;
    engine::Engine engine;
    core::reflection::Registry types;
    StackViewQuery query;
    // Takes the query above it; the loaders and the controller below take this in turn, so these
    // fields must stay in this order.
    TutorialStepContentOverlay overlay{query};
    TutorialStepContentLoaderFactory loaders{overlay};
    TutorialDataProviderRegistry dataProviders{types};
    std::shared_ptr<CountingProvider> provider = std::make_shared<CountingProvider>();
    TutorialStepContentController controller{query, loaders, dataProviders};
    TutorialElementHighlightLifecycleHandler highlights{overlay};
    // In the Manual bucket, so the tests advance it themselves through Frame or Step and it keeps
    // its place after the engine and the pump.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    UICamera* stepCamera = nullptr;
    UIView* stepView = nullptr;
    UIButton *buy = nullptr, *closed = nullptr, *hidden = nullptr;
};

TEST_F(TutorialStepContentTest, AStepWaitsForItsViewLaysItsOverlayAndRemovesEverythingInOrder) {
    UIButton* gone = Button(stepView->gameObject(), "Gone", true);  // destroyed while the first step runs
    // Two steps one after the other on the same controller and overlay, so whatever the first
    // fails to give back shows up in the second.
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        Template("Content", R"({"name": "Content", "components": [
            {"class": "TutorialCompleteStepOnAnyPress"}, {"class": "TutorialStepContent"}],
            "children": [{"name": "Text", "layer": 2}]})");
        query.inputDown = false;
        fiber.Start(controller.Run(Step("Content", dark)));
        // True in the first round only. In the second the step's view is still on the stack, and
        // the step finds it on top at once.
        if (query.stack.empty()) {
            for (int i = 0; i < 3; ++i) Frame();
            EXPECT_EQ(Content(), nullptr);  // the view is not on top yet
            query.Push(stepView);
        }
        Frame();

        ASSERT_NE(Content(), nullptr);
        EXPECT_FALSE(buy->enabled());
        EXPECT_FALSE(closed->enabled());
        EXPECT_FALSE(hidden->enabled());  // inactive buttons too
        EXPECT_TRUE(stepCamera->BlockOtherCameras);
        EXPECT_FLOAT_EQ(overlay.Overlay().Alpha(), dark ? 0.66f : 0.0f);
        // A step without darkening still lays the overlay; just its alpha is 0.
        EXPECT_TRUE(overlay.Overlay().Enabled());
        // Slightly in front of the step camera at 3, so the mask covers the step's view, and
        // behind the overlay view's camera at 50, so the content stays in front of it.
        EXPECT_FLOAT_EQ(overlay.Overlay().Depth(), 3.05f);
        IUIView* overlayView = overlay.OverlayView();
        ASSERT_NE(overlayView, nullptr);
        EXPECT_EQ(query.stack.back(), overlayView);
        EXPECT_EQ(overlayView->name(), "StepView");
        EXPECT_FALSE(overlayView->BlockOtherViews());
        // The size of the step's view, not a default of the overlay.
        EXPECT_EQ(overlayView->GetElementSize(), (engine::Vector2{640.0f, 960.0f}));
        UICamera* overlayCamera = query.GetCameraForView(*overlayView);
        EXPECT_EQ(overlayCamera->transform()->position(), (engine::Vector3{4.0f, 5.0f, -10.0f}));
        EXPECT_FLOAT_EQ(overlayCamera->cachedCamera()->orthographicSize, 7.0f);
        const int overlayLayer = overlayView->gameObject()->layer();
        EXPECT_EQ(Content()->layer(), overlayLayer);
        // The template puts Text on layer 2; it must be moved along with its parent, because the
        // overlay's camera draws no other layer and the text would not be seen.
        EXPECT_EQ(engine.Find("Content/Text")->layer(), overlayLayer);
        EXPECT_EQ(engine.Find("StepView"), overlayView->gameObject());  // the template is gone

        if (gone) {
            EXPECT_FALSE(gone->enabled());
            // The step remembers the buttons it switched off. One that goes away in the meantime
            // must be passed over when the others are restored.
            engine::Object::Destroy(gone->gameObject());
            gone = nullptr;
        }
        query.inputDown = true;
        // Runs on for several frames, since the overlay view first has to close and be pumped off
        // the stack.
        FramesUntilDone();
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(Content(), nullptr);
        EXPECT_FALSE(stepCamera->BlockOtherCameras);
        EXPECT_EQ(overlay.Overlay().OverlayCamera(), nullptr);
        EXPECT_EQ(query.stack, (std::vector<IUIView*>{stepView}));  // popped before the step ended
        EXPECT_TRUE(buy->enabled());
        EXPECT_FALSE(closed->enabled());  // it was off before the step
        EXPECT_TRUE(hidden->enabled());
    }
}

TEST_F(TutorialStepContentTest, AMissingContentIsReportedByNameAndTheStepSkippedWithEverythingRestored) {
    query.Push(stepView);
    engine.console().Clear();
    // No template has this name, so loading fails after the step has begun to change the view; the
    // checks below expect all of that undone.
    fiber.Start(controller.Run(Step("NoSuchContent")));
    FramesUntilDone();
    EXPECT_TRUE(fiber.IsTerminated());
    bool reported = false;
    for (const engine::LogEntry& entry : engine.console().entries())
        reported = reported || (entry.type == engine::LogType::Error && entry.text.find("\"NoSuchContent\"") != std::string::npos);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(buy->enabled());
    EXPECT_TRUE(hidden->enabled());
    EXPECT_FALSE(stepCamera->BlockOtherCameras);
    EXPECT_EQ(overlay.Overlay().OverlayCamera(), nullptr);
    EXPECT_EQ(query.stack, (std::vector<IUIView*>{stepView}));
}

TEST_F(TutorialStepContentTest, DataProvidersFillTheirElementsBeforeSetUpAndUnknownIdsAreLeftAlone) {
    Template("Content", R"({"name": "Content", "components": [{"class": "TutorialStepContent"}], "children": [
        {"name": "Label", "components": [{"class": "UILabel"}, {"class": "TestsKeywordExtension"}, {"class": "TutorialElementKeywordReplacer"}]}]})");
    // Both classes are named in the template above and have to be described before the step makes
    // its content. Registering the template does not need them yet.
    engine.registry().Describe<KeywordExtension>();
    engine.registry().Describe<OmbrelUI::UILabel>();
    query.Push(stepView);
    // This content has no completion condition, so the step ends by itself and no input is needed.
    fiber.Start(controller.Run(Step("Content")));
    FramesUntilDone();
    // One entry: the element was handed over once, before the step ended.
    EXPECT_EQ(provider->filled, (std::vector<std::string>{"keywords"}));

    // With no provider under the id the step still plays.
    TutorialDataProviderRegistry none{types};
    TutorialStepContentController bare{query, loaders, none};
    fiber.Start(bare.Run(Step("Content")));
    FramesUntilDone();
    EXPECT_TRUE(fiber.IsTerminated());
    // Still the one entry from the first step; the second added nothing.
    EXPECT_EQ(provider->filled.size(), 1u);
}

// Contents made in code: the conditions first, so the content collects them when it wakes.
class StepCompletionTest : public TutorialStepContentTest {
protected:
    // Hides the fixture's Content(), which looks an object up by name. This one builds an object
    // called Made and returns its component.
    TutorialStepContent* Content(int conditions, TutorialStepContent::RequiredCompletedConditions type) {
        engine::GameObject* go = engine.CreateGameObject("Made");
        for (int i = 0; i < conditions; ++i) made.push_back(go->AddComponent<ManualCondition>());
        auto* content = go->AddComponent<TutorialStepContent>();
        // Set after the component was added, so the type has to be read when the wait starts and
        // not when the content wakes.
        content->conditionType = type;
        return content;
    }
    // Borrowed pointers in the order the conditions were added; endOrder uses these positions.
    std::vector<ManualCondition*> made;
};

TEST_F(StepCompletionTest, AnyEndsAtTheFirstConditionAllWaitsForEveryOneNoneEndsAtOnce) {
    using Type = TutorialStepContent::RequiredCompletedConditions;
    struct Case {
        Type type;
        int conditions;
        std::vector<int> endOrder;  // conditions ended one per frame
        int framesToEnd;            // advances it may take at most; -1: still waiting after the ends
        // How many conditions were stopped without being done: with Any and two conditions, ending
        // number 1 leaves number 0 stopped, so 1.
        int terminatedLeft;
    } cases[] = {
        {Type::Any, 2, {1}, 2, 1},
        {Type::All, 2, {1}, -1, 0},
        {Type::All, 2, {1, 0}, 2, 0},
        {Type::Any, 0, {}, 1, 0},  // on the first advance
        {Type::All, 0, {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.conditions);
        made.clear();
        TutorialStepContent* content = Content(c.conditions, c.type);
        fiber.Start(content->WaitForStepCompletion(query));
        int frames = 0;
        for (int index : c.endOrder) {
            // Marked as done before the advance, so the wait can notice it in that same step.
            made[static_cast<std::size_t>(index)]->done = true;
            if (!fiber.IsTerminated()) fiber.Step(), ++frames;
        }
        // One more advance for an end that is noticed late. All with {1, 0} has already used two
        // by now, so if it needed this one, frames would be 3 and break its limit of 2.
        if (!fiber.IsTerminated()) fiber.Step(), ++frames;
        if (c.framesToEnd < 0) {
            EXPECT_FALSE(fiber.IsTerminated());
            // Stopped by hand, so that the exit handlers run and the check on exited below holds
            // for this row too.
            fiber.Terminate();
        } else {
            EXPECT_TRUE(fiber.IsTerminated());
            EXPECT_LE(frames, c.framesToEnd);
        }
        int terminated = 0;
        for (ManualCondition* condition : made) {
            EXPECT_EQ(condition->started, 1);
            EXPECT_EQ(condition->exited, 1);  // every wait is over, ended or stopped
            terminated += condition->done ? 0 : 1;
        }
        if (c.framesToEnd >= 0) {
            EXPECT_EQ(terminated, c.terminatedLeft);
        }
        // Removes the content and lets the engine carry that out before the next case builds its
        // own.
        content->Destroy();
        engine.Step();
    }
}

TEST_F(StepCompletionTest, APressAndHoldStoppedByAnotherConditionGivesUIInputBack) {
    engine::GameObject* go = engine.CreateGameObject("Made");
    // Added before the content, as the conditions are collected when the content wakes.
    auto* hold = go->AddComponent<TutorialCompleteOnPressAndHold>();
    auto* other = go->AddComponent<ManualCondition>();
    auto* content = go->AddComponent<TutorialStepContent>();
    // Keeps the content's default condition type; the test relies on it ending at the first
    // finished condition.
    fiber.Start(content->WaitForStepCompletion(query));
    fiber.Step();
    // The hold switched UI input off as soon as its wait began. It must give that back however the
    // wait ends, or the UI would stay dead after the step.
    EXPECT_TRUE(UICamera::InputDisabled());
    other->done = true;
    for (int i = 0; i < 3 && !fiber.IsTerminated(); ++i) fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(UICamera::InputDisabled());
    // Shows that the hold did not complete by itself; it was the other condition that stopped it.
    EXPECT_LT(hold->HeldFor(), hold->holdDuration);
}

TEST_F(StepCompletionTest, APressAndHoldCountsHeldTimeAndStartsAgainWhenReleased) {
    engine::GameObject* go = engine.CreateGameObject("Made");
    auto* hold = go->AddComponent<TutorialCompleteOnPressAndHold>();
    // With frames of 0.04 s, 0.1 s takes three held frames: 0.04, 0.08, then 0.12.
    hold->holdDuration = 0.1f;
    Fibers::Fiber wait{Fibers::FiberBucket::Manual};
    wait.Start(hold->WaitForCompleteStepCondition(query));
    auto frame = [&] {
        // The engine goes first so that the wait reads the time and the keys of this frame.
        engine.Step(0.04f);
        wait.Step();
    };
    // Starts the wait with no key down, so no held time is counted yet.
    frame();
    engine.input().PressKey(engine::KeyCode::Space);
    frame();
    frame();
    EXPECT_GT(hold->HeldFor(), 0.0f);
    engine.input().ReleaseKey(engine::KeyCode::Space);
    frame();
    // Exactly zero: a release throws away the time held so far. If it were kept, the two frames
    // after the next press would already complete the wait.
    EXPECT_EQ(hold->HeldFor(), 0.0f);
    EXPECT_FALSE(wait.IsTerminated());
    engine.input().PressKey(engine::KeyCode::Space);
    frame();
    frame();
    EXPECT_FALSE(wait.IsTerminated());  // 0.08 s held since the release
    frame();
    EXPECT_TRUE(wait.IsTerminated());
    EXPECT_FALSE(UICamera::InputDisabled());
}

// ---- highlights ----

TEST_F(TutorialStepContentTest, AHighlightCutsAHoleAtItsElementAndFollowsItUnlessFrozen) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Template("Content", std::string(R"({"name": "Content", "components": [{"class": "TutorialCompleteStepOnAnyPress"},
            {"class": "TutorialStepContent"}], "children": [{"name": "Hole", "components": [{"class": "TutorialElementHighlight",
            "fields": {"elementPathToHighlight": "Buy", "highlightShape": 1, "freezePosition": )") +
                                        (frozen ? "true" : "false") + "}}]}]}");
        if (query.stack.empty()) query.Push(stepView);
        // Put back in both rounds, as the first round ends with the button moved to x = 3.
        buy->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        query.inputDown = false;
        fiber.Start(controller.Run(Step("Content")));
        Frame();
        // The fiber makes the content at the end of the first frame, after the engine has stepped,
        // so the engine meets the highlight for the first time in this second one.
        Frame();
        engine::GameObject* hole = engine.Find("Content/Hole");
        ASSERT_NE(hole, nullptr);
        // The overlay keeps cutouts by the object that asked for them, which here is the
        // highlight's own and not the button.
        std::shared_ptr<Vantrel::MaskOverlayCutout> cutout = overlay.HighlightOf(*hole);
        ASSERT_NE(cutout, nullptr);
        EXPECT_TRUE(cutout->Oval());
        EXPECT_EQ(cutout->WorldPosition(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
        EXPECT_EQ(cutout->WorldSize(), (engine::Vector2{100.0f, 40.0f}));
        // The camera of the step's view, because the button is drawn there; the highlight itself
        // sits on the overlay's layer.
        EXPECT_EQ(cutout->Camera(), stepCamera->cachedCamera());

        // Unchanged, the cutout is not set again: a value put on it by hand stays.
        cutout->SetViewportPosition({-7.0f, -7.0f});
        Frame();
        // Setting the cutout again each frame would have replaced this value, so it shows that an
        // element at rest costs no update.
        EXPECT_EQ(cutout->ViewportPosition(), (engine::Vector2{-7.0f, -7.0f}));

        buy->transform()->SetPosition({3.0f, 2.0f, 0.0f});
        Frame();
        // Frozen, the hole stays where it was first cut at x = 1; otherwise it is at x = 3 one
        // frame after the move.
        EXPECT_EQ(cutout->WorldPosition(), frozen ? (engine::Vector3{1.0f, 2.0f, 0.0f}) : (engine::Vector3{3.0f, 2.0f, 0.0f}));
        query.inputDown = true;
        FramesUntilDone();
        EXPECT_EQ(overlay.HighlightOf(*hole), nullptr);
    }
}

TEST_F(TutorialStepContentTest, AHighlightThatFindsNothingCutsAtItsOwnPlaceAndSize) {
    Template("Content", R"({"name": "Content", "components": [{"class": "TutorialCompleteStepOnAnyPress"},
        {"class": "TutorialStepContent"}], "children": [{"name": "Hole", "position": [9, 8, 0], "scale": [2, 3, 1],
        "components": [{"class": "TutorialElementHighlight", "fields": {"elementPathToHighlight": "Nowhere"}}]}]})");
    query.Push(stepView);
    fiber.Start(controller.Run(Step("Content")));
    Frame();
    Frame();
    engine::GameObject* hole = engine.Find("Content/Hole");
    ASSERT_NE(hole, nullptr);
    std::shared_ptr<Vantrel::MaskOverlayCutout> cutout = overlay.HighlightOf(*hole);
    ASSERT_NE(cutout, nullptr);
    // The template gives no shape, and the default is not the oval.
    EXPECT_FALSE(cutout->Oval());
    EXPECT_EQ(cutout->WorldPosition(), (engine::Vector3{9.0f, 8.0f, 0.0f}));
    // With no element to measure, the highlight's own scale of 2 by 3 becomes the size, so a
    // designer can still place a hole by hand.
    EXPECT_EQ(cutout->WorldSize(), (engine::Vector2{2.0f, 3.0f}));
}

// ---- element components ----

class TutorialElementsTest : public TutorialStepContentTest {
protected:
    // Layer 21 differs from the step view's 8 and from the icon's 3 below, so a changed layer can
    // be told from both.
    engine::GameObject* Part(const std::string& name, int layer = 21) {
        engine::GameObject* go = engine.CreateGameObject(name);
        go->SetLayer(layer);
        return go;
    }
    static TutorialViewElementPath Path(std::string text) { return TutorialViewElementPath{std::move(text)}; }
};

TEST_F(TutorialElementsTest, TheLayerChangerLiftsTheElementAndGivesTheOriginalLayerBackToAllOfIt) {
    engine::GameObject* icon = engine.CreateGameObject("Icon");
    icon->transform()->SetParent(buy->transform());
    // A child on a layer of its own, to show that the change and the way back both cover the whole
    // subtree.
    icon->SetLayer(3);
    auto* changer = Part("Lift")->AddComponent<TutorialElementLayerChanger>();
    changer->elementPathToChangeLayer = Path("Buy");
    changer->SetupElement(*stepView);
    EXPECT_EQ(buy->gameObject()->layer(), 21);
    EXPECT_EQ(icon->layer(), 21);
    // Disabling the component is what gives the layer back.
    changer->SetEnabled(false);
    EXPECT_EQ(buy->gameObject()->layer(), kStepLayer);
    EXPECT_EQ(icon->layer(), kStepLayer);  // the original layer of the element, for all of it

    auto* inert = Part("Inert")->AddComponent<TutorialElementLayerChanger>();
    // An empty path must match nothing. As a piece of text it is found in every path, so without a
    // guard it would lift some element by chance.
    inert->elementPathToChangeLayer = Path("");
    inert->SetupElement(*stepView);
    // With nothing lifted, disabling has no layer to restore and must leave the button as it is.
    inert->SetEnabled(false);
    EXPECT_EQ(buy->gameObject()->layer(), kStepLayer);
}

TEST_F(TutorialElementsTest, TheFollowerSitsOnItsElementOrAtTheOrigin) {
    buy->transform()->SetPosition({5.0f, 6.0f, 0.0f});
    for (const char* path : {"Buy", "", "Nowhere"}) {
        SCOPED_TRACE(path);
        engine::GameObject* go = Part(std::string("Follow") + path);
        // A start away from both expected places, so the origin has to be set by the follower and
        // cannot be where the object already was.
        go->transform()->SetPosition({-1.0f, -1.0f, -1.0f});
        auto* follower = go->AddComponent<TutorialElementFollower>();
        follower->followTutorialViewElementPath = Path(path);
        follower->SetupElement(*stepView);
        // Compared as a string; comparing the two char pointers would not compare the text.
        const bool found = std::string(path) == "Buy";
        EXPECT_EQ(go->transform()->position(), found ? (engine::Vector3{5.0f, 6.0f, 0.0f}) : (engine::Vector3{0.0f, 0.0f, 0.0f}));
    }
    buy->transform()->SetPosition({7.0f, 6.0f, 0.0f});
    // One engine step is enough for the follower to catch up after the set-up.
    engine.Step();
    EXPECT_EQ(engine.Find("FollowBuy")->transform()->position(), (engine::Vector3{7.0f, 6.0f, 0.0f}));
}

TEST_F(TutorialElementsTest, EnableButtonsSwitchesOnTheActiveButtonsWhosePathHoldsTheText) {
    // Its path contains "Buy" as well, so one text is expected to switch on two buttons.
    UIButton* buyMore = Button(stepView->gameObject(), "BuyMore", false);
    for (UIButton* button : {buy, closed, hidden}) button->SetEnabled(false);
    // The Hidden row names a button that exists, but its object is inactive, so nothing is
    // expected to go on.
    struct Case {
        const char* path;
        std::vector<UIButton*> on;
    } cases[] = {{"Buy", {buy, buyMore}}, {"", {}}, {"Nowhere", {}}, {"Hidden", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Switched off again for each case, as the set-up of the one before left its buttons on.
        for (UIButton* button : {buy, buyMore, closed, hidden}) button->SetEnabled(false);
        auto* enabler = Part("Enable")->AddComponent<TutorialElementEnableButtons>();
        enabler->enableButtonsViewElementPath = Path(c.path);
        enabler->SetupElement(*stepView);
        for (UIButton* button : {buy, buyMore, closed, hidden})
            EXPECT_EQ(button->enabled(), std::count(c.on.begin(), c.on.end(), button) == 1) << button->gameObject()->name();
    }
}

TEST_F(TutorialElementsTest, CompleteOnElementEndsOnAnyMatchingButtonOrOnAnyInputWhenNoneMatches) {
    UIButton* buyMore = Button(stepView->gameObject(), "BuyMore", false);
    // Two matching buttons, clicked in separate rounds, so either of them has to be enough to end
    // the wait.
    for (UIButton* clickedOne : {buy, buyMore}) {
        auto* condition = Part("OnElement")->AddComponent<TutorialCompleteStepOnElement>();
        condition->triggerStepCompleteViewElementPath = Path("Buy");
        condition->SetupElement(*stepView);
        EXPECT_EQ(condition->ButtonCount(), 2u);
        // The button was made disabled. The set-up has to switch it on, or the player could not
        // press what the step asks for.
        EXPECT_TRUE(buyMore->enabled());
        Fibers::Fiber wait{Fibers::FiberBucket::Manual};
        wait.Start(condition->WaitForCompleteStepCondition(query));
        wait.Step();
        EXPECT_FALSE(wait.IsTerminated());
        clickedOne->OnClick();
        wait.Step();
        EXPECT_TRUE(wait.IsTerminated());
        // Takes this condition off its buttons before the next round sets up a new one on the same
        // two.
        condition->Teardown();
        buyMore->SetEnabled(true);
    }

    auto* lost = Part("OnNothing")->AddComponent<TutorialCompleteStepOnElement>();
    lost->triggerStepCompleteViewElementPath = Path("Nowhere");
    lost->SetupElement(*stepView);
    // No button can end this step. Any input does so instead, since otherwise a path that fits
    // nothing would leave the player stuck.
    EXPECT_EQ(lost->ButtonCount(), 0u);
    query.inputDown = false;
    Fibers::Fiber wait{Fibers::FiberBucket::Manual};
    wait.Start(lost->WaitForCompleteStepCondition(query));
    wait.Step();
    EXPECT_FALSE(wait.IsTerminated());
    query.inputDown = true;
    wait.Step();
    EXPECT_TRUE(wait.IsTerminated());

    // Hidden buttons only when asked.
    for (bool includeHidden : {false, true}) {
        auto* condition = Part("OnHidden")->AddComponent<TutorialCompleteStepOnElement>();
        condition->triggerStepCompleteViewElementPath = Path("Hidden");
        condition->includeHiddenButtons = includeHidden;
        condition->SetupElement(*stepView);
        // The object of Hidden is inactive, so it is counted only with includeHiddenButtons set.
        EXPECT_EQ(condition->ButtonCount(), includeHidden ? 1u : 0u);
    }
}

TEST_F(TutorialElementsTest, KeywordsInBracesAreReplacedOneKeywordAfterAnother) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Keywords are taken in list order, each over the whole text so far. "{a}{b}" turns into
    // "{b}{b}" after a, then "xx" after b, so text put in by one keyword is open to the later
    // ones. A bare n or an unclosed brace stays as it is.
    struct Case {
        const char* text;
        Pairs replacements;
        const char* expected;
    } cases[] = {
        {"Pop {n} bubbles, n or {n}!", {{"n", "3"}}, "Pop 3 bubbles, n or 3!"},
        {"{a}{b}", {{"a", "{b}"}, {"b", "x"}}, "xx"},
        {"{b}", {{"b", "{a}"}, {"a", "y"}}, "y"},
        {"{n", {{"n", "3"}}, "{n"},
        {"", {{"n", "3"}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TutorialElementKeywordReplacer::ReplaceKeywords(c.text, c.replacements), c.expected) << c.text;

    engine::GameObject* go = Part("Keywords");
    auto* label = go->AddComponent<OmbrelUI::UILabel>();
    label->SetText(std::string("{n} of n"));
    go->AddComponent<TutorialElementKeywordReplacer>()->SetupElement(*stepView);
    EXPECT_EQ(label->Text(), "{n} of n");  // no extension: left as it is
    go->AddComponent<KeywordExtension>();
    // The extension was added after the replacer and after its first set-up, so it has to be
    // looked up at each set-up. The bare n of "{n} of n" stays, giving "3 of n".
    go->GetComponent<TutorialElementKeywordReplacer>()->SetupElement(*stepView);
    EXPECT_EQ(label->Text(), "3 of n");
}

TEST_F(TutorialElementsTest, TheTimeoutTakesItsExtensionsTimeWhenThereIsOne) {
    for (bool extended : {false, true}) {
        engine::GameObject* go = Part("Timeout");
        auto* timeout = go->AddComponent<TutorialCompleteStepOnTimeout>();
        timeout->waitTime = 0.5f;
        // Added after the component whose time it replaces, so that component must look for it
        // when the time is asked for.
        if (extended) go->AddComponent<TimeoutExtension>();
        EXPECT_FLOAT_EQ(timeout->WaitTime(), extended ? 0.05f : 0.5f);
        Fibers::Fiber wait{Fibers::FiberBucket::Manual};
        wait.Start(timeout->WaitForCompleteStepCondition(query));
        int frames = 0;
        // The limit ends the loop if the timeout does not fire; the check on the frame count then
        // fails with 100.
        while (!wait.IsTerminated() && frames < 100) {
            engine.Step(0.02f);
            wait.Step();
            ++frames;
        }
        // At 0.02 s a frame, 0.5 s takes 25 frames and 0.05 s takes 2.5, so 3. The margin of 2
        // covers the frame in which the wait starts and the rounding of the float sums.
        EXPECT_NEAR(frames, extended ? 3 : 25, 2);
    }
}

// The step completes in the frame its extension first answers true; without one it never does.
TEST_F(TutorialElementsTest, TheBooleanCompletionWaitsForItsExtensionsAnswer) {
    engine::GameObject* go = Part("Boolean");
    auto* completion = go->AddComponent<TutorialCompleteStepOnBoolean>();
    Fibers::Fiber wait{Fibers::FiberBucket::Manual};
    wait.Start(completion->WaitForCompleteStepCondition(query));
    for (int frame = 0; frame < 10; ++frame) wait.Step();
    EXPECT_FALSE(wait.IsTerminated()) << "no extension completed the step";

    // Added while the wait is already running, so the completion has to look for its extension at
    // each advance and not just at the start.
    auto* flag = go->AddComponent<FlagExtension>();
    for (int frame = 0; frame < 3; ++frame) wait.Step();
    EXPECT_EQ(flag->asked, 3) << "asked once a frame";
    EXPECT_FALSE(wait.IsTerminated());
    flag->flag = true;
    wait.Step();
    EXPECT_TRUE(wait.IsTerminated());
    EXPECT_TRUE(completion->isCompleted);

    // A step run again starts over: the last answer does not complete it.
    flag->flag = false;
    // The same fiber and component are used again, so isCompleted is still true from the first run
    // when this one starts.
    wait.Start(completion->WaitForCompleteStepCondition(query));
    wait.Step();
    EXPECT_FALSE(completion->isCompleted);
    EXPECT_FALSE(wait.IsTerminated());
}

TEST_F(TutorialElementsTest, TheScrollerStopsWithItsContent) {
    engine::GameObject* list = engine.CreateGameObject("List");
    list->transform()->SetParent(stepView->transform());
    list->AddComponent<OmbrelUI::UIListPanel>();
    engine::GameObject* go = Part("Scroll");
    auto* scroller = go->AddComponent<TutorialElementScroller>();
    // Far longer than the test runs, so scrolling cannot have come to an end by itself when the
    // last check is made.
    scroller->delayBeforeStart = 10.0f;
    scroller->scrollDefinitions = {TutorialScrollData{2, 0.5f, 0.0f, {}}};
    // Kept past the object's end to read its fiber.
    std::shared_ptr<engine::Component> kept;
    for (const auto& component : go->components())
        if (component.get() == scroller) kept = component;

    scroller->scrollTutorialViewElementPath = Path("Nowhere");
    scroller->SetupElement(*stepView);
    EXPECT_FALSE(scroller->IsScrolling());  // no panel: nothing to scroll
    scroller->scrollTutorialViewElementPath = Path("List");
    // A second set-up of the same component, this time with a path that leads to an object with a
    // list panel.
    scroller->SetupElement(*stepView);
    EXPECT_TRUE(scroller->IsScrolling());
    engine::Object::Destroy(go);
    engine.Step();
    // The fiber must end with the object. If it went on, it would keep moving a list after the
    // step that asked for it is over.
    EXPECT_FALSE(scroller->IsScrolling());
}

}  // namespace
