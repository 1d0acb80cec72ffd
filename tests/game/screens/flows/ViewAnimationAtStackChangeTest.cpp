// The view-stack animation over a stack the test pushes and pops, with views whose animators log
// when they start and end.
#include "game/screens/flows/ViewAnimationAtStackChange.h"

#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/views/IUIViewLayer.h"
#include "ui/toolkit/views/UIView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fibers::Coroutine;
using OmbrelUI::IUIView;
using VantrelModules::GameCore::ViewStackAnimation::IViewAnimateAtStackChange;
using VantrelModules::GameCore::ViewStackAnimation::ViewAnimationAtStackChange;
using VantrelModules::GameCore::ViewStackAnimation::ViewStackAnimationTrigger;
using VantrelModules::GameCore::ViewStackAnimation::ViewStackDelayNextAnimateIn;
using State = ViewAnimationAtStackChange::ViewState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exact binary fractions, so frame counts do not hang on rounding.
constexpr float kFrame = 1.0f / 32.0f;

// A view with no animation behaviour of its own. What it does at a stack change comes only from
// the components MakeView puts on it and its children.
class PlainView : public OmbrelUI::UIView {};

// Logs "view:out" / "view:in" when it starts and "... done" after `frames` frames.
class LoggingAnimator : public engine::Behaviour, public IViewAnimateAtStackChange {
public:
    Coroutine AnimateIn() override { return Run("in"); }
    Coroutine AnimateOut() override { return Run("out"); }
    bool SupportsMultiplePerView() const override { return true; }

    std::vector<std::string>* log = nullptr;
    int frames = 2;

private:
    Coroutine Run(std::string what) {
        // Animators sit on child objects such as "APart0", so the name is taken from the root,
        // which gives the view's own name "A" in the log.
        const std::string who = gameObject()->transform()->root()->gameObject()->name();
        log->push_back(who + ":" + what);
        // One yield for each frame. With 0 frames the start and the end are logged in the same
        // step. If the coroutine is stopped midway the "done" line never comes, and tests use its
        // absence as proof of the stop.
        for (int i = 0; i < frames; ++i) co_yield nullptr;
        log->push_back(who + ":" + what + " done");
    }
};

// Differs only in refusing several per view, so a view with two of them shows which one
// GetAnimators keeps.
class SingleAnimator : public LoggingAnimator {
public:
    bool SupportsMultiplePerView() const override { return false; }
};

// Records each backfill switch in order, false for off and true for on. An empty record means that
// the quad was never touched.
class FakeLayer : public OmbrelUI::IUIViewLayer {
public:
    void ToggleBackFill(bool toggle) override { toggles.push_back(toggle); }
    Coroutine FadeBackfill(float) override { co_return; }
    std::vector<bool> toggles;
};

// The stack as the view manager shows it: push after the view is on top, pop after it has left.
class FakeStack : public OmbrelUI::IViewStack {
public:
    int StackCount() const override { return static_cast<int>(views.size()); }
    engine::EventView<IUIView*> OnViewStackPush() override { return pushed; }
    engine::EventView<IUIView*> OnViewStackPop() override { return popped; }
    IUIView* GetAtIndex(int index) const override {
        // Index 0 is the bottom view and StackCount() - 1 the top one. An index outside that range
        // gives null instead of reading past the vector.
        return index >= 0 && index < StackCount() ? views[static_cast<std::size_t>(index)] : nullptr;
    }
    int GetLayerIndexFromObjectLayer(const engine::GameObject*) const override { return -1; }
    OmbrelUI::IUIViewLayer* GetViewLayer(const IUIView* view) const override {
        const auto found = layers.find(view);
        return found == layers.end() ? nullptr : found->second.get();
    }

    // The view and its layer are both in place before the event is raised, because the listener
    // may ask for the count, the view or the layer while handling it.
    void Push(IUIView* view) {
        views.push_back(view);
        layers[view] = std::make_shared<FakeLayer>();
        pushed(view);
    }
    // Removes by pointer, so a view below the top can go as well, which one test does with A under
    // T. The view must be on the stack, as erasing the end position is undefined. Its layer stays
    // in the map, so the record of switches can still be read.
    void Pop(IUIView* view) {
        views.erase(std::find(views.begin(), views.end(), view));
        popped(view);
    }
    // Throws if the view was never pushed.
    FakeLayer& LayerOf(IUIView* view) { return *layers.at(view); }

    std::vector<IUIView*> views;
    std::map<const IUIView*, std::shared_ptr<FakeLayer>> layers;
    engine::Event<IUIView*> pushed;
    engine::Event<IUIView*> popped;
};

// Describes a view for MakeView. The ignore flag has an effect only together with trigger, since
// it is stored on the trigger component, and animators may be 0 for a view that has nothing to
// animate.
struct ViewSpec {
    std::string name;
    bool trigger = false;
    bool ignoreOtherTriggers = false;
    int animators = 1;
};

