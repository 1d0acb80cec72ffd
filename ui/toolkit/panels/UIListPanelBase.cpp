// The list panels' building protocol, scrolling to a cell and the cell move animation.
#include "ui/toolkit/panels/UIListPanelBase.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace OmbrelUI {

using engine::Vector3;

// Builds a list, scrolls it to a chosen cell and animates a cell to another place. BeginAdding
// empties the panel, AddToContent fills it, and EndAdding measures the content before scrolling to
// its start. The scrolling methods turn a cell's local position into a scroll offset. The move
// animation takes a cell out of the scroll root, shifts its neighbours, flies it over and puts it
// back.
void UIListPanelBase::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIScrollablePanel::DescribeFields(registry, className);
    registry.RegisterField(className, "cellZPosition", &UIListPanelBase::cellZPosition);
    registry.RegisterField(className, "paddingAmount", &UIListPanelBase::paddingAmount);
}

UIListPanelBase::UIListPanelBase() = default;

void UIListPanelBase::BeginAdding() {
    if (scrollAxis == ScrollAxis::Both) scrollAxis = ScrollAxis::Vertical;
    DestroyAllContent();
    // DestroyAllContent leaves elapsed alone, so without this reset the new cells would continue
    // after the old ones.
    elapsed = Vector3{};
}

void UIListPanelBase::EndAdding() {
    CalculateContentSize();
    // The target may lie outside the limits because SetScrollInternal clamps it. In a vertical
    // list 100 high with 300 of content, the top target of -300 becomes -250 and the bottom target
    // of 0 becomes -50.
    SetScrollInternal(startFromTop ? TotalContentSize() * -1.0f : engine::Vector2{}, false);
}

// Counts 0 without a scroll root, so the index checks fail before ChildAt dereferences it.
int UIListPanelBase::ChildCount() const { return scrollRoot ? scrollRoot->childCount() : 0; }
engine::Transform* UIListPanelBase::ChildAt(int index) const { return scrollRoot->GetChild(index); }

void UIListPanelBase::CheckScrollIndex(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("Trying to scroll to a cell that doesn't exist. Index: " + std::to_string(index));
}

void UIListPanelBase::SetScrollToItem(int index) {
    CheckScrollIndex(index);
    const Vector3 p = ChildAt(index)->localPosition();
    // The negated position brings the cell to the panel's centre: a cell at y 120 needs an offset
    // of -120. Near the ends the clamped offset leaves it off centre.
    SetScrollInternal({-p.x, -p.y}, false);
}

Fibers::Coroutine UIListPanelBase::AnimateScrollToItem(int index, float duration, engine::AnimationCurve curve) {
    CheckScrollIndex(index);
    const Vector3 p = ChildAt(index)->localPosition();
    SetScrollAnimated({-p.x, -p.y}, duration, std::move(curve));
    // Waits on the panel's animating flag, so it also finishes when EndScrollAnimation cuts the
    // scroll short.
    co_yield WaitForScrollAnimation();
}

Fibers::Coroutine UIListPanelBase::ForceUpdateCellVisibility(float duration) {
    while (duration > 0) {
        // Cells moved by an animation leave the scroll offset unchanged, so OnUpdate would not
        // refresh their visibility.
        UpdateCellVisibility(false);
        duration -= engine::Time::deltaTime();
        co_yield nullptr;
    }
}

Fibers::Coroutine UIListPanelBase::AnimateCellToPosition(int from, int to, float scaleAnimationDuration,
                                                         float translationAnimationDuration, engine::AnimationCurve scaleCurve,
                                                         engine::AnimationCurve translateCurve) {
    // Options without a parameter here keep their defaults, such as an AutoScrollDuration of 0.4
    // and a MovingItemZ of -50.
    ListPanelAnimationOptions options;
    options.ScaleAnimationDuration = scaleAnimationDuration;
    options.TranslateAnimationDuration = translationAnimationDuration;
    options.ScaleCurve = std::move(scaleCurve);
    options.TranslateCurve = std::move(translateCurve);
    return AnimateCellToPosition(from, to, std::move(options));
}

