// SingleLabel: one run's label with the tags of its run; LabelLine: the labels of one line.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/text/multilabel/SplitTextEntry.h"
#include "ui/toolkit/text/multilabel/UISingleLabel.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace OmbrelUI {
class UIElement;
class UIFont;
}  // namespace OmbrelUI

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

// The label lives under the multi-label's container, which owns it; a label destroyed from
// outside reads as none and the properties do nothing.
class SingleLabel {
public:
    static constexpr float kTextHeight = 20.0f;

    explicit SingleLabel(UISingleLabel* label) : uiLabel(label) {}
    // A new object "label" under `container` with a flexible element and a run label of text
    // height 20, `font`, pivot BottomLeft, not localised.
    static SingleLabel CreateLabel(engine::GameObject* container, std::shared_ptr<::OmbrelUI::UIFont> font);

    std::vector<SplitTextTag> Tags;

    engine::Vector2 LocalPosition() const;
    void SetLocalPosition(engine::Vector2 position);
    void SetAutoSize(bool value);
    void SetText(const std::string& text);
    void SetTextHeight(float value);
    UISingleLabel* UILabel() const { return uiLabel.Get(); }
    engine::GameObject* SceneObject() const;
    // The label widget's size; (0, 0) for a label gone.
    engine::Vector2 Size() const;
    // Rebuilds the label's mesh at once.
    void UpdateGeometry();

private:
    engine::Ref<UISingleLabel> uiLabel;
};

struct LabelLine {
    std::vector<SingleLabel> labels;  // left to right
};

// Sizes of lines and blocks of lines.
struct LabelExtensions {
    // The tallest label of the line; 0 for an empty line.
    static float GetMaximumHeight(const LabelLine& line);
    static float GetWidth(const LabelLine& line);
    static float GetTotalHeight(const std::vector<LabelLine>& lines);
    static float GetMaximumWidth(const std::vector<LabelLine>& lines);
};

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
