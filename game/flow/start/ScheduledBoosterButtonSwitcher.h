// ScheduledBoosterButtonSwitcher: swaps a view's normal button for its scheduled-booster variant,
// with a short drop-in of the variant and a camera shake.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Main thread only. The show runs on the component's own fiber, a member, so it ends with the
// component; UI input is off while it runs and comes back however it ends.
class ScheduledBoosterButtonSwitcher : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ScheduledBoosterButtonSwitcher";
    static void Describe(engine::ComponentRegistry& registry);

    static constexpr float kDelay = 0.5f;
    static constexpr float kDropDuration = 0.2f;
    static constexpr float kDropScale = 8.0f;
    static constexpr float kShakeDuration = 0.3f;
    static constexpr float kShakeAmount = 10.0f;
    static constexpr float kShakeTremor = 20.0f;

    engine::Ref<engine::GameObject> normalButtonPivot;
    engine::Ref<engine::GameObject> labButtonPivot;

    // False shows the normal button at once; true starts the show (and ends one that runs).
    void ShowScheduledBooster(bool willShow);
    bool IsShowing() const { return !showFiber.IsTerminated(); }
    void OnDestroy() override { showFiber.Terminate(); }

private:
    static Fibers::Coroutine Show(engine::Ref<engine::GameObject> normal, engine::Ref<engine::GameObject> lab);

    Fibers::Fiber showFiber;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