Fibers::Coroutine UIListPanelBase::AnimateCellToPosition(int from, int to, ListPanelAnimationOptions options) {
    // Checked here, not in the coroutine's first step, so a bad index throws to the caller at once.
    const int count = ChildCount();
    if (from < 0 || to < 0 || from >= count || to >= count)
        throw std::out_of_range("Trying to animate a cell that doesn't exist. From: " + std::to_string(from) +
                                " to: " + std::to_string(to));
    return MoveCell(from, to, std::move(options));
}

Fibers::Coroutine UIListPanelBase::MoveCell(int from, int to, ListPanelAnimationOptions options) {
    using Fibers::FiberAnimation;
    using Fibers::FiberHelper;
    // This and target are raw pointers held across yields, so the cells must not be destroyed
    // while the move runs.
    engine::Transform* moving = ChildAt(from);
    if (!moving->gameObject()->activeSelf())
        co_yield AnimateScrollToItem(from, options.AutoScrollDuration, options.AutoScrollCurve);
    // Looked up before the moving cell leaves the root, which would shift the indexes after it.
    engine::Transform* target = ChildAt(to);
    const bool targetWasHidden = !target->gameObject()->activeSelf();
    UIElement* movingElement = moving->gameObject()->GetComponent<UIElement>();
    const float h = movingElement ? movingElement->Size().y : 0.0f;
    Vector3 local = moving->localPosition();
    moving->SetLocalPosition({local.x, local.y, options.MovingItemZ});
    // Keeps the world position. Outside the scroll root the cell no longer follows the scrolling
    // of the others.
    moving->SetParent(transform(), true);

    if (options.ScaleMovingItem) {
        const Vector3 scale = moving->localScale();
        co_yield FiberAnimation::ScaleTransform(moving, scale, scale + Vector3{0.2f, 0.2f, 0.2f}, options.ScaleCurve,
                                                options.ScaleAnimationDuration);
        co_yield FiberHelper::Wait(options.PauseDuration);
    }

    // The moving cell has left the content root, so the cells from min to max - 1 are the ones between.
    std::vector<Fibers::Coroutine> shifts;
    // Moving cell 1 to 3 with a height of 50 raises old cells 2 and 3, now at indexes 1 and 2, by
    // 50; moving 3 to 1 lowers old cells 1 and 2.
    const float dy = from < to ? h : -h;
    for (int i = std::min(from, to); i < std::max(from, to) && i < ChildCount(); ++i) {
        engine::Transform* cell = ChildAt(i);
        const Vector3 p = cell->localPosition();
        shifts.push_back(FiberAnimation::MoveLocalTransform(cell, p, p + Vector3{0, dy, 0}, options.ListContentTranslateCurve,
                                                            options.TranslateAnimationDuration));
    }
    shifts.push_back(ForceUpdateCellVisibility(options.TranslateAnimationDuration));
    co_yield FiberHelper::RunParallel(std::move(shifts));
    co_yield FiberHelper::Wait(options.PauseDuration);

    if (targetWasHidden)
        co_yield AnimateScrollToItem(std::max(to - 1, 0), options.AutoScrollDuration, options.AutoScrollCurve);

    // Read after the shifts and the scroll, as both can move the target.
    const Vector3 targetPosition = target->position();
    const Vector3 start = moving->position();
    // Undoes the target's own shift to find the place it left: a target raised from -150 to -100
    // gives an end of -150 for a height of 50.
    const Vector3 end{targetPosition.x, targetPosition.y + (from < to ? -h : h), start.z};
    co_yield FiberAnimation::MoveTransform(moving, start, end, options.TranslateCurve, options.TranslateAnimationDuration);
    co_yield FiberHelper::Wait(options.PauseDuration);

    moving->SetParent(scrollRoot, true);
    if (options.ScaleMovingItem)
        co_yield FiberAnimation::ScaleTransform(moving, moving->localScale(), Vector3{1, 1, 1}, options.ScaleCurve,
                                                options.ScaleAnimationDuration);
    const Vector3 now = moving->position();
    // Drops the cell from its raised MovingItemZ back to the depth of its neighbours.
    moving->SetPosition({now.x, now.y, target->position().z});
}

}  // namespace OmbrelUI