class ViewStackAnimationTest : public toolkit_test::ToolkitTest {
protected:
    // Builds the view as a root object with the trigger on it and each animator on a child of its
    // own. All animators write to the fixture's log, so the order between different views can be
    // checked.
    IUIView* MakeView(const ViewSpec& spec, int frames = 2) {
        engine::GameObject* go = Make(spec.name);
        auto* view = go->AddComponent<PlainView>();
        if (spec.trigger) go->AddComponent<ViewStackAnimationTrigger>()->ignoreOtherTriggers = spec.ignoreOtherTriggers;
        for (int i = 0; i < spec.animators; ++i) {
            auto* animator = Make(spec.name + "Part" + std::to_string(i), go)->AddComponent<LoggingAnimator>();
            animator->log = &log;
            animator->frames = frames;
        }
        return view;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Returns what was logged since the last call and leaves the log empty, so each check sees
    // only the newest change.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    FakeStack stack;
    // Holds on to the stack above, so it must be declared after it: members are built in this
    // order and destroyed in reverse.
    ViewAnimationAtStackChange animation{stack};
};

// Pins the numbers behind the names, so inserting or reordering a state fails here.
TEST_F(ViewStackAnimationTest, StatesHaveTheirStoredValues) {
    EXPECT_EQ(static_cast<int>(State::Visible), 0);
    EXPECT_EQ(static_cast<int>(State::Hidden), 1);
    EXPECT_EQ(static_cast<int>(State::AnimatingOut), 2);
    EXPECT_EQ(static_cast<int>(State::AnimatingIn), 3);
}

struct PushCase {
    const char* what;
    std::vector<ViewSpec> below;  // bottom first
    ViewSpec pushed;
    std::vector<std::string> movedOut;  // in the order they start
};

TEST_F(ViewStackAnimationTest, APushMovesTheViewsBelowATriggerDownToTheFirstWithATriggerOfItsOwn) {
    const ViewSpec plainA{"A"}, plainB{"B"}, plainC{"C"};
    const std::vector<PushCase> cases = {
        {"a view without a trigger moves nothing", {plainA, plainB, plainC}, {"P"}, {}},
        {"a trigger over three plain views moves all three", {plainA, plainB, plainC}, {"P", true}, {"C:out", "B:out", "A:out"}},
        {"a view ignoring other triggers stops the walk before itself", {plainA, {"B", true, true}, plainC}, {"P", true}, {"C:out"}},
        {"the ignoring view right below moves nothing", {plainA, plainB, {"C", true, true}}, {"P", true}, {}},
        {"a view with its own trigger moves and ends the walk", {plainA, {"B", true}, plainC}, {"P", true}, {"C:out", "B:out"}},
    };
    // Each case has its own stack and animation, so no view of an earlier case is covered or
    // counted. Only the log is shared, and it is emptied at the end of the round.
    for (const PushCase& c : cases) {
        FakeStack caseStack;
        ViewAnimationAtStackChange caseAnimation(caseStack);
        std::vector<IUIView*> below;
        for (const ViewSpec& spec : c.below) {
            below.push_back(MakeView(spec));
            caseStack.Push(below.back());
        }
        // Triggers below hide what they cover themselves: only the change the push makes counts.
        Frames(3);
        Take();
        std::map<IUIView*, std::optional<State>> before;
        // Views that the push must leave alone are compared with this state rather than with
        // Visible. In the last case B has already hidden A, so A counts as unmoved while being
        // Hidden.
        for (IUIView* view : below) before[view] = caseAnimation.StateOf(view);
        IUIView* pushed = MakeView(c.pushed);
        caseStack.Push(pushed);
        // Read before any frame is stepped: the animations out must have started, top view first,
        // inside the push itself.
        EXPECT_EQ(Take(), c.movedOut) << c.what;
        // The animators take two frames, so three are enough for every moved view to reach Hidden.
        Frames(3);
        for (IUIView* view : below) {
            const bool moved = std::find(c.movedOut.begin(), c.movedOut.end(), view->name() + ":out") != c.movedOut.end();
            EXPECT_EQ(caseAnimation.StateOf(view), moved ? State::Hidden : before[view]) << c.what << ": " << view->name();
        }
        EXPECT_EQ(caseAnimation.StateOf(pushed), State::Visible) << c.what;
        Take();
    }
}

TEST_F(ViewStackAnimationTest, APopBringsTheViewsBackTopFirstDownToTheFirstWithATriggerOfItsOwn) {
    IUIView* a = MakeView({"A"});
    IUIView* b = MakeView({"B", true});
    IUIView* c = MakeView({"C"});
    IUIView* d = MakeView({"D"});
    // Only B's push moves something. C and D have no trigger, so they settle on top without hiding
    // B or A.
    for (IUIView* view : {a, b, c, d}) stack.Push(view);
    EXPECT_THAT(Take(), ElementsAre("A:out")) << "B covers A";
    Frames(3);
    Take();
    IUIView* top = MakeView({"T", true});
    stack.Push(top);
    // The walk goes down from the view right below T and includes B, whose own trigger ends it. A
    // is not asked again, being hidden by B already.
    EXPECT_THAT(Take(), ElementsAre("D:out", "C:out", "B:out"));
    EXPECT_EQ(animation.StateOf(d), State::AnimatingOut);
    Frames(3);
    EXPECT_EQ(animation.StateOf(d), State::Hidden);
    Take();

    stack.Pop(top);
    // A popped view has no state at all, which is different from Hidden.
    EXPECT_EQ(animation.StateOf(top), std::nullopt);
    // The way back covers the same views as the way out, again from the top. All three start
    // within the pop and do not wait for each other.
    EXPECT_THAT(Take(), ElementsAre("D:in", "C:in", "B:in"));
    EXPECT_EQ(animation.StateOf(c), State::AnimatingIn);
    Frames(3);
    for (IUIView* view : {b, c, d}) EXPECT_EQ(animation.StateOf(view), State::Visible) << view->name();
    EXPECT_EQ(animation.StateOf(a), State::Hidden) << "still covered by B";
    EXPECT_THAT(Take(), ElementsAre("D:in done", "C:in done", "B:in done"));
}

TEST_F(ViewStackAnimationTest, AViewPoppedWhileAnimatingHasItsAnimationEndedAndItsStateForgotten) {
    IUIView* a = MakeView({"A"}, 5);
    stack.Push(a);
    stack.Push(MakeView({"T", true}));
    // Two of the animator's five frames, so the animation out is still under way when the view is
    // popped.
    Frames(2);
    EXPECT_EQ(animation.StateOf(a), State::AnimatingOut);
    stack.Pop(a);
    EXPECT_EQ(animation.StateOf(a), std::nullopt);
    Frames(10);
    // Ten more frames would have been plenty for the rest of the animation, so the missing "A:out
    // done" shows that it was ended and not merely slow.
    EXPECT_THAT(Take(), ElementsAre("A:out"));
}

TEST_F(ViewStackAnimationTest, ClosingAViewStopsItsAnimationIn) {
    IUIView* a = MakeView({"A"}, 5);
    stack.Push(a);
    IUIView* top = MakeView({"T", true});
    stack.Push(top);
    // Lets the five-frame animation out finish, so that the log holds its end and the pop starts a
    // clean animation in.
    Frames(6);
    stack.Pop(top);
    Frames(1);
    // The view is closed but stays on the fake stack, so no pop event is raised. The stop has to
    // come from the closing itself.
    a->Close(std::any(1));
    Frames(10);
    EXPECT_THAT(Take(), ElementsAre("A:out", "A:out done", "A:in"));
}

TEST_F(ViewStackAnimationTest, AViewWithoutAnimatorsChangesStateAtOnce) {
    IUIView* a = MakeView({"A", false, false, 0});
    stack.Push(a);
    IUIView* top = MakeView({"T", true});
    stack.Push(top);
    // Checked without stepping a frame: with nothing to wait for, the state must skip
    // AnimatingOut, and on the way back AnimatingIn.
    EXPECT_EQ(animation.StateOf(a), State::Hidden);
    stack.Pop(top);
    EXPECT_EQ(animation.StateOf(a), State::Visible);
}

TEST_F(ViewStackAnimationTest, AnimatorsThatDoNotSupportSeveralPerViewAreKeptOncePerClass) {
    IUIView* a = MakeView({"A", false, false, 2});
    engine::GameObject* go = a->gameObject();
    auto* first = Make("Single1", go)->AddComponent<SingleAnimator>();
    Make("Single2", go)->AddComponent<SingleAnimator>();
    // Found although switched off: a hidden part must come back.
    engine::GameObject* off = Make("Off", go);
    auto* inactive = off->AddComponent<LoggingAnimator>();
    off->SetActive(false);
    const auto animators = ViewAnimationAtStackChange::GetAnimators(*a);
    // Two ordinary animators, the first of the two single ones and the one switched off make 4.
    // The second single one is dropped because its class is already present.
    ASSERT_EQ(animators.size(), 4u);
    EXPECT_EQ(animators[2], first);
    EXPECT_EQ(animators[3], inactive);
}

TEST_F(ViewStackAnimationTest, BackfillQuadsGoOffWhenCoveredAndBackOnWhenUncoveredOnlyWithTheFlag) {
    IUIView* blocking = MakeView({"A"});
    IUIView* open = MakeView({"B"});
    dynamic_cast<OmbrelUI::UIView*>(open)->blockOtherViews = false;  // shows no backfill quad
    stack.Push(blocking);
    stack.Push(open);
    IUIView* plainTrigger = MakeView({"T", true});
    stack.Push(plainTrigger);
    // A full cover and uncover by a trigger without the flag, to show that hiding a view does not
    // touch its backfill by default.
    Frames(3);
    stack.Pop(plainTrigger);
    Frames(3);
    EXPECT_THAT(stack.LayerOf(blocking).toggles, IsEmpty()) << "without the flag";

    IUIView* dimming = MakeView({"D", true});
    // Set before the push, so the flag is already there when the animation handles the view.
    dimming->gameObject()->GetComponent<ViewStackAnimationTrigger>()->disableOtherBackfillQuads = true;
    stack.Push(dimming);
    EXPECT_THAT(stack.LayerOf(blocking).toggles, IsEmpty()) << "only once hidden";
    Frames(3);
    // The quad goes off only after the view's animation out has ended; right after the push it was
    // still untouched.
    EXPECT_THAT(stack.LayerOf(blocking).toggles, ElementsAre(false));
    stack.Pop(dimming);
    // Switching back on does not wait for the animation in: no frame has been stepped since the
    // pop.
    EXPECT_THAT(stack.LayerOf(blocking).toggles, ElementsAre(false, true));
    EXPECT_THAT(stack.LayerOf(open).toggles, IsEmpty());
}

TEST_F(ViewStackAnimationTest, AfterADelayingViewIsPoppedAnimationsInWaitTheWholeDelayUntilItHasPassed) {
    // The animator takes no frames, so any time measured below comes from the delay and not from
    // the animation.
    IUIView* a = MakeView({"A"}, 0);
    stack.Push(a);
    IUIView* delaying = MakeView({"D", true});
    delaying->gameObject()->AddComponent<ViewStackDelayNextAnimateIn>()->delayDuration = 0.5f;
    stack.Push(delaying);
    Frames(1);
    Take();
    // Looks at the log before each step, so 0 means that the animation in began within the pop
    // itself. Gives -1 if it has not begun after 100 frames, which matches none of the expected
    // counts.
    auto framesUntilIn = [&] {
        for (int frames = 0; frames < 100; ++frames) {
            if (std::find(log.begin(), log.end(), "A:in") != log.end()) return frames;
            engine.Step(kFrame);
        }
        return -1;
    };

    stack.Pop(delaying);
    // Eight frames are 0.25 s, half of the delay.
    Frames(8);
    EXPECT_THAT(log, IsEmpty()) << "A waits";
    EXPECT_EQ(animation.PendingAnimateInDelay(), 0.5f);
    // 0.25 s after the pop, within the delay: a new animation in waits the whole delay, not what
    // is left of it.
    IUIView* cover = MakeView({"T", true});
    stack.Push(cover);
    // A was still waiting to come in when the cover went on. This pop starts its wait afresh: if
    // only the rest of the delay counted, the result below would be 8 frames and not 16.
    stack.Pop(cover);
    EXPECT_EQ(framesUntilIn(), 16) << "0.5 s at 1/32 s a frame";
    EXPECT_EQ(animation.PendingAnimateInDelay(), 0.5f) << "kept until an animation in finds it passed";
    Take();

    // Long after: the first animation in clears the delay and runs at once.
    Frames(20);
    IUIView* again = MakeView({"U", true});
    stack.Push(again);
    // Drops the earlier "A:in" as well as the new animation out. Otherwise the search would find
    // the old entry and report 0 whatever the next pop did.
    Take();
    stack.Pop(again);
    // By now 44 frames, or 1.375 s, have passed since the delaying view was popped, well beyond
    // 0.5 s.
    EXPECT_EQ(framesUntilIn(), 0);
    EXPECT_EQ(animation.PendingAnimateInDelay(), 0.0f);
}

// Checks the component and field names under which templates set these values. A renamed field
// would no longer match the templates that use it.
TEST(ViewStackAnimationComponentsTest, TemplatesSetTheMarkers) {
    engine::Engine engine;
    engine::ComponentRegistry registry;
    VantrelModules::GameCore::ViewStackAnimation::RegisterViewStackAnimationComponents(registry);
    for (const char* field : {"ignoreOtherTriggers", "disableOtherBackfillQuads"})
        EXPECT_TRUE(registry.HasField("ViewStackAnimationTrigger", field)) << field;
    EXPECT_TRUE(registry.HasField("ViewStackDelayNextAnimateIn", "delayDuration"));
    // The same registration call also has to provide this component.
    EXPECT_TRUE(registry.HasField("AssetVersion", "version"));
}

}  // namespace
