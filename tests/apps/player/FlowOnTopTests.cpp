// The scripted player's kept answer to "is one of these flows on top": it must follow the stack as
// a fresh look does, also when a new flow takes the place in memory of one that was freed; and it
// says a top is known to be none of them only for the top it looked at last.
#include "apps/player/FlowOnTop.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace apps::player {
namespace {

struct MapFlow : screens::IFlow {
    Fibers::Coroutine Run() override { return Fibers::Coroutine(); }
    void OnExit() override {}
};
struct EventMapFlow : screens::IFlow {
    Fibers::Coroutine Run() override { return Fibers::Coroutine(); }
    void OnExit() override {}
};
struct LevelFlow : screens::IFlow {
    Fibers::Coroutine Run() override { return Fibers::Coroutine(); }
    void OnExit() override {}
};

// Only the top is read.
class TopOnlyStack final : public screens::IFlowStack {
public:
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed_; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top_; }
    void Push(std::shared_ptr<screens::IFlow>) override {}
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow>) override { return Fibers::Coroutine(); }
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return stack_; }
    void TerminateAll() override {}

    std::shared_ptr<screens::IFlow> top_;

private:
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed_;
    std::vector<std::shared_ptr<screens::IFlow>> stack_;
};

// A flow of class F built in `place`, owned by a shared pointer of its own that ends it there
// (the storage stays, so the next flow built there has the same address).
template <class F>
std::shared_ptr<screens::IFlow> BuiltIn(void* place) {
    F* flow = new (place) F();
    return std::shared_ptr<screens::IFlow>(flow, [](screens::IFlow* ended) { ended->~IFlow(); });
}

TEST(FlowOnTopWatch, FollowsTheTopAsAFreshLookDoes) {
    alignas(std::max_align_t) unsigned char place[64];
    static_assert(sizeof(MapFlow) <= sizeof place && sizeof(LevelFlow) <= sizeof place && sizeof(EventMapFlow) <= sizeof place);
    const auto map = std::make_shared<MapFlow>();
    const auto eventMap = std::make_shared<EventMapFlow>();
    const auto level = std::make_shared<LevelFlow>();

    TopOnlyStack stack;
    FlowOnTopWatch<MapFlow, EventMapFlow> watch;
    struct Step {
        const char* what;
        // Builds the next top, given the one before (which it may end first).
        std::function<std::shared_ptr<screens::IFlow>(std::shared_ptr<screens::IFlow>&)> next;
        bool onTop;
    };
    const std::vector<Step> steps = {
        {"no flow", [](auto&) { return nullptr; }, false},
        {"the map", [&](auto&) { return map; }, true},
        {"the map, a frame later", [&](auto&) { return map; }, true},
        {"a level", [&](auto&) { return level; }, false},
        {"the event map", [&](auto&) { return eventMap; }, true},
        {"a level again", [&](auto&) { return level; }, false},
        {"no flow again", [](auto&) { return nullptr; }, false},
        {"a map built in place", [&](auto&) { return BuiltIn<MapFlow>(place); }, true},
        {"a level where that map was",
         [&](auto& before) {
             before.reset();
             return BuiltIn<LevelFlow>(place);
         },
         false},
        {"a map where that level was",
         [&](auto& before) {
             before.reset();
             return BuiltIn<MapFlow>(place);
         },
         true},
        {"an event map where that map was",
         [&](auto& before) {
             before.reset();
             return BuiltIn<EventMapFlow>(place);
         },
         true},
    };
    for (const Step& step : steps) {
        stack.top_ = step.next(stack.top_);
        // Before the watch has looked at a new top, it is never known to be off: not even a map
        // built where the level it looked at last was.
        EXPECT_FALSE((watch.KnownOff(stack) && FlowOnTopIs<MapFlow, EventMapFlow>(stack))) << step.what;
        EXPECT_EQ(watch(stack), step.onTop) << step.what;
        EXPECT_EQ(watch(stack), (FlowOnTopIs<MapFlow, EventMapFlow>(stack))) << step.what;
        EXPECT_EQ(watch.KnownOff(stack), !step.onTop) << step.what;
    }
    stack.top_.reset();
}

}  // namespace
}  // namespace apps::player
