// The scene machine: every scene is initialised hidden, then entered, played to its end and left
// in order; however the machine ends, every pivot ends hidden.
#include "game/story/machine/StoryStateMachine.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

namespace story {
namespace {

using Log = std::vector<std::string>;

// Plays `frames` frames and notes, each frame, whether its own pivot and every other is shown.
class RecordingState final : public StoryState {
public:
    // The log is held by reference, so all scenes of a machine write into one list and the order
    // between scenes can be read from it.
    RecordingState(std::string name, int frames, Log& log) : name(std::move(name)), frames(frames), log(log) {}
    void Initialize() override {
        StoryState::Initialize();
        log.push_back("init " + name);
    }
    void Destroy() override {
        StoryState::Destroy();
        log.push_back("destroy " + name);
    }
    void Enter() override {
        StoryState::Enter();
        log.push_back("enter " + name);
    }
    void Exit() override {
        StoryState::Exit();
        log.push_back("exit " + name);
    }
    // Play is static and gets the state as a pointer, so the state has to outlive the fiber that
    // runs it.
    Fibers::Coroutine Logic() override { return Play(this); }

    // Has to be set before a scene with at least one frame plays, because Play dereferences it
    // without a check.
    std::vector<RecordingState*>* all = nullptr;
    // Goes up once for each pivot in the wrong state in a frame: the scene's own pivot hidden
    // while one other is shown adds 2.
    int strayPivotsSeen = 0;
    int framesShown = 0;

private:
    static Fibers::Coroutine Play(RecordingState* self) {
        // With 0 frames the body ends without yielding, so the scene is over in the same step that
        // entered it.
        for (int frame = 0; frame < self->frames; ++frame) {
            // The check comes before the yield, so the very first frame of the scene is checked
            // too.
            for (RecordingState* other : *self->all) {
                const bool shown = other->pivot->activeSelf();
                if (other == self ? !shown : shown) ++self->strayPivotsSeen;
            }
            ++self->framesShown;
            co_yield nullptr;
        }
    }

    std::string name;
    int frames;
    Log& log;
};

class RecordingMachine final : public StoryStateMachine {
public:
    std::vector<StoryState*> GetStates() override { return {states.begin(), states.end()}; }
    // Not owned here: the fixture's `owned_` keeps the scenes alive.
    std::vector<RecordingState*> states;
};

class StoryStateMachineTest : public ::testing::Test {
protected:
    // Builds one scene per entry of `frames`, the entry being the number of frames it plays. The
    // view stays inactive until every scene has its pivot and is in the list, so the machine can't
    // start on half a list.
    RecordingMachine* MakeMachine(const std::vector<int>& frames) {
        engine::GameObject* view = engine_.CreateGameObject("view");
        view->SetActive(false);
        machine_ = view->AddComponent<RecordingMachine>();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            engine::GameObject* pivot = engine_.CreateGameObject("pivot" + std::to_string(i));
            pivot->transform()->SetParent(view->transform(), false);
            owned_.push_back(std::make_unique<RecordingState>("s" + std::to_string(i), frames[i], log_));
            owned_.back()->pivot = pivot;
            // The address of the list, not a copy, so a scene added early also sees those added
            // after it.
            owned_.back()->all = &machine_->states;
            machine_->states.push_back(owned_.back().get());
        }
        view->SetActive(true);
        return machine_;
    }
    // Reads each pivot's own flag, so an inactive parent can't make a shown pivot look hidden.
    bool AnyPivotShown() const {
        for (RecordingState* state : machine_->states)
            if (state->pivot->activeSelf()) return true;
        return false;
    }

    engine::Engine engine_;
    Log log_;
    std::vector<std::unique_ptr<RecordingState>> owned_;
    // Belongs to the view's game object; don't use it once that is destroyed.
    RecordingMachine* machine_ = nullptr;
};

TEST_F(StoryStateMachineTest, EmptyScenesRunThroughInOneStepAndEndHidden) {
    MakeMachine({0, 0, 0});
    engine_.Step(0.02f);
    // All scenes are initialised before the first is entered, each is left before the next is
    // entered, and none is destroyed until the last has been left.
    EXPECT_EQ(log_, (Log{"init s0", "init s1", "init s2", "enter s0", "exit s0", "enter s1", "exit s1", "enter s2", "exit s2",
                         "destroy s0", "destroy s1", "destroy s2"}));
    EXPECT_FALSE(AnyPivotShown());
    EXPECT_TRUE(machine_->fiber()->IsTerminated());
}

TEST_F(StoryStateMachineTest, EachPivotIsShownOnlyWhileItsSceneIsActive) {
    MakeMachine({2, 3, 1});
    // The scenes play 2 + 3 + 1 = 6 frames; ten steps leave room to spare.
    for (int frame = 0; frame < 10; ++frame) engine_.Step(0.02f);
    for (RecordingState* state : machine_->states) {
        EXPECT_EQ(state->strayPivotsSeen, 0);
        // Without a frame played, a count of 0 stray pivots would prove nothing.
        EXPECT_GT(state->framesShown, 0);
    }
    EXPECT_FALSE(AnyPivotShown());
    EXPECT_EQ(log_.back(), "destroy s2");
}

TEST_F(StoryStateMachineTest, DestroyingTheViewDuringTheThirdSceneHidesAllAndEntersNoMore) {
    // The third scene is long enough to be cut in the middle, and the fourth is there to show that
    // it's never entered.
    MakeMachine({1, 1, 100, 1});
    std::vector<std::string> announced;
    engine::Subscription entered = machine_->StateEntered().Subscribe(
        [&announced](StoryState& state) { announced.push_back(state.pivot->name()); });
    while (log_.empty() || log_.back() != "enter s2") engine_.Step(0.02f);
    engine_.Step(0.02f);
    ASSERT_TRUE(machine_->states[2]->pivot->activeSelf());

    engine::Object::Destroy(machine_->gameObject());
    engine_.Step(0.02f);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "enter s3"), 0);
    // A scene cut short is destroyed without being left first.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "exit s2"), 0);
    // "s3" was never entered but was initialised, so it is destroyed as well.
    EXPECT_EQ(Log(log_.end() - 4, log_.end()), (Log{"destroy s0", "destroy s1", "destroy s2", "destroy s3"}));
    // Only the scenes entered are announced, as they are entered.
    EXPECT_EQ(announced, (std::vector<std::string>{"pivot0", "pivot1", "pivot2"}));
}

TEST_F(StoryStateMachineTest, StoppingAndRestartingReplaysFromTheFirstScene) {
    MakeMachine({5, 5});
    engine_.Step(0.02f);
    machine_->StopMachine();
    EXPECT_FALSE(AnyPivotShown());
    log_.clear();
    machine_->StartMachine();
    // No step lies between: StartMachine itself runs as far as entering the first scene.
    EXPECT_EQ(Log(log_.begin(), log_.begin() + 3), (Log{"init s0", "init s1", "enter s0"}));
}

}  // namespace
}  // namespace story
