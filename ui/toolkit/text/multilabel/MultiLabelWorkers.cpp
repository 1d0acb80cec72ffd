// Matching run labels, their texts, positions, the container's size and the tag styles.
#include "ui/toolkit/text/multilabel/MultiLabelWorkers.h"

#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/multilabel/UIMultiLabel.h"

#include <algorithm>

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

using engine::Vector2;

void LabelManager::EnsureCorrectAmountOfLabels(const std::vector<std::vector<SplitTextEntry>>& lines) {
    ::OmbrelUI::UIElement* container = multiLabel.Container();
    std::vector<UISingleLabel*> gathered;
    if (container) gathered = container->gameObject()->GetComponentsInChildren<UISingleLabel>(true);
    std::size_t next = 0;
    auto& labelLines = multiLabel.LabelLines();
    labelLines.clear();
    for (const auto& line : lines) {
        LabelLine& labelLine = labelLines.emplace_back();
        for (std::size_t run = 0; run < line.size(); ++run) {
            if (next < gathered.size()) labelLine.labels.emplace_back(gathered[next++]);
            else if (container) labelLine.labels.push_back(SingleLabel::CreateLabel(container->gameObject(), multiLabel.DefaultFont()));
        }
    }
    for (; next < gathered.size(); ++next) {
        engine::GameObject* go = gathered[next]->gameObject();
        // Off the container at once, so that another update in this frame does not gather it.
        go->transform()->SetParent(nullptr, false);
        go->SetActive(false);
        engine::Object::Destroy(go);
    }
}

void LabelManager::SetLabelText(const std::vector<std::vector<SplitTextEntry>>& lines) {
    AllTagsInText.clear();
    auto& labelLines = multiLabel.LabelLines();
    for (std::size_t l = 0; l < lines.size() && l < labelLines.size(); ++l) {
        for (std::size_t r = 0; r < lines[l].size() && r < labelLines[l].labels.size(); ++r) {
            const SplitTextEntry& run = lines[l][r];
            SingleLabel& label = labelLines[l].labels[r];
            for (const SplitTextTag& tag : run.Tags)
                if (std::find(AllTagsInText.begin(), AllTagsInText.end(), tag) == AllTagsInText.end()) AllTagsInText.push_back(tag);
            label.SetAutoSize(true);
            label.SetText(run.Text);
            label.SetTextHeight(multiLabel.TextSize());
            label.Tags = run.Tags;
            if (engine::GameObject* go = label.SceneObject()) go->SetName(run.Text);
            label.UpdateGeometry();
            label.SetAutoSize(false);
        }
    }
}

void LabelPositioner::UpdateLabelPositions() {
    auto& lines = multiLabel.LabelLines();
    const Vector2 S = multiLabel.Size();
    const float T = LabelExtensions::GetTotalHeight(lines);
    const int column = static_cast<int>(multiLabel.Pivot()) % 3, row = static_cast<int>(multiLabel.Pivot()) / 3;
    float previousFirstY = 0, previousFirstH = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LabelLine& line = lines[i];
        if (line.labels.empty()) continue;
        const float M = LabelExtensions::GetMaximumHeight(line);
        const float lineWidth = LabelExtensions::GetWidth(line);
        float x = 0, previousW = 0;
        for (std::size_t j = 0; j < line.labels.size(); ++j) {
            SingleLabel& label = line.labels[j];
            const Vector2 size = label.Size();
            const float w = size.x, h = size.y;
            if (j == 0) {
                if (column == 0) x = (w - S.x) / 2;
                else if (column == 2) x = S.x / 2 + w / 2 - lineWidth;
                else x = (w - lineWidth) / 2;
            } else {
                x += previousW / 2 + w / 2;
            }
            float y;
            if (i == 0) {
                if (row == 0) y = (S.y + h) / 2 - M;
                else if (row == 2) y = (h - S.y) / 2 + T - M;
                else y = (T + h) / 2 - M;
            } else {
                y = previousFirstY - previousFirstH / 2 - M + h / 2;
            }
            label.SetLocalPosition({x, y});
            previousW = w;
            if (j == 0) {
                previousFirstY = y;
                previousFirstH = h;
            }
        }
    }
}

void Resizer::Resize() {
    ::OmbrelUI::UIElement* container = multiLabel.Container();
    if (!container) return;
    // At once, so that the flexible run labels scale with it before they are measured.
    container->SetSizeAndDoLayout(defaultContainerSize);
    const auto& lines = multiLabel.LabelLines();
    const Vector2 S = multiLabel.Size();
    const float widest = LabelExtensions::GetMaximumWidth(lines), total = LabelExtensions::GetTotalHeight(lines);
    const float horizontal = widest > S.x ? S.x / widest : 1.0f;
    const float vertical = total > S.y ? S.y / total : 1.0f;
    container->SetLocalPosition({0, 0});
    container->SetSizeAndDoLayout(defaultContainerSize * std::min(horizontal, vertical));
    positioner.UpdateLabelPositions();
}

void TagStyleUpdater::Update() {
    for (const SplitTextTag& tag : allTagsInText) {
        const bool known = std::any_of(tagStyles.begin(), tagStyles.end(), [&](const TagStyle& s) { return s.tag == tag; });
        if (!known) tagStyles.push_back({tag, nullptr, ::OmbrelUI::UILabel::Effect::None});
    }
    tagStylesToRemove.clear();
    for (const TagStyle& style : tagStyles)
        if (std::find(allTagsInText.begin(), allTagsInText.end(), style.tag) == allTagsInText.end()) tagStylesToRemove.push_back(style.tag);
    for (const SplitTextTag& tag : tagStylesToRemove)
        std::erase_if(tagStyles, [&](const TagStyle& s) { return s.tag == tag; });
}

void TagStyleApplier::Apply() {
    const auto& styles = multiLabel.TagStyles();
    for (LabelLine& line : multiLabel.LabelLines()) {
        for (SingleLabel& label : line.labels) {
            UISingleLabel* uiLabel = label.UILabel();
            if (!uiLabel) continue;
            for (const SplitTextTag& tag : label.Tags) {
                auto it = std::find_if(styles.begin(), styles.end(), [&](const TagStyle& s) { return s.tag == tag; });
                // A tag without a chosen style leaves the label as its outer tags made it.
                if (it != styles.end() && it->fontStyle) uiLabel->SetFontStyle(it->fontStyle);
            }
        }
    }
}

void TagStyleManager::UpdateStyles() {
    updater.Update();
    applier.Apply();
}

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
