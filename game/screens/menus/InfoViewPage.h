// InfoViewPage: one page of the paged info popup, which plays a staged entrance each time it shows:
// every listed element hides, then fades in, grows and (with a target) slides to its place, each at
// its own time, while the page's skeletal animation restarts.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>
#include <vector>

namespace effects {
class SkeletonAnimation;
}
namespace engine {
class Transform;
}
namespace OmbrelUI {
class UIWidget;
}

namespace menus {

class InfoViewPage : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "InfoViewPage";

    ~InfoViewPage() override;

    std::vector<engine::Ref<OmbrelUI::UIWidget>> elementsToShow;
    // One start time per element; a missing one counts as 0.
    std::vector<float> elementsShowTimings;
    // May be shorter than elementsToShow and hold empty entries: those elements stay in place.
    std::vector<engine::Ref<engine::Transform>> elementsMovePositions;
    engine::AnimationCurve elementsAppearAlphaCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve elementsAppearScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve elementsAppearMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float elementsTimingsMultiplier = 1.0f;
    float elementAnimationDuration = 0.3f;
    float animationDelay = 0.5f;
    bool fadeScale = true;
    bool fadeAlpha = true;
    bool animateOnStart = false;
    engine::Ref<effects::SkeletonAnimation> skeletonAnimation;
    // Runs the entrance when the page starts it itself; stepped every frame while the page is active.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};

    // Saves the elements' local positions the first time; later calls do nothing.
    void Init();
    // The entrance. The page must outlive the coroutine (the info view runs it while it shows the page).
    [[nodiscard]] Fibers::Coroutine StartAnimation();
    const std::vector<engine::Vector3>& OriginalPositions() const { return elementsOriginalPositions; }

protected:
    void Start() override;
    void Update() override;

private:
    Fibers::Coroutine AnimateElement(std::size_t i);

    std::vector<engine::Vector3> elementsOriginalPositions;
    bool isInitialized = false;
};

}  // namespace menus
