// The info page's staged entrance.
#include "game/screens/menus/InfoViewPage.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "ui/toolkit/elements/UIWidget.h"

namespace menus {

// Plays the page's staged entrance on a fiber stepped by hand. Start launches it when
// animateOnStart is set, Update steps it until it ends, and the destructor terminates it because
// its coroutines read the page's members. StartAnimation saves the resting positions through Init,
// resets and hides the elements, waits, then runs one AnimateElement per index in parallel. The
// positions are saved once only, so a replay begins from the same places even after a slide has
// moved the elements.
InfoViewPage::~InfoViewPage() { fiber.Terminate(); }

void InfoViewPage::Init() {
    if (isInitialized) return;
    isInitialized = true;
    elementsOriginalPositions.clear();
    // An empty entry still gets a zero vector, which keeps the indices of both lists in step.
    for (const auto& element : elementsToShow)
        elementsOriginalPositions.push_back(element ? element->transform()->localPosition() : engine::Vector3{});
}

void InfoViewPage::Start() {
    if (!animateOnStart) return;
    fiber.Start(StartAnimation());
    // Stepping at once hides the elements now instead of leaving them visible until the next
    // Update.
    fiber.Step();
}

void InfoViewPage::Update() {
    if (!fiber.IsTerminated()) fiber.Step();
}

Fibers::Coroutine InfoViewPage::StartAnimation() {
    Init();
    if (skeletonAnimation && skeletonAnimation->skeletonData()) skeletonAnimation->Initialize(true);
    for (std::size_t i = 0; i < elementsToShow.size(); ++i) {
        const auto& element = elementsToShow[i];
        if (!element) continue;
        element->SetAlpha(0.0f);
        if (i < elementsOriginalPositions.size()) element->transform()->SetLocalPosition(elementsOriginalPositions[i]);
    }
    co_yield Fibers::FiberHelper::Wait(animationDelay);
    std::vector<Fibers::Coroutine> elements;
    for (std::size_t i = 0; i < elementsToShow.size(); ++i) elements.push_back(AnimateElement(i));
    co_yield Fibers::FiberHelper::RunParallel(std::move(elements));
}

Fibers::Coroutine InfoViewPage::AnimateElement(std::size_t i) {
    // A timing of 0.6 with multiplier 0.5 gives 0.3; a skeleton at time scale 2 then halves it to
    // 0.15.
    float wait = (i < elementsShowTimings.size() ? elementsShowTimings[i] : 0.0f) * elementsTimingsMultiplier;
    // Keeps pace with a slowed or hastened skeleton; a stopped one (time scale 0) does not stretch it.
    if (skeletonAnimation && skeletonAnimation->timeScale > 0.0f) wait /= skeletonAnimation->timeScale;
    co_yield Fibers::FiberHelper::Wait(wait);
    // The coroutine keeps its own handle across the yields below, and an empty entry ends here
    // without affecting the other elements.
    const engine::Ref<OmbrelUI::UIWidget> element = elementsToShow[i];
    if (!element) co_return;
    const engine::Ref<engine::Transform> transform(element->transform());
    std::vector<Fibers::Coroutine> parts;
    if (fadeScale)
        parts.push_back(Fibers::FiberAnimation::ScaleTransform(transform, engine::Vector3{0.0f, 0.0f, 0.0f}, engine::Vector3{1.0f, 1.0f, 1.0f},
                                                               elementsAppearScaleCurve, elementAnimationDuration));
    if (fadeAlpha)
        parts.push_back(Fibers::FiberAnimation::Animate(elementAnimationDuration, elementsAppearAlphaCurve, [element](float value) {
            // The element may have gone by a later step of the fade, so the handle is tested on
            // each call.
            if (element) element->SetAlpha(value);
        }, false));
    if (i < elementsMovePositions.size() && elementsMovePositions[i])
        parts.push_back(Fibers::FiberAnimation::MoveTransform(transform, transform->position(), elementsMovePositions[i]->position(),
                                                              elementsAppearMoveCurve, elementAnimationDuration));
    co_yield Fibers::FiberHelper::RunParallel(std::move(parts));
}

}  // namespace menus
