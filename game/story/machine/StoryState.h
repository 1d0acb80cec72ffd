// StoryState: one scene of the story. Its visuals sit under `pivot`, which is shown only while the
// scene is active; its step logic is a routine that the machine runs inside its own fiber.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace story {

class StoryState {
public:
    virtual ~StoryState() = default;

    engine::Ref<engine::GameObject> pivot;

    // Overrides call the base first.
    virtual void Initialize() { SetPivotShown(false); }
    virtual void Destroy() { SetPivotShown(false); }
    virtual void Enter() { SetPivotShown(true); }
    virtual void Exit() { SetPivotShown(false); }
    [[nodiscard]] virtual Fibers::Coroutine Logic() = 0;

protected:
    void SetPivotShown(bool shown) {
        if (engine::GameObject* go = pivot.Get()) go->SetActive(shown);
    }
};

}  // namespace story
