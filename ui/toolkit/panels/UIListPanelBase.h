// UIListPanelBase: the building protocol of the list panels (begin adding, add cells, end adding),
// scrolling to a cell, and the animation that moves one cell to another index.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace OmbrelUI {

// How AnimateCellToPosition moves its cell; a curve without keys is linear.
struct ListPanelAnimationOptions {
    bool ScaleMovingItem = true;
    float ScaleAnimationDuration = 0.5f;
    float TranslateAnimationDuration = 0.5f;
    float AutoScrollDuration = 0.4f;
    float PauseDuration = 0.2f;
    // In front of the other cells.
    float MovingItemZ = -50.0f;
    engine::AnimationCurve ScaleCurve;
    engine::AnimationCurve TranslateCurve;
    engine::AnimationCurve AutoScrollCurve;
    engine::AnimationCurve ListContentTranslateCurve;
};

class UIListPanelBase : public UIScrollablePanel {
public:
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float cellZPosition = 0.0f;
    float paddingAmount = 0.0f;
    engine::Vector3 elapsed;

    // Destroys the previous cells and restarts the insertion point; a Both panel becomes Vertical.
    virtual void BeginAdding();
    virtual void AddToContent(UIElement* element) = 0;
    // Measures the content and scrolls to its start (the top with startFromTop, else the bottom).
    virtual void EndAdding();
    // Centres the content root's child `index` within the edges; throws std::out_of_range
    // "Trying to scroll to a cell that doesn't exist. Index: <index>" for a missing one.
    void SetScrollToItem(int index);
    // The caller keeps the panel alive while these run.
    [[nodiscard]] Fibers::Coroutine AnimateScrollToItem(int index, float duration, engine::AnimationCurve curve = {});
    // Moves cell `from` to index `to` in a vertical startFromTop list of equal heights, shifting
    // the cells between by one place; throws std::out_of_range "Trying to animate a cell that
    // doesn't exist. From: <from> to: <to>" (checked at once, before anything moves).
    [[nodiscard]] Fibers::Coroutine AnimateCellToPosition(int from, int to, ListPanelAnimationOptions options);
    [[nodiscard]] Fibers::Coroutine AnimateCellToPosition(int from, int to, float scaleAnimationDuration,
                                                          float translationAnimationDuration, engine::AnimationCurve scaleCurve,
                                                          engine::AnimationCurve translateCurve);
    [[nodiscard]] Fibers::Coroutine ForceUpdateCellVisibility(float duration);

protected:
    UIListPanelBase();
    engine::Transform* ChildAt(int index) const;
    int ChildCount() const;
    void CheckScrollIndex(int index) const;

private:
    Fibers::Coroutine MoveCell(int from, int to, ListPanelAnimationOptions options);
};

}  // namespace OmbrelUI
