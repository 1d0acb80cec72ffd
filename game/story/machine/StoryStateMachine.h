// StoryStateMachine: plays its ordered scenes once, one after another, on a manual fiber that it
// steps itself every frame. It knows nothing of views; a concrete machine only names its scenes.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "game/story/machine/StoryState.h"

#include <memory>
#include <vector>

namespace story {

class StoryStateMachine : public engine::Behaviour {
public:
    // In playing order.
    virtual std::vector<StoryState*> GetStates() = 0;

    // Starting again replaces what the fiber ran.
    void StartMachine();
    void StopMachine();
    // Null before the first start.
    Fibers::Fiber* fiber() const { return fiber_.get(); }
    // Raised as each scene is entered, before its Enter.
    engine::EventView<StoryState&> StateEntered() { return stateEntered_; }

protected:
    // What a template leaves unset, found once its children exist (just before the first start).
    virtual void FillInScenes() {}
    void Start() override {
        FillInScenes();
        StartMachine();
    }
    void Update() override;
    void OnDestroy() override { StopMachine(); }

private:
    [[nodiscard]] static Fibers::Coroutine Run(StoryStateMachine* self);

    std::unique_ptr<Fibers::Fiber> fiber_;
    engine::Event<StoryState&> stateEntered_;
};

}  // namespace story
