// UIPickerPanel: a horizontal strip that snaps to positions `snapSize` wide and reports the index
// under its centre.
#pragma once

#include "engine/scene/Event.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace OmbrelUI {

class UIPickerPanel : public UIScrollablePanel {
public:
    static constexpr std::string_view ClassName = "UIPickerPanel";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    int snapSpeed = 20;
    float snapSize = 0.0f;
    float cellZPosition = 0.0f;
    float paddingAmount = 0.0f;
    engine::Vector3 elapsed;
    float snapOffsetTarget = 0.0f;

    // Raised with the new index when the index under the centre changes while scrolling.
    engine::EventView<int> IndexChanged() { return indexChanged; }

    // Positions: TotalContentSize x ÷ snapSize rounded half to even, at least 1; a snapSize of 0
    // or less gives the single position 0.
    int PositionCount() const;
    int SnapIndex() const { return currentSnapIndex; }
    // Clamps and stores, without scrolling.
    void SetSnapIndexValue(int index) { currentSnapIndex = Clamp(index); }
    // Without animation the offset moves at once; with it the snapping moves there frame by frame.
    void SetSnapIndex(int newIndex, bool animation = false);
    float IndexToOffset() const { return IndexToOffset(currentSnapIndex); }
    float IndexToOffset(int index) const { return -(snapSize * (static_cast<float>(index) + 0.5f)); }
    void UpdateSnapIndex();

    void BeginAdding();
    void AddToContent(UIElement* element);
    void EndAdding();

    engine::Rect GetOffsetBoundaries() const override;

protected:
    void OnPressed(bool pressed) override;
    void ScrollLogic(engine::Vector2& offset, std::optional<float> verticalEdge, std::optional<float> horizontalEdge) override;

private:
    int Clamp(int index) const;

    int currentSnapIndex = 0;
    engine::Event<int> indexChanged;
};

}  // namespace OmbrelUI
