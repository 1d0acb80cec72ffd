// UIMultiLabel: a short rich text whose tagged parts are shown as runs of labels side by side in
// lines, inside a container that shrinks when the text does not fit, each run styled by the
// font style of its innermost tag.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/elements/UIEnums.h"
#include "ui/toolkit/text/multilabel/MultiLabelWorkers.h"
#include "ui/toolkit/text/multilabel/SingleLabel.h"
#include "ui/toolkit/text/multilabel/TagStyle.h"
#include "ui/toolkit/text/multilabel/TextSplitter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIElement;
class UIFont;
}  // namespace OmbrelUI

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

// The worker objects, made together; they refer to the multi-label that owns them.
class Logic {
public:
    explicit Logic(UIMultiLabel& multiLabel);
    // Split, match labels, reset the container, set the texts, resize (and position), style.
    void UpdateLabels();
    void UpdateLabelPositions() { positioner.UpdateLabelPositions(); }
    void RefreshStyles() { tagStyleManager.UpdateStyles(); }
    void Resize() { resizer.Resize(); }
    bool DoesTextHaveErrors() const { return splitter.DoesTextHaveErrors; }
    const std::vector<SplitTextTag>& AllTagsInText() const { return labelManager.AllTagsInText; }

    UIMultiLabel& multiLabel;
    TextSplitter splitter;
    LabelPositioner positioner;
    Resizer resizer;
    LabelManager labelManager;
    TagStyleManager tagStyleManager;
};

// Sits on an object with a UIElement. Run labels live under the container and are reused by the
// next update.
class UIMultiLabel : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UIMultiLabel";
    static constexpr float DEFAULT_TEXT_SIZE = 20.0f;
    // "text", "textSize", "pivot", "defaultFont" (a resource path), "doNotLocalize".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    const std::string& Text() const { return text; }
    // Stores the text and updates the labels.
    void SetText(std::string value);
    float TextSize() const { return textSize; }
    void SetTextSize(float value);
    ::OmbrelUI::UIPivot Pivot() const { return pivot; }
    // Moves the labels without splitting again.
    void SetPivot(::OmbrelUI::UIPivot value);
    // Made on first use: an element "Container" under this object, size (100, 100).
    ::OmbrelUI::UIElement* Container();
    void SetContainer(::OmbrelUI::UIElement* value) { container = value; }
    const std::shared_ptr<::OmbrelUI::UIFont>& DefaultFont() const { return defaultFont; }
    void SetDefaultFont(std::shared_ptr<::OmbrelUI::UIFont> value) { defaultFont = std::move(value); }
    bool DoNotLocalize() const { return doNotLocalize; }
    void SetDoNotLocalize(bool value) { doNotLocalize = value; }
    std::vector<LabelLine>& LabelLines() { return labelLines; }
    std::vector<TagStyle>& TagStyles() { return tagStyles; }
    Logic& GetLogic();
    // The size of this object's element; (0, 0) without one.
    engine::Vector2 Size();
    ::OmbrelUI::UIElement* Element();
    bool DoesTextHaveErrors() { return GetLogic().DoesTextHaveErrors(); }
    // Applies the tag styles again without splitting.
    void RefreshStyles() { GetLogic().RefreshStyles(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ListenToElementSize();

    std::string text;
    float textSize = DEFAULT_TEXT_SIZE;
    std::vector<LabelLine> labelLines;
    ::OmbrelUI::UIPivot pivot = ::OmbrelUI::UIPivot::Center;
    engine::Ref<::OmbrelUI::UIElement> container;
    std::shared_ptr<::OmbrelUI::UIFont> defaultFont;
    std::vector<TagStyle> tagStyles;
    bool doNotLocalize = false;
    engine::Ref<::OmbrelUI::UIElement> element;
    bool elementLookedUp = false;
    std::unique_ptr<Logic> logic;
    engine::Subscription elementSizeChanged;
};

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
