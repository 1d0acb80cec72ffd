// The scene machine's routine: initialise every scene, then enter, play and leave each in turn.
#include "game/story/machine/StoryStateMachine.h"

namespace story {

void StoryStateMachine::StartMachine() {
    if (!fiber_) fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    fiber_->Start(Run(this));
}

void StoryStateMachine::StopMachine() {
    if (fiber_) fiber_->Terminate();
}

void StoryStateMachine::Update() {
    if (fiber_) fiber_->Step();
}

Fibers::Coroutine StoryStateMachine::Run(StoryStateMachine* self) {
    const std::vector<StoryState*> states = self->GetStates();
    for (StoryState* state : states) state->Initialize();
    // However the fiber ends (its own end, a stop, the view destroyed), every pivot ends hidden.
    auto destroyAll = [states] {
        for (StoryState* state : states) state->Destroy();
    };
    co_yield Fibers::OnExit(std::move(destroyAll));
    for (StoryState* state : states) {
        self->stateEntered_(*state);
        state->Enter();
        Fibers::Coroutine logic = state->Logic();
        co_yield std::move(logic);
        state->Exit();
    }
}

}  // namespace story
